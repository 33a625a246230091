// Orman's methods: two lags with delay (form 2, n = 1) from the time at
// which the step response reaches 0.7 and its value at a third of that
// time. Variant 2 first corrects the delay from the time of 0.191.
#pragma once
#include <array>

#include "shared_numerics.h"

// One row of the Orman table: r, the value of the normalised response at
// t0.7/3, and q, from which the time constants follow as
// (t0.7/2.4)·(1 ± √q).
struct OrmanRow {
  Real r, q;
};
extern const std::array<OrmanRow, 16> ormanTable;

// variant 1 or 2. Writes failure, and on success form 2, tau, T1, T2 and
// ModelCurve. n is not written (the model has n = 1).
void ormanMethod(int variant, const MethodArgs& a, Real& tau, Real& T1, Real& T2);
