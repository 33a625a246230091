#include "naslin.h"

#include <algorithm>
#include <cmath>

constexpr Naslin1Table naslin1Table = {
    // k:   -  -  2      3      4      5      6      7      8      9      10     11     12
    .A = {0, 0, 34.81, 29.90, 27.34, 25.69, 24.57, 23.73, 23.09, 22.57, 22.13, 21.85, 21.48},
    .B = {0, 0, 62.69, 57.90, 55.08, 53.15, 51.71, 50.59, 49.69, 48.94, 48.34, 47.80, 47.31},
    .C = {0, 0, 2.28, 1.83, 1.57, 1.39, 1.27, 1.17, 1.09, 1.03, 0.97, 0.93, 0.89},
    .D = {0, 0, 0.805, 1.493, 2.13, 2.74, 3.308, 3.84, 4.34, 4.82, 5.28, 5.72, 6.14},
};

// The legacy forms' table: D[10] 5.37.
constinit const Naslin1Table legacyNaslin1Table = [] {
  auto t = naslin1Table;
  t.D[10] = 5.37;
  return t;
}();

constexpr Naslin2Table naslin2Table = {
    // k:       - - 2      3      4      5      6      7      8      9      10     11
    // order n:     1      2      3      4      5      6      7      8      9      10
    .E = {0, 0, 0.202, 0.427, 0.600, 0.745, 0.873, 0.986, 1.090, 1.190, 1.280, 1.370},
    .F = {0, 0, 0.365, 0.610, 0.788, 0.936, 1.064, 1.180, 1.283, 1.382, 1.475, 1.562},
    .G = {0, 0, 0.863, 1.667, 2.287, 2.809, 3.266, 3.679, 4.058, 4.410, 4.739, 5.050},
    .H = {0, 0, 0.059, 0.213, 0.357, 0.486, 0.602, 0.710, 0.810, 0.902, 0.990, 1.074},
};

// The legacy forms' table: five entries that are no chain's.
constinit const Naslin2Table legacyNaslin2Table = [] {
  auto t = naslin2Table;
  t.F[6] = 0.965;
  t.G[3] = 1.567;
  t.H[2] = 0.039;
  t.H[5] = 0.437;
  t.H[11] = 1.013;
  return t;
}();

namespace {

// The row before the first entry, from row 2 on, that the reading has
// passed; the last row when it passes none (it equals the last entry).
template <std::size_t S, typename Passed>
int tableRow(const std::array<Real, S>& column, Real v, Passed passed) {
  constexpr int last = static_cast<int>(S) - 1;
  for (int j = 2; j <= last; ++j)
    if (passed(v, column[j])) return std::max(j - 1, 2);
  return last;
}

template <std::size_t S>
int nearestRow(const std::array<Real, S>& column, Real v) {
  int best = 2;
  for (int k = 3; k < static_cast<int>(S); ++k)
    if (std::fabs(column[k] - v) < std::fabs(column[best] - v)) best = k;
  return best;
}

// The order from two readings in range: their common row, or just above
// the middle of the two.
int combinedOrder(int kA, int kB) { return kA == kB ? kA : (kA + kB) / 2 + 1; }

Real crossing(const MethodCurve& c, Real level) { return levelTime(c.X, c.Y, c.N, level); }
Real valueAt(const MethodCurve& c, Real t) { return levelTime(c.Y, c.X, c.N, t); }

// The common end: the delay put back and kept non-negative, the model
// simulated.
void finishNaslin(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1, int order,
                  Real newT1, Real newTau) {
  // DEPARTURE: a curve that already stands high at its first point puts
  // t5 (extrapolated) so far before it that a reading time, and with it
  // the time constant, comes out negative: an unstable lag, which fits no
  // step response. The curve is refused and the result left alone.
  if (!(newT1 >= 0)) {
    a.failure = kMethodUnsuitable;
    return;
  }
  n = static_cast<std::int16_t>(order);
  T1 = newT1;
  tau = std::max(newTau, Real{0});
  a.form = 0;
  simulateIntoModelCurve(a, 0, T1, 0, order, CoeffArray{}, CoeffArray{}, tau);
}

}  // namespace

int naslin1Row(const std::array<Real, 13>& column, Real v) {
  return tableRow(column, v, [](Real x, Real entry) { return x > entry; });
}

int naslin2Row(const std::array<Real, 12>& column, Real v) {
  return tableRow(column, v, [](Real x, Real entry) { return x < entry; });
}

int nearestNaslinRow(const std::array<Real, 13>& column, Real v) { return nearestRow(column, v); }
int nearestNaslinRow(const std::array<Real, 12>& column, Real v) { return nearestRow(column, v); }

