// Why the transient methods cannot take a curve, in words a user can act
// on: every method checks that the normalised curve is a non-decreasing
// step response within 0..1, and refuses a noisy one as it refuses a
// curve that is no step response at all.
#pragma once
#include <span>

#include "real.h"

enum class StepRefusal {
  none,             // the curve passes the methods' check
  tooFewPoints,     // fewer than 4 points
  notMonotone,      // a rising curve that falls back here and there: noise
  notStepResponse,  // times that do not ascend, or no rising step
};

// The points t, y of the curve as normalised for the methods. A curve that
// rises overall and departs from the nearest non-decreasing curve by at
// most a tenth of its range (root mean square) is a noisy step response.
StepRefusal stepRefusal(std::span<const Real> t, std::span<const Real> y);
