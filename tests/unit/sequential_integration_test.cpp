// Sequential integration: the quoted first- and second-order records, a
// third-order plant identified back, the delay, the model curve, refusals.
#include "numerics/sequential_integration.h"

#include <gtest/gtest.h>

#include <cmath>

#include "transient_method_fixture.h"

namespace {

Real firstOrder(Real t) { return 1 - std::exp(-t); }
// 1/((2p + 1)(p + 1))
Real twoLags(Real t) { return twoLagResponse(2, 1, 0, t); }

class SequentialIntegration : public TransientMethodTest {
 protected:
  void SetUp() override {
    TransientMethodTest::SetUp();
    result.A0 = result.A1 = result.A2 = result.A3 = kUnset;
  }
  // The plant's values as recorded, at `points` equal steps from 0.
  void record(Real (*y)(Real), Real tEnd, int points) {
    CurvePoints p;
    for (int i = 0; i < points; ++i) {
      const Real t = tEnd * i / (points - 1);
      p.push_back({t, y(t)});
    }
    setCurve(p);
  }
  void identify() {
    sequentialIntegrationMethod(args(), result.tau, result.n, result.A0, result.A1, result.A2,
                                result.A3);
  }
};

// The areas end where the response reaches 0.99, so even the exact
// coefficients are approached only up to the tail that is cut.
TEST_F(SequentialIntegration, WorkedExamples) {
  struct Case {
    const char* plant;
    Real (*y)(Real);
    Real tEnd;
    Real A1, A2;  // as quoted, to the last digit given
    Real tol;     // half a unit of that digit
  };
  const Case cases[] = {
      {"1 - e^-t", firstOrder, 10, 0.990, 0.036, 0.0005},
      {"1/((2p+1)(p+1))", twoLags, 20, 2.98, 2.13, 0.005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plant);
    SetUp();
    record(c.y, c.tEnd, 501);
    identify();
    ASSERT_EQ(result.failure, kIdentOk);
    EXPECT_EQ(result.form, 1);
    EXPECT_EQ(result.n, 2) << "the third area is negative";
    EXPECT_EQ(result.A0, 1);
    EXPECT_NEAR(result.A1, c.A1, c.tol);
    EXPECT_NEAR(result.A2, c.A2, c.tol);
    EXPECT_EQ(result.A3, 0);
    EXPECT_EQ(result.tau, 0);
    expectModelCurve();
  }
}

// 1/(p + 1)³, denominator p³ + 3p² + 3p + 1, behind a delay of 1.5.
// Cutting at 0.99 drops about 0.012 of the first area (the tail of
// (1 + t + t²/2)·e^-t beyond t ≈ 8.4); each further area inherits the
// earlier errors weighted by time, so the tolerances grow with the power.
TEST_F(SequentialIntegration, ThirdOrderPlantGivesItsCoefficients) {
  const auto plant = [](Real t) { return lagChainResponse(3, 1, 1.5, t); };
  samplePlant(plant, 1.5, 1.55, 26.5, 500);
  identify();
  ASSERT_EQ(result.failure, kIdentOk);
  EXPECT_EQ(result.tau, 1.5);
  EXPECT_EQ(result.n, 3);
  EXPECT_NEAR(result.A1, 3, 0.02);
  EXPECT_NEAR(result.A2, 3, 0.06);
  EXPECT_NEAR(result.A3, 1, 0.08);
  expectModelCurve();
  EXPECT_LT(modelDeviation(plant), 0.01);
}

// ModelCurve is the step response of 1/(A2·p² + A1·p + 1) behind the
// delay, at points 1..count.
TEST_F(SequentialIntegration, ModelCurveIsTheIdentifiedTransferFunction) {
  samplePlant([](Real t) { return twoLagResponse(2, 1, 2, t); }, 2, 2.04, 22, 500);
  identify();
  ASSERT_EQ(result.failure, kIdentOk);
  ASSERT_EQ(result.n, 2);

  CoeffArray den{}, num{};
  den[0] = 1;
  den[1] = result.A1;
  den[2] = result.A2;
  num[0] = 1;
  RealArray x{}, v{};
  int n = 0;
  std::int16_t failure = 0;
  simulateModel({1, 0, 0, 2, den, num, result.tau}, {std::int16_t(mode), endTime, step}, failure, {x, v, n},
                noProgress());
  ASSERT_EQ(failure, kIdentOk);
  ASSERT_EQ(model.count, n + 1);
  for (int i = 0; i <= n; ++i) {
    ASSERT_EQ(model.abscissa[i + 1], x[i]) << i;
    ASSERT_EQ(model.ordinate[i + 1], v[i]) << i;
  }
  EXPECT_EQ(model.abscissa[2], 2) << "the response starts at the delay";
  EXPECT_EQ(model.ordinate[2], 0);
}

TEST_F(SequentialIntegration, RefusesCurvesOutsideItsLimits) {
  checkRefusals({0}, false, [&](int) { identify(); }, [&] { EXPECT_EQ(result.A1, kUnset); });

  // Ends at 0.985: code 3 with only the delay written.
  SetUp();
  record(firstOrder, -std::log(0.015), 300);
  identify();
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  EXPECT_EQ(result.tau, 0);
  EXPECT_EQ(result.n, 77);
  EXPECT_EQ(result.A1, kUnset);
  EXPECT_EQ(model.count, -5);

  // Settled at its first point: the first area is 0, order 0, code 3
  // after the coefficients were reset.
  SetUp();
  setCurve({{0, 0.995}, {1, 1}, {2, 1}, {3, 1}});
  identify();
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  EXPECT_EQ(result.n, 0);
  EXPECT_EQ(result.A0, 1);
  EXPECT_EQ(result.A1, 0);
  EXPECT_EQ(model.count, -5);
}

}  // namespace
