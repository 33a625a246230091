// Troshin's nomogram methods: a chain of n equal lags with delay (form 0)
// for an order the user supplies, from the ratio rho = tL/t0.7 of the times
// at which the step response reaches the variant's level L and 0.7. The
// position of rho between the order's key and 1 is the share of t0.7 that
// is delay.
#pragma once
#include <array>

#include "shared_numerics.h"

inline constexpr int kNomogramMaxOrder = 10;

// Indexed by the variant 1..2 (L = 0.1·variant) and the order n = 1..10:
// kappa[L][n], the ratio tL/t0.7 of (T·p + 1)^n without delay. H[n]: the
// time to 0.7 of (T·p + 1)^n in units of T. The chains' own values.
extern const std::array<std::array<Real, 11>, 3> troshinKappa;
extern const std::array<Real, 11> troshinH;
// The legacy forms' nomogram: keys above the chains' own ratios for
// orders 1 to 6 (variant 1) and 2 to 9 (variant 2), H within 1 %.
extern const std::array<std::array<Real, 11>, 3> legacyTroshinKappa;
extern const std::array<Real, 11> legacyTroshinH;

// A ratio this close below an order's key (rho ≥ kKeyTolerance·kappa) is
// the key itself: a chain without delay, read within rounding.
inline constexpr Real kKeyTolerance = 0.99;

// variant 1 or 2. Writes failure, and on success form 0, tau, assumedOrder
// (the order used), T1 and ModelCurve. When rho lies below the key of
// order 1: failure 3, assumedOrder and T1 untouched.
void troshinNomogramMethod(int variant, const MethodArgs& a, Real& tau, Real& assumedOrder,
                           Real& T1);
