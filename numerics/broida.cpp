#include "broida.h"

namespace {

constexpr Real kLevel28 = 0.28;
constexpr Real kLevel40 = 0.40;

// The common end: a negative delay refuses the curve, else the model.
void finishBroida(const MethodArgs& a, Real& tau, Real& T1, Real newTau, Real newT1) {
  T1 = newT1;
  tau = newTau;
  if (tau < 0) {
    a.failure = kMethodUnsuitable;
    return;
  }
  a.form = 0;
  simulateIntoModelCurve(a, 0, T1, 0, 1, CoeffArray{}, CoeffArray{}, tau);
}

}  // namespace

void identifyBroida1(const MethodArgs& a, Real& tau, Real& T1) {
  MethodCurve c;
  Real t0 = 0;
  if (!copyWithoutDeadTime(a, c, t0)) return;
  // DEPARTURE: a curve that stays below 40 % has no second reading (its
  // "crossing" would be the last point's time); it does not suit.
  if (c.Y[c.N] < kLevel40) {
    a.failure = kMethodUnsuitable;
    return;
  }
  const Real t28 = levelTime(c.X, c.Y, c.N, kLevel28);
  const Real t40 = levelTime(c.X, c.Y, c.N, kLevel40);
  finishBroida(a, tau, T1, 2.8 * t28 - 1.8 * t40 + t0, 5.5 * (t40 - t28));
}

void identifyBroida2(const MethodArgs& a, Real& tau, Real& T1) {
  MethodCurve c;
  TangentReading t;
  if (!readInflectionTangent(a, c, t)) return;
  const Real rise = t.tOne - t.tZero;
  finishBroida(a, tau, T1, roundoffToZero(t.tZero - c.X[0], rise) + t.t0, rise);
}
