// The curve routines shared by the transient methods: the binomial table,
// moving points, the step-response check, the delay, the inflection
// tangent, resampling, level crossings and table interpolation.
#include "numerics/shared_numerics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Checks the shared curve routines one at a time against small hand-worked records and, where a
// table would prove too little, against a closed formula or a slower independent search. Each
// curve test fills a MethodCurve, through curveOf or by a loop, with N as the index of its last
// point rather than the number of points. shiftPoints, extractDelay and resampleUniform rewrite X,
// Y and N in place, so a test that still needs the input copies it first. pointsOf then reads back
// only entries 0 to N. curveOf expects y to be at least as long as x.
MethodCurve curveOf(const std::vector<Real>& x, const std::vector<Real>& y) {
  MethodCurve c;
  for (std::size_t i = 0; i < x.size(); ++i) {
    c.X[i] = x[i];
    c.Y[i] = y[i];
  }
  c.N = static_cast<int>(x.size()) - 1;
  return c;
}

// N is an index, so N + 1 entries are copied; whatever a routine leaves behind beyond N takes no
// part in the comparison.
std::vector<Real> pointsOf(const RealArray& a, int N) {
  return std::vector<Real>(a.begin(), a.begin() + N + 1);
}

TEST(BinomialTable, RowsOneToFifteenOfTheTriangle) {
  for (int n = 1; n <= 15; ++n) {
    // Each product c·(n − k) divides exactly by k + 1, so integer arithmetic loses nothing: row 4
    // runs 1, 4, 6, 4, 1. At k = n the factor is 0 and c stays 0 from there on.
    long c = 1;  // C(n, k) by the product formula
    for (int k = 0; k <= 15; ++k) {
      EXPECT_EQ(BinomialTable[n][k], k <= n ? c : 0) << "C(" << n << ", " << k << ")";
      c = c * (n - k) / (k + 1);
    }
  }
  EXPECT_EQ(BinomialTable[15][7], 6435);
}

// Mode 0 drops entry 0 and lowers N from 3 to 2; mode 1 moves everything up one place and raises N
// again. Opening does not clear entry 0, so a caller that wants an origin there has to write it.
TEST(ShiftPoints, DropMovesPointsToZeroAndOpenMovesThemBack) {
  MethodCurve c = curveOf({99, 1, 2, 3}, {98, 0.1, 0.2, 0.3});
  shiftPoints(0, c.X, c.Y, c.N);
  EXPECT_EQ(c.N, 2);
  EXPECT_EQ(pointsOf(c.X, c.N), (std::vector<Real>{1, 2, 3}));
  EXPECT_EQ(pointsOf(c.Y, c.N), (std::vector<Real>{0.1, 0.2, 0.3}));

  shiftPoints(1, c.X, c.Y, c.N);
  EXPECT_EQ(c.N, 3);
  EXPECT_EQ(pointsOf(c.X, c.N), (std::vector<Real>{1, 1, 2, 3})) << "entry 0 keeps its value";
  EXPECT_EQ(pointsOf(c.Y, c.N), (std::vector<Real>{0.1, 0.1, 0.2, 0.3}));
}

TEST(ShiftPoints, OpenNeverWritesPastTheArrays) {
  MethodCurve c;
  // The table is already full: N is the last valid index. Opening must leave N alone and still
  // move the entry before the last into the last place, whose former value is lost.
  c.N = kTableSize - 1;
  c.X[kTableSize - 2] = 5;
  shiftPoints(1, c.X, c.Y, c.N);
  EXPECT_EQ(c.N, kTableSize - 1);
  EXPECT_EQ(c.X[kTableSize - 1], 5);
}

struct CheckCase {
  const char* name;
  std::vector<Real> x, y;
  int failure;
};

TEST(CheckStepResponse, AcceptsOnlyNormalisedNonDecreasingCurvesWithRisingTimes) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  const CheckCase cases[] = {
      {"step response", {0, 1, 2, 3}, {0, 0.5, 0.9, 1}, 0},
      {"flat stretch", {0, 1, 2, 3}, {0, 0.5, 0.5, 1}, 0},
      {"value 1.02", {0, 1, 2, 3}, {0, 0.5, 1.02, 1.02}, 1},
      {"value -0.01", {0, 1, 2, 3}, {-0.01, 0.5, 0.9, 1}, 1},
      {"two equal times", {0, 1, 1, 2}, {0, 0.5, 0.9, 1}, 1},
      {"falling time", {0, 2, 1, 3}, {0, 0.5, 0.9, 1}, 1},
      {"value below its predecessor", {0, 1, 2, 3}, {0, 0.6, 0.5, 1}, 1},
      {"value not a number", {0, 1, 2, 3}, {0, nan, 0.9, 1}, 1},
      {"single point", {0}, {0.5}, 1},
  };
  for (const CheckCase& k : cases) {
    const MethodCurve c = curveOf(k.x, k.y);
    // Neither 0 nor 1, so the routine has to write its verdict on acceptance too, not only on
    // refusal.
    std::int16_t failure = 77;
    checkStepResponse(c.X, c.Y, c.N, failure);
    EXPECT_EQ(failure, k.failure) << k.name;
  }
}

