// The difference and the sum of two curves on one uniform grid: the grid
// from the counts and the shorter span, the values, curves sampled at
// different times, spans far apart, and the curves no grid can be laid on.
#include "numerics/curve_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/heap.h"
#include "support/case_name.h"

namespace {

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kInf = std::numeric_limits<Real>::infinity();

// A curve with points at 1..count, as a slot holds it.
struct Curve {
  RealArray abscissa{}, ordinate{};
  int count = 0;
  Curve(const std::vector<Real>& t, const std::function<Real(Real)>& f) {
    for (Real x : t) {
      ++count;
      abscissa[std::size_t(count)] = x;
      ordinate[std::size_t(count)] = f(x);
    }
  }
  Curve(const std::vector<Real>& t, const std::vector<Real>& y) {
    for (std::size_t i = 0; i < t.size(); ++i) {
      ++count;
      abscissa[std::size_t(count)] = t[i];
      ordinate[std::size_t(count)] = y[i];
    }
  }
  CurvePoints points() const { return {abscissa, ordinate, count}; }
};

std::vector<Real> uniform(int points, Real end) {
  std::vector<Real> t;
  for (int i = 0; i < points; ++i) t.push_back(end * i / (points - 1));
  return t;
}

Real lag(Real t, Real T) { return 1 - std::exp(-t / T); }

class CurveArithmeticTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heap::reset(heap::kDefaultBudget);
    gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
    for (int y = 0; y < gfx::kHeight; ++y)
      for (int x = 0; x < gfx::kWidth; ++x) gfx::putPixel(x, y, (x + y) % 16);
    gfx::setViewPort(10, 20, 30, 40, true);
    const auto p = gfx::pagePixels(gfx::activePage());
    before_.assign(p.begin(), p.end());
    free_ = heap::memAvail();
  }
  // The progress window is gone again, with the memory it took, and the
  // caller's viewport is back.
  void TearDown() override {
    const auto p = gfx::pagePixels(gfx::activePage());
    EXPECT_TRUE(std::equal(p.begin(), p.end(), before_.begin())) << "the screen is left as it was";
    EXPECT_EQ(heap::memAvail(), free_);
    const gfx::ViewPort v = gfx::getViewSettings();
    EXPECT_TRUE(v.left == 10 && v.top == 20 && v.right == 30 && v.bottom == 40 && v.clip);
  }
  std::vector<std::uint8_t> before_;
  std::size_t free_ = 0;
};

struct GridCase {
  const char* name;
  int mode;
  Curve a, b;
  int points;  // of C
  Real step;   // of its grid
  std::function<Real(Real)> expected;
  Real tolerance;
};

class ArithmeticGrid : public CurveArithmeticTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(ArithmeticGrid, PointsOnTheCommonGrid) {
  const GridCase& c = GetParam();
  const ArithmeticResult r = curveArithmetic(c.mode, c.a.points(), c.b.points(), noProgress());
  ASSERT_TRUE(r.computed);
  ASSERT_EQ(r.count, c.points);
  for (int i = 1; i <= r.count; ++i) {
    const Real t = (i - 1) * c.step;
    ASSERT_NEAR(r.abscissa[std::size_t(i)], t, 1e-12 * (1 + t)) << "point " << i;
    ASSERT_NEAR(r.ordinate[std::size_t(i)], c.expected(t), c.tolerance) << "point " << i << " at " << t;
  }
}

const auto line = [](Real k) { return [k](Real t) { return k * t; }; };
const auto lagOf = [](Real T) { return [T](Real t) { return lag(t, T); }; };

