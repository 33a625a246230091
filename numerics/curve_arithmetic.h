// The difference or the sum of two curves taken on one uniform grid of
// the abscissa, so that curves sampled at different times can be combined.
#pragma once
#include "progress.h"
#include "real.h"

inline constexpr int kDifference = 0;  // A-B=C
inline constexpr int kSum = 1;         // A+B=C

// A curve with points at 1..count, as the slots hold it.
struct CurvePoints {
  const RealArray& abscissa;
  const RealArray& ordinate;
  int count;
};

struct ArithmeticResult {
  bool computed = false;  // false: no grid step can be taken, C stays as it was
  RealArray abscissa{}, ordinate{};
  int count = 0;  // points at 1..count
};

// The grid starts at 0 and ends at the end of the shorter curve, cut into
// (nA + nB) div 2 equal steps (nA, nB: the counts less one); C gets the
// grid points and A - B (kDifference) or A + B (kSum) at each. Reports its
// progress while it runs.
ArithmeticResult curveArithmetic(int mode, const CurvePoints& a, const CurvePoints& b,
                                 ProgressReport& progress);
