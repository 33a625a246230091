/*
 * Rates a model by its rms error relative to the curve's own rms distance from its mean. Both
 * overloads hand that spread to percentOf, and an empty curve gets kNoFit before any mean is
 * divided by its size.
 */
#include "fit_percent.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Real kNoFit = -1e9;

// The root mean square distance of the values from their mean.
Real spread(std::span<const Real> v) {
  Real mean = 0;
  for (const Real x : v) mean += x;
  mean /= Real(v.size());
  Real sum = 0;
  for (const Real x : v) sum += (x - mean) * (x - mean);
  return std::sqrt(sum / Real(v.size()));
}

Real percentOf(Real spread, Real rms) {
  if (!std::isfinite(rms)) return kNoFit;
  if (!(spread > 0)) return rms == 0 ? 100 : 0;
  // A spread of 2 with an rms of 0.5 gives 75; an rms of 3 gives -50.
  const Real percent = 100 * (1 - rms / spread);
  return std::isfinite(percent) ? std::fmax(percent, kNoFit) : kNoFit;
}

}  // namespace

Real fitPercent(std::span<const Real> y, Real rms) { return y.empty() ? kNoFit : percentOf(spread(y), rms); }

Real fitPercent(std::span<const Real> re, std::span<const Real> im, Real rms) {
  const std::size_t n = std::min(re.size(), im.size());
  if (n == 0) return kNoFit;
  // hypot adds the two parts' variances, matching an rms taken over complex moduli.
  return percentOf(std::hypot(spread(re.first(n)), spread(im.first(n))), rms);
}
