#include "simoyu.h"

#include <cmath>

namespace {

// The three area moments of the complement 1 − h on the uniform grid.
struct AreaMoments {
  Real F1 = 0, F2 = 0, F3 = 0;
};

// With y the complement, θ = t/F1 and the trapezoidal rule (the first term
// halved, the last taken whole):
//   F1 = ∫ y dt,  F2 = F1·∫ (1 − θ)·y dt,  F3 = F1²·∫ (1 − 2θ + θ²/2)·y dt.
// DEPARTURE: false when F1 is 0 (a curve already at 1 on the grid has no
// θ: the division by F1 would give infinities).
bool areaMoments(const RealArray& y, int N, Real delta, AreaMoments& f) {
  Real sum = 0;
  for (int i = 0; i <= N; ++i) sum += y[i];
  f.F1 = (sum - 0.5 * y[0]) * delta;
  if (!(f.F1 > 0)) return false;
  Real sum2 = 0;
  Real sum3 = 0;
  for (int i = 0; i <= N; ++i) {
    const Real theta = i * delta / f.F1;
    sum2 += (1 - theta) * y[i];
    sum3 += (1 - 2 * theta + theta * theta / 2) * y[i];
  }
  f.F2 = f.F1 * delta * (sum2 - 0.5 * y[0]);
  f.F3 = f.F1 * f.F1 * delta * (sum3 - 0.5 * y[0]);
  return std::isfinite(f.F2) && std::isfinite(f.F3);
}

}  // namespace

// F3 ≥ 0 and F2 ≥ 0: 1/(F3·p³ + F2·p² + F1·p + 1). Otherwise the
// numerator B1·p + 1 with B1 = −F3/F2 absorbs the third moment, and the
// denominator becomes (B1·F1 + F2)·p² + (F1 + B1)·p + 1: for the lead-lag
// (B1·p + 1)/((T1·p + 1)(T2·p + 1)) the moments are F2 = (T1 − B1)(T2 − B1)
// and F3 = −B1·F2, so F3 < 0 when B1 lies outside T2..T1 and F2 < 0 < F3
// when it lies between them.
void identifySimoyu(const MethodArgs& a, Real& tau, std::int16_t& m, Real& B0, Real& B1,
                    std::int16_t& n, Real& A0, Real& A1, Real& A2, Real& A3) {
  MethodCurve c;
  if (!copyForUniformGrid(a, c, tau)) return;
  auto& [X, Y, N] = c;
  const Real delta = X[N] / N;
  resampleUniform(delta, X, Y, N);
  for (int i = 0; i <= N; ++i) Y[i] = 1 - Y[i];
  AreaMoments f;
  if (!areaMoments(Y, N, delta, f)) {
    a.failure = kMethodUnsuitable;
    return;
  }

  CoeffArray den{};
  CoeffArray num{};
  B0 = 1;
  A0 = 1;
  num[0] = 1;
  den[0] = 1;
  // DEPARTURE: a negative F2 takes the lead-lag shape too; the legacy form
  // builds the cubic with it, which is unstable (its response runs away
  // for every lead-lag with T2 < B1 < T1).
  const bool cubic = f.F3 >= 0 && (a.legacyForms || f.F2 >= 0);
  if (cubic) {
    m = 0;
    n = 3;
    B1 = 0;
    A1 = f.F1;
    A2 = f.F2;
    A3 = f.F3;
  } else {
    m = 1;
    n = 2;
    // DEPARTURE: without a second moment the third cannot be moved into a
    // numerator (B1 would divide by zero); the method does not suit.
    if (f.F2 == 0) {
      a.failure = kMethodUnsuitable;
      return;
    }
    const Real b1 = -f.F3 / f.F2;
    const Real a1 = f.F1 + b1;
    const Real a2 = b1 * f.F1 + f.F2;
    if (!std::isfinite(b1) || !std::isfinite(a1) || !std::isfinite(a2)) {
      a.failure = kMethodUnsuitable;
      return;
    }
    B1 = b1;
    A1 = a1;
    A2 = a2;
    A3 = 0;
  }
  num[1] = B1;
  den[1] = A1;
  den[2] = A2;
  den[3] = A3;

  a.form = 1;
  simulateIntoModelCurve(a, a.form, 0, 0, n, den, num, tau);
}
