#include "sequential_integration.h"

namespace {

constexpr int kGridIntervals = 500;
constexpr Real kSettledLevel = 0.99;
constexpr int kMaxAreas = 3;

}  // namespace

// The areas: f0 = 1 − y; Fk(t) = ∫0..t f(k−1); a[k] = Fk(tM), where tM is the
// first time the response reaches 0.99; the next integrand is
// fk = Fk − a[k]·y. The order is the number of positive areas before the
// first that is not.
void sequentialIntegrationMethod(const MethodArgs& a, Real& tau, std::int16_t& n, Real& A0,
                                 Real& A1, Real& A2, Real& A3) {
  MethodCurve c;
  Real h = 0;
  int M = 0;
  if (!reachOnUniformGrid(a, kGridIntervals, kSettledLevel, c, tau, h, M)) return;
  const RealArray& Y = c.Y;

  // Private scratch for the integrand f and its running integral F.
  RealArray f{};
  RealArray F{};
  for (int i = 0; i <= M; ++i) f[i] = 1 - Y[i];

  CoeffArray den{};
  CoeffArray num{};
  for (int k = 1; k <= kMaxAreas; ++k) {
    F[0] = 0;
    for (int i = 1; i <= M; ++i) F[i] = F[i - 1] + h * (f[i - 1] + f[i]) / 2;
    den[k] = F[M];
    num[k] = 0;
    if (den[k] > 0) {
      n = static_cast<std::int16_t>(k);
    } else {
      n = static_cast<std::int16_t>(k - 1);
      break;
    }
    for (int i = 0; i <= M; ++i) f[i] = F[i] - den[k] * Y[i];
  }

  den[0] = 1;
  num[0] = 1;
  A0 = 1;
  A1 = 0;
  A2 = 0;
  A3 = 0;
  if (n == 0) {
    a.failure = kMethodUnsuitable;
    return;
  }
  A1 = den[1];
  if (n >= 2) A2 = den[2];
  if (n >= 3) A3 = den[3];

  a.form = 1;
  simulateIntoModelCurve(a, a.form, 0, 0, n, den, num, tau);
}
