// The curve routines every transient method shares: moving points between
// the workspace's 1..count and the methods' 0..N, the step-response check,
// the pure delay, the inflection tangent, resampling, level crossings and
// table interpolation.
#include "shared_numerics.h"

#include <algorithm>
#include <cmath>

namespace {

// Rows 1..15 of the binomial triangle, each built from the one above.
constexpr std::array<std::array<std::int16_t, 16>, 16> makeBinomialTable() {
  std::array<std::array<std::int16_t, 16>, 16> t{};
  std::array<int, 16> row{1};  // C(0, k)
  for (int n = 1; n <= 15; ++n) {
    for (int k = n; k >= 1; --k) row[k] += row[k - 1];
    for (int k = 0; k <= 15; ++k) t[n][k] = static_cast<std::int16_t>(row[k]);
  }
  return t;
}

}  // namespace

// Row n holds C(n, 0) .. C(n, n); there is no row 0.
constinit const std::array<std::array<std::int16_t, 16>, 16> BinomialTable = makeBinomialTable();

static_assert(makeBinomialTable()[15] == std::array<std::int16_t, 16>{1, 15, 105, 455, 1365, 3003,
                                                                     5005, 6435, 6435, 5005, 3003,
                                                                     1365, 455, 105, 15, 1});

void shiftPoints(int mode, RealArray& X, RealArray& Y, int& N) {
  if (mode == 0) {
    for (int i = 0; i < N && i + 1 < kTableSize; ++i) {
      X[i] = X[i + 1];
      Y[i] = Y[i + 1];
    }
    --N;
    return;
  }
  // Opening entry 0: the last entry of the arrays has no room above it.
  N = std::min(N, kTableSize - 2);
  for (int i = N; i >= 0; --i) {
    X[i + 1] = X[i];
    Y[i + 1] = Y[i];
  }
  ++N;
}

void checkStepResponse(const RealArray& X, const RealArray& Y, int N, std::int16_t& failure) {
  failure = kIdentOk;
  // A single point is no step response; the menu never passes fewer than 4.
  if (N < 1 || N >= kTableSize) {
    failure = kNotStepResponse;
    return;
  }
  // Written as negated comparisons so that a value that is not a number
  // fails as well.
  for (int i = 0; i <= N; ++i) {
    const bool inRange = Y[i] >= 0 && Y[i] <= 1;
    const bool rising = i == N || (X[i + 1] > X[i] && Y[i + 1] >= Y[i]);
    if (!inRange || !rising) {
      failure = kNotStepResponse;
      return;
    }
  }
}

bool extractDelay(RealArray& X, RealArray& Y, int& N, Real& tau) {
  // tau is the time of the last point of the leading run with Y <= 0.
  tau = 0;
  int i = 0;
  while (i <= N && Y[i] <= 0) {
    tau = X[i];
    ++i;
  }
  const bool rises = i <= N;
  const int k = rises ? i - 1 : N;
  if (tau == 0) return rises;
  // Point k becomes point 0 at time 0; the points before it are dropped.
  for (int j = 0; j <= N - k; ++j) {
    Y[j] = Y[j + k];
    X[j] = X[j + k] - tau;
  }
  N -= k;
  return rises;
}

