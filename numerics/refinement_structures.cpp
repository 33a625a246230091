#include "refinement_structures.h"

#include <algorithm>
#include <cmath>

namespace {

// The denominator's coefficients 1, A1.. of lags T1 and `count` lags T2:
// the product of (T p + 1) over them.
void lagProduct(Real T1, Real T2, int count, Real (&A)[4]) {
  A[0] = 1;
  A[1] = A[2] = A[3] = 0;
  int order = 0;
  const auto times = [&](Real T) {
    for (int s = order + 1; s >= 1; --s) A[s] += T * A[s - 1];
    ++order;
  };
  times(T1);
  for (int k = 0; k < count; ++k) times(T2);
}

// The denominator of a model of at most three lags; its order, or 0 when
// it has more lags or a zero.
int lagDenominator(const IdentResult& r, Real (&A)[4]) {
  if (r.form == 0 && r.n >= 1 && r.n <= 3) {
    lagProduct(r.T1, r.T1, r.n - 1, A);
    return r.n;
  }
  if (r.form == 2 && r.n >= 1 && r.n <= 2) {
    lagProduct(r.T1, r.T2, r.n, A);
    return r.n + 1;
  }
  if (r.form == 1 && r.m == 0 && r.n >= 1 && r.n <= 3) {
    A[0] = 1;
    A[1] = r.A1;
    A[2] = r.A2;
    A[3] = r.A3;
    return r.n;
  }
  return 0;
}

IdentResult ratioOf(const Real (&A)[4], int m, int n) {
  IdentResult r;
  r.failure = kIdentOk;
  r.form = 1;
  r.m = std::int16_t(m);
  r.n = std::int16_t(n);
  r.B0 = 1;
  r.A0 = 1;
  r.A1 = A[1];
  r.A2 = n >= 2 ? A[2] : 0;
  r.A3 = n >= 3 ? A[3] : 0;
  return r;
}

// The measured step from `zero`, as parts of the level it settles at.
struct StepShape {
  std::vector<Real> g;
  Real settled = 0;
};
StepShape stepShape(std::span<const Real> y, Real zero) {
  StepShape s;
  const std::size_t count = y.size(), tail = std::max<std::size_t>(count / 10, 1);
  if (count == 0) return s;
  for (std::size_t i = count - tail; i < count; ++i) s.settled += y[i];
  s.settled = s.settled / Real(tail) - zero;
  if (s.settled == 0 || !std::isfinite(s.settled)) return s;
  for (const Real v : y) s.g.push_back((v - zero) / s.settled);
  return s;
}

}  // namespace

std::vector<SearchStart> chainsOfTheCurve(std::span<const Real> t, std::span<const Real> y, Real zero, int except) {
  const StepShape shape = stepShape(y, zero);
  // The moments of the impulse response, from the part of the step still
  // to come: its area is the mean time, its first moment half the mean
  // square (trapezoids, the curve taken at 0 before the first point).
  Real mean = 0, moment = 0, before = 0, lastRest = 1;
  for (std::size_t i = 0; i < shape.g.size(); ++i) {
    const Real rest = 1 - shape.g[i], h = t[i] - before;
    mean += h * (rest + lastRest) / 2;
    moment += h * (rest * t[i] + lastRest * before) / 2;
    before = t[i];
    lastRest = rest;
  }
  const Real span = !t.empty() && t.back() > 0 ? t.back() : 1;
  if (!(mean > 0) || !std::isfinite(mean)) mean = span / 5;
  const Real spread = 2 * moment - mean * mean;
  std::vector<SearchStart> out;
  for (int k = 1; k <= kMostChainOrder; ++k) {
    if (k == except) continue;
    IdentResult chain;
    chain.failure = kIdentOk;
    chain.form = 0;
    chain.n = std::int16_t(k);
    chain.T1 = spread > 0 && std::isfinite(spread) ? std::sqrt(spread / k) : mean / (k + 1);
    chain.T1 = std::fmin(chain.T1, mean / k);
    chain.tau = mean - k * chain.T1;
    out.push_back({chain, shape.settled != 0 ? shape.settled : 1});
  }
  return out;
}

std::vector<SearchStart> leadLagsOfTheCurve(std::span<const Real> t, std::span<const Real> y, Real zero) {
  constexpr Real kOvershoot = 1.05;
  const StepShape shape = stepShape(y, zero);
  const std::vector<Real>& g = shape.g;
  if (g.size() < 8) return {};
  // The peak of the step averaged over 5 points, against the noise.
  std::size_t peak = 2;
  Real top = -1;
  for (std::size_t i = 2; i + 2 < g.size(); ++i) {
    const Real v = (g[i - 2] + g[i - 1] + g[i] + g[i + 1] + g[i + 2]) / 5;
    if (v > top) {
      top = v;
      peak = i;
    }
  }
  if (!(top > kOvershoot)) return {};
  std::size_t rise = 0, fall = peak;
  while (rise < peak && g[rise] < 0.1 * top) ++rise;
  while (fall + 1 < g.size() && g[fall] - 1 > (top - 1) / std::exp(1.0)) ++fall;
  const Real begins = rise > 0 ? t[rise - 1] : 0;
  const Real fast = std::fmax((t[peak] - begins) / 3, 1e-3 * t.back());
  const Real slow = std::fmax(t[fall] - t[peak], fast) + fast;
  std::vector<SearchStart> out;
  for (const int n : {1, 2}) {
    const Real A[4] = {1, n == 1 ? slow : slow + fast, n == 1 ? 0 : slow * fast, 0};
    IdentResult r = ratioOf(A, 1, n);
    r.B1 = top * slow;
    r.tau = begins;
    out.push_back({r, shape.settled});
  }
  return out;
}

