// Troshin's methods: a chain of n equal lags with delay (form 0) for an
// order the user supplies, from the times at which the step response
// reaches 0.7 and the variant's level L = 0.1·variant.
#pragma once
#include <array>

#include "shared_numerics.h"

inline constexpr int kTroshinMaxOrder = 15;

// Indexed by the order n = 1..15 (entry 0 unused): G[n], close to the
// reciprocal of the time (in units of T) that (T·p + 1)^n takes to reach
// 0.7; and, indexed by the variant 1..4 (level L = 0.1·variant) and n,
// C[L][n], close to t0.7/tL, and D[L][n], the delay factor close to
// 1/(C − 1).
extern const std::array<Real, 16> troshinG;
extern const std::array<std::array<Real, 16>, 5> troshinC;
extern const std::array<std::array<Real, 16>, 5> troshinD;
// The legacy forms' C and D: C at L = 0.4, n = 8 is 1.306 (the chain's
// 1.3172) and D at L = 0.1, n = 5 is 0.676 (the chain's 0.7035).
extern const std::array<std::array<Real, 16>, 5> legacyTroshinC;
extern const std::array<std::array<Real, 16>, 5> legacyTroshinD;

// A delay computed from two crossing times of a chain whose own delay sat
// in the leading zeros comes out within rounding of 0, as often below as
// above: a delay not below -kDelayTolerance·t0.7 counts as 0.
inline constexpr Real kDelayTolerance = 0.01;

// The order to start from: assumedOrder rounded to the nearest integer
// (halves away from zero) and brought into 1..maxOrder.
int startingOrder(Real assumedOrder, int maxOrder);

// The readings of the Troshin methods: the private copy of the curve,
// checked and without its dead time (into tau), and the times at which it
// reaches 0.7 and the level L = 0.1·variant, variant 1..lastVariant. False
// (failure set) when the curve is no step response (1), or (3) it never
// rises or the variant is unknown.
bool readTroshinTimes(const MethodArgs& a, int variant, int lastVariant, Real& tau, Real& t7,
                      Real& tL);

// The delay tau' of an order as the mended forms count it: 0 when it lies
// within kDelayTolerance·t0.7 below 0; the legacy forms take it as it is.
Real countedDelay(const MethodArgs& a, Real delay, Real t7);

// The common end of the Troshin methods: the order used written back, the
// delay added, the model simulated; failure 3, nothing written, when the
// time constant comes out negative.
void finishTroshinModel(const MethodArgs& a, Real& tau, Real& assumedOrder, Real& T1, int order,
                        Real newT1, Real addedDelay);

// variant 1..4. Writes failure, and on success form 0, tau, assumedOrder
// (the order used), T1 and ModelCurve. When no order from the supplied one
// down to 1 gives a delay that is not negative: failure 3, assumedOrder and
// T1 untouched.
void troshinMethod(int variant, const MethodArgs& a, Real& tau, Real& assumedOrder, Real& T1);
