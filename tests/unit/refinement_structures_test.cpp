// The structures a refinement tries besides a method's own: which ratios
// count as settling, and how lags become ratios and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "numerics/refinement_structures.h"

namespace {

// 1 / (A3 p^3 + A2 p^2 + A1 p + 1) of order n.
IdentResult denominator(int n, Real A1, Real A2 = 0, Real A3 = 0) {
  IdentResult r;
  // Form 1 is the ratio of polynomials. With B0 and A0 both 1 its gain at p = 0 is 1, whatever the
  // other coefficients are.
  r.form = 1;
  r.n = std::int16_t(n);
  r.B0 = r.A0 = 1;
  r.A1 = A1;
  r.A2 = A2;
  r.A3 = A3;
  return r;
}

// A finite longest moves the limit for the roots from the imaginary axis to -1/longest, so a
// motion slower than that time constant counts as not settling.
struct StabilityCase {
  const char* name;
  IdentResult ratio;
  Real longest;
  bool stable;
};

class Stability : public ::testing::TestWithParam<StabilityCase> {};

TEST_P(Stability, IsHurwitzLeftOfTheSlowestMotion) {
  EXPECT_EQ(stableDenominator(GetParam().ratio, GetParam().longest), GetParam().stable);
}

// -1/longest becomes 0 here, which leaves the imaginary axis as the only limit.
constexpr Real kNoBound = INFINITY;

// The undamped pair p^2 + 1 has its roots on the axis itself, which does not count as settling. At
// order three A1 * A2 has to exceed A3: 3 * 3 = 9 is enough for 1 but not for 10.
INSTANTIATE_TEST_SUITE_P(
    Denominators, Stability,
    ::testing::Values(StabilityCase{"OneLag", denominator(1, 2), kNoBound, true},
                      StabilityCase{"OneGrowingLag", denominator(1, -2), kNoBound, false},
                      // (2p + 1)(p + 1): roots -0.5 and -1.
                      StabilityCase{"TwoLags", denominator(2, 3, 2), kNoBound, true},
                      // Its slower root -0.5 lies right of -1/1.5, left of -1/3.
                      StabilityCase{"TwoLagsSlowerThanTheLongest", denominator(2, 3, 2), 1.5, false},
                      StabilityCase{"TwoLagsWithinTheLongest", denominator(2, 3, 2), 3, true},
                      StabilityCase{"UndampedPair", denominator(2, 0, 1), kNoBound, false},
                      // (p + 1)^3 = p^3 + 3p^2 + 3p + 1, and with A3 past A1 A2.
                      StabilityCase{"ThreeLags", denominator(3, 3, 3, 1), kNoBound, true},
                      StabilityCase{"ThirdAboveTheProduct", denominator(3, 3, 3, 10), kNoBound, false},
                      StabilityCase{"OrderFour", denominator(4, 1, 1, 1), kNoBound, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Form 0 is accepted without comparing its lag with the bound: a T1 of 1e9 passes even with a
// longest of 1.
TEST(Stability, LagsAreStableByTheirForm) {
  IdentResult lag;
  lag.form = 0;
  lag.n = 3;
  lag.T1 = 1e9;
  EXPECT_TRUE(stableDenominator(lag, 1));
}

TEST(StabilisedRatio, MakesAGrowingDenominatorSettleAndKeepsAStableOne) {
  const IdentResult stable = denominator(2, 3, 2);
  const IdentResult kept = stabilisedRatio(stable, 10);
  EXPECT_EQ(kept.A1, 3);
  EXPECT_EQ(kept.A2, 2);
  // Three ways to fail: a negative A1, an A3 of 5 above A1 * A2 = 1, and no denominator terms at
  // all.
  for (const IdentResult& growing : {denominator(2, -3, 2), denominator(3, 1, 1, 5), denominator(3, 0, 0, 0)})
    EXPECT_TRUE(stableDenominator(stabilisedRatio(growing, 10))) << growing.A1 << " " << growing.A3;
}

TEST(LowerRatios, EveryStructureBelowCutToItsOrders) {
  IdentResult leadLag = denominator(3, 3, 3, 1);
  leadLag.m = 1;
  leadLag.B1 = 0.5;
  int count = 0;
  // With m of 0 or 1 and n from 1 to 3 there are six pairs; leaving out the starting (1, 3) gives
  // the five counted below. Coefficients above the new orders must be zero, so that nothing of the
  // larger ratio lingers in a lower one.
  for (const IdentResult& r : lowerRatios(leadLag, 10)) {
    ++count;
    EXPECT_LE(r.m, 1);
    EXPECT_GE(r.n, std::max<int>(r.m, 1));
    EXPECT_FALSE(r.m == 1 && r.n == 3);
    if (r.m == 0) {
      EXPECT_EQ(r.B1, 0);
    }
    if (r.n < 3) {
      EXPECT_EQ(r.A3, 0);
    }
    if (r.n < 2) {
      EXPECT_EQ(r.A2, 0);
    }
    EXPECT_TRUE(stableDenominator(r));
  }
  // (1, 2), (1, 1), (0, 3), (0, 2), (0, 1).
  EXPECT_EQ(count, 5);
}

TEST(LagsAsRatios, KeepTheDenominatorAndComeBackAsTwoLags) {
  IdentResult lags;
  lags.form = 2;
  lags.n = 1;
  lags.tau = 0.4;
  lags.T1 = 3;
  lags.T2 = 0.5;
  // (3p + 1)(0.5p + 1) = 1.5p^2 + 3.5p + 1. On the way back the lags are (3.5 ± sqrt(3.5^2 - 4 *
  // 1.5))/2 = (3.5 ± 2.5)/2, the longer one as T1. For A1 = A2 = 1 the root would be of 1 - 4 =
  // -3, so there are no real lags.
  const std::optional<IdentResult> ratio = asRatio(lags);
  ASSERT_TRUE(ratio);
  EXPECT_EQ(ratio->m, 0);
  EXPECT_EQ(ratio->n, 2);
  EXPECT_DOUBLE_EQ(ratio->A1, 3.5);
  EXPECT_DOUBLE_EQ(ratio->A2, 1.5);
  const std::optional<IdentResult> back = asTwoLags(*ratio);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->form, 2);
  EXPECT_DOUBLE_EQ(back->T1, 3);
  EXPECT_DOUBLE_EQ(back->T2, 0.5);
  EXPECT_EQ(back->tau, 0.4);
  // A complex pair and a ratio with a zero stay ratios.
  EXPECT_FALSE(asTwoLags(denominator(2, 1, 1)));
  // Only the order m is raised, and that alone is enough to rule out two plain lags.
  IdentResult withItsZero = *ratio;
  withItsZero.m = 1;
  EXPECT_FALSE(asTwoLags(withItsZero));
  // One lag has no second to come apart from.
  lags.form = 0;
  EXPECT_FALSE(asRatio(lags));
}

TEST(LagsWithAZero, BetweenTheLagsAndBeyondThem) {
  IdentResult lags;
  lags.form = 0;
  lags.n = 2;
  lags.tau = 0.2;
  lags.T1 = 1;  // (p + 1)^2: A1 = 2, A2 = 1
  // The first start is (p + 1)/(1.5p + 1)^2, where A1 - B1 = 3 - 1 is still the 2 of the plain
  // lags. The second keeps A1 = 2 and puts the zero's time constant at 4, well beyond the lag of
  // 1.
  const std::vector<IdentResult> starts = withZero(lags);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_DOUBLE_EQ(starts[0].B1, 1);
  EXPECT_DOUBLE_EQ(starts[0].A1, 3);
  EXPECT_DOUBLE_EQ(starts[0].A2, 2.25);
  EXPECT_DOUBLE_EQ(starts[1].B1, 4);
  EXPECT_DOUBLE_EQ(starts[1].A1, 2);
  for (const IdentResult& s : starts) {
    EXPECT_EQ(s.m, 1);
    EXPECT_EQ(s.n, 2);
    EXPECT_EQ(s.tau, 0.2);
  }
  // Three equal lags give no start with a zero, and the answer is an empty list.
  lags.n = 3;
  EXPECT_TRUE(withZero(lags).empty());
}

}  // namespace
