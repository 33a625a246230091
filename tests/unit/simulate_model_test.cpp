// The step-response simulation of an identified model: the implicit
// sub-step, fixed step and step control against closed-form responses, the
// step limits, the form-2 denominator, the delay, and every refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "numerics/shared_numerics.h"
#include "platform/graphics.h"
#include "platform/heap.h"

namespace {

constexpr Real kUntouched = 7;

struct Simulation {
  std::int16_t failure = 0;
  RealArray X{}, Y{};
  int count = -1;
};

struct ModelSpec {
  int form = 0;
  Real T1 = 0, T2 = 0;
  int n = 1;
  Real tau = 0;
  CoeffArray A{}, B{};
};

class SimulateModelTest : public ::testing::Test {
 protected:
  void SetUp() override { heap::reset(400 * 1024); }

  static Simulation run(int mode, Real endTime, Real step, const ModelSpec& m) {
    Simulation s;
    s.X.fill(kUntouched);
    s.Y.fill(kUntouched);
    simulateModel({m.form, m.T1, m.T2, m.n, m.A, m.B, m.tau}, {std::int16_t(mode), endTime, step}, s.failure,
                  {s.X, s.Y, s.count}, noProgress());
    return s;
  }
};

// 1/(T1 p + 1)^n, 1/((T1 p + 1)(T2 p + 1)^n) and B(p)/A(p).
ModelSpec lag(Real T1, int n, Real tau = 0) { return {0, T1, 0, n, tau, {}, {}}; }
ModelSpec lagPair(Real T1, Real T2, int n) { return {2, T1, T2, n, 0, {}, {}}; }
ModelSpec ratio(const CoeffArray& A, const CoeffArray& B, int n) { return {1, 0, 0, n, 0, A, B}; }

Real maxError(const Simulation& s, Real (*exact)(Real)) {
  Real worst = 0;
  for (int j = 0; j <= s.count; ++j) worst = std::max(worst, std::abs(s.Y[j] - exact(s.X[j])));
  return worst;
}

// One step from rest, worked by hand mode by mode: each backward Euler
// sub-step of g = gamma h divides a mode's distance from the end value by
// 1 + z (z = g/T for a lag T), and the push between them gives the factor
// R(z) = (1 + sqrt 2)/(1 + z)^2 - sqrt 2/(1 + z) per step.
// 1/(p + 1), h = 0.1: y = 1 - R(0.0292893) = 0.0951995, x1 = T y.
// 1/(0.2p + 1), h = 0.1: y = 1 - R(0.146447) = 0.396737.
// 1/((2p + 1)(p + 1)), whose response is 1 - 2e^(-t/2) + e^-t, h = 0.2:
// y = 1 - 2 R(0.0292893) + R(0.0585786) = 1 - 1.8096009 + 0.8184602.
TEST(ImplicitStep, FromRestEachModeShrinksByTheSchemesFactor) {
  const Real gamma = 1 - std::sqrt(2.0) / 2;
  struct Case {
    Real h;
    int n;
    CoeffArray A;
    Real y;
  };
  for (const Case& c : {Case{0.1, 1, {1, 1}, 0.0951995}, Case{0.1, 1, {1, 0.2}, 0.396737},
                        Case{0.2, 2, {1, 3, 2}, 0.00885927}}) {
    Real y = 0;
    ModelState next{};
    implicitStep(gamma, c.h, ModelState{}, c.n, c.A, CoeffArray{1}, y, next);
    EXPECT_NEAR(y, c.y, 5e-7) << c.n << " " << c.A[1];
    if (c.n == 1) {
      EXPECT_NEAR(next[1], c.A[1] * y, 1e-15) << "the state is T y";
    }
  }
}

TEST_F(SimulateModelTest, FixedStepFirstOrderLagFollowsTheExponential) {
  const Simulation s = run(0, 5, 0.1, lag(1, 1));
  EXPECT_EQ(s.failure, 0);
  EXPECT_EQ(s.count, 51) << "points until the running time passes 5";
  EXPECT_EQ(s.X[0], 0);
  EXPECT_EQ(s.Y[0], 0);
  for (int j = 1; j <= s.count; ++j) EXPECT_NEAR(s.X[j], j * 0.1, 1e-12) << j;
  EXPECT_LT(maxError(s, [](Real t) { return 1 - std::exp(-t); }), 0.0002);
  EXPECT_NEAR(s.Y[1], 0.0952, 0.00005);
  EXPECT_NEAR(s.Y[2], 0.1813, 0.00005);
}

// (T1 p + 1)(T2 p + 1)^2 with T1 = 1, T2 = 2 is 4p^3 + 8p^2 + 5p + 1; its
// step response is 1 - e^-t - t e^(-t/2).
TEST_F(SimulateModelTest, FormTwoSimulatesTheProductDenominator) {
  const Simulation product = run(0, 20, 0.05, lagPair(1, 2, 2));
  const Simulation given = run(0, 20, 0.05, ratio({1, 5, 8, 4}, {1}, 3));
  ASSERT_EQ(product.failure, 0);
  ASSERT_EQ(given.failure, 0);
  ASSERT_EQ(product.count, given.count);
  for (int j = 0; j <= product.count; ++j) {
    EXPECT_DOUBLE_EQ(product.X[j], given.X[j]) << j;
    EXPECT_DOUBLE_EQ(product.Y[j], given.Y[j]) << j;
  }
  // Second order in h: on this response the error stays below h^2 / 100.
  EXPECT_LT(maxError(product, [](Real t) { return 1 - std::exp(-t) - t * std::exp(-t / 2); }),
            0.05 * 0.05 / 100);
}

// (2p + 1)(p + 1): step response 1 - 2 e^(-t/2) + e^-t.
Real lagPairResponse(Real t) { return 1 - 2 * std::exp(-t / 2) + std::exp(-t); }

struct Spacing {
  Real shortest, longest;
};
Spacing spacingOf(const Simulation& s) {
  Spacing sp{s.X[1], s.X[1]};
  for (int j = 1; j <= s.count; ++j) {
    sp.shortest = std::min(sp.shortest, s.X[j] - s.X[j - 1]);
    sp.longest = std::max(sp.longest, s.X[j] - s.X[j - 1]);
  }
  return sp;
}

// The error estimate compares the output of a 2h step with that of an h
// step; on a smooth response it is about a third of the change over the
// step. A precision below that halves the step once to endTime/996 and
// keeps it there.
TEST_F(SimulateModelTest, StepControlFollowsTheClosedFormWithinThePrecision) {
  const Real endTime = 15;
  for (Real eps : {0.01, 0.001}) {
    const Simulation s = run(1, endTime, eps, lagPair(2, 1, 1));
    ASSERT_EQ(s.failure, 0) << eps;
    EXPECT_LT(maxError(s, lagPairResponse), eps) << eps;
    const Spacing sp = spacingOf(s);
    EXPECT_NEAR(sp.shortest, endTime / 996, 1e-12) << eps;
    EXPECT_NEAR(sp.longest, endTime / 996, 1e-12) << eps;
    EXPECT_GT(s.X[s.count], endTime * (1 - 1e-9)) << eps;
  }
}

// A loose precision doubles the step from endTime/498 while 2h stays
// within endTime/48: up to 8 endTime/498.
TEST_F(SimulateModelTest, StepControlDoublesTheStepForALoosePrecision) {
  const Real endTime = 15;
  const Simulation s = run(1, endTime, 2, lagPair(2, 1, 1));
  ASSERT_EQ(s.failure, 0);
  const Spacing sp = spacingOf(s);
  EXPECT_NEAR(sp.shortest, endTime / 498, 1e-12);
  EXPECT_NEAR(sp.longest, 8 * endTime / 498, 1e-12);
  // Second order in h: below h^2 / 100 of the longest step.
  EXPECT_LT(maxError(s, lagPairResponse), sp.longest * sp.longest / 100);
}

// 1/(0.2p + 1) from rest with h = endTime/498 = 0.1. One step is two
// backward Euler sub-steps of g = gamma h; in the distance d = 1 - y from the
// end value each multiplies d by 1/(1 + z), z = g/T = 0.146447, and the push
// between them gives d' = d ((1 + sqrt 2)/(1 + z)^2 - sqrt 2/(1 + z)):
// d' = 0.603263 d for h, 0.350440 d for 2h. So y(h) = 0.396737,
// y(2h) = 0.649560, e = (y(2h) - y(h))/3 = 0.084274 and r = e/y(h) = 0.21242,
// the same at every step of 0.1 (the lag is linear). For eps = 0.5, r is
// neither above eps nor below eps/4 = 0.125: the step stays 0.1. For eps = 1,
// r is below eps/4 = 0.25: the step doubles after each point while 2h stays
// within endTime/48 = 1.0375 (r falls as h grows): 0.2, 0.4, 0.8.
TEST_F(SimulateModelTest, StepControlDoublesOnlyBelowAQuarterOfThePrecision) {
  struct Case {
    Real eps;
    std::vector<Real> times;  // of points 1..4
  };
  for (const Case& c : {Case{0.5, {0.1, 0.2, 0.3, 0.4}}, Case{1.0, {0.1, 0.3, 0.7, 1.5}}}) {
    const Simulation s = run(1, 49.8, c.eps, lag(0.2, 1));
    ASSERT_EQ(s.failure, 0) << c.eps;
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(s.X[j], c.times[std::size_t(j - 1)], 1e-9) << c.eps << " point " << j;
    EXPECT_NEAR(s.Y[1], 0.396737, 5e-7) << c.eps;
  }
}

TEST_F(SimulateModelTest, FixedStepIsClampedBetweenItsLimits) {
  struct Case {
    Real step, endTime, expectedStep;
  };
  const Case cases[] = {
      {0, 5, 5.0 / 996},     // raised to endTime/996
      {-1, 5, 5.0 / 996},    // a negative step as well
      {10, 5, 5.0 / 48},     // lowered to endTime/48
      {0.05, 5, 0.05},       // inside the limits
  };
  for (const Case& k : cases) {
    const Simulation s = run(0, k.endTime, k.step, lag(1, 2));
    ASSERT_EQ(s.failure, 0) << k.step;
    EXPECT_DOUBLE_EQ(s.X[1], k.expectedStep) << k.step;
    // The loop runs while the time has not passed the end.
    EXPECT_LE(s.X[s.count - 1], k.endTime * (1 + 1e-9)) << k.step;
    EXPECT_GT(s.X[s.count], k.endTime * (1 - 1e-9)) << k.step;
    EXPECT_LE(s.count, 997) << k.step;
  }
}

TEST_F(SimulateModelTest, DelayShiftsTheResponseAfterTheOrigin) {
  const Simulation plain = run(0, 5, 0.1, lag(1, 2));
  const Simulation delayed = run(0, 5, 0.1, lag(1, 2, 0.5));
  ASSERT_EQ(delayed.failure, 0);
  ASSERT_EQ(delayed.count, plain.count + 1);
  EXPECT_EQ(delayed.X[0], 0);
  EXPECT_EQ(delayed.Y[0], 0);
  EXPECT_EQ(delayed.X[1], 0.5);
  EXPECT_EQ(delayed.Y[1], 0);
  for (int i = 0; i <= plain.count; ++i) {
    EXPECT_DOUBLE_EQ(delayed.X[i + 1], plain.X[i] + 0.5) << i;
    EXPECT_EQ(delayed.Y[i + 1], plain.Y[i]) << i;
  }
}

TEST_F(SimulateModelTest, RefusedModelsLeaveTheCurveUntouched) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  struct Case {
    const char* name;
    Real endTime;
    ModelSpec model;
  };
  const Case cases[] = {
      {"order 16", 5, lag(1, 16)},
      {"order 0", 5, lag(1, 0)},
      {"form 2 of order 0", 5, lagPair(1, 1, 0)},
      {"form 1 of order 16", 5, ratio({1, 1}, {1}, 16)},
      {"end time 0", 0, lag(1, 1)},
      {"negative end time", -1, lag(1, 1)},
      {"delay not a number", 5, lag(1, 1, nan)},
  };
  for (const Case& k : cases) {
    const Simulation s = run(0, k.endTime, 0.1, k.model);
    EXPECT_EQ(s.failure, kSimulationRefused) << k.name;
    EXPECT_EQ(s.count, -1) << k.name;
    EXPECT_TRUE(std::all_of(s.Y.begin(), s.Y.end(), [](Real y) { return y == kUntouched; }))
        << k.name;
  }
}

