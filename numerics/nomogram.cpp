#include "nomogram.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Real kLowestRatio = 0.73;
constexpr Real kHighestRatio = 1;
// The ratios at the two ends of the nomogram meet it exactly at its end
// points; this much rounding is let through there.
constexpr Real kEndTolerance = 1e-9;
constexpr int kSegments = static_cast<int>(nomogramCurve.size()) - 1;

// Segment i runs from point i to point i + 1 on the line y = s·x + b; it
// meets y = r − x at x* = (r − b)/(s + 1). The crossing counts when x* lies
// on the segment widened by `below` and `above`; it is then held on the
// segment.
bool crossingOnSegment(int i, Real r, Real below, Real above, Real& x) {
  const NomogramPoint& p = nomogramCurve[i];
  const NomogramPoint& q = nomogramCurve[i + 1];
  const Real s = (q.y - p.y) / (q.x - p.x);
  const Real b = p.y - p.x * s;
  const Real xs = (r - b) / (s + 1);
  if (!(p.x - below <= xs && xs <= q.x + above)) return false;
  x = std::clamp(xs, p.x, q.x);
  return true;
}

}  // namespace

// The outer ends of the first and the last segment take the tolerance, the
// joints between segments do not. DEPARTURE: a ratio that meets the line at
// a joint can still fall between the two segments by rounding (r = 0.737 at
// point 3 does); only then are the joints widened as well, rather than
// leaving the ratio without a point and the model built from tangent times.
bool nomogramCrossing(Real r, Real& x) {
  for (int i = 0; i < kSegments; ++i) {
    const Real below = i == 0 ? kEndTolerance : 0;
    const Real above = i == kSegments - 1 ? kEndTolerance : 0;
    if (crossingOnSegment(i, r, below, above, x)) return true;
  }
  for (int i = 0; i < kSegments; ++i) {
    if (crossingOnSegment(i, r, kEndTolerance, kEndTolerance, x)) return true;
  }
  return false;
}

// From the inflection tangent: Ta = tOne − tZero and
// r = (tOne − tInfl)/Ta; the nomogram point on x + y = r gives
// T1 = x·Ta and T2 = (r − x)·Ta.
void identifyNomogram(const MethodArgs& a, Real& tau, Real& T1, Real& T2) {
  MethodCurve c;
  TangentReading t;
  if (!readInflectionTangent(a, c, t, tau)) return;
  // A tangent too flat for the range of the reals has no crossings.
  if (!std::isfinite(t.tZero) || !std::isfinite(t.tOne)) {
    a.failure = kMethodUnsuitable;
    return;
  }
  const auto [t0, tZero, tInfl, yInfl, tOne, slope] = t;
  T1 = tZero;
  T2 = tOne;
  const Real Ta = tOne - tZero;
  const Real r = (tOne - tInfl) / Ta;
  // Written so that a ratio that is not a number fails as well.
  if (!(r <= kHighestRatio && r >= kLowestRatio)) {
    a.failure = kMethodUnsuitable;
    return;
  }
  if (Real x = 0; nomogramCrossing(r, x)) {
    T1 = x * Ta;
    T2 = (r - x) * Ta;
  }

  a.form = 2;
  simulateIntoModelCurve(a, a.form, T1, T2, 1, CoeffArray{}, CoeffArray{}, tau);
}
