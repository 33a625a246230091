#include "naslin.h"

#include <algorithm>

constinit const Naslin1Table naslin1Table = {
    // k:   -  -  2      3      4      5      6      7      8      9      10     11     12
    .A = {0, 0, 34.81, 29.90, 27.34, 25.69, 24.57, 23.73, 23.09, 22.57, 22.13, 21.85, 21.48},
    .B = {0, 0, 62.69, 57.90, 55.08, 53.15, 51.71, 50.59, 49.69, 48.94, 48.34, 47.80, 47.31},
    .C = {0, 0, 2.28, 1.83, 1.57, 1.39, 1.27, 1.17, 1.09, 1.03, 0.97, 0.93, 0.89},
    .D = {0, 0, 0.805, 1.493, 2.13, 2.74, 3.308, 3.84, 4.34, 4.82, 5.37, 5.72, 6.14},
};

constinit const Naslin2Table naslin2Table = {
    // k or n: - - 2      3      4      5      6      7      8      9      10     11
    .E = {0, 0, 0.202, 0.427, 0.600, 0.745, 0.873, 0.986, 1.090, 1.190, 1.280, 1.370},
    .F = {0, 0, 0.365, 0.610, 0.788, 0.936, 0.965, 1.180, 1.283, 1.382, 1.475, 1.562},
    .G = {0, 0, 0.863, 1.567, 2.287, 2.809, 3.266, 3.679, 4.058, 4.410, 4.739, 5.050},
    .H = {0, 0, 0.039, 0.213, 0.357, 0.437, 0.602, 0.710, 0.810, 0.902, 0.990, 1.013},
};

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

void identifyNaslin1(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1) {
  MethodCurve c;
  Real t0 = 0;  // the dead time removed from the front
  if (!copyWithoutDeadTime(a, c, t0)) return;
  const auto& t = naslin1Table;

  const Real t5 = crossing(c, 0.05);
  const Real t95 = crossing(c, 0.95);
  // The step of the two readings: the sum of both times over ten.
  const Real delta = (t5 + t95) / 10;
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

  // Each reading gives the time constant and the delay through its own row.
  const auto timeConstant = [&](Real tk, int k) { return tk * t.C[k] / 4.5; };
  const auto delay = [&](Real tk, int k) { return t5 - tk * t.D[k] / 7; };
  int order = 0;
  Real newT1 = 0, newTau = 0;
  if (aInRange && bInRange) {
    const int kA = naslin1Row(t.A, pa);
    const int kB = naslin1Row(t.B, pb);
    order = combinedOrder(kA, kB);
    newT1 = (timeConstant(tb, kB) + timeConstant(ta, kA)) / 2;
    newTau = (delay(tb, kB) + delay(ta, kA)) / 2;
  } else if (bInRange) {
    order = naslin1Row(t.B, pb);
    newT1 = timeConstant(tb, order);
    newTau = delay(tb, order);
  } else {
    order = naslin1Row(t.A, pa);
    newT1 = timeConstant(ta, order);
    newTau = delay(ta, order);
  }
  finishNaslin(a, tau, n, T1, order, newT1, newTau + t0);
}

void identifyNaslin2(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1) {
  MethodCurve c;
  Real t0 = 0;  // the dead time removed from the front
  if (!copyWithoutDeadTime(a, c, t0)) return;
  const auto& t = naslin2Table;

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
  const Real ra = (ta - t05) / D;
  const Real rb = (tb - t05) / D;
  const bool aInRange = !(ra < t.E[2] || ra > t.E[11]);
  const bool bInRange = !(rb < t.F[2] || rb > t.F[11]);
  if (!aInRange && !bInRange) {
    a.failure = kMethodUnsuitable;
    return;
  }

  int order = 0;
  if (aInRange && bInRange)
    order = combinedOrder(naslin2Row(t.E, ra), naslin2Row(t.F, rb));
  else if (aInRange)
    order = naslin2Row(t.E, ra);
  else
    order = naslin2Row(t.F, rb);
  const Real newT1 = (D / t.G[order]) / 2.5;
  const Real newTau = t05 - t.H[order] * D / 1.5;
  finishNaslin(a, tau, n, T1, order, newT1, newTau + t0);
}
