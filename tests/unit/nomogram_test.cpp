// The nomogram method: the crossing of x + y = r with the nomogram, the
// quoted ratios on constructed curves, a two-lag plant identified back, and
// the ratios it refuses.
#include "numerics/nomogram.h"

#include <gtest/gtest.h>

#include "transient_method_fixture.h"

namespace {

TEST(NomogramCrossing, FindsTheNomogramPointOfARatio) {
  struct Case {
    Real r, x;
  };
  // The three quoted ratios, then the ratio of every point: x + y = r meets
  // the broken line at that point, the ends and the joints alike.
  const Case quoted[] = {{0.73, 0.365}, {0.80, 0.65}, {1, 1}};
  for (const Case& c : quoted) {
    Real x = kUnset;
    ASSERT_TRUE(nomogramCrossing(c.r, x)) << c.r;
    EXPECT_NEAR(x, c.x, 1e-12) << c.r;
  }
  for (const NomogramPoint& p : nomogramCurve) {
    Real x = kUnset;
    ASSERT_TRUE(nomogramCrossing(p.x + p.y, x)) << p.x;
    EXPECT_NEAR(x, p.x, 1e-12) << p.x;
  }
}

TEST(NomogramCrossing, EndsAcceptRoundingOnly) {
  Real x = kUnset;
  EXPECT_TRUE(nomogramCrossing(0.73 - 1e-11, x));
  EXPECT_EQ(x, 0.365) << "held at the end point";
  EXPECT_TRUE(nomogramCrossing(1 + 1e-11, x));
  EXPECT_EQ(x, 1) << "held at the end point";
  x = kUnset;
  EXPECT_FALSE(nomogramCrossing(0.7299, x));
  EXPECT_FALSE(nomogramCrossing(1.0001, x));
  EXPECT_EQ(x, kUnset);
}

class NomogramMethod : public TransientMethodTest {
 protected:
  void identify() { identifyNomogram(args(), result.tau, result.T1, result.T2); }
};

// Curves whose steepest segment is (1, 2) with slope 0.3 (Ta = 10/3) and
// midpoint value yInfl, so that r = 1 − yInfl; and one whose steepest
// segment is its first (tInfl = 0, r = 1, Ta = 2).
TEST_F(NomogramMethod, WorkedExamples) {
  struct Case {
    const char* r;
    CurvePoints points;
    Real Ta, x, y;  // T1 = x·Ta, T2 = y·Ta
  };
  const Case cases[] = {
      {"0.80", {{0, 0}, {1, 0.05}, {2, 0.35}, {3, 0.6}, {4, 0.8}, {5, 0.9}, {6, 1}}, 10.0 / 3,
       0.65, 0.15},
      {"0.73", {{0, 0}, {1, 0.12}, {2, 0.42}, {3, 0.65}, {4, 0.85}, {5, 0.95}, {6, 1}}, 10.0 / 3,
       0.365, 0.365},
      {"1", {{0, 0}, {1, 0.5}, {2, 0.8}, {3, 0.95}, {4, 1}}, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    SetUp();
    setCurve(c.points);
    identify();
    ASSERT_EQ(result.failure, kIdentOk);
    EXPECT_EQ(result.form, 2);
    EXPECT_EQ(result.tau, 0);
    EXPECT_NEAR(result.T1, c.x * c.Ta, 1e-9);
    EXPECT_NEAR(result.T2, c.y * c.Ta, 1e-9);
    EXPECT_GE(result.T2, 0);
    expectModelCurve();
  }
}

// 1/((2p + 1)(p + 1)) behind a delay of 0.5 lies on point 4 of the
// nomogram (x = 0.5, y = 0.25, Ta = 4). The tangent is taken on a sampled
// segment whose midpoint can be half a step (1/64) off the inflection:
// yInfl, and so r, can be off by 0.25/64 ≈ 0.004; along the nomogram
// near point 4 that moves x by about 0.004/0.3 and T1, T2 by about 0.05.
TEST_F(NomogramMethod, TwoLagPlantGivesItsTimeConstants) {
  const auto plant = [](Real t) { return twoLagResponse(2, 1, 0.5, t); };
  samplePlant(plant, 0.5, 0.5 + 1.0 / 32, 24.5, 768);
  identify();
  ASSERT_EQ(result.failure, kIdentOk);
  EXPECT_EQ(result.tau, 0.5);
  EXPECT_NEAR(result.T1, 2, 0.05);
  EXPECT_NEAR(result.T2, 1, 0.05);
  expectModelCurve();
  EXPECT_LT(modelDeviation(plant), 0.01);
}

TEST_F(NomogramMethod, RatioOutsideTheNomogramFails) {
  struct Case {
    const char* r;
    CurvePoints points;
    int segment;  // the steepest segment, ending at this point (from 1)
  };
  const Case cases[] = {
      // yInfl = 0.2701.
      {"0.7299", {{0, 0}, {1, 0.1201}, {2, 0.4201}, {3, 0.65}, {4, 0.85}, {5, 0.95}, {6, 1}}, 3},
      // The steepest segment is the first (slope 0.5) of a curve that
      // starts at (0.0004, 0.0001): the tangent meets 0 before the curve.
      {"1.0001", {{0.0004, 0.0001}, {1.0004, 0.5001}, {2.0004, 0.8}, {3.0004, 1}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    SetUp();
    setCurve(c.points);
    identify();
    EXPECT_EQ(result.failure, kMethodUnsuitable);
    EXPECT_EQ(result.tau, 0);
    EXPECT_EQ(model.count, -5);
    // The tangent's crossings of 0 and 1 stay written.
    const int k = c.segment;
    const Real slope =
        (curve.ordinate[k] - curve.ordinate[k - 1]) / (curve.abscissa[k] - curve.abscissa[k - 1]);
    const Real c0 = curve.ordinate[k] - slope * curve.abscissa[k];
    EXPECT_NEAR(result.T1, -c0 / slope, 1e-9);
    EXPECT_NEAR(result.T2, (1 - c0) / slope, 1e-9);
  }
}

TEST_F(NomogramMethod, RefusedCurves) {
  checkRefusals({0}, false, [&](int) { identify(); }, [&] { EXPECT_EQ(result.T1, kUnset); });
}

}  // namespace
