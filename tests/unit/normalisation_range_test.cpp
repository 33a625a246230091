// What F4 produces can always be saved: a gain or values beyond what a
// data file holds are refused in both directions, and nothing changes.
#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.h"
#include "workspace/normalisation_math.h"

namespace {

struct RangeCase {
  const char* name;
  int kind, mode;
  Real kPower;  // 1: normalise; else restore with this gain
  std::vector<Real> ordinates, abscissas;
};

class BeyondTheRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(BeyondTheRange, IsRefusedAndChangesNothing) {
  const RangeCase& c = GetParam();
  PointTable t;
  const int n = int(c.ordinates.size());
  for (int i = 1; i <= n; ++i) {
    t.ordinate[std::size_t(i)] = c.ordinates[std::size_t(i - 1)];
    t.abscissa[std::size_t(i)] = c.abscissas[std::size_t(i - 1)];
  }
  const PointTable before = t;
  Real kPower = c.kPower;
  ScaleRange r{-1, 2, -3, 4};
  EXPECT_EQ(normaliseCurve(t, n, c.mode, c.kind, kPower, r), NormaliseOutcome::badData);
  EXPECT_EQ(kPower, c.kPower);
  EXPECT_EQ(r.absMin, -1);
  EXPECT_EQ(r.ordMax, 4);
  for (int i = 0; i <= n; ++i) {
    EXPECT_EQ(t.ordinate[std::size_t(i)], before.ordinate[std::size_t(i)]) << i;
    EXPECT_EQ(t.abscissa[std::size_t(i)], before.abscissa[std::size_t(i)]) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Normalisation, BeyondTheRange,
    ::testing::Values(
        // From -1.7E38 to 1.7E38: the gain would be 3.4E38.
        RangeCase{"TransientGainBeyondAReal", kTransient, 0, 1, {-1.7e38, 0, 1, 1.7e38}, {0, 1, 2, 3}},
        // Restoring a point edited to 10 with a gain of 1E38.
        RangeCase{"TransientRestoreBeyondAReal", kTransient, 0, 1e38, {0, 0.5, 10, 1}, {0, 1, 2, 3}},
        RangeCase{"TransientRestoreByTheLargest", kTransient, 1, 1e38, {0, 0.5, 2, 1}, {0, 1, 2, 3}},
        // Re(0) of 1E-30 carries Im = 1E10 to 1E40.
        RangeCase{"FrequencyValueBeyondAReal", kFrequency, 0, 1, {0, 1e10, 0.5, 0}, {1e-30, 2, 1, 0.5}},
        RangeCase{"FrequencyRestoreBeyondAReal", kFrequency, 0, 1e37, {0, 100, 0.5, 0}, {1, 0.5, 0.2, 0.1}}),
    CaseName());

TEST(WithinTheRange, TheLargestGainAndItsRestoreAreKept) {
  PointTable t;
  const Real x[] = {0, 0.5e38, 1e38, 1.7e38};
  for (int i = 1; i <= 4; ++i) {
    t.ordinate[std::size_t(i)] = x[i - 1];
    t.abscissa[std::size_t(i)] = i;
  }
  Real kPower = 1;
  ScaleRange r;
  ASSERT_EQ(normaliseCurve(t, 4, 0, kTransient, kPower, r), NormaliseOutcome::normalised);
  EXPECT_DOUBLE_EQ(kPower, 1.7e38);
  ASSERT_EQ(normaliseCurve(t, 4, 0, kTransient, kPower, r), NormaliseOutcome::restored);
  EXPECT_DOUBLE_EQ(t.ordinate[4], 1.7e38);
  EXPECT_EQ(kPower, 1);
}

}  // namespace
