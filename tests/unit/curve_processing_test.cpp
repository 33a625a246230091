// The statistics menu's processing of the object curve against hand
// values: a median filter removing a single spike, isotonic smoothing of a
// small sequence, a moving average, and interpolation onto a uniform grid;
// with the fit in percent and the reasons a curve is refused that
// regression analysis reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compare/curve_processing.h"
#include "numerics/curve_resampling.h"
#include "numerics/fit_percent.h"
#include "numerics/step_refusal.h"
#include "platform/heap.h"
#include "support/case_name.h"

namespace {

PointTable curveOf(const std::vector<Real>& t, const std::vector<Real>& y) {
  PointTable c;
  for (std::size_t i = 0; i < t.size(); ++i) {
    c.abscissa[i + 1] = t[i];
    c.ordinate[i + 1] = y[i];
  }
  c.count = std::int16_t(t.size());
  c.current = c.count;
  return c;
}

std::vector<Real> values(const RealArray& a, int count) { return {a.begin() + 1, a.begin() + 1 + count}; }

void expectNear(const std::vector<Real>& got, const std::vector<Real>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << "point " << i + 1;
}

struct ProcessCase {
  const char* name;
  CurveProcessing processing;
  std::vector<Real> t, y;
  std::vector<Real> wantT, wantY;
};

class CurveProcessingHandValues : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(CurveProcessingHandValues, GivesThem) {
  heap::reset(heap::kDefaultBudget);
  const ProcessCase& c = GetParam();
  PointTable raw = curveOf(c.t, c.y);
  raw.comment[2] = makeComment("second");
  const std::optional<PointTable> out = processedCurve(raw, c.processing);
  ASSERT_TRUE(out);
  expectNear(values(out->abscissa, out->count), c.wantT);
  expectNear(values(out->ordinate, out->count), c.wantY);
  const bool regridded = c.processing.kind == CurveProcessingKind::interpolation;
  // The points stay where they were with their comments, except on a new grid.
  EXPECT_EQ(out->comment[2] == raw.comment[2], !regridded);
  EXPECT_LE(out->current, out->count);
  EXPECT_EQ(values(raw.ordinate, raw.count), c.y) << "the raw curve is left alone";
}

INSTANTIATE_TEST_SUITE_P(
    Items, CurveProcessingHandValues,
    ::testing::Values(
        // Every window of 5 around the spike holds at most one 9: the
        // median is 1 everywhere, the ends' shorter windows included.
        ProcessCase{"MedianFilterRemovesASingleSpike", {CurveProcessingKind::filter, 5, 0},
                    {0, 1, 2, 3, 4, 5, 6}, {1, 1, 1, 9, 1, 1, 1}, {0, 1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 1, 1}},
        // The falls 0.3 > 0.2 and 0.6 > 0.5 > 0.4 are pooled into their means.
        ProcessCase{"IsotonicPoolsEachFall", {CurveProcessingKind::isotonic, 5, 0},
                    {0, 1, 2, 3, 4, 5, 6}, {0, 0.3, 0.2, 0.6, 0.5, 0.4, 1}, {0, 1, 2, 3, 4, 5, 6},
                    {0, 0.25, 0.25, 0.5, 0.5, 0.5, 1}},
        ProcessCase{"MovingAverageOfThree", {CurveProcessingKind::movingAverage, 3, 0}, {0, 1, 2, 3},
                    {0, 3, 6, 9}, {0, 1, 2, 3}, {1.5, 3, 6, 7.5}},
        // Grid 0, 0.75, 1.5, 2.25, 3 on the segments 0..1 (slope 2) and 1..3 (slope 1).
        ProcessCase{"InterpolationOntoFivePoints", {CurveProcessingKind::interpolation, 5, 5}, {0, 1, 3},
                    {0, 2, 4}, {0, 0.75, 1.5, 2.25, 3}, {0, 1.5, 2.5, 3.25, 4}},
        // A vertical step at t = 1: the grid time on it takes the value after.
        ProcessCase{"InterpolationAcrossAVerticalStep", {CurveProcessingKind::interpolation, 5, 3}, {0, 1, 1, 2},
                    {0, 0, 1, 1}, {0, 1, 2}, {0, 1, 1}}),
    CaseName());

TEST(CurveProcessing, RefusesWhatHasNoGridOrTooFewPoints) {
  EXPECT_FALSE(processedCurve(curveOf({0}, {1}), {CurveProcessingKind::filter, 5, 0}));
  EXPECT_FALSE(processedCurve(curveOf({2, 2, 2}, {0, 1, 2}), {CurveProcessingKind::interpolation, 5, 10}));
  EXPECT_TRUE(resampleOntoGrid(std::vector<Real>{0, 1}, std::vector<Real>{0, 1}, 1).t.empty());
  // The grid's last time is the curve's own, not a sum of steps.
  const SampledCurve g = resampleOntoGrid(std::vector<Real>{0, 0.3}, std::vector<Real>{0, 1}, 998);
  ASSERT_EQ(g.t.size(), 998u);
  EXPECT_EQ(g.t.back(), 0.3);
  EXPECT_EQ(g.y.back(), 1);
}

TEST(FitPercent, SharesOfTheVariation) {
  const std::vector<Real> y = {0, 1, 2, 3};  // spread about the mean: sqrt(1.25)
  EXPECT_EQ(fitPercent(y, 0), 100);
  EXPECT_NEAR(fitPercent(y, std::sqrt(1.25)), 0, 1e-12);
  EXPECT_NEAR(fitPercent(y, 0.1 * std::sqrt(1.25)), 90, 1e-12);
  EXPECT_NEAR(fitPercent(y, 2 * std::sqrt(1.25)), -100, 1e-12);
  EXPECT_EQ(fitPercent(std::vector<Real>{1, 1}, 0), 100) << "a flat curve met exactly";
  EXPECT_EQ(fitPercent(std::vector<Real>{1, 1}, 0.5), 0);
  EXPECT_LT(fitPercent(y, NAN), -1e8) << "a fit that is not a number ranks below every other";
  // Points of the plane: re 0, 2 and im 0, 0 spread 1 about their mean.
  EXPECT_NEAR(fitPercent(std::vector<Real>{0, 2}, std::vector<Real>{0, 0}, 0.25), 75, 1e-12);
}

struct RefusalCase {
  const char* name;
  std::vector<Real> t, y;
  StepRefusal want;
};

class StepRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(StepRefusals, SayWhy) { EXPECT_EQ(stepRefusal(GetParam().t, GetParam().y), GetParam().want); }

INSTANTIATE_TEST_SUITE_P(
    Curves, StepRefusals,
    ::testing::Values(RefusalCase{"ThreePoints", {0, 1, 2}, {0, 0.5, 1}, StepRefusal::tooFewPoints},
                      RefusalCase{"AStep", {0, 1, 2, 3}, {0, 0.5, 1, 1}, StepRefusal::none},
                      RefusalCase{"ANoisyStep", {0, 1, 2, 3, 4, 5}, {0, 0.3, 0.25, 0.7, 0.65, 1},
                                  StepRefusal::notMonotone},
                      RefusalCase{"AboveOneAtTheEnd", {0, 1, 2, 3}, {0, 0.6, 1.02, 1}, StepRefusal::notMonotone},
                      RefusalCase{"TimesGoingBack", {0, 2, 1, 3}, {0, 0.5, 0.7, 1}, StepRefusal::notStepResponse},
                      RefusalCase{"APulse", {0, 1, 2, 3, 4}, {0, 1, 0.1, 0.1, 0.2}, StepRefusal::notStepResponse},
                      RefusalCase{"Falling", {0, 1, 2, 3}, {1, 0.5, 0, 0}, StepRefusal::notStepResponse}),
    CaseName());

}  // namespace