// tau is the time of the last leading zero. That point becomes the new origin, and xAfter holds
// the remaining times less tau.
struct DelayCase {
  const char* name;
  std::vector<Real> x, y;
  bool rises;
  Real tau;
  std::vector<Real> xAfter, yAfter;
};

// With zeros up to time 2, points 0 and 1 go and times 2..6 become 0..4. A curve that never rises
// returns false, gives its last time, 3, as the delay and keeps the single point (0, 0).
TEST(ExtractDelay, RemovesTheLeadingRunOfZeros) {
  const DelayCase cases[] = {
      {"zeros up to time 2",
       {0, 1, 2, 3, 4, 5, 6},
       {0, 0, 0, 0.2, 0.6, 0.9, 1},
       true,
       2,
       {0, 1, 2, 3, 4},
       {0, 0.2, 0.6, 0.9, 1}},
      {"first value positive", {0, 1, 2}, {0.1, 0.5, 1}, true, 0, {0, 1, 2}, {0.1, 0.5, 1}},
      {"a zero only at time 0", {0, 1, 2}, {0, 0.5, 1}, true, 0, {0, 1, 2}, {0, 0.5, 1}},
      {"zeros at a late start", {1, 2, 3}, {0, 0.5, 1}, true, 1, {0, 1, 2}, {0, 0.5, 1}},
      {"never rises", {0, 1, 2, 3}, {0, 0, 0, 0}, false, 3, {0}, {0}},
  };
  for (const DelayCase& k : cases) {
    MethodCurve c = curveOf(k.x, k.y);
    // A negative start value shows that a delay of 0 is really written.
    Real tau = -1;
    EXPECT_EQ(extractDelay(c.X, c.Y, c.N, tau), k.rises) << k.name;
    EXPECT_EQ(tau, k.tau) << k.name;
    EXPECT_EQ(pointsOf(c.X, c.N), k.xAfter) << k.name;
    EXPECT_EQ(pointsOf(c.Y, c.N), k.yAfter) << k.name;
  }
}

// tZero and tOne are where the tangent meets 0 and 1. For segment (1, 2) the slope is 0.4 through
// the midpoint (1.5, 0.3), so tZero = 1.5 − 0.3/0.4 = 0.75 and tOne = 0.75 + 1/0.4 = 3.25.
struct TangentCase {
  const char* name;
  std::vector<Real> x, y;
  Real slope, tInfl, yInfl, tZero, tOne;
};

TEST(InflectionTangent, FollowsTheChordsToTheSteepestSegment) {
  const TangentCase cases[] = {
      {"segment (1, 2)", {0, 1, 2, 3, 4, 5}, {0, 0.1, 0.5, 0.8, 0.9, 1}, 0.4, 1.5, 0.3, 0.75, 3.25},
      // The first segment is the steepest: the tangent passes through the
      // origin and the inflection is reported at (0, 0).
      {"segment (0, 1)", {0, 1, 2, 3, 4}, {0, 0.5, 0.75, 0.875, 1}, 0.5, 0, 0, 0, 2},
      // The first chord ends at point 3; point 2 is the deepest below it.
      {"pivot moves", {0, 1, 2, 3, 10}, {0, 0.01, 0.3, 0.9, 1}, 0.6, 2.5, 0.6, 1.5, 3.1666666666666665},
  };
  for (const TangentCase& k : cases) {
    const MethodCurve c = curveOf(k.x, k.y);
    Real tZero = 0, tInfl = 0, yInfl = 0, tOne = 0, slope = 0;
    ASSERT_TRUE(inflectionTangent(c.X, c.Y, c.N, tZero, tInfl, yInfl, tOne, slope)) << k.name;
    EXPECT_NEAR(slope, k.slope, 1e-12) << k.name;
    EXPECT_NEAR(tInfl, k.tInfl, 1e-12) << k.name;
    EXPECT_NEAR(yInfl, k.yInfl, 1e-12) << k.name;
    EXPECT_NEAR(tZero, k.tZero, 1e-12) << k.name;
    EXPECT_NEAR(tOne, k.tOne, 1e-12) << k.name;
  }
}

