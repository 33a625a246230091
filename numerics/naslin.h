// Naslin's methods: an n-th order lag with delay (form 0) from a few
// level-crossing times and ordinates of the normalised step response; the
// order is read twice from a table and the two readings are combined.
#pragma once
#include <array>
#include <cstdint>

#include "shared_numerics.h"

// Variant 1, rows k = 2..12 (entries 0 and 1 unused). A and B: ordinates
// in percent at t5 + 2Δ and t5 + 4Δ (falling with k); C and D: factors of
// the time constant and of the delay.
struct Naslin1Table {
  std::array<Real, 13> A, B, C, D;
};
// Variant 2: E and F, ratios a and b, rows k = 2..11 (rising with k); G
// and H, factors indexed by the order n = 2..11.
struct Naslin2Table {
  std::array<Real, 12> E, F, G, H;
};
extern const Naslin1Table naslin1Table;
extern const Naslin2Table naslin2Table;

// The row r of a reading v in a column of variant 1 (X[r+1] < v <= X[r])
// or of variant 2 (X[r] <= v < X[r+1]); a reading equal to the column's
// last entry takes the last row. v must lie within the column.
int naslin1Row(const std::array<Real, 13>& column, Real v);
int naslin2Row(const std::array<Real, 12>& column, Real v);

// Each writes failure, and on success form 0, tau, n, T1 and ModelCurve;
// a curve that fits neither reading writes nothing else.
void identifyNaslin1(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1);
void identifyNaslin2(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1);
