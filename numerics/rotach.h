// Rotach's method: two lags with delay (form 2, n = 1 or 2) from the
// height of the inflection point and the rise time of the tangent there.
#pragma once
#include <array>
#include <cstdint>

#include "shared_numerics.h"

// One row of a Rotach table for the plant (T1·p + 1)(T2·p + 1)^n, T2 ≤ T1:
// the inflection height yInfl and the coefficients a = T1/Ta (Ta the rise
// time of the inflection tangent), b = T2/T1 and c = tInfl/T1 (the time
// from the start of the response to the inflection point).
struct RotachRow {
  Real yInfl, a, b, c;
};
extern const std::array<RotachRow, 15> rotachTable1;  // n = 1
// n = 2, the smaller lag doubled; row 4's c is 1.116, that plant's own.
extern const std::array<RotachRow, 7> rotachTable2;
// The legacy forms' Table II, row 4's c 1.105 (the middle of its
// neighbours).
extern const std::array<RotachRow, 7> legacyRotachTable2;

// Writes failure, and on success form 2, tau, n, T1, T2 and ModelCurve.
void rotachMethod(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1, Real& T2);
