// Rotach's method: two lags with delay (form 2, n = 1 or 2) from the
// height of the inflection point and the rise time of the tangent there.
#pragma once
#include <array>
#include <cstdint>

#include "shared_numerics.h"

// One row of a Rotach table: the inflection height and the coefficients
// a = T2/Ta, b = T1/T2, c = (time to the inflection point)/T2.
struct RotachRow {
  Real yInfl, a, b, c;
};
extern const std::array<RotachRow, 15> rotachTable1;  // n = 1
extern const std::array<RotachRow, 7> rotachTable2;   // n = 2

// Writes failure, and on success form 2, tau, n, T1, T2 and ModelCurve.
void rotachMethod(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1, Real& T2);
