#include "curve_arithmetic.h"

#include <algorithm>
#include <cmath>

#include "shared_numerics.h"

namespace {

// A private copy of a curve, points at 0..N.
struct GridCurve {
  RealArray X{}, Y{};
  int N = 0;
};

GridCurve copyToZero(const CurvePoints& c) {
  GridCurve g;
  const int count = std::clamp(c.count, 0, kTableSize - 1);
  for (int i = 1; i <= count; ++i) {
    g.X[i] = c.abscissa[i];
    g.Y[i] = c.ordinate[i];
  }
  g.N = count;
  shiftPoints(0, g.X, g.Y, g.N);
  return g;
}

// DEPARTURE: the longer curve ends at the shorter one's end before it is
// resampled: its first point at or beyond `end` becomes the point of its
// segment at `end`. The grid then stays within the arrays whatever the
// longer span, and the values up to `end` are those of the whole curve.
void cutAt(GridCurve& c, Real end) {
  if (!(c.X[c.N] > end)) return;
  for (int i = 1; i <= c.N; ++i) {
    if (!(c.X[i] >= end)) continue;
    const Real dx = c.X[i] - c.X[i - 1];
    if (c.X[i] != end && dx != 0 && std::isfinite(dx))
      c.Y[i] = c.Y[i - 1] + (c.Y[i] - c.Y[i - 1]) * ((end - c.X[i - 1]) / dx);
    else if (!std::isfinite(dx) || (dx == 0 && c.X[i] != end))
      // An endless segment, or a vertical step beyond the end: the whole
      // grid lies before it and takes the value before it.
      c.Y[i] = c.Y[i - 1];
    // A vertical step right at the end: the curve keeps it, so that the
    // end takes the value after the step, as it does in the shorter curve.
    while (c.X[i] == end && i < c.N && c.X[i + 1] == end) ++i;
    c.X[i] = end;
    c.N = i;
    return;
  }
}

}  // namespace

ArithmeticResult curveArithmetic(int mode, const CurvePoints& a, const CurvePoints& b,
                                 ProgressReport& progress) {
  ArithmeticResult r;
  GridCurve A = copyToZero(a), B = copyToZero(b);
  const int m = (A.N + B.N) / 2;
  const Real end = A.X[A.N] < B.X[B.N] ? A.X[A.N] : B.X[B.N];
  // DEPARTURE: with no step or no positive, finite span (m = 0, an end at
  // or before 0) no grid can be laid; nothing is computed.
  if (m <= 0 || !(end > 0) || !std::isfinite(end)) return r;
  const Real h = end / m;
  if (!(h > 0)) return r;
  r.computed = true;
  progress.open();
  cutAt(A, end);
  cutAt(B, end);
  progress.step(0, 4);
  resampleUniform(h, A.X, A.Y, A.N);
  progress.step(1, 4);
  resampleUniform(h, B.X, B.Y, B.N);
  progress.step(2, 4);
  // Both grids end at the same time with the same step, so they hold the
  // same points; the smaller count keeps either from being read past.
  // DEPARTURE: a curve left without a grid point gives C no points.
  const int n = std::min(A.N, B.N);
  if (n < 0) {
    progress.close();
    return r;
  }
  for (int i = 0; i <= n; ++i) {
    r.abscissa[i] = A.X[i];
    r.ordinate[i] = mode == kSum ? A.Y[i] + B.Y[i] : A.Y[i] - B.Y[i];
    progress.step(i + 1, n + 1);
  }
  r.count = n;
  shiftPoints(1, r.abscissa, r.ordinate, r.count);
  progress.close();
  return r;
}
