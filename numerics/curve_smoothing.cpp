/*
 * Smooths a curve in place by one of three rules chosen in smoothCurve. The monotone rule fits a
 * rising and a falling sequence with isotonicRegression and keeps the closer one. The median and
 * mean rules read their windows from a copy of the input, with windowAround giving the index
 * range.
 */
#include "curve_smoothing.h"

#include <algorithm>
#include <vector>

namespace {

// The window [i - before, i + after] of a centred window of `window`
// points, cut to 0..size-1.
struct Span {
  std::size_t first, last;
};
// An even window leans forward: 4 gives one point before and two after, so at i = 0 it covers
// 0..2. The size must not be 0, or size - 1 would wrap.
Span windowAround(std::size_t i, std::size_t size, int window) {
  const std::size_t before = std::size_t(std::max(window - 1, 0) / 2);
  const std::size_t after = std::size_t(std::max(window - 1, 0)) - before;
  return {i >= before ? i - before : 0, std::min(i + after, size - 1)};
}

}  // namespace

void isotonicRegression(std::span<Real> y) {
  // Blocks of pooled values: their mean and how many values they hold.
  std::vector<Real> mean;
  std::vector<std::size_t> weight;
  mean.reserve(y.size());
  weight.reserve(y.size());
  for (const Real v : y) {
    mean.push_back(v);
    weight.push_back(1);
    // A pooled mean can fall below the block before it, hence the loop: in 4, 5, 0 the last two
    // pool to 2.5, which is under 4, so all three become 3.
    while (mean.size() > 1 && mean[mean.size() - 2] > mean.back()) {
      const std::size_t w = weight[weight.size() - 2] + weight.back();
      const Real m = (mean[mean.size() - 2] * Real(weight[weight.size() - 2]) + mean.back() * Real(weight.back())) / Real(w);
      mean.pop_back();
      weight.pop_back();
      mean.back() = m;
      weight.back() = w;
    }
  }
  std::size_t k = 0;
  for (std::size_t b = 0; b < mean.size(); ++b)
    for (std::size_t j = 0; j < weight[b]; ++j) y[k++] = mean[b];
}

void monotoneRegression(std::span<Real> y) {
  std::vector<Real> rising(y.begin(), y.end()), falling(y.size());
  for (std::size_t i = 0; i < y.size(); ++i) falling[i] = -y[i];
  isotonicRegression(rising);
  isotonicRegression(falling);
  Real risingError = 0, fallingError = 0;
  for (std::size_t i = 0; i < y.size(); ++i) {
    risingError += (rising[i] - y[i]) * (rising[i] - y[i]);
    // falling holds the fit of the negated values, so adding y gives the difference. On a tie the
    // rising fit is kept.
    fallingError += (falling[i] + y[i]) * (falling[i] + y[i]);
  }
  for (std::size_t i = 0; i < y.size(); ++i) y[i] = fallingError < risingError ? -falling[i] : rising[i];
}

void medianSmoothing(std::span<Real> y, int window) {
  if (window <= 1 || y.empty()) return;
  // Without the copy, values already smoothed would enter the later windows.
  const std::vector<Real> raw(y.begin(), y.end());
  std::vector<Real> part;
  for (std::size_t i = 0; i < y.size(); ++i) {
    const Span s = windowAround(i, y.size(), window);
    part.assign(raw.begin() + std::ptrdiff_t(s.first), raw.begin() + std::ptrdiff_t(s.last) + 1);
    const std::size_t mid = part.size() / 2;
    std::nth_element(part.begin(), part.begin() + std::ptrdiff_t(mid), part.end());
    Real median = part[mid];
    // nth_element leaves the lower half in front of mid, so its maximum is the other middle value:
    // for 4, 1, 3, 2 the two are 3 and 2, giving 2.5.
    if (part.size() % 2 == 0) median = (median + *std::max_element(part.begin(), part.begin() + std::ptrdiff_t(mid))) / 2;
    y[i] = median;
  }
}

void meanSmoothing(std::span<Real> y, int window) {
  if (window <= 1 || y.empty()) return;
  const std::vector<Real> raw(y.begin(), y.end());
  for (std::size_t i = 0; i < y.size(); ++i) {
    const Span s = windowAround(i, y.size(), window);
    Real sum = 0;
    for (std::size_t j = s.first; j <= s.last; ++j) sum += raw[j];
    y[i] = sum / Real(s.last - s.first + 1);
  }
}

void smoothCurve(SmoothingKind kind, int window, std::span<Real> y) {
  switch (kind) {
    case SmoothingKind::isotonic: monotoneRegression(y); break;
    case SmoothingKind::median: medianSmoothing(y, window); break;
    case SmoothingKind::mean: meanSmoothing(y, window); break;
    case SmoothingKind::none: break;
  }
}
