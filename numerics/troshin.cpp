#include "troshin.h"

#include <cmath>

constinit const std::array<Real, 16> troshinG = {
    0,     0.831, 0.41,  0.277, 0.21,  0.17,  0.143, 0.123,
    0.109, 0.097, 0.088, 0.08,  0.074, 0.068, 0.064, 0.06};

// C[L][n] and D[L][n], rows the variant's level L (row 0 unused), columns
// the order n = 1..15 (column 0 unused): the chains' own t0.7/tL and
// 1/(C − 1).
constexpr std::array<std::array<Real, 16>, 5> troshinC = {{
    {},
    {0, 11.42, 4.586, 3.279, 2.729, 2.421, 2.223, 2.083, 1.976, 1.896, 1.83, 1.777, 1.731, 1.691,
     1.658, 1.628},
    {0, 5.392, 2.959, 2.355, 2.073, 1.906, 1.795, 1.714, 1.649, 1.602, 1.563, 1.529, 1.5, 1.475,
     1.454, 1.436},
    {0, 3.375, 2.223, 1.889, 1.723, 1.621, 1.551, 1.499, 1.458, 1.427, 1.4, 1.378, 1.359, 1.342,
     1.328, 1.315},
    {0, 2.357, 1.772, 1.582, 1.483, 1.42, 1.376, 1.343, 1.317, 1.296, 1.279, 1.264, 1.251, 1.24,
     1.231, 1.222},
}};

// At L = 0.4 and n = 6 the factor is 1/(C − 1) with C = 1.376, 2.659,
// which lies between its neighbours 2.38 and 2.915.
constexpr std::array<std::array<Real, 16>, 5> troshinD = {{
    {},
    {0, 0.096, 0.279, 0.439, 0.578, 0.704, 0.818, 0.924, 1.025, 1.116, 1.204, 1.289, 1.369, 1.446,
     1.521, 1.593},
    {0, 0.228, 0.511, 0.738, 0.932, 1.103, 1.257, 1.401, 1.54, 1.667, 1.777, 1.882, 2, 2.105,
     2.204, 2.292},
    {0, 0.421, 0.818, 1.125, 1.383, 1.61, 1.815, 2.004, 2.186, 2.343, 2.499, 2.648, 2.778, 2.922,
     3.053, 3.18},
    {0, 0.737, 1.295, 1.719, 2.071, 2.38, 2.659, 2.915, 3.165, 3.376, 3.587, 3.778, 3.977, 4.159,
     4.337, 4.509},
}};

// The legacy forms' tables: the same but for one entry each.
constinit const std::array<std::array<Real, 16>, 5> legacyTroshinC = [] {
  auto t = troshinC;
  t[4][8] = 1.306;
  return t;
}();
constinit const std::array<std::array<Real, 16>, 5> legacyTroshinD = [] {
  auto t = troshinD;
  t[1][5] = 0.676;
  return t;
}();

namespace {
constexpr Real kLevel = 0.7;
// The level L of each variant.
constexpr std::array<Real, 5> kLevels = {0, 0.1, 0.2, 0.3, 0.4};
}  // namespace

int startingOrder(Real assumedOrder, int maxOrder) {
  // Written so that a value that is not a number starts from order 1.
  if (!(assumedOrder >= 1)) return 1;
  if (assumedOrder > maxOrder) return maxOrder;
  return static_cast<int>(std::lround(assumedOrder));
}

bool readTroshinTimes(const MethodArgs& a, int variant, int lastVariant, Real& tau, Real& t7,
                      Real& tL) {
  MethodCurve c;
  if (!copyMethodCurve(a, c)) return false;
  if (variant < 1 || variant > lastVariant || !extractDelay(c.X, c.Y, c.N, tau)) {
    a.failure = kMethodUnsuitable;
    return false;
  }
  t7 = levelTime(c.X, c.Y, c.N, kLevel);
  tL = levelTime(c.X, c.Y, c.N, kLevels[variant]);
  return true;
}

Real countedDelay(const MethodArgs& a, Real delay, Real t7) {
  if (!a.legacyForms && delay < 0 && delay >= -kDelayTolerance * t7) return 0;
  return delay;
}

void finishTroshinModel(const MethodArgs& a, Real& tau, Real& assumedOrder, Real& T1, int order,
                        Real newT1, Real addedDelay) {
  // DEPARTURE: when the curve passes L and 0.7 almost at once, the
  // rounded table factors put the delay past t0.7 and the time constant
  // below zero: an unstable lag, which fits no step response.
  if (!(newT1 >= 0)) {
    a.failure = kMethodUnsuitable;
    return;
  }
  T1 = newT1;
  tau = tau + addedDelay;
  assumedOrder = order;
  a.form = 0;
  simulateIntoModelCurve(a, 0, T1, 0, order, CoeffArray{}, CoeffArray{}, tau);
}

void troshinMethod(int variant, const MethodArgs& a, Real& tau, Real& assumedOrder, Real& T1) {
  Real t7 = 0, tL = 0;
  if (!readTroshinTimes(a, variant, 4, tau, t7, tL)) return;

  // The supplied order, lowered while it gives a negative delay.
  int n = startingOrder(assumedOrder, kTroshinMaxOrder);
  const auto& C = a.legacyForms ? legacyTroshinC : troshinC;
  const auto& D = a.legacyForms ? legacyTroshinD : troshinD;
  Real delay = 0;
  for (;;) {
    // DEPARTURE: a delay within rounding below 0 counts as 0 (the legacy
    // forms let the rounding of the curve decide whether the order is
    // lowered).
    delay = countedDelay(a, D[variant][n] * (C[variant][n] * tL - t7), t7);
    if (delay >= 0) break;
    if (n == 1) {
      a.failure = kMethodUnsuitable;
      return;
    }
    --n;
  }
  finishTroshinModel(a, tau, assumedOrder, T1, n, (t7 - delay) * troshinG[n], delay);
}
