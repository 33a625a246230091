/*
 * Walks the grid times and the measured segments forward together, so the measured times must not
 * decrease.
 */
#include "curve_resampling.h"

#include <cmath>

SampledCurve resampleOntoGrid(std::span<const Real> t, std::span<const Real> y, int points) {
  SampledCurve out;
  const std::size_t n = std::min(t.size(), y.size());
  if (points < 2 || n < 2 || !(t[n - 1] > t[0]) || !std::isfinite(t[n - 1] - t[0])) return out;
  const Real first = t[0], span = t[n - 1] - t[0];
  out.t.reserve(std::size_t(points));
  out.y.reserve(std::size_t(points));
  std::size_t j = 0;  // the segment t[j]..t[j + 1] that holds the grid time
  for (int k = 0; k < points; ++k) {
    // The last time is copied, since the computed one could miss it by rounding.
    const Real at = k == points - 1 ? t[n - 1] : first + span * Real(k) / Real(points - 1);
    while (j + 2 < n && t[j + 1] <= at) ++j;
    const Real dt = t[j + 1] - t[j];
    const Real v = dt > 0 ? y[j] + (y[j + 1] - y[j]) * (at - t[j]) / dt : y[j + 1];
    out.t.push_back(at);
    // Only in the last segment can the time reach the segment's end, as the loop above has moved
    // past the others.
    out.y.push_back(at >= t[j + 1] ? y[j + 1] : v);
  }
  return out;
}