TEST(InflectionTangent, ACurveThatNeverRisesHasNoTangent) {
  for (Real level : {0.0, 0.5}) {
    const MethodCurve c = curveOf({0, 1, 2, 3}, {level, level, level, level});
    // Started at 9 so that the zeros expected below must come from the routine. The inflection
    // point is not checked, as no value is promised for it here.
    Real tZero = 9, tInfl = 9, yInfl = 9, tOne = 9, slope = 9;
    EXPECT_FALSE(inflectionTangent(c.X, c.Y, c.N, tZero, tInfl, yInfl, tOne, slope)) << level;
    EXPECT_EQ(slope, 0);
    EXPECT_EQ(tZero, 0);
    EXPECT_EQ(tOne, 0);
  }
  // One point has no segment at all. The outputs start uninitialised, so only the return value may
  // be looked at.
  MethodCurve single = curveOf({0}, {0});
  Real tZero, tInfl, yInfl, tOne, slope;
  EXPECT_FALSE(inflectionTangent(single.X, single.Y, single.N, tZero, tInfl, yInfl, tOne, slope));
}

// 1 - (1 + t) e^-t, the step response of 1/(p + 1)^2: inflection at t = 1,
// slope 1/e there, tangent from 1 - (1 - 2/e) e to 1 - (1 - 2/e) e + e.
TEST(InflectionTangent, FindsTheInflectionOfASecondOrderLag) {
  const int points = 500;
  const Real h = 10.0 / (points - 1);
  MethodCurve c;
  c.N = points - 1;
  for (int i = 0; i <= c.N; ++i) {
    c.X[i] = i * h;
    c.Y[i] = 1 - (1 + c.X[i]) * std::exp(-c.X[i]);
  }
  Real tZero, tInfl, yInfl, tOne, slope;
  ASSERT_TRUE(inflectionTangent(c.X, c.Y, c.N, tZero, tInfl, yInfl, tOne, slope));
  const Real e = std::exp(1.0);
  const Real trueZero = 1 - (1 - 2 / e) * e;
  // The inflection is located only to within a grid step, h ≈ 0.02. The slope is at its maximum
  // there, so a shift of order h changes it, and both tangent crossings, only by order h²; hence
  // the tighter limits that follow.
  EXPECT_NEAR(tInfl, 1, h);
  EXPECT_NEAR(slope, 1 / e, h * h);
  EXPECT_NEAR(tZero, trueZero, h * h);
  EXPECT_NEAR(tOne, trueZero + e, h * h);
}

// The last time is 2.2, so the grid ends at 4·0.5 = 2.0 and N is 4. At 0.5 the value is
// 0.35·0.5/0.7 = 0.25; for the late start, the line back from (0.7, 0.35) gives 0 at time 0.
TEST(ResampleUniform, InterpolatesOnTheGridUpToTheLastTime) {
  // The second curve starts after time 0: the grid times before its first
  // point are read off the line through its first two points.
  const std::vector<Real> values{0, 0.25, 0.5, 0.75, 0.75};
  for (const MethodCurve& start : {curveOf({0, 0.7, 1.5, 2.2}, {0, 0.35, 0.75, 0.75}),
                                   curveOf({0.7, 1.5, 2.2}, {0.35, 0.75, 0.75})}) {
    MethodCurve c = start;
    resampleUniform(0.5, c.X, c.Y, c.N);
    ASSERT_EQ(c.N, 4);
    for (int i = 0; i <= c.N; ++i) {
      EXPECT_DOUBLE_EQ(c.X[i], 0.5 * i) << i;
      EXPECT_NEAR(c.Y[i], values[i], 1e-12) << i;
    }
  }
}

// A dense irregular record: every grid value lies on the segment of the
// record that holds its time.
TEST(ResampleUniform, EachGridValueComesFromTheSegmentHoldingItsTime) {
  MethodCurve c;
  c.N = 997;
  for (int i = 0; i <= c.N; ++i) {
    c.X[i] = i + 0.5 * std::sin(i * 0.7) * 0.8;  // strictly increasing, uneven
    c.Y[i] = std::sqrt(static_cast<Real>(i) / c.N);
  }
  // Resampling overwrites the arrays, so the expected values need this copy of the original
  // points.
  const MethodCurve record = c;
  resampleUniform(1.37, c.X, c.Y, c.N);
  ASSERT_EQ(c.N, static_cast<int>(record.X[record.N] / 1.37));
  for (int j = 0; j <= c.N; ++j) {
    const Real g = j * 1.37;
    // A plain search from the start for each grid time. k stops at N − 1 at the latest, so point k
    // + 1 exists for the interpolation.
    int k = 0;
    while (k + 1 < record.N && record.X[k + 1] <= g) ++k;
    const Real w = (g - record.X[k]) / (record.X[k + 1] - record.X[k]);
    EXPECT_NEAR(c.Y[j], record.Y[k] + w * (record.Y[k + 1] - record.Y[k]), 1e-12) << j;
  }
}

