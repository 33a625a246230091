#include "sequential_logarithmation.h"

#include <array>
#include <cmath>

namespace {

constexpr int kGridIntervals = 10;
constexpr Real kUpperLevel = 0.9;
constexpr int kSampleDistance = 3;  // grid steps between t1 and t2
constexpr int kMaxExponentials = 2;
// DEPARTURE: what a subtraction leaves at this fraction of the remainder or
// below is rounding and counts as an exact zero; fitting a second
// exponential to it gives a meaningless second lag.
constexpr Real kRoundingResidue = 1e-9;

Real peel(Real remainder, Real exponential) {
  const Real left = remainder - exponential;
  return std::fabs(left) <= kRoundingResidue * std::fabs(remainder) ? 0 : left;
}

}  // namespace

// The remainder r(t) = 1 − y(t) is sampled at t1 and t2, three grid steps
// apart, t2 at the first grid point where y ≥ 0.9. Each step fits
// c·e^(λ·t) through ln|r| at both times and subtracts it. The time
// constants −1/λ multiply out into the denominator:
//   one:  1 − p/λ1;   two:  1 − (1/λ1 + 1/λ2)·p + p²/(λ1·λ2).
void sequentialLogarithmationMethod(const MethodArgs& a, Real& tau, std::int16_t& n, Real& A0,
                                    Real& A1, Real& A2, Real& A3) {
  MethodCurve curve;
  Real h = 0;
  int P = 0;
  if (!reachOnUniformGrid(a, kGridIntervals, kUpperLevel, curve, tau, h, P)) return;
  const RealArray& X = curve.X;
  const RealArray& Y = curve.Y;
  // DEPARTURE: t1 needs three grid steps before t2, and ln r needs r > 0
  // at t2; otherwise the method does not suit the curve. The remainder can
  // also come out a rounding step below 0, where the interpolated grid
  // value exceeds 1 by rounding: that is a zero remainder as well.
  if (P < kSampleDistance || !(1 - Y[P] > 0)) {
    a.failure = kMethodUnsuitable;
    return;
  }

  const Real t1 = X[P - kSampleDistance];
  const Real t2 = X[P];
  Real r1 = 1 - Y[P - kSampleDistance];
  Real r2 = 1 - Y[P];
  Real e1 = r1;
  Real e2 = r2;
  std::array<Real, kMaxExponentials + 1> lambda{};
  std::array<Real, kMaxExponentials + 1> c{};
  for (int k = 1; k <= kMaxExponentials; ++k) {
    const Real s = (std::log(e2) - std::log(e1)) / (t2 - t1);
    const Real u = std::log(e1) - s * t1;
    lambda[k] = -std::fabs(s);
    c[k] = r1 >= r2 ? std::exp(u) : -std::exp(u);
    r1 = peel(r1, c[k] * std::exp(lambda[k] * t1));
    r2 = peel(r2, c[k] * std::exp(lambda[k] * t2));
    e1 = std::fabs(r1);
    e2 = std::fabs(r2);
    n = static_cast<std::int16_t>(k);
    if (e1 == 0 || e2 == 0) break;
  }

  for (int k = 1; k <= n; ++k) {
    // A flat logarithm has no time constant; an exponent out of range of
    // the reals gives none either.
    if (lambda[k] == 0 || !std::isfinite(lambda[k])) {
      a.failure = kMethodUnsuitable;
      return;
    }
  }
  const Real a1 = n == 1 ? -1 / lambda[1] : -(1 / lambda[1] + 1 / lambda[2]);
  const Real a2 = n == 1 ? 0 : 1 / (lambda[1] * lambda[2]);
  if (!std::isfinite(a1) || !std::isfinite(a2)) {
    a.failure = kMethodUnsuitable;
    return;
  }
  A0 = 1;
  A3 = 0;
  A1 = a1;
  A2 = a2;

  CoeffArray den{};
  CoeffArray num{};
  den[0] = 1;
  den[1] = A1;
  den[2] = A2;
  den[3] = A3;
  num[0] = 1;

  a.form = 1;
  simulateIntoModelCurve(a, a.form, 0, 0, n, den, num, tau);
}
