// How closely a model follows a measured curve, in the figure that
// identification tools report: the share of the curve's variation about
// its mean that the model explains.
#pragma once
#include <span>

#include "real.h"

// 100 (1 - |y - model| / |y - mean of y|), from the root mean square `rms`
// of y - model over the points y: 100 is an exact fit, 0 no better than
// the mean, below 0 worse. A curve without variation is 100 when the model
// meets it exactly and 0 otherwise; a fit that is not a number is 0 below
// any other (-1e9).
Real fitPercent(std::span<const Real> y, Real rms);
// The same for points re + j im of the complex plane, rms the root mean
// square modulus of the differences.
Real fitPercent(std::span<const Real> re, std::span<const Real> im, Real rms);
