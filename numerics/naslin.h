// Naslin's methods: an n-th order lag with delay (form 0) from a few
// level-crossing times and ordinates of the normalised step response; the
// order is read twice from a table and the two readings are combined.
#pragma once
#include <array>
#include <cstdint>

#include "shared_numerics.h"

// Variant 1, rows k = 2..12 (entries 0 and 1 unused), row k the chain of
// k equal lags (T·p + 1)^k. A and B: its ordinates in percent at t5 + 2Δ
// and t5 + 4Δ with Δ = (t95 − t5)/10 (falling with k); C: T/Δ; D: t5/Δ.
struct Naslin1Table {
  std::array<Real, 13> A, B, C, D;
};
// Variant 2, rows k = 2..11, row k the chain of k − 1 equal lags. E and F:
// t16/D and t27/D with D = t60 − t05 (rising with k); G: D/T; H: t05/D.
struct Naslin2Table {
  std::array<Real, 12> E, F, G, H;
};
// The chains' own values (D[10] of variant 1 is 5.278; variant 2's F[6],
// G[3], H[2], H[5] and H[11] are those of its chains).
extern const Naslin1Table naslin1Table;
extern const Naslin2Table naslin2Table;
// The legacy forms' tables, read as in the legacy forms (variant 2's row k
// as the order k).
extern const Naslin1Table legacyNaslin1Table;
extern const Naslin2Table legacyNaslin2Table;

// The legacy forms' row r of a reading v in a column of variant 1
// (X[r+1] < v <= X[r]) or of variant 2 (X[r] <= v < X[r+1]); a reading
// equal to the column's last entry takes the last row. v must lie within
// the column.
int naslin1Row(const std::array<Real, 13>& column, Real v);
int naslin2Row(const std::array<Real, 12>& column, Real v);
// The row from 2 on whose entry is nearest v (the first of two as near).
int nearestNaslinRow(const std::array<Real, 13>& column, Real v);
int nearestNaslinRow(const std::array<Real, 12>& column, Real v);

// Each writes failure, and on success form 0, tau, n, T1 and ModelCurve;
// a curve that fits neither reading writes nothing else.
void identifyNaslin1(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1);
void identifyNaslin2(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1);
