// Sequential logarithmation: the quoted first- and second-order records,
// a lag behind a delay identified back through the rounding residue, and
// the curves outside its limits.
#include "numerics/sequential_logarithmation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "transient_method_fixture.h"

namespace {

class SequentialLogarithmation : public TransientMethodTest {
 protected:
  void SetUp() override {
    TransientMethodTest::SetUp();
    result.A0 = result.A1 = result.A2 = result.A3 = kUnset;
  }
  void identify() {
    sequentialLogarithmationMethod(args(), result.tau, result.n, result.A0, result.A1, result.A2,
                                   result.A3);
  }
};

// Both records start at 0 and reach 0.9 at grid point 3, so t1 = 0, the
// first exponential leaves exactly 0 there and the order is 1. The second
// plant's two lags are stood for by one time constant.
TEST_F(SequentialLogarithmation, WorkedExamples) {
  struct Case {
    const char* plant;
    Real T1, T2;  // lags of the plant, T2 = 0 for one lag
    Real tEnd;
    Real A1, tol;
  };
  const Case cases[] = {
      {"1 - e^-t", 1, 0, 10, 1, 1e-9},
      {"1/((2p+1)(p+1))", 2, 1, 20, 2.573, 0.0005},  // quoted to 3 decimals
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plant);
    SetUp();
    // As recorded, not normalised: 501 readings from t = 0.
    CurvePoints p;
    for (int i = 0; i <= 500; ++i) {
      const Real t = c.tEnd * i / 500;
      const Real y = c.T2 == 0 ? lagChainResponse(1, c.T1, 0, t) : twoLagResponse(c.T1, c.T2, 0, t);
      p.push_back({t, y});
    }
    setCurve(p);
    identify();
    ASSERT_EQ(result.failure, kIdentOk);
    EXPECT_EQ(result.form, 1);
    EXPECT_EQ(result.n, 1);
    EXPECT_EQ(result.A0, 1);
    EXPECT_NEAR(result.A1, c.A1, c.tol);
    EXPECT_EQ(result.A2, 0);
    EXPECT_EQ(result.A3, 0);
    expectModelCurve();
  }
}

// A lag of 2.5 behind a delay of 1.5, recorded for 19 after it: the grid
// step is 1.9 and 0.9 is reached at grid point 4, so t1 = 1.9. The first
// exponential passes through both remainders up to rounding; that residue
// is taken as 0 and the lag comes out as order 1 (fitting an exponential to
// the residue would give a meaningless second lag, or no result at all).
TEST_F(SequentialLogarithmation, LagBehindADelayGivesItsTimeConstant) {
  const auto plant = [](Real t) { return lagChainResponse(1, 2.5, 1.5, t); };
  samplePlant(plant, 1.5, 1.55, 20.5, 400);
  identify();
  ASSERT_EQ(result.failure, kIdentOk);
  EXPECT_EQ(result.tau, 1.5);
  EXPECT_EQ(result.n, 1);
  // The record is normalised by its last reading, 1 − e^-7.6: that takes
  // e^-7.6 ≈ 0.0005 off every remainder, 1 % of the one at t2 = 7.6, and
  // moves the time constant by about 0.01.
  EXPECT_NEAR(result.A1, 2.5, 0.02);
  EXPECT_EQ(result.A2, 0);
  expectModelCurve();
  EXPECT_LT(modelDeviation(plant), 0.01);
}

TEST_F(SequentialLogarithmation, RefusesCurvesOutsideItsLimits) {
  checkRefusals({0}, false, [&](int) { identify(); }, [&] { EXPECT_EQ(result.A1, kUnset); });
  // Only the delay (0) is written. The last curve reaches 0.9 only at its
  // last grid point, where the interpolation gives 1 + 2^-52: a remainder
  // a rounding step below 0 has no logarithm either.
  const RefusedCurve ownLimits[] = {
      {"ends at 0.88", {{0, 0}, {4, 0.5}, {10, 0.88}}, kMethodUnsuitable, true},
      {"passes 0.9 at grid point 2", {{0, 0}, {2, 0.95}, {10, 1}}, kMethodUnsuitable, true},
      {"exactly 1 at grid point 4", {{0, 0}, {4, 1}, {10, 1}}, kMethodUnsuitable, true},
      {"above 1 by rounding at grid point 10",
       {{0, 0}, {10, 0.2}, {27.799955, 0.683}, {31.555, 1}},
       kMethodUnsuitable,
       true},
  };
  for (const RefusedCurve& c : ownLimits) {
    SCOPED_TRACE(c.what);
    SetUp();
    setCurve(c.points);
    identify();
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_EQ(result.tau, 0);
    EXPECT_EQ(result.n, 77);
    EXPECT_EQ(result.A1, kUnset);
  }
}

}  // namespace
