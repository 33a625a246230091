// The area method: a two-lag plant identified back, the tangent through
// the first point, a point at the inflection time, and its refusals.
#include "numerics/area_method.h"

#include <gtest/gtest.h>

#include "transient_method_fixture.h"

namespace {

class AreaMethod : public TransientMethodTest {
 protected:
  void identify() { identifyArea(args(), result.tau, result.T1, result.T2); }
};

// 1/((2p + 1)(p + 1)) behind a delay of 0.5, sampled every 1/32. The
// tangent is taken on a sampled segment whose midpoint can be half a step
// off the inflection point, which moves Q = T1 + T2 by up to 1/64 and the
// roots by a few hundredths.
TEST_F(AreaMethod, TwoLagPlantGivesItsTimeConstants) {
  const auto plant = [](Real t) { return twoLagResponse(2, 1, 0.5, t); };
  samplePlant(plant, 0.5, 0.5 + 1.0 / 32, 24.5, 768);
  identify();
  ASSERT_EQ(result.failure, kIdentOk);
  EXPECT_EQ(result.form, 2);
  EXPECT_EQ(result.tau, 0.5);
  EXPECT_NEAR(result.T1, 1, 0.05) << "the smaller root";
  EXPECT_NEAR(result.T2, 2, 0.05) << "the larger root";
  expectModelCurve();
  EXPECT_LT(modelDeviation(plant), 0.01);
}

// Two-lag plants 1/((2p + 1)(2r·p + 1)) of several lag ratios r, recorded
// at 998 points up to t = 28 from the origin: the product T1·T2 taken from
// the integrated equation gives both lags back. Near equal lags the
// discriminant (T1 − T2)² is small against the errors of the sampled
// tangent, so the ratios stop at 0.8.
TEST_F(AreaMethod, TwoLagPlantsOfSeveralRatiosGiveTheirTimeConstants) {
  for (Real ratio : {0.05, 0.1, 0.3, 0.5, 0.8}) {
    SCOPED_TRACE(ratio);
    SetUp();
    const auto plant = [&](Real t) { return twoLagResponse(2, 2 * ratio, 0, t); };
    CurvePoints p;
    for (int i = 0; i < 998; ++i) {
      const Real t = 28.0 * i / 997;
      p.push_back({t, plant(t)});
    }
    const Real last = p.back().second;
    for (auto& point : p) point.second /= last;
    setCurve(p);
    identify();
    ASSERT_EQ(result.failure, kIdentOk);
    EXPECT_EQ(result.tau, 0);
    EXPECT_NEAR(result.T1, 2 * ratio, 0.03) << "the smaller root";
    EXPECT_NEAR(result.T2, 2, 0.03) << "the larger root";
    expectModelCurve();
  }
}

// Steepest first segment, tangent through the first point: no area, so
// the product is 0 and the sum tOne = 2 goes to T2.
TEST_F(AreaMethod, TangentThroughTheFirstPoint) {
  setCurve({{0, 0}, {1, 0.5}, {2, 0.8}, {3, 0.95}, {4, 1}});
  identify();
  ASSERT_EQ(result.failure, kIdentOk);
  EXPECT_EQ(result.T1, 0);
  EXPECT_EQ(result.T2, 2);
  expectModelCurve();
}

// The steepest segment is the first, from (−1, 0.05) to (0, 0.1): tInfl = 0
// falls on point 1, yInfl = 0, the slope is 0.05 and the tangent crosses 0
// at −2 and 1 at 18. Point 1 is counted in the triangles only: S = 0.025,
// so T1·T2 = 0.025·20 = 0.5 and T1 + T2 = 18. Counted in the rectangles as
// well, it would make the product negative and refuse the curve.
TEST_F(AreaMethod, PointAtTheInflectionTimeIsATriangleOnly) {
  setCurve({{-1, 0.05}, {0, 0.1}, {2, 0.19}, {6, 0.38}, {12, 0.65}, {20, 0.98}, {30, 1}});
  identify();
  ASSERT_EQ(result.failure, kIdentOk);
  EXPECT_NEAR(result.T1 + result.T2, 18, 1e-9);
  EXPECT_NEAR(result.T1 * result.T2, 0.5, 1e-9);
  EXPECT_LT(result.T1, result.T2);
}

TEST_F(AreaMethod, RefusesCurvesItCannotFit) {
  checkRefusals({0}, false, [&](int) { identify(); }, [&] { EXPECT_EQ(result.T1, kUnset); });

  // A slow start and then a sharp rise: Q² < 4P, only the delay written.
  SetUp();
  setCurve({{0, 0}, {1, 0.1}, {2, 0.5}, {3, 0.8}, {4, 1}, {5, 1}});
  identify();
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  EXPECT_EQ(result.tau, 0);
  EXPECT_EQ(result.T1, kUnset);
  EXPECT_EQ(result.T2, kUnset);

  // Starting at 0.2, steepest segment (1, 2) with slope 0.25: the tangent
  // meets 0 at −0.6, before the curve begins, and the product
  // (S − Q·yInfl)/slope is −0.115 with Q = 1.9. One root is negative;
  // both stay written.
  SetUp();
  setCurve({{0, 0.2}, {1, 0.4}, {2, 0.65}, {3, 0.65}, {4, 1}});
  identify();
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  EXPECT_LT(result.T1, 0);
  EXPECT_NEAR(result.T1 + result.T2, 1.9, 1e-9);
  EXPECT_NEAR(result.T1 * result.T2, -0.115, 1e-9);
  EXPECT_EQ(model.count, -5);
}

}  // namespace
