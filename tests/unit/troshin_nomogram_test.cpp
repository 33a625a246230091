// Troshin's nomogram methods: the share of delay read between the order's
// key and 1, the order lowered below a ratio under its key, the refusals,
// and chains of lags identified back.
#include "numerics/troshin_nomogram.h"

#include <gtest/gtest.h>

#include "transient_method_fixture.h"

namespace {

class TroshinNomogramTest : public TransientMethodTest {
 protected:
  void nomogram(int variant) {
    troshinNomogramMethod(variant, args(), result.tau, assumedOrder, result.T1);
  }
  Real assumedOrder = 1;
};

// A curve through (rho·4, L) and (4, 0.7): t0.7 = 4 and tL/t0.7 = rho.
CurvePoints curveWithRatio(Real rho, Real level) {
  return {{0, 0}, {4 * rho, level}, {4, 0.7}, {8, 1}};
}

struct RhoCase {
  const char* what;
  int variant;
  Real assumedOrder, rho;
  std::int16_t failure;
  Real order, T1, tau;
};

// The legacy forms' keys and H.
TEST_F(TroshinNomogramTest, LegacyFormsReadTheShareOfDelayBetweenKeyAndOne) {
  legacyForms = true;
  const RhoCase cases[] = {
      // Half-way between 0.31 and 1: q = 0.5, theta = t0.7/2, T1 = t0.7/7.2.
      {"rho 0.655, n 3", 1, 3, 0.655, 0, 3, 4 / 7.2, 2},
      // On the key of order 3 (a hair above it): no delay, T1 = t0.7/3.6.
      {"rho at the key", 1, 3, 0.31 + 1e-12, 0, 3, 4 / 3.6, 0},
      // The keys of 5, 4 and 3 lie above 0.3: order 2.
      {"rho 0.3, n 5", 1, 5, 0.3, 0, 2, 1.5053763440860217, 0.38709677419354827},
      // Variant 2 reads t0.2 and its own keys: 0.48 for order 4.
      {"variant 2, rho 0.5", 2, 4, 0.5, 0, 4, 0.8097165991902834, 0.15384615384615397},
      // 12 is taken as 10 (key 0.545); 0 as 1 (key 0.092).
      {"order 12", 1, 12, 0.6, 0, 10, (4 - 4 * (0.055 / 0.455)) / 11.5, 4 * (0.055 / 0.455)},
      {"order 0", 1, 0, 0.3, 0, 1, (4 - 4 * (0.208 / 0.908)) / 1.2, 4 * (0.208 / 0.908)},
      // Below the key of order 1: no chain of lags.
      {"rho 0.08", 1, 3, 0.08, kMethodUnsuitable, 3, kUnset, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    setCurve(curveWithRatio(c.rho, 0.1 * c.variant));
    assumedOrder = c.assumedOrder;
    nomogram(c.variant);
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_EQ(assumedOrder, c.order);
    EXPECT_NEAR(result.T1, c.T1, 1e-9);
    EXPECT_NEAR(result.tau, c.tau, 1e-9);
    expectModelFor(c.failure, 0);
  }
}

TEST_F(TroshinNomogramTest, LegacyFormsAddTheDelayToTheDeadTime) {
  legacyForms = true;
  setCurve({{0, 0}, {3, 0}, {3 + 4 * 0.655, 0.1}, {7, 0.7}, {11, 1}});
  assumedOrder = 3;
  nomogram(1);
  ASSERT_EQ(result.failure, 0);
  EXPECT_NEAR(result.tau, 3 + 2, 1e-9);
}

TEST_F(TroshinNomogramTest, RefusedCurvesLeaveTheOrderAndT1) {
  // Reaching 0.7 is not required; a curve that starts above it is refused
  // (next tests).
  checkRefusals(
      {1, 2}, false,
      [this](int variant) {
        assumedOrder = 3;
        nomogram(variant);
      },
      [this] {
        EXPECT_EQ(assumedOrder, 3);
        EXPECT_EQ(result.T1, kUnset);
      });
}

// A curve that ends at 0.6 reaches 0.7 at its last point: t0.7 = 4,
// t0.1 = 2, rho 0.5 for order 3 (key 0.31): q = 0.19/0.69.
TEST_F(TroshinNomogramTest, LegacyFormsReadACurveBelow0_7AtItsLastPoint) {
  legacyForms = true;
  setCurve({{0, 0}, {2, 0.1}, {4, 0.6}});
  assumedOrder = 3;
  nomogram(1);
  ASSERT_EQ(result.failure, 0);
  EXPECT_EQ(assumedOrder, 3);
  EXPECT_NEAR(result.tau, 4 * 0.19 / 0.69, 1e-12);
  EXPECT_NEAR(result.T1, (4 - 4 * 0.19 / 0.69) / 3.6, 1e-12);
  expectModelFor(0, 0);
}

// A curve at 0.8 from its first point has t0.7 at the origin (flat start)
// or extrapolated before it: the ratio tL/t0.7 is 0/0 or lies above 1.
TEST_F(TroshinNomogramTest, RefusesACurveThatStartsAbove0_7) {
  const CurvePoints curves[] = {{{0, 0.8}, {1, 0.8}, {2, 0.9}, {4, 1}},
                                {{0, 0.8}, {1, 0.9}, {2, 0.95}, {4, 1}}};
  for (const auto& points : curves) {
    for (int variant : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "variant " << variant << ", " << points[1].second);
      SetUp();
      setCurve(points);
      assumedOrder = 3;
      nomogram(variant);
      EXPECT_EQ(result.failure, kMethodUnsuitable);
      EXPECT_EQ(assumedOrder, 3);
      EXPECT_EQ(result.T1, kUnset);
      EXPECT_EQ(model.count, -5);
    }
  }
}

// A chain of n lags, delay 1.5, read last at zero at 1.0. The keys are off
// the exact ratios by up to 0.007 for these orders; an error e of the key
// moves the delay by about e·t0.7/(1 − key), and H within 2 % adds to T1's
// error the delay's error over H.
TEST_F(TroshinNomogramTest, IdentifiesChainsOfLags) {
  const Real T = 2;
  for (int n : {2, 3, 4}) {
    for (int variant : {1, 2}) {
      SCOPED_TRACE(testing::Message() << "n " << n << ", variant " << variant);
      SetUp();
      const auto plant = [&](Real t) { return lagChainResponse(n, T, 1.5, t); };
      samplePlant(plant, 1.0, 1.501, 1.5 + T * (n + 6 * std::sqrt(n)), 400);
      assumedOrder = n;
      nomogram(variant);
      ASSERT_EQ(result.failure, 0);
      EXPECT_EQ(assumedOrder, n);
      const Real key = troshinKappa[variant][n];
      const Real delayError = 0.01 * troshinH[n] * T / (1 - key);
      EXPECT_NEAR(result.tau, 1.5, delayError);
      EXPECT_NEAR(result.T1, T, 0.02 * T + delayError / troshinH[n]);
      expectModelCurve();
    }
  }
}

}  // namespace
