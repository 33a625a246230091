#include "strejc.h"

constinit const std::array<Real, 16> strejcRatio = {
    0,     0,     0.104, 0.218, 0.319, 0.410, 0.493, 0.570,
    0.642, 0.709, 0.773, 0.835, 0.880, 0.938, 0.983, 1.2};
constinit const std::array<Real, 16> strejcDelayRatio = {
    0,     0,     0.282, 0.805, 1.425, 2.100, 2.811, 3.549,
    4.307, 5.081, 5.869, 6.650, 7.590, 8.250, 9.050, 9.880};

void identifyStrejc(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1) {
  MethodCurve c;
  TangentReading t;
  if (!readInflectionTangent(a, c, t)) return;
  // Tu: delay time, Tn: rise time of the tangent.
  const Real Tn = t.tOne - t.tZero;
  const Real Tu = roundoffToZero(t.tZero, Tn);
  const Real r = Tu / Tn;
  // Beyond the table's last order. DEPARTURE: a tangent that crosses 0
  // before the curve begins gives a negative ratio that no order fits.
  if (r > 1.2 || r < 0) {
    a.failure = kMethodUnsuitable;
    return;
  }
  // The largest order whose ratio does not exceed r.
  int order = 1;
  for (int i = 1; i <= 15; ++i)
    if (r >= strejcRatio[i]) order = i;

  n = static_cast<std::int16_t>(order);
  tau = Tu - strejcRatio[order] * Tn;
  T1 = order > 1 ? Tu / strejcDelayRatio[order] : Tn;
  tau += t.t0;
  a.form = 0;
  simulateIntoModelCurve(a, 0, T1, 0, order, CoeffArray{}, CoeffArray{}, tau);
}
