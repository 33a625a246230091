#include "workspace/normalisation_math.h"

#include <algorithm>
#include <cmath>

#include "platform/build_kind.h"

namespace {

// Widens the range ends so that they include the point.
void includePoint(ScaleRange& r, Real abscissa, Real ordinate) {
  r.ordMin = std::min(r.ordMin, ordinate);
  r.ordMax = std::max(r.ordMax, ordinate);
  r.absMin = std::min(r.absMin, abscissa);
  r.absMax = std::max(r.absMax, abscissa);
}

// A range that collapsed cannot be drawn: that axis goes back to 0..1.
void resetCollapsedAxes(ScaleRange& r) {
  if (!(r.ordMax > r.ordMin)) {
    r.ordMin = 0;
    r.ordMax = 1;
  }
  if (!(r.absMax > r.absMin)) {
    r.absMin = 0;
    r.absMax = 1;
  }
}

// Whether f(v[i]) for points 1..n is a value a data file can hold: a
// divisor too small or a factor too large would carry the values beyond
// the range of a real, and the curve could no longer be saved.
template <class F>
bool mapsWritably(const RealArray& v, int n, F f) {
  for (int i = 1; i <= n; ++i)
    if (!withinRealRange(f(v[i]))) return false;
  return true;
}

void raiseOrdMax(ScaleRange& r, Real v) {
  if (v > 1 && v > r.ordMax) r.ordMax = v;
}

NormaliseOutcome normaliseTransient(PointTable& t, int n, int mode, Real& kPower, ScaleRange& r) {
  if (t.ordinate[n] <= 0) return NormaliseOutcome::badData;
  if (kPower == 1) {
    Real x0 = 0, K = 0;
    if (mode == 0) {
      x0 = t.ordinate[1];
      K = t.ordinate[n] - x0;
    } else {
      K = *std::max_element(t.ordinate.begin() + 1, t.ordinate.begin() + n + 1);
    }
    // DEPARTURE: a zero divisor, a gain the data file cannot hold, or one
    // that carries a value beyond the range of a real, is unusable data,
    // reported like the rest.
    if (K == 0 || !withinRealRange(K) || !mapsWritably(t.ordinate, n, [&](Real v) { return (v - x0) / K; }))
      return NormaliseOutcome::badData;
    r.ordMax = 1;
    if (mode == 0) {
      t.ordinate[0] = x0;
      for (int i = 1; i <= n; ++i) {
        t.ordinate[i] = (t.ordinate[i] - x0) / K;
        raiseOrdMax(r, t.ordinate[i]);
      }
    } else {
      for (int i = 1; i <= n; ++i) t.ordinate[i] /= K;
    }
    kPower = K;
    return NormaliseOutcome::normalised;
  }
  const Real offset = mode == 0 ? t.ordinate[0] : 0;
  // DEPARTURE: a restore that would carry a value beyond the range of a
  // real (a normalised point edited far above 1) changes nothing.
  if (!mapsWritably(t.ordinate, n, [&](Real v) { return v * kPower + offset; })) return NormaliseOutcome::badData;
  r.ordMax = 1;
  for (int i = 1; i <= n; ++i) {
    t.ordinate[i] = t.ordinate[i] * kPower + offset;
    raiseOrdMax(r, t.ordinate[i]);
  }
  if (mode == 0) t.ordinate[0] = 0;
  kPower = 1;
  return NormaliseOutcome::restored;
}

NormaliseOutcome normaliseFrequency(PointTable& t, int n, Real& kPower, ScaleRange& r) {
  // The overlaid build takes any frequency response of 4 points or more.
  const bool lastOnAxis = t.ordinate[n] == 0 || t.abscissa[n] == 0;
  if (!overlaidBuild() && !(t.ordinate[1] == 0 && lastOnAxis)) return NormaliseOutcome::badData;
  if (kPower == 1) {
    const Real K = t.abscissa[1];
    // DEPARTURE: a curve starting at Re = 0 cannot be divided by, nor one
    // whose Re is so small that a value would leave the range of a real.
    const auto divided = [K](Real v) { return v / K; };
    if (K == 0 || !withinRealRange(K) || !mapsWritably(t.abscissa, n, divided) ||
        !mapsWritably(t.ordinate, n, divided))
      return NormaliseOutcome::badData;
    r = ScaleRange{0, 0, 0, 0};
    t.abscissa[0] = K;
    for (int i = 1; i <= n; ++i) {
      t.abscissa[i] /= K;
      t.ordinate[i] /= K;
      includePoint(r, t.abscissa[i], t.ordinate[i]);
    }
    resetCollapsedAxes(r);
    kPower = K;
    return NormaliseOutcome::normalised;
  }
  // DEPARTURE: as for a transient curve, a restore beyond the range of a
  // real changes nothing.
  const auto restored = [kPower](Real v) { return v * kPower; };
  if (!mapsWritably(t.abscissa, n, restored) || !mapsWritably(t.ordinate, n, restored))
    return NormaliseOutcome::badData;
  r = ScaleRange{-1, 1, -1, 1};
  t.abscissa[0] = 1;
  for (int i = 1; i <= n; ++i) {
    t.abscissa[i] *= kPower;
    t.ordinate[i] *= kPower;
    includePoint(r, t.abscissa[i], t.ordinate[i]);
  }
  kPower = 1;
  return NormaliseOutcome::restored;
}

}  // namespace

NormaliseOutcome normaliseCurve(PointTable& t, int n, int mode, int kind, Real& kPower, ScaleRange& r) {
  if (n <= 3) return NormaliseOutcome::badData;
  return kind == kTransient ? normaliseTransient(t, n, mode, kPower, r) : normaliseFrequency(t, n, kPower, r);
}
