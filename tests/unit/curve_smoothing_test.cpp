// Smoothing of noisy curves: isotonic regression and the median and mean
// windows against values worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "numerics/curve_smoothing.h"
#include "support/case_name.h"

namespace {

struct SmoothCase {
  const char* name;
  SmoothingKind kind;
  int window;
  std::vector<Real> in, out;
};

class Smoothing : public ::testing::TestWithParam<SmoothCase> {};

TEST_P(Smoothing, GivesTheHandValues) {
  std::vector<Real> y = GetParam().in;
  smoothCurve(GetParam().kind, GetParam().window, y);
  ASSERT_EQ(y.size(), GetParam().out.size());
  for (std::size_t i = 0; i < y.size(); ++i) EXPECT_NEAR(y[i], GetParam().out[i], 1e-12) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Smoothing,
    ::testing::Values(
        // 3 2 pool to 2.5, then with 1 to 2; 4 3.5 pool to 3.75, then with 3 to 3.5.
        SmoothCase{"IsotonicPoolsEachFallingRun", SmoothingKind::isotonic, 1,
                   {1, 3, 2, 1, 4, 3.5, 3, 5}, {1, 2, 2, 2, 3.5, 3.5, 3.5, 5}},
        SmoothCase{"IsotonicKeepsARisingSequence", SmoothingKind::isotonic, 1, {0, 0.1, 0.1, 0.7, 1}, {0, 0.1, 0.1, 0.7, 1}},
        // Falling overall: 3 4 pool to 3.5 downwards (squares off 0.5 in all)
        // rather than everything to the mean 3.25 (8.75).
        SmoothCase{"IsotonicFollowsAFallingStep", SmoothingKind::isotonic, 1, {5, 3, 4, 1}, {5, 3.5, 3.5, 1}},
        SmoothCase{"MedianOfThreeRemovesASpike", SmoothingKind::median, 3, {0, 0, 9, 0, 1, 1}, {0, 0, 0, 1, 1, 1}},
        // A window of four holds one point before and two after.
        SmoothCase{"MedianOfFourTakesTheMiddlePair", SmoothingKind::median, 4, {1, 2, 3, 4}, {2, 2.5, 3, 3.5}},
        SmoothCase{"MeanOfThreeIsCutAtTheEnds", SmoothingKind::mean, 3, {0, 3, 6, 9}, {1.5, 3, 6, 7.5}},
        SmoothCase{"AWindowOfOneChangesNothing", SmoothingKind::mean, 1, {4, 1, 3}, {4, 1, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
