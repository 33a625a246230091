// Orman's methods: the table read at the value at t0.7/3, its ends, the
// delay correction of variant 2 and the re-anchored curve, the refusals,
// and two-lag plants identified back.
#include "numerics/orman.h"

#include <gtest/gtest.h>

#include "transient_method_fixture.h"

namespace {

class OrmanTest : public TransientMethodTest {
 protected:
  void orman(int variant) { ormanMethod(variant, args(), result.tau, result.T1, result.T2); }
};

// The curve reaches 0.7 at t = 3 and holds the value r from t = 1 to 2, so
// the value at t0.7/3 is r exactly.
CurvePoints curveWithRatio(Real r) {
  return {{0, 0}, {1, r}, {2, r}, {3, 0.7}, {5, 0.95}, {9, 1}};
}

struct RatioCase {
  Real r;
  std::int16_t failure;
  Real T1, T2;
};

TEST_F(OrmanTest, ReadsTheTableAtTheValueAtAThirdOfT07) {
  const RatioCase cases[] = {
      {0.19, 0, 1.25, 1.25},  // q 0: T1 = T2 = t0.7/2.4
      {0.25, 0, 1.25 * (1 + std::sqrt(0.48)), 1.25 * (1 - std::sqrt(0.48))},  // row 7
      {0.215, 0, 1.84947894041409, 0.6505210595859101},  // between rows 3 and 4
      {0.337, 0, 2.5, 0},  // q 1: T2 = 0, T1 = t0.7/1.2
      {0.18, kMethodUnsuitable, kUnset, kUnset},
      {0.34, kMethodUnsuitable, kUnset, kUnset},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    SetUp();
    setCurve(curveWithRatio(c.r));
    orman(1);
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_NEAR(result.T1, c.T1, 1e-9);
    EXPECT_NEAR(result.T2, c.T2, 1e-9);
    // The delay is extracted (0 here) whether or not the table suits.
    EXPECT_EQ(result.tau, 0);
    expectModelFor(c.failure, 2);
  }
}

// 1 − e^−t sampled finely: t0.7 ≈ 1.204, r ≈ 0.3306, q ≈ 0.9816.
TEST_F(OrmanTest, FirstOrderLagGivesOneTimeConstant) {
  samplePlant([](Real t) { return 1 - std::exp(-t); }, 0, 0.01, 12, 900);
  orman(1);
  ASSERT_EQ(result.failure, 0);
  EXPECT_NEAR(result.T1, 0.99868, 1e-3);
  EXPECT_NEAR(result.T2, 0.00463, 1e-3);
  EXPECT_EQ(result.tau, 0);
}

// Where 3·t0.191 does not exceed t0.7 there is no delay to correct: both
// variants give the same model.
TEST_F(OrmanTest, Variant2WithoutCorrectionIsVariant1) {
  for (Real r : {0.25, 0.337}) {
    SCOPED_TRACE(r);
    SetUp();
    setCurve(curveWithRatio(r));
    orman(1);
    const IdentResult first = result;
    orman(2);
    EXPECT_EQ(result.failure, 0);
    EXPECT_EQ(result.T1, first.T1);
    EXPECT_EQ(result.T2, first.T2);
    EXPECT_EQ(result.tau, first.tau);
  }
}

// On the curve with r = 0.19 the level 0.191 is reached just after t = 2:
// d = (3·2.00196 − 3)/2 = 1.50294. The curve is started at d (value 0.19
// there), where it reaches 0.7 at 3 − d and has 0.191 at a third of that.
TEST_F(OrmanTest, Variant2StartsTheCurveAtTheExtraDelay) {
  setCurve(curveWithRatio(0.19));
  orman(2);
  ASSERT_EQ(result.failure, 0);
  const Real d = 1.5029411764705882;
  EXPECT_NEAR(result.tau, d, 1e-9);
  EXPECT_NEAR(result.T1, 0.6829509557239843, 1e-9);
  EXPECT_NEAR(result.T2, 0.5645980638838589, 1e-9);
  expectModelCurve();
}

TEST_F(OrmanTest, RefusedCurvesLeaveTheTimeConstants) {
  // Reaching 0.7 is not required (next test).
  checkRefusals({1, 2}, false, [this](int variant) { orman(variant); }, [this] {
    EXPECT_EQ(result.T1, kUnset);
    EXPECT_EQ(result.T2, kUnset);
  });
}

// A curve that ends at 0.6 reaches 0.7 at its last point, t = 3; its value
// at 1 is 0.25 (row 7). Variant 2 has d = (3·0.764 − 3)/2 < 0: no change.
TEST_F(OrmanTest, ACurveBelow0_7IsReadAtItsLastPoint) {
  for (int variant : {1, 2}) {
    SCOPED_TRACE(variant);
    SetUp();
    setCurve({{0, 0}, {1, 0.25}, {3, 0.6}});
    orman(variant);
    ASSERT_EQ(result.failure, 0);
    EXPECT_NEAR(result.T1, 1.25 * (1 + std::sqrt(0.48)), 1e-12);
    EXPECT_NEAR(result.T2, 1.25 * (1 - std::sqrt(0.48)), 1e-12);
    EXPECT_EQ(result.tau, 0);
    expectModelFor(0, 2);
  }
}

// A curve that never passes 0.191 puts d = (3·6 − 6)/2 at its last point:
// there is nothing to start the curve from, so variant 2 reads it as it
// stands (value 0.19 at 6/3: q 0, T1 = T2 = 6/2.4).
TEST_F(OrmanTest, Variant2WithNothingBeyondTheExtraDelayReadsTheCurveAsItIs) {
  setCurve({{0, 0}, {1, 0.1}, {2, 0.19}, {6, 0.191}});
  orman(2);
  ASSERT_EQ(result.failure, 0);
  EXPECT_NEAR(result.T1, 2.5, 1e-12);
  EXPECT_NEAR(result.T2, 2.5, 1e-12);
  EXPECT_EQ(result.tau, 0);
}

// Two lags: t0.7/1.2 is T1 + T2 within 1 % for the whole family, and the
// two-digit q splits it within 5 % of the sum.
struct TwoLagPlant {
  Real T1, T2, delay;
};

TEST_F(OrmanTest, Variant1IdentifiesTwoLags) {
  const TwoLagPlant plants[] = {{2, 1, 0}, {3, 0.5, 0}, {1, 0.1, 0}};
  for (const auto& p : plants) {
    SCOPED_TRACE(testing::Message() << p.T1 << ", " << p.T2);
    SetUp();
    const Real sum = p.T1 + p.T2;
    samplePlant([&](Real t) { return twoLagResponse(p.T1, p.T2, p.delay, t); }, 0,
                0.001 * sum, 10 * sum, 400);
    orman(1);
    ASSERT_EQ(result.failure, 0);
    EXPECT_NEAR(result.T1 + result.T2, sum, 0.01 * sum);
    EXPECT_NEAR(result.T1, p.T1, 0.05 * sum);
    EXPECT_NEAR(result.T2, p.T2, 0.05 * sum);
    EXPECT_EQ(result.tau, 0);
    expectModelCurve();
  }
}

// Two equal lags with a delay of 1.5, read last at zero at 1.0: the
// remaining half of the delay pushes the value at t0.7/3 below the table,
// so variant 1 refuses the curve; variant 2 finds that half as d.
TEST_F(OrmanTest, Variant2FindsTheDelayLeftInTheCurve) {
  const auto plant = [](Real t) { return lagChainResponse(2, 1, 1.5, t); };
  samplePlant(plant, 1.0, 1.501, 16, 400);
  orman(1);
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  SetUp();
  orman(2);
  ASSERT_EQ(result.failure, 0);
  EXPECT_NEAR(result.tau, 1.5, 0.05);
  EXPECT_NEAR(result.T1 + result.T2, 2, 0.05 * 2);
  expectModelCurve();
  EXPECT_LT(modelDeviation(plant), 0.02);
}

}  // namespace