bool stableDenominator(const IdentResult& r, Real longest) {
  if (r.form != 1) return true;
  // The denominator at p = q - s, s = 1/longest: its roots in q are those
  // in p moved right by s, and Hurwitz there puts them left of -s.
  const Real s = 1 / longest;
  const Real A1 = r.A1, A2 = r.n >= 2 ? r.A2 : 0, A3 = r.n >= 3 ? r.A3 : 0;
  const Real c0 = 1 - A1 * s + A2 * s * s - A3 * s * s * s;
  const Real c1 = A1 - 2 * A2 * s + 3 * A3 * s * s, c2 = A2 - 3 * A3 * s, c3 = A3;
  switch (r.n) {
    case 1: return c1 > 0 && c0 > 0;
    case 2: return c2 > 0 && c1 > 0 && c0 > 0;
    case 3: return c3 > 0 && c2 > 0 && c1 > 0 && c0 > 0 && c2 * c1 > c3 * c0;
    default: return false;
  }
}

IdentResult stabilisedRatio(IdentResult r, Real timeScale) {
  if (r.form != 1 || r.n < 1 || r.n > 3 || stableDenominator(r)) return r;
  // A coefficient of 0 or none at all: that of lags summing to a fifth
  // of the time scale.
  const Real lag = timeScale / (5 * r.n);
  const auto usable = [](Real a) { return std::isfinite(a) && a != 0; };
  r.A1 = usable(r.A1) ? std::fabs(r.A1) : r.n * lag;
  if (r.n >= 2) r.A2 = usable(r.A2) ? std::fabs(r.A2) : r.A1 * r.A1 / 4;
  if (r.n == 3) {
    r.A3 = usable(r.A3) ? std::fabs(r.A3) : r.A1 * r.A2 / 9;
    if (!(r.A1 * r.A2 > r.A3)) r.A3 = r.A1 * r.A2 / 2;
  }
  return r;
}

std::vector<IdentResult> lowerRatios(const IdentResult& ratio, Real timeScale) {
  std::vector<IdentResult> out;
  if (ratio.form != 1) return out;
  for (int m = ratio.m; m >= 0; --m)
    for (int n = ratio.n; n >= std::max(m, 1); --n) {
      if (m == ratio.m && n == ratio.n) continue;
      IdentResult lower = ratio;
      lower.m = std::int16_t(m);
      lower.n = std::int16_t(n);
      if (m == 0) lower.B1 = 0;
      if (n < 3) lower.A3 = 0;
      if (n < 2) lower.A2 = 0;
      out.push_back(stabilisedRatio(lower, timeScale));
    }
  return out;
}

std::vector<IdentResult> withZero(const IdentResult& lags) {
  Real A[4];
  const int n = lagDenominator(lags, A);
  if (n < 1 || n > 2 || !(A[1] > 0)) return {};
  std::vector<IdentResult> out;
  for (const auto& [zero, slower] : {std::pair<Real, Real>{0.5, 1.5}, {2, 1}}) {
    Real scaled[4] = {1, A[1] * slower, A[2] * slower * slower, 0};
    IdentResult r = ratioOf(scaled, 1, n);
    r.B1 = zero * A[1];
    r.tau = lags.tau;
    if (lags.form == 1) r.B0 = lags.B0;
    out.push_back(r);
  }
  return out;
}

std::optional<IdentResult> asRatio(const IdentResult& lags) {
  Real A[4];
  const int n = lagDenominator(lags, A);
  if (n < 2 || lags.form == 1) return std::nullopt;
  IdentResult r = ratioOf(A, 0, n);
  r.tau = lags.tau;
  return r;
}

std::optional<IdentResult> asTwoLags(const IdentResult& ratio) {
  if (ratio.form != 1 || ratio.m != 0 || ratio.n != 2 || ratio.B0 != 1) return std::nullopt;
  const Real discriminant = ratio.A1 * ratio.A1 - 4 * ratio.A2;
  if (!(discriminant >= 0) || !(ratio.A1 > 0) || !(ratio.A2 > 0)) return std::nullopt;
  IdentResult r;
  r.failure = kIdentOk;
  r.form = 2;
  r.n = 1;
  r.tau = ratio.tau;
  r.T1 = (ratio.A1 + std::sqrt(discriminant)) / 2;
  r.T2 = ratio.A2 / r.T1;
  return r;
}
