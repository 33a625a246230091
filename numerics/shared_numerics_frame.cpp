// The frame every transient method follows: a private copy of the object
// curve at 0..N, checked; at the end the model's response into ModelCurve.
#include <algorithm>

#include "shared_numerics.h"

bool copyMethodCurve(const MethodArgs& a, MethodCurve& c) {
  c.X = a.abscissa;
  c.Y = a.ordinate;
  c.N = std::clamp(a.count, 0, kTableSize - 1);
  shiftPoints(0, c.X, c.Y, c.N);
  checkStepResponse(c.X, c.Y, c.N, a.failure);
  return a.failure == kIdentOk;
}

bool copyWithoutDeadTime(const MethodArgs& a, MethodCurve& c, Real& t0) {
  if (!copyMethodCurve(a, c)) return false;
  // DEPARTURE: a curve that never rises above 0 has no delay to end and
  // nothing to measure; the method does not suit it.
  if (extractDelay(c.X, c.Y, c.N, t0)) return true;
  a.failure = kMethodUnsuitable;
  return false;
}

bool readInflectionTangent(const MethodArgs& a, MethodCurve& c, TangentReading& t) {
  if (!copyWithoutDeadTime(a, c, t.t0)) return false;
  // DEPARTURE: a curve flat from its first point has no rising chord.
  if (inflectionTangent(c.X, c.Y, c.N, t.tZero, t.tInfl, t.yInfl, t.tOne, t.slope)) return true;
  a.failure = kMethodUnsuitable;
  return false;
}

bool readInflectionTangent(const MethodArgs& a, MethodCurve& c, TangentReading& t, Real& tau) {
  const bool read = readInflectionTangent(a, c, t);
  if (a.failure != kNotStepResponse) tau = t.t0;
  return read;
}

bool copyForUniformGrid(const MethodArgs& a, MethodCurve& c, Real& t0) {
  if (!copyWithoutDeadTime(a, c, t0)) return false;
  // DEPARTURE: a record ending at or before time 0 gives no positive grid
  // step (the grid loop would never end); the method does not suit it.
  if (c.X[c.N] > 0) return true;
  a.failure = kMethodUnsuitable;
  return false;
}

bool reachOnUniformGrid(const MethodArgs& a, int intervals, Real level, MethodCurve& c, Real& t0, Real& h,
                        int& reached) {
  if (!copyForUniformGrid(a, c, t0)) return false;
  auto& [X, Y, N] = c;
  h = X[N] / intervals;
  resampleUniform(h, X, Y, N);
  if (Y[N] < level) {
    a.failure = kMethodUnsuitable;
    return false;
  }
  reached = 0;
  while (Y[reached] < level) ++reached;
  return true;
}

void simulateIntoModelCurve(const MethodArgs& a, int form, Real T1, Real T2, int n,
                            const CoeffArray& A, const CoeffArray& B, Real tau) {
  int count = a.modelCount;
  simulateModel({form, T1, T2, n, A, B, tau}, {std::int16_t(a.integrationMode), a.endTime, a.step}, a.failure,
                {a.modelAbscissa, a.modelOrdinate, count}, a.progress);
  // DEPARTURE: a refused simulation has not set the count, and moving the
  // points by whatever count the model curve held before would leave it
  // with a count that belongs to no response; it is left as it was.
  if (a.failure != kIdentOk) return;
  shiftPoints(1, a.modelAbscissa, a.modelOrdinate, count);
  a.modelCount = static_cast<std::int16_t>(count);
}
