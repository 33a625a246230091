#include "area_method.h"

#include <cmath>

namespace {

// S = ∫0..tInfl (1 − y) dt: the rectangle (1 − yInfl)·tInfl plus the area
// between the level yInfl and the curve (trapezoids; the last piece, from
// the last point not later than tInfl, a triangle up to the inflection
// point). A point lying exactly at tInfl is left out of the rectangles and
// counted in the triangles.
Real areaAboveCurve(const RealArray& t, const RealArray& y, int N, Real tInfl, Real yInfl) {
  Real S = (1 - yInfl) * tInfl;
  for (int i = 1; i <= N && t[i] < tInfl; ++i) S += (t[i] - t[i - 1]) * (yInfl - y[i]);
  int k = 0;
  for (int i = 1; i <= N && t[i] <= tInfl; ++i) {
    S += (t[i] - t[i - 1]) * (y[i] - y[i - 1]) / 2;
    k = i;
  }
  S += (tInfl - t[k]) * (yInfl - y[k]) / 2;
  return S;
}

}  // namespace

// For T1·T2·y'' + (T1 + T2)·y' + y = 1 from rest:
//   at the inflection point (y'' = 0):  T1 + T2 = (1 − yInfl)/slope = tOne − tInfl = Q;
//   integrated from 0 to tInfl:         T1·T2 = (S − Q·yInfl)/slope = P,
// with 1/slope = tOne − tZero. The time constants are the roots of
// T² − Q·T + P = 0: T2 = (√(Q² − 4P) + Q)/2, T1 = Q − T2.
void identifyArea(const MethodArgs& a, Real& tau, Real& T1, Real& T2) {
  MethodCurve c;
  TangentReading t;
  if (!readInflectionTangent(a, c, t, tau)) return;
  const auto [t0, tZero, tInfl, yInfl, tOne, slope] = t;
  const auto& [X, Y, N] = c;
  const Real S = areaAboveCurve(X, Y, N, tInfl, yInfl);
  const Real Q = tOne - tInfl;
  // DEPARTURE: the product comes from the integrated equation above. The
  // product (S + Q·yInfl − Q)·(tInfl − tZero), with the rectangle Q·yInfl
  // added to the area, is negative for every two-lag plant (for equal lags
  // T it is −0.413·T²): the discriminant then exceeds Q², the smaller root
  // is negative, and the method refused every curve of its own family.
  const Real P = (S - Q * yInfl) * (tOne - tZero);
  const Real D = Q * Q - 4 * P;
  // Written so that a discriminant that is not a finite number fails too.
  if (!(D >= 0 && std::isfinite(D))) {
    a.failure = kMethodUnsuitable;
    return;
  }
  T2 = (std::sqrt(D) + Q) / 2;
  T1 = Q - T2;
  if (T2 < 0 || T1 < 0) {
    a.failure = kMethodUnsuitable;
    return;
  }

  a.form = 2;
  simulateIntoModelCurve(a, a.form, T1, T2, 1, CoeffArray{}, CoeffArray{}, tau);
}
