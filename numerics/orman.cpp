#include "orman.h"

#include <cmath>

constinit const std::array<OrmanRow, 16> ormanTable = {{
    {0.19, 0},     {0.2, 0.09},  {0.21, 0.19},  {0.22, 0.27},  {0.23, 0.35},  {0.24, 0.42},
    {0.25, 0.48},  {0.26, 0.56}, {0.27, 0.62},  {0.28, 0.68},  {0.29, 0.74},  {0.3, 0.8},
    {0.31, 0.868}, {0.32, 0.92}, {0.33, 0.98},  {0.337, 1},
}};

namespace {

constexpr Real kLevel = 0.7;
// For a chain of two equal lags the response reaches 0.191 at a third of
// the time it takes to reach 0.7.
constexpr Real kChainLevel = 0.191;

// q at r: between the first row from the second on whose key is not
// below r and the row before it.
Real ormanQ(Real r) {
  std::size_t k = 1;
  while (k + 1 < ormanTable.size() && ormanTable[k].r < r) ++k;
  const OrmanRow& lo = ormanTable[k - 1];
  const OrmanRow& hi = ormanTable[k];
  return tableInterpolate(lo.r, r, hi.r, lo.q, hi.q);
}

// Starts the curve at time d: point 0 becomes (0, value at d) and the
// points later than d follow with their times reduced by d. False when no
// point lies beyond d.
bool reanchorCurve(MethodCurve& c, Real d) {
  int k = 1;
  while (k <= c.N && !(c.X[k] > d)) ++k;
  if (k > c.N) return false;
  const Real y0 = levelTime(c.Y, c.X, c.N, d);
  const int last = c.N - k + 1;
  for (int i = 1; i <= last; ++i) {
    c.X[i] = c.X[i + k - 1] - d;
    c.Y[i] = c.Y[i + k - 1];
  }
  c.X[0] = 0;
  c.Y[0] = y0;
  c.N = last;
  return true;
}

}  // namespace

void ormanMethod(int variant, const MethodArgs& a, Real& tau, Real& T1, Real& T2) {
  MethodCurve c;
  if (!copyMethodCurve(a, c)) return;
  if (!extractDelay(c.X, c.Y, c.N, tau)) {
    a.failure = kMethodUnsuitable;
    return;
  }

  // Variant 2: the delay beyond that of two equal lags,
  // d = (3·t0.191 − t0.7)/2; when positive the curve is started at d.
  Real d = 0;
  if (variant == 2) {
    const Real t191 = levelTime(c.X, c.Y, c.N, kChainLevel);
    const Real t7 = levelTime(c.X, c.Y, c.N, kLevel);
    const Real extra = (3 * t191 - t7) / 2;
    // DEPARTURE: d lies beyond the last point only on a curve that never
    // rises above 0.191; with nothing left to start from, the curve is
    // read as it is.
    if (extra > 0 && reanchorCurve(c, extra)) d = extra;
  }

  const Real t7 = levelTime(c.X, c.Y, c.N, kLevel);
  const Real r = levelTime(c.Y, c.X, c.N, t7 / 3);
  if (r < ormanTable.front().r || r > ormanTable.back().r) {
    a.failure = kMethodUnsuitable;
    return;
  }
  const Real q = std::sqrt(ormanQ(r));
  T1 = (1 + q) * (t7 / 2.4);
  T2 = (1 - q) * (t7 / 2.4);
  tau = tau + d;
  if (tau < 0) {
    a.failure = kMethodUnsuitable;
    return;
  }
  a.form = 2;
  simulateIntoModelCurve(a, 2, T1, T2, 1, CoeffArray{}, CoeffArray{}, tau);
}
