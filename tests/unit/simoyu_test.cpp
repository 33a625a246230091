// Simoyu's method: plants of both result shapes identified back, a first-
// order lag, the delay, and the curves it refuses.
#include "numerics/simoyu.h"

#include <gtest/gtest.h>

#include <cmath>

#include "transient_method_fixture.h"

namespace {

// (0.5p + 1)/((2p + 1)(p + 1)) = (0.5p + 1)/(2p² + 3p + 1):
// F1 = 2.5, F2 = 0.75, F3 = −0.375.
Real leadTwoLags(Real t) { return 1 - 1.5 * std::exp(-t / 2) + 0.5 * std::exp(-t); }
// 1/(p + 1)³: F1 = 3, F2 = 3, F3 = 1.
Real threeEqualLags(Real t) { return lagChainResponse(3, 1, 0, t); }

class Simoyu : public TransientMethodTest {
 protected:
  void SetUp() override {
    TransientMethodTest::SetUp();
    result.B0 = result.B1 = result.A0 = result.A1 = result.A2 = result.A3 = kUnset;
    result.m = -1;
  }
  void identify() {
    identifySimoyu(args(), result.tau, result.m, result.B0, result.B1, result.n, result.A0,
                   result.A1, result.A2, result.A3);
  }
  // The shape follows the sign of F3: m, n and the unused coefficient.
  void expectShape() const {
    EXPECT_EQ(result.form, 1);
    EXPECT_EQ(result.B0, 1);
    EXPECT_EQ(result.A0, 1);
    if (result.m == 0) {
      EXPECT_EQ(result.n, 3);
      EXPECT_EQ(result.B1, 0);
      EXPECT_GE(result.A3, 0);
    } else {
      EXPECT_EQ(result.m, 1);
      EXPECT_EQ(result.n, 2);
      EXPECT_EQ(result.A3, 0);
    }
  }
};

// Sampled every 0.05: the trapezoidal moments are off by the order of Δ²
// times the curvature, weighted by θ² in F3; B1 = −F3/F2 magnifies that
// by 1/F2.
TEST_F(Simoyu, PlantsOfBothShapesGiveTheirCoefficients) {
  struct Case {
    const char* plant;
    Real (*y)(Real);
    Real tEnd;
    int m;
    Real B1, A1, A2, A3, tol;
  };
  const Case cases[] = {
      {"1/(p+1)^3", threeEqualLags, 25, 0, 0, 3, 3, 1, 0.005},
      {"(0.5p+1)/((2p+1)(p+1))", leadTwoLags, 30, 1, 0.5, 3, 2, 0, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plant);
    SetUp();
    samplePlant(c.y, 0, 0.05, c.tEnd, static_cast<int>(c.tEnd / 0.05));
    identify();
    ASSERT_EQ(result.failure, kIdentOk);
    expectShape();
    EXPECT_EQ(result.m, c.m);
    EXPECT_NEAR(result.B1, c.B1, c.tol);
    EXPECT_NEAR(result.A1, c.A1, c.tol);
    EXPECT_NEAR(result.A2, c.A2, c.tol);
    EXPECT_NEAR(result.A3, c.A3, c.tol);
    expectModelCurve();
    EXPECT_LT(modelDeviation(c.y), 0.002);
  }
}

// A first-order lag: F1 is its time constant and F2, F3 vanish up to the
// quadrature error; whichever shape the sign of F3 picks describes the same
// lag.
TEST_F(Simoyu, FirstOrderLagGivesItsTimeConstant) {
  const auto plant = [](Real t) { return lagChainResponse(1, 2, 0, t); };
  samplePlant(plant, 0, 0.05, 20, 400);
  identify();
  ASSERT_EQ(result.failure, kIdentOk);
  expectShape();
  // The moments back from either shape.
  const Real F1 = result.A1 - result.B1;
  const Real F2 = result.A2 - result.B1 * F1;
  const Real F3 = result.m == 0 ? result.A3 : -result.B1 * F2;
  EXPECT_NEAR(F1, 2, 0.001);
  EXPECT_NEAR(F2, 0, 0.01 * F1 * F1);
  EXPECT_NEAR(F3, 0, 0.01 * F1 * F1 * F1);
  expectModelCurve();
  EXPECT_LT(modelDeviation(plant), 0.002);
}

// Leading zeros become the delay; the rest gives the same moments as the
// same plant without them.
TEST_F(Simoyu, LeadingZerosBecomeTheDelay) {
  samplePlant(threeEqualLags, 0, 0.05, 25, 500);
  identify();
  const IdentResult undelayed = result;
  SetUp();
  samplePlant([](Real t) { return lagChainResponse(3, 1, 2, t); }, 2, 2.05, 27, 500);
  identify();
  ASSERT_EQ(result.failure, kIdentOk);
  EXPECT_EQ(result.tau, 2);
  EXPECT_EQ(result.m, undelayed.m);
  EXPECT_NEAR(result.A1, undelayed.A1, 1e-9);
  EXPECT_NEAR(result.A2, undelayed.A2, 1e-9);
  EXPECT_NEAR(result.A3, undelayed.A3, 1e-9);
  EXPECT_EQ(model.abscissa[2], 2) << "the response starts at the delay";
  EXPECT_EQ(model.ordinate[2], 0);
}

TEST_F(Simoyu, RefusesCurvesItCannotFit) {
  checkRefusals({0}, false, [&](int) { identify(); }, [&] { EXPECT_EQ(result.A1, kUnset); });

  // On the grid 0..5 the complement is 1, 1/2, 1/4, 1/4, 1/4, 1/4: F1 = 2,
  // F2 = 0 exactly and F3 = −1. No numerator can take the third moment.
  SetUp();
  setCurve({{0, 0}, {1, 0.5}, {2, 0.75}, {3, 0.75}, {4, 0.75}, {5, 0.75}});
  identify();
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  EXPECT_EQ(result.m, 1);
  EXPECT_EQ(result.n, 2);
  EXPECT_EQ(result.B1, kUnset);
  EXPECT_EQ(result.A1, kUnset);
  EXPECT_EQ(model.count, -5);

  // Already at 1: no area, F1 = 0 and no normalised time.
  SetUp();
  setCurve({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
  identify();
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  EXPECT_EQ(result.A1, kUnset);
}

}  // namespace