bool inflectionTangent(const RealArray& X, const RealArray& Y, int N, Real& tZero, Real& tInfl,
                       Real& yInfl, Real& tOne, Real& slope) {
  tZero = tInfl = yInfl = tOne = slope = 0;
  // A sequence of chords from a pivot m-1: the steepest chord, then the
  // point deepest below it becomes the next pivot, until the steepest
  // chord goes to the very next point.
  int m = 1;
  int L = N;
  int k = 0;
  for (;;) {
    int imax = 0;
    Real smax = 0;
    for (int i = m; i <= L; ++i) {
      const Real s = (Y[i] - Y[m - 1]) / (X[i] - X[m - 1]);
      if (s > smax) {
        smax = s;
        imax = i;
      }
    }
    // DEPARTURE: no rising chord from the pivot (only possible on the
    // first chord of a curve that never rises above its first value) would
    // move the pivot on past the last point for ever; there is no tangent.
    if (imax == 0) return false;

    // d = r * sin(a_max - a_i): the distance of point i below the chord.
    const Real aMax = std::atan((Y[imax] - Y[m - 1]) / (X[imax] - X[m - 1]));
    Real dmax = 0;
    int jmax = m;
    for (int i = m; i <= imax; ++i) {
      const Real dx = X[i] - X[m - 1];
      const Real dy = Y[i] - Y[m - 1];
      const Real r = std::sqrt(dx * dx + dy * dy);
      const Real a = std::atan(dy / dx);
      const Real d = r * std::sin(aMax - a);
      if (d > dmax) {
        dmax = d;
        jmax = i;
      }
    }
    if (jmax == imax) {
      k = imax;
      break;
    }
    m = jmax + 1;
    L = imax;
  }

  slope = (Y[k] - Y[k - 1]) / (X[k] - X[k - 1]);
  if (k == 1) {
    tInfl = 0;
    yInfl = 0;
  } else {
    tInfl = (X[k - 1] + X[k]) / 2;
    yInfl = (Y[k - 1] + Y[k]) / 2;
  }
  // The tangent y = slope * t + c.
  const Real c = Y[k] - slope * X[k];
  tZero = -c / slope;
  tOne = (1 - c) / slope;
  return true;
}

void resampleUniform(Real h, RealArray& X, RealArray& Y, int& N) {
  // A grid that cannot be laid (no positive step, no curve) leaves it as is.
  if (!(h > 0) || N < 0 || N >= kTableSize) return;
  RealArray value{};
  int j = 0;
  Real g = 0;
  // k: the last index in 0..N-1 with X[k] <= g, scanning from 0 and
  // stopping at the first later time (0 when X[0] > g). The points the
  // scan passed for one grid time lie at or before every later one, so the
  // scan for the next resumes where this one stopped.
  int k = 0;
  // The grid holds at most as many points as the arrays.
  while (X[N] >= g && j < kTableSize) {
    for (int i = k; i < N; ++i) {
      if (X[i] > g) break;
      k = i;
    }
    if (N == 0 || Y[k + 1] == Y[k]) {
      value[j] = Y[k];
    } else if (X[k + 1] == X[k]) {
      // DEPARTURE: a vertical step (two points at one time, possible in
      // the unchecked curves of the comparison window) has no line through
      // it: before the step the value before it, at it the value after it.
      value[j] = g < X[k] ? Y[k] : Y[k + 1];
    } else {
      // The line through points k and k+1, read as t = q * y + c.
      const Real q = (X[k + 1] - X[k]) / (Y[k + 1] - Y[k]);
      const Real c = X[k] - Y[k] * q;
      value[j] = (g - c) / q;
    }
    ++j;
    g = j * h;
  }
  N = j - 1;
  for (int i = 0; i <= N; ++i) {
    X[i] = i * h;
    Y[i] = value[i];
  }
}

Real levelTime(const RealArray& P, const RealArray& Q, int N, Real v) {
  int k = 0;
  for (int i = 0; i <= N; ++i) {
    if (Q[i] > v) break;
    k = i;
  }
  // DEPARTURE: when the level is never exceeded there is no point beyond
  // the last to interpolate with; the answer is the last point's.
  if (k >= N) return P[std::max(N, 0)];
  if (P[k + 1] == P[k]) return P[k];
  const Real s = (Q[k + 1] - Q[k]) / (P[k + 1] - P[k]);
  // DEPARTURE: a flat first segment above v (possible only when Q[0] > v)
  // has no crossing to extrapolate to; its first point is the answer.
  if (s == 0) return P[k];
  const Real c = Q[k] - s * P[k];
  return (v - c) / s;
}

Real tableInterpolate(Real x1, Real x, Real x2, Real y1, Real y2) {
  if (x == x2) return y2;
  if (x == x1) return y1;
  // DEPARTURE: a table column with two equal arguments has no line through
  // it (the ratio below would divide by zero).
  if (x1 == x2) return y1;
  const Real r = (x1 - x) / (x - x2);
  return (y1 + r * y2) / (r + 1);
}

// DEPARTURE: a tangent through a curve point crosses 0 there only up to
// rounding; without this, Strejc and Broida-2 would read a delay of -1e-17
// and refuse a first-order lag.
Real roundoffToZero(Real value, Real scale) {
  return std::abs(value) <= 1e-12 * std::abs(scale) ? 0 : value;
}