void identifyNaslin1(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1) {
  MethodCurve c;
  Real t0 = 0;  // the dead time removed from the front
  if (!copyWithoutDeadTime(a, c, t0)) return;
  const bool legacy = a.legacyForms;
  const auto& t = legacy ? legacyNaslin1Table : naslin1Table;

  const Real t5 = crossing(c, 0.05);
  const Real t95 = crossing(c, 0.95);
  // The step of the two readings: a tenth of the rise from 5 % to 95 %.
  // DEPARTURE: the legacy form takes the sum of both times, which puts
  // both readings of every chain of lags above its column.
  const Real delta = legacy ? (t5 + t95) / 10 : (t95 - t5) / 10;
  const Real ta = t5 + 2 * delta;
  const Real tb = t5 + 4 * delta;
  const Real pa = 100 * valueAt(c, ta);
  const Real pb = 100 * valueAt(c, tb);
  const bool aInRange = !(pa > t.A[2] || pa < t.A[12]);
  const bool bInRange = !(pb > t.B[2] || pb < t.B[12]);
  if (!aInRange && !bInRange) {
    a.failure = kMethodUnsuitable;
    return;
  }

  // Each reading gives the time constant and the delay through its own
  // row: T1 = C·Δ, tau = t5 − D·Δ. DEPARTURE: the legacy forms' T1 =
  // ta·C/4.5 and tau = t5 − ta·D/7 fit no chain of lags.
  const auto timeConstant = [&](Real tk, int k) { return legacy ? tk * t.C[k] / 4.5 : t.C[k] * delta; };
  const auto delay = [&](Real tk, int k) { return legacy ? t5 - tk * t.D[k] / 7 : t5 - t.D[k] * delta; };
  // The row of a reading: the legacy forms' interval search, or the row
  // whose entry is nearest, which keeps a chain whose reading lies a
  // rounding above or below its own entry on its own row.
  const auto row = [&](const std::array<Real, 13>& column, Real v) {
    return legacy ? naslin1Row(column, v) : nearestNaslinRow(column, v);
  };
  int order = 0;
  Real newT1 = 0, newTau = 0;
  if (aInRange && bInRange) {
    const int kA = row(t.A, pa);
    const int kB = row(t.B, pb);
    order = combinedOrder(kA, kB);
    newT1 = (timeConstant(tb, kB) + timeConstant(ta, kA)) / 2;
    newTau = (delay(tb, kB) + delay(ta, kA)) / 2;
  } else if (bInRange) {
    order = row(t.B, pb);
    newT1 = timeConstant(tb, order);
    newTau = delay(tb, order);
  } else {
    order = row(t.A, pa);
    newT1 = timeConstant(ta, order);
    newTau = delay(ta, order);
  }
  finishNaslin(a, tau, n, T1, order, newT1, newTau + t0);
}

void identifyNaslin2(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1) {
  MethodCurve c;
  Real t0 = 0;  // the dead time removed from the front
  if (!copyWithoutDeadTime(a, c, t0)) return;
  const bool legacy = a.legacyForms;
  const auto& t = legacy ? legacyNaslin2Table : naslin2Table;

  // Levels 0.05, 0.05 + c and 0.05 + 2c with the level step c = 0.11.
  constexpr Real levelStep = 0.11;
  const Real t05 = crossing(c, 0.05);
  const Real ta = crossing(c, 0.05 + levelStep);
  const Real tb = crossing(c, 2 * levelStep + 0.05);
  const Real t60 = crossing(c, 0.6);
  const Real D = t60 - t05;
  // DEPARTURE: a curve that never rises above 5 % (or stands flat above
  // 60 % from its first point) gives both times at one point; the ratios
  // would divide by D = 0.
  if (!(D > 0)) {
    a.failure = kMethodUnsuitable;
    return;
  }
  // DEPARTURE: the columns hold t16/D and t27/D of the chains; the legacy
  // form reads (t − t05)/D against them and finds order 2 for every chain
  // of order 3 or more.
  const Real ra = legacy ? (ta - t05) / D : ta / D;
  const Real rb = legacy ? (tb - t05) / D : tb / D;
  const bool aInRange = !(ra < t.E[2] || ra > t.E[11]);
  const bool bInRange = !(rb < t.F[2] || rb > t.F[11]);
  if (!aInRange && !bInRange) {
    a.failure = kMethodUnsuitable;
    return;
  }

  const auto row = [&](const std::array<Real, 12>& column, Real v) {
    return legacy ? naslin2Row(column, v) : nearestNaslinRow(column, v);
  };
  int k = 0;
  if (aInRange && bInRange)
    k = combinedOrder(row(t.E, ra), row(t.F, rb));
  else if (aInRange)
    k = row(t.E, ra);
  else
    k = row(t.F, rb);
  if (legacy) {
    // Row k taken as the order k, and the factors 1/2.5 and 1/1.5.
    finishNaslin(a, tau, n, T1, k, (D / t.G[k]) / 2.5, t05 - t.H[k] * D / 1.5 + t0);
    return;
  }
  // Row k is the chain of k − 1 lags: T1 = D/G, tau = t05 − H·D.
  finishNaslin(a, tau, n, T1, k - 1, D / t.G[k], t05 - t.H[k] * D + t0);
}