// Irregular times over 0..15: denser at the start.
std::vector<Real> irregular() {
  std::vector<Real> t;
  for (int i = 0; i <= 60; ++i) t.push_back(15.0 * (i / 60.0) * (i / 60.0));
  return t;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArithmeticGrid,
    ::testing::Values(
        // m = (4 + 12) div 2 = 8 steps over the shorter span 0..4.
        GridCase{"FiveAndThirteenPoints", kDifference, Curve(uniform(5, 4), line(1)), Curve(uniform(13, 12), line(3)),
                 9, 0.5, line(-2), 1e-12},
        GridCase{"ShorterCurveSecond", kSum, Curve(uniform(13, 12), line(3)), Curve(uniform(5, 4), line(1)), 9, 0.5,
                 line(4), 1e-12},
        GridCase{"SameCurveDifferenceIsZero", kDifference, Curve(uniform(21, 10), lagOf(2)),
                 Curve(uniform(21, 10), lagOf(2)), 21, 0.5, [](Real) { return 0.0; }, 0},
        GridCase{"SameCurveSumIsTwice", kSum, Curve(uniform(21, 10), lagOf(2)), Curve(uniform(21, 10), lagOf(2)), 21,
                 0.5, [](Real t) { return 2 * lag(t, 2); }, 1e-12},
        // Differently sampled lags: the analytic difference within the
        // error of linear interpolation on the coarser sampling.
        GridCase{"DifferentlySampledLags", kDifference, Curve(uniform(41, 10), lagOf(2)), Curve(irregular(), lagOf(1)),
                 51, 0.2, [](Real t) { return lag(t, 2) - lag(t, 1); }, 3e-3},
        // A long sparse curve against a dense short one: the grid keeps the
        // dense one's step and ends with it.
        GridCase{"LongerSpanFarBeyondTheGrid", kDifference, Curve(uniform(998, 1), lagOf(0.25)),
                 Curve({0, 2000}, line(0.5)), 500, 1.0 / 499, [](Real t) { return lag(t, 0.25) - 0.5 * t; }, 1e-5},
        GridCase{"ShortSpanWithItsFirstPointLate", kSum, Curve({0, 1, 2}, line(1)), Curve({5, 6, 7, 8}, line(2)), 3,
                 1, [](Real t) { return 3 * t; }, 1e-12},
        GridCase{"TwoPointsEach", kDifference, Curve({0, 2}, line(1)), Curve({0, 4}, line(-1)), 2, 2, line(2), 1e-12},
        // Two points at one time: the grid point on the step takes the
        // value after it, the one beyond the end of a late curve the value
        // before it.
        GridCase{"ShorterEndsOnAVerticalStep", kDifference, Curve({0, 1, 2, 2}, {0, 0.5, 0.8, 1}),
                 Curve({0, 4}, line(0.25)), 3, 1, [](Real t) { return t < 2 ? 0.25 * t : 0.5; }, 1e-12},
        GridCase{"LongerHasAVerticalStepAtTheShorterEnd", kSum, Curve({0, 1, 2}, line(1)),
                 Curve({0, 2, 2, 4}, {0, 1, 3, 3}), 3, 1, [](Real t) { return t < 2 ? 1.5 * t : 5; }, 1e-12},
        GridCase{"LongerStartsWithAStepBeyondTheEnd", kSum, Curve({0, 1, 2}, line(1)), Curve({5, 5, 8}, {3, 7, 7}),
                 3, 1, [](Real t) { return t + 3; }, 1e-12}),
    CaseName());

struct RefusalCase {
  const char* name;
  Curve a, b;
};

class ArithmeticRefusal : public CurveArithmeticTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ArithmeticRefusal, NoGridNothingComputed) {
  const RefusalCase& c = GetParam();
  EXPECT_FALSE(curveArithmetic(kDifference, c.a.points(), c.b.points(), noProgress()).computed);
  EXPECT_FALSE(curveArithmetic(kSum, c.a.points(), c.b.points(), noProgress()).computed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArithmeticRefusal,
    ::testing::Values(RefusalCase{"NoStepFromOneAndTwoPoints", Curve({0}, line(1)), Curve({0, 1}, line(1))},
                      RefusalCase{"NoStepFromTwoSinglePoints", Curve({1}, line(1)), Curve({2}, line(1))},
                      RefusalCase{"ShorterEndsAtZero", Curve({-2, -1, 0}, line(1)), Curve({0, 1, 2}, line(1))},
                      RefusalCase{"ShorterEndsBeforeZero", Curve({0, 1, 2}, line(1)), Curve({-3, -2, -1}, line(1))},
                      RefusalCase{"BothEndsInfinite", Curve({0, 1, kInf}, line(1)), Curve({0, 1, kInf}, line(1))},
                      RefusalCase{"EndNotANumber", Curve({0, 1, 2}, line(1)), Curve({0, 1, kNaN}, line(1))}),
    CaseName());

TEST_F(CurveArithmeticTest, ACurveWithoutAGridPointGivesNoPoints) {
  // The other curve's end decides the grid; this one, ending in a value
  // that is not a number, has no point on it.
  const Curve broken({0, 1, kNaN}, line(1));
  const Curve good({0, 1, 2}, line(1));
  const ArithmeticResult r = curveArithmetic(kDifference, broken.points(), good.points(), noProgress());
  EXPECT_TRUE(r.computed);
  EXPECT_EQ(r.count, 0);
}

TEST_F(CurveArithmeticTest, TheInputsAreLeftAlone) {
  const Curve a(uniform(5, 4), line(1)), b(uniform(13, 12), line(3));
  const Curve a0 = a, b0 = b;
  curveArithmetic(kDifference, a.points(), b.points(), noProgress());
  EXPECT_EQ(a.abscissa, a0.abscissa);
  EXPECT_EQ(a.ordinate, a0.ordinate);
  EXPECT_EQ(b.abscissa, b0.abscissa);
  EXPECT_EQ(b.ordinate, b0.ordinate);
}

}  // namespace
