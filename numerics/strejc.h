// Strejc's method: the inflection tangent of the step response and the
// ratio of its two times give an n-th order lag with delay (form 0).
#pragma once
#include <array>
#include <cstdint>

#include "shared_numerics.h"

// Indexed by the order n = 1..15 (entry 0 unused). ratio: Tu/Tn, the
// tangent's delay time over its rise time for (T·p + 1)^n; delayRatio:
// Tu/T, that delay time over the time constant.
struct StrejcTable {
  std::array<Real, 16> ratio, delayRatio;
};
// The chains' own values, the ratios rounded down to three decimals (so
// that a chain's measured ratio reaches its own order) and the delay
// ratios that go with them (ratio·Tn/T).
extern const StrejcTable strejcTable;
// The legacy forms' table: entries 2, 8 and 11 above a chain's own ratio,
// rows 12 to 15 off by 1 to 14 %.
extern const StrejcTable legacyStrejcTable;

// Writes failure, form and, on success, tau, n, T1 and ModelCurve.
void identifyStrejc(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1);
