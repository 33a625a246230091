// Troshin's four methods: the order supplied, rounded and brought into
// range, lowered while the delay is negative; the level of each variant;
// the refusals; and chains of lags identified back.
#include "numerics/troshin.h"

#include <gtest/gtest.h>

#include "transient_method_fixture.h"

namespace {

TEST(TroshinOrderTest, RoundsHalvesAwayFromZeroAndClamps) {
  struct Case {
    Real assumed;
    int maxOrder, order;
  };
  const Case cases[] = {
      {0, 15, 1},     {-3, 15, 1}, {0.4, 15, 1}, {20, 15, 15}, {15.4, 15, 15},
      {2.5, 15, 3},   {2.49, 15, 2}, {12, 10, 10}, {7, 10, 7},
      {std::nan(""), 15, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.assumed);
    EXPECT_EQ(startingOrder(c.assumed, c.maxOrder), c.order);
  }
}

class TroshinTest : public TransientMethodTest {
 protected:
  void troshin(int variant) {
    troshinMethod(variant, args(), result.tau, assumedOrder, result.T1);
  }
  Real assumedOrder = 1;
};

// Piecewise-linear curves that pass exactly through the levels they are
// read at: tL at the variant's level, t0.7 at 0.7.
struct TroshinCase {
  const char* what;
  int variant;
  Real assumedOrder;
  CurvePoints points;
  Real order, T1, tau;
};

TEST_F(TroshinTest, LowersTheOrderUntilTheDelayIsNotNegative) {
  const CurvePoints levels = {{0, 0},   {1.3, 0.1}, {1.8, 0.2}, {2.2, 0.3},
                              {2.6, 0.4}, {4, 0.7},   {8, 1}};
  const TroshinCase cases[] = {
      // t0.1 = 1, t0.7 = 3: C·1 < 3 for n = 4..6, so n = 3 with
      // tau' = 0.439·(3.279 − 3).
      {"order 6 lowered to 3", 1, 6, {{0, 0}, {1, 0.1}, {3, 0.7}, {6, 1}}, 3, 0.797072763,
       0.122481},
      // The same after a dead time of 2: tau' adds to it.
      {"after a dead time", 1, 6, {{0, 0}, {2, 0}, {3, 0.1}, {5, 0.7}, {8, 1}}, 3, 0.797072763,
       2.122481},
      // 2.5 is taken as 3; the four variants read t0.1, t0.2, t0.3, t0.4.
      {"variant 1", 1, 2.5, levels, 3, 1.0760548919, 0.1153253},
      {"variant 2", 2, 2.5, levels, 3, 1.059142186, 0.176382},
      {"variant 3", 3, 2.5, levels, 3, 1.059448825, 0.175275},
      {"variant 4", 4, 2.5, levels, 3, 1.0540983484, 0.1945908},
      // D at L = 0.4, n = 6 is 2.659: t0.4 = 3, t0.7 = 4.
      {"D(0.4, 6)", 4, 6, {{0, 0}, {3, 0.4}, {4, 0.7}, {8, 1}}, 6, 0.523329664, 0.340352},
      // 20 is taken as 15; 0 as 1.
      {"order 20", 1, 20, {{0, 0}, {1, 0.1}, {3, 0.7}, {6, 1}}, 3, 0.797072763, 0.122481},
      {"order 0", 1, 0, {{0, 0}, {1, 0.1}, {3, 0.7}, {6, 1}}, 1, 1.82128608, 0.80832},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    setCurve(c.points);
    assumedOrder = c.assumedOrder;
    troshin(c.variant);
    ASSERT_EQ(result.failure, 0);
    EXPECT_EQ(result.form, 0);
    EXPECT_EQ(assumedOrder, c.order);
    EXPECT_NEAR(result.T1, c.T1, 1e-9);
    EXPECT_NEAR(result.tau, c.tau, 1e-9);
    expectModelCurve();
  }
}

// t0.1 = 1 and t0.7 = 12: even order 1 (C = 11.42) gives a negative delay.
// The delay extracted stays, the order typed and T1 are untouched.
// (The mended forms count that delay, within 0.01·t0.7 below 0, as 0.)
TEST_F(TroshinTest, LegacyFormsRefuseWhenNoOrderGivesADelay) {
  legacyForms = true;
  setCurve({{0, 0}, {2, 0}, {3, 0.1}, {14, 0.7}, {20, 1}});
  assumedOrder = 4;
  troshin(1);
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  EXPECT_EQ(result.tau, 2);
  EXPECT_EQ(assumedOrder, 4);
  EXPECT_EQ(result.T1, kUnset);
  EXPECT_EQ(model.count, -5);
}

TEST_F(TroshinTest, RefusedCurvesLeaveTheOrderAndT1) {
  // Reaching 0.7 is not required (next test).
  checkRefusals(
      {1, 2, 3, 4}, false,
      [this](int variant) {
        assumedOrder = 3;
        troshin(variant);
      },
      [this] {
        EXPECT_EQ(assumedOrder, 3);
        EXPECT_EQ(result.T1, kUnset);
      });
}

// A curve that ends at 0.6 reaches 0.7 at its last point: t0.7 = 5 and
// t0.1 = 1; orders 3 and 2 give a negative delay, order 1 gives
// 0.096·(11.42 − 5).
TEST_F(TroshinTest, ACurveBelow0_7IsReadAtItsLastPoint) {
  setCurve({{0, 0}, {2, 0.2}, {5, 0.6}});
  assumedOrder = 3;
  troshin(1);
  ASSERT_EQ(result.failure, 0);
  EXPECT_EQ(assumedOrder, 1);
  EXPECT_NEAR(result.tau, 0.61632, 1e-12);
  EXPECT_NEAR(result.T1, (5 - 0.61632) * 0.831, 1e-12);
  expectModelFor(0, 0);
}

// From 0.05 to 0.95 within a thousandth: t0.1 and t0.7 almost coincide,
// and the rounded factors of order 1 (D·C = 1.09632 against 1 + D = 1.096)
// put the delay just past t0.7, the time constant below zero. No lag
// chain has a negative time constant: the curve is refused.
TEST_F(TroshinTest, RefusesANegativeTimeConstant) {
  setCurve({{0, 0}, {10, 0.05}, {10.001, 0.95}, {20, 1}});
  assumedOrder = 1;
  troshin(1);
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  EXPECT_EQ(assumedOrder, 1);
  EXPECT_EQ(result.T1, kUnset);
  EXPECT_EQ(result.tau, 0);
  EXPECT_EQ(model.count, -5);
}

// A chain of n lags, delay 1.5, read last at zero at 1.0. The three-digit
// factors give T1 within 1 % and the delay within 1 % of n·T (the mean
// time of the chain), for every variant.
TEST_F(TroshinTest, IdentifiesChainsOfLags) {
  struct Chain {
    int n;
    Real T;
  };
  for (const Chain ch : {Chain{1, 1.5}, Chain{3, 2}, Chain{6, 0.5}, Chain{10, 1}}) {
    for (int variant = 1; variant <= 4; ++variant) {
      SCOPED_TRACE(testing::Message() << "n " << ch.n << ", variant " << variant);
      SetUp();
      const auto plant = [&](Real t) { return lagChainResponse(ch.n, ch.T, 1.5, t); };
      samplePlant(plant, 1.0, 1.501, 1.5 + ch.T * (ch.n + 6 * std::sqrt(ch.n)), 400);
      assumedOrder = ch.n;
      troshin(variant);
      ASSERT_EQ(result.failure, 0);
      EXPECT_EQ(assumedOrder, ch.n);
      EXPECT_NEAR(result.T1, ch.T, 0.01 * ch.T);
      EXPECT_NEAR(result.tau, 1.5, 0.01 * ch.n * ch.T);
      expectModelCurve();
    }
  }
}

}  // namespace
