// Faults found by driving the program with hostile key scripts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "workspace/normalisation_math.h"
#include "support/case_name.h"

namespace {

struct TinyDivisorCase {
  const char* name;
  int kind;
  int mode;
  std::vector<Real> ordinates;  // points 1..n
  std::vector<Real> abscissas;
  Real kPower = 1;  // 1: normalise; else restore with this gain
};

class TinyDivisor : public ::testing::TestWithParam<TinyDivisorCase> {};

// A gain of a few denormals would turn the curve into infinities, and one
// beyond the range of a real (or values carried there, either way) could
// never be saved: the curve is refused and left as it was, the gain and
// the plot's range untouched.
TEST_P(TinyDivisor, RefusedAndCurveKept) {
  const TinyDivisorCase& c = GetParam();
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
    Normalisation, TinyDivisor,
    ::testing::Values(
        // Rise 2e-320 from the first point to the last; point 3 at 1.
        TinyDivisorCase{"TransientRise", kTransient, 0, {0, 1e-320, 1, 2e-320}, {0, 1, 2, 3}},
        TinyDivisorCase{"TransientOffset", kTransient, 0, {1e-300, -1, 1, 1e-300 + 1e-310}, {0, 1, 2, 3}},
        TinyDivisorCase{"FrequencyRe", kFrequency, 0, {0, 1, 0.5, 0}, {1e-320, 2, 1, 0.5}},
        // From -1.7E38 to 1.7E38: the gain would be 3.4E38.
        TinyDivisorCase{"TransientGainBeyondAReal", kTransient, 0, {-1.7e38, 0, 1, 1.7e38}, {0, 1, 2, 3}},
        // Restoring a point edited to 10 with a gain of 1E38.
        TinyDivisorCase{"TransientRestoreBeyondAReal", kTransient, 0, {0, 0.5, 10, 1}, {0, 1, 2, 3}, 1e38},
        TinyDivisorCase{"TransientRestoreByTheLargest", kTransient, 1, {0, 0.5, 2, 1}, {0, 1, 2, 3}, 1e38},
        // Re(0) of 1E-30 carries Im = 1E10 to 1E40.
        TinyDivisorCase{"FrequencyValueBeyondAReal", kFrequency, 0, {0, 1e10, 0.5, 0}, {1e-30, 2, 1, 0.5}},
        TinyDivisorCase{"FrequencyRestoreBeyondAReal", kFrequency, 0, {0, 100, 0.5, 0}, {1, 0.5, 0.2, 0.1}, 1e37}),
    CaseName());

// A transient curve of four points at t = 1..4, normalised from its first
// value to its last.
PointTable normalisedFour(const std::array<Real, 4>& x, Real& kPower) {
  PointTable t;
  for (int i = 1; i <= 4; ++i) {
    t.ordinate[std::size_t(i)] = x[std::size_t(i - 1)];
    t.abscissa[std::size_t(i)] = i;
  }
  kPower = 1;
  ScaleRange r;
  EXPECT_EQ(normaliseCurve(t, 4, 0, kTransient, kPower, r), NormaliseOutcome::normalised);
  return t;
}

TEST(TinyDivisor, TheLargestGainAndItsRestoreAreKept) {
  Real kPower = 1;
  PointTable t = normalisedFour({0, 0.5e38, 1e38, 1.7e38}, kPower);
  EXPECT_DOUBLE_EQ(kPower, 1.7e38);
  ScaleRange r;
  ASSERT_EQ(normaliseCurve(t, 4, 0, kTransient, kPower, r), NormaliseOutcome::restored);
  EXPECT_DOUBLE_EQ(t.ordinate[4], 1.7e38);
  EXPECT_EQ(kPower, 1);
}

TEST(TinyDivisor, SmallButUsableGainStillNormalises) {
  Real kPower = 1;
  const PointTable t = normalisedFour({0, 1e-300, 2e-300, 4e-300}, kPower);
  EXPECT_DOUBLE_EQ(kPower, 4e-300);
  EXPECT_DOUBLE_EQ(t.ordinate[4], 1);
  EXPECT_DOUBLE_EQ(t.ordinate[2], 0.25);
}

}  // namespace