// Two points at one time are a vertical step: grid times before it take
// the value before it, a grid time on it the value after it.
TEST(ResampleUniform, AVerticalStepTakesTheValueOnEachSide) {
  struct StepCase {
    MethodCurve curve;
    Real h;
    std::vector<Real> values;
  };
  // In the second curve the step is also the first pair of points, so no line can be drawn through
  // them to reach time 0; the value before the step, 0, is expected there.
  for (StepCase c : {StepCase{curveOf({0, 1, 2, 2}, {0, 0.5, 0.8, 1}), 1, {0, 0.5, 1}},
                     StepCase{curveOf({2, 2, 4}, {0, 1, 1}), 2, {0, 1, 1}}}) {
    resampleUniform(c.h, c.curve.X, c.curve.Y, c.curve.N);
    ASSERT_EQ(c.curve.N + 1, int(c.values.size()));
    for (int i = 0; i <= c.curve.N; ++i) EXPECT_NEAR(c.curve.Y[i], c.values[std::size_t(i)], 1e-12) << i;
  }
}

TEST(ResampleUniform, KeepsTheGridInsideTheArrays) {
  // A step of 0.001 over 2 time units would need 2001 points. The grid is cut at the last table
  // index instead, at time 0.999, where the curve y = t/2 gives 0.4995.
  MethodCurve c = curveOf({0, 1, 2}, {0, 0.5, 1});
  resampleUniform(0.001, c.X, c.Y, c.N);
  EXPECT_EQ(c.N, kTableSize - 1);
  EXPECT_NEAR(c.Y[c.N], 0.999 / 2, 1e-12);

  MethodCurve d = curveOf({0, 1, 2}, {0, 0.5, 1});
  resampleUniform(0, d.X, d.Y, d.N);
  EXPECT_EQ(d.N, 2) << "no grid without a positive step";
  EXPECT_EQ(pointsOf(d.Y, d.N), (std::vector<Real>{0, 0.5, 1}));
}

struct LevelCase {
  const char* name;
  bool valueAtTime;  // (Y, X, N, t) instead of (X, Y, N, level)
  Real v;
  Real expected;
};

// Swapping X and Y turns the same routine into a lookup of the value at a time. Level 0.4 lies
// halfway between 0.2 and 0.6, hence time 1.5; a level on the flat stretch yields its later end,
// 3.
TEST(LevelTime, InterpolatesTheCrossing) {
  const MethodCurve c = curveOf({0, 1, 2, 3, 4}, {0, 0.2, 0.6, 0.6, 1});
  const LevelCase cases[] = {
      {"level between points", false, 0.4, 1.5},
      {"level at a point", false, 0.2, 1},
      {"level of a flat stretch: its last point", false, 0.6, 3},
      {"level reached at the last point", false, 1, 4},
      {"level never reached: the last time", false, 1.5, 4},
      {"value between points", true, 0.5, 0.1},
      {"value on a flat stretch", true, 2.5, 0.6},
      {"value at the last point", true, 4, 1},
  };
  for (const LevelCase& k : cases) {
    const Real got = k.valueAtTime ? levelTime(c.Y, c.X, c.N, k.v) : levelTime(c.X, c.Y, c.N, k.v);
    EXPECT_NEAR(got, k.expected, 1e-12) << k.name;
  }
}

// The level lies below the whole curve and the first segment has no rise to divide by, so the
// first time is expected exactly, not an extrapolated one.
TEST(LevelTime, AFlatStartAboveTheLevelGivesTheFirstPoint) {
  const MethodCurve c = curveOf({0, 1, 2}, {0.5, 0.5, 1});
  EXPECT_EQ(levelTime(c.X, c.Y, c.N, 0.2), 0);
}

struct TableCase {
  Real x1, x, x2, y1, y2, expected;
};

// The line is y1 + (x − x1)·(y2 − y1)/(x2 − x1), used outside the interval and for falling
// arguments too: 4 + (1.25 − 2)·4/(−1) = 7. Equal arguments would divide by 0, and y1 is expected
// instead.
TEST(TableInterpolate, StraightLineThroughTwoTableEntries) {
  const TableCase cases[] = {
      {1, 1.5, 2, 10, 20, 15},  // midway
      {1, 2, 2, 10, 20, 20},    // at x2 exactly
      {1, 1, 2, 10, 20, 10},    // at x1 exactly
      {0, 3, 2, 0, 1, 1.5},     // beyond x2
      {2, 1.25, 1, 4, 8, 7},    // falling arguments
      {1, 1.5, 1, 5, 7, 5},     // no line through equal arguments
  };
  for (const TableCase& k : cases)
    EXPECT_NEAR(tableInterpolate(k.x1, k.x, k.x2, k.y1, k.y2), k.expected, 1e-12)
        << k.x1 << " " << k.x << " " << k.x2;
}

}  // namespace
