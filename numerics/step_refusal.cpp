/*
 * Sorts a curve by an exact check first; only one that fails it is measured against its isotonic
 * fit, to tell noise from no step at all.
 */
#include "step_refusal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "curve_smoothing.h"

namespace {
// The largest share of its range by which a noisy step strays from the
// nearest non-decreasing curve.
constexpr Real kNoiseShare = 0.1;
}  // namespace

StepRefusal stepRefusal(std::span<const Real> t, std::span<const Real> y) {
  const std::size_t n = std::min(t.size(), y.size());
  if (n < 4) return StepRefusal::tooFewPoints;
  bool checked = true;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + 1 < n && !(t[i + 1] > t[i])) return StepRefusal::notStepResponse;
    const bool inRange = y[i] >= 0 && y[i] <= 1;
    // No early exit here, since a later time that does not ascend must still win.
    if (!inRange || (i + 1 < n && !(y[i + 1] >= y[i]))) checked = false;
  }
  if (checked) return StepRefusal::none;
  const auto [low, high] = std::minmax_element(y.begin(), y.begin() + std::ptrdiff_t(n));
  const Real range = *high - *low;
  if (!(y[n - 1] > y[0]) || !std::isfinite(range)) return StepRefusal::notStepResponse;
  std::vector<Real> rising(y.begin(), y.begin() + std::ptrdiff_t(n));
  isotonicRegression(rising);
  Real sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += (rising[i] - y[i]) * (rising[i] - y[i]);
  // For y = 0, 0.5, 0.4, 1 the fit pools the middle to 0.45: sqrt(0.005 / 4) is about 0.035,
  // within 0.1, so notMonotone. A NaN in y fails the comparison.
  return std::sqrt(sum / Real(n)) <= kNoiseShare * range ? StepRefusal::notMonotone : StepRefusal::notStepResponse;
}
