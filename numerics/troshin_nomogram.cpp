#include "troshin_nomogram.h"

#include "troshin.h"

constinit const std::array<std::array<Real, 11>, 3> troshinKappa = {{
    {},
    {0, 0.0875, 0.2180, 0.3048, 0.3664, 0.4130, 0.4499, 0.4802, 0.5056, 0.5274, 0.5463},
    {0, 0.1853, 0.3380, 0.4246, 0.4823, 0.5245, 0.5572, 0.5836, 0.6055, 0.6241, 0.6401},
}};

constinit const std::array<Real, 11> troshinH = {0,      1.2040, 2.4392, 3.6156, 4.7622, 5.8904,
                                                 7.0056, 8.1110, 9.2089, 10.3007, 11.3873};

constinit const std::array<std::array<Real, 11>, 3> legacyTroshinKappa = {{
    {},
    {0, 0.092, 0.225, 0.31, 0.37, 0.413, 0.451, 0.48, 0.505, 0.525, 0.545},
    {0, 0.185, 0.34, 0.43, 0.48, 0.53, 0.565, 0.585, 0.61, 0.625, 0.64},
}};

constinit const std::array<Real, 11> legacyTroshinH = {0,    1.2, 2.4,  3.6, 4.75, 5.95,
                                                       7,    8.18, 9.2, 10.35, 11.5};

void troshinNomogramMethod(int variant, const MethodArgs& a, Real& tau, Real& assumedOrder,
                           Real& T1) {
  Real t7 = 0, tL = 0;
  if (!readTroshinTimes(a, variant, 2, tau, t7, tL)) return;
  // DEPARTURE: a curve that stands at 0.7 from its first point has t0.7
  // at (or extrapolated before) the origin: the ratio would be 0/0, or a
  // ratio of two times before the origin that lies above 1, outside every
  // range of the nomogram.
  if (!(t7 > 0)) {
    a.failure = kMethodUnsuitable;
    return;
  }
  const Real rho = tL / t7;

  // A ratio below the order's key means a negative delay for that order;
  // below the key of order 1 it fits no chain of lags.
  const auto& kappa = (a.legacyForms ? legacyTroshinKappa : troshinKappa)[variant];
  const auto& H = a.legacyForms ? legacyTroshinH : troshinH;
  // DEPARTURE: a ratio within rounding below the key counts as the key
  // (the legacy forms lower the order for it).
  const Real lowest = a.legacyForms ? 1 : kKeyTolerance;
  int n = startingOrder(assumedOrder, kNomogramMaxOrder);
  while (rho < lowest * kappa[n]) {
    if (n == 1) {
      a.failure = kMethodUnsuitable;
      return;
    }
    --n;
  }
  // Each range of the nomogram runs from the key (no delay) to 1 (all
  // delay); a ratio just below the key is no delay.
  const Real q = rho < kappa[n] ? 0 : tableInterpolate(kappa[n], rho, 1, 0, 1);
  const Real theta = q * t7;
  finishTroshinModel(a, tau, assumedOrder, T1, n, (t7 - theta) / H[n], theta);
}
