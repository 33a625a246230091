// A measured curve carried onto a uniform grid of times: the interpolation
// the statistics menu offers before identification.
#pragma once
#include <span>
#include <vector>

#include "real.h"

struct SampledCurve {
  std::vector<Real> t, y;
};

// The curve at `points` times spread evenly from its first time to its
// last (both kept exactly), each value linear between the neighbouring
// measured points. Where two points share a time (a vertical step), a grid
// time before it takes the value before and a grid time on it the value
// after. Empty when there is no grid: fewer than 2 points asked or given,
// or a last time not above the first.
SampledCurve resampleOntoGrid(std::span<const Real> t, std::span<const Real> y, int points);
