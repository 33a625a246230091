// Faults found by driving the program with hostile key scripts.
#include <gtest/gtest.h>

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
};

class TinyDivisor : public ::testing::TestWithParam<TinyDivisorCase> {};

// A gain of a few denormals would turn the curve into infinities: the
// curve is refused and left as it was, the gain untouched.
TEST_P(TinyDivisor, RefusedAndCurveKept) {
  const TinyDivisorCase& c = GetParam();
  PointTable t;
  const int n = int(c.ordinates.size());
  for (int i = 1; i <= n; ++i) {
    t.ordinate[std::size_t(i)] = c.ordinates[std::size_t(i - 1)];
    t.abscissa[std::size_t(i)] = c.abscissas[std::size_t(i - 1)];
  }
  const PointTable before = t;
  Real kPower = 1;
  ScaleRange r;
  EXPECT_EQ(normaliseCurve(t, n, c.mode, c.kind, kPower, r), NormaliseOutcome::badData);
  EXPECT_EQ(kPower, 1);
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
        TinyDivisorCase{"FrequencyRe", kFrequency, 0, {0, 1, 0.5, 0}, {1e-320, 2, 1, 0.5}}),
    CaseName());

TEST(TinyDivisor, SmallButUsableGainStillNormalises) {
  PointTable t;
  const std::array<Real, 4> x = {0, 1e-300, 2e-300, 4e-300};
  for (int i = 1; i <= 4; ++i) {
    t.ordinate[std::size_t(i)] = x[std::size_t(i - 1)];
    t.abscissa[std::size_t(i)] = i;
  }
  Real kPower = 1;
  ScaleRange r;
  ASSERT_EQ(normaliseCurve(t, 4, 0, kTransient, kPower, r), NormaliseOutcome::normalised);
  EXPECT_DOUBLE_EQ(kPower, 4e-300);
  EXPECT_DOUBLE_EQ(t.ordinate[4], 1);
  EXPECT_DOUBLE_EQ(t.ordinate[2], 0.25);
}

}  // namespace