TEST_F(SimulateModelTest, FormTwoOfOrderFifteenReachesSixteen) {
  const Simulation s = run(0, 20, 0.02, lagPair(0.1, 0.1, 15));
  EXPECT_EQ(s.failure, 0);
  EXPECT_NEAR(s.Y[s.count], 1, 1e-6);
}

// W = 1/(1 - p) has its pole at +1: the response grows like e^t. The
// output that passes 1 000 000 is stored at its point before the refusal;
// the points before it stay, and the count is not set.
TEST_F(SimulateModelTest, DivergingOutputIsRefusedAfterItIsStored) {
  for (int mode : {0, 1}) {
    const Simulation s = run(mode, 30, 0.1, ratio({1, -1}, {1}, 1));
    EXPECT_EQ(s.failure, kSimulationRefused) << mode;
    EXPECT_EQ(s.count, -1) << mode;
    const auto beyond = std::find_if(s.Y.begin(), s.Y.end(),
                                     [](Real y) { return y != kUntouched && std::abs(y) > 1e6; });
    ASSERT_NE(beyond, s.Y.end()) << mode;
    const auto j = beyond - s.Y.begin();
    EXPECT_TRUE(std::isfinite(*beyond)) << mode;
    // The fixed step writes a point's time after the test of its output,
    // the step control before it.
    EXPECT_EQ(s.X[j] != kUntouched, mode == 1) << mode;
    EXPECT_TRUE(std::all_of(s.Y.begin(), beyond, [](Real y) { return std::abs(y) <= 1e6; }))
        << mode;
    EXPECT_TRUE(std::all_of(beyond + 1, s.Y.end(), [](Real y) { return y == kUntouched; }))
        << mode;
  }
}

// An output that is not a number is never stored.
TEST_F(SimulateModelTest, UndefinedOutputIsRefusedBeforeItIsStored) {
  const Real nan = std::numeric_limits<Real>::quiet_NaN();
  for (int mode : {0, 1}) {
    const Simulation s = run(mode, 30, 0.1, lag(nan, 1));
    EXPECT_EQ(s.failure, kSimulationRefused) << mode;
    EXPECT_EQ(s.count, -1) << mode;
    EXPECT_TRUE(std::all_of(s.Y.begin(), s.Y.end(), [](Real y) { return std::isfinite(y); }))
        << mode;
  }
}

TEST_F(SimulateModelTest, TheProgressWindowLeavesTheScreenAsItWas) {
  gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
  for (int y = 0; y < gfx::kHeight; y += 3) {
    gfx::setColor(y % 16);
    gfx::line(0, y, gfx::kMaxX, y);
  }
  const std::span<const std::uint8_t> page = gfx::pagePixels(gfx::activePage());
  const std::vector<std::uint8_t> before(page.begin(), page.end());
  const Simulation ok = run(1, 5, 0.001, lag(1, 3));
  const Simulation diverged = run(0, 30, 0.1, ratio({1, -1}, {1}, 1));
  ASSERT_EQ(ok.failure, 0);
  ASSERT_EQ(diverged.failure, kSimulationRefused);
  const std::span<const std::uint8_t> after = gfx::pagePixels(gfx::activePage());
  EXPECT_TRUE(std::equal(after.begin(), after.end(), before.begin()));
  const gfx::ViewPort v = gfx::getViewSettings();
  EXPECT_EQ(v.left, 0);
  EXPECT_EQ(v.right, gfx::kMaxX);
}

}  // namespace
