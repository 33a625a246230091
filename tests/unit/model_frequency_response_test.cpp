/*
 * Checks simulateFrequencyResponse against values worked out independently: complex division, the
 * geometry of a first-order lag, and rotation by a delay. The fixture owns the output tables,
 * run() passes them in with count and failure, and the tests read points from index 1 up to count.
 * Tables are filled with a marker value beforehand, so an entry that should not have been written
 * can be told from a computed one. A test that runs several cases on fresh tables calls SetUp()
 * itself, because GoogleTest runs it only once per test.
 */
#include "numerics/model_frequency_response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/heap.h"

namespace {

using Complex = std::complex<Real>;
constexpr Real kUntouched = 42;
constexpr std::int16_t kUntouchedCount = -7;

// 1 / D(jw) evaluated directly in complex arithmetic.
Complex lagResponse(int n, const CoeffArray& A, Real w) {
  // At step k, power holds (jw)^k, so A is read in ascending powers. For A = {1, 2} and w = 0.5, D
  // = 1 + j and the result is 0.5 - 0.5j.
  Complex D = 0;
  Complex power = 1;
  for (int k = 0; k <= n; ++k) {
    D += A[k] * power;
    power *= Complex(0, w);
  }
  return 1.0 / D;
}

class ModelFrequencyResponseTest : public ::testing::Test {
 protected:
  // Refills the tables but leaves count and failure as they are, which lets every refusal case
  // compare count with its initial value.
  void SetUp() override {
    heap::reset(400 * 1024);
    frequency.fill(kUntouched);
    re.fill(kUntouched);
    im.fill(kUntouched);
  }
  void run(int n, const CoeffArray& A, Real tau, Real wBegin, Real wEnd, Real wStep) {
    simulateFrequencyResponse(n, A, tau, wBegin, wEnd, wStep, failure, frequency, re, im, count, noProgress());
  }
  Complex point(int i) const { return {re[i], im[i]}; }

  RealArray frequency{}, re{}, im{};
  std::int16_t count = kUntouchedCount;
  std::int16_t failure = 0;
};

const CoeffArray kFirstOrder{1, 2};  // 1 / (2p + 1)

struct RangeCase {
  const char* name;
  Real wBegin, wEnd, wStep;
  int points;
  // Expected after adjustment, unlike wStep, which is the step asked for.
  Real step, firstFrequency;
};

TEST_F(ModelFrequencyResponseTest, RangeIsClampedAndStepKeptTo50To990Steps) {
  // 10 / 0.5 gives 20 steps, under 50, so the step becomes 10 / 50 = 0.2. 500 / 0.1 gives 5000,
  // over 990, so it becomes 500 / 990.
  const RangeCase cases[] = {
      {"too few steps: the step becomes 0.2", 0, 10, 0.5, 50, 0.2, 0},
      {"end above 500 and too many steps", 0, 1000, 0.1, 990, 500.0 / 990, 0},
      {"negative begin treated as 0", -5, 10, 0.5, 50, 0.2, 0},
      {"step within bounds kept", 0, 10, 0.1, 100, 0.1, 0},
      {"range not starting at 0", 2, 4, 0.01, 200, 0.01, 2},
      {"narrow range at the top", 499.999999, 500, 0.1, 50, (500 - 499.999999) / 50, 499.999999},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    run(1, kFirstOrder, 0, c.wBegin, c.wEnd, c.wStep);
    EXPECT_EQ(failure, 0);
    ASSERT_EQ(count, c.points);
    // The frequency table runs one entry past the points: with 50 points from 0 at 0.2, entry 51
    // holds 10, while re and im stop at 50.
    for (int i = 1; i <= c.points + 1; ++i)
      EXPECT_NEAR(frequency[i], c.firstFrequency + (i - 1) * c.step, 1e-9) << "frequency " << i;
    // Nothing beyond the frequency after the last point is written.
    EXPECT_EQ(frequency[c.points + 2], kUntouched);
    EXPECT_EQ(re[c.points + 1], kUntouched);
  }
}

struct RefusalCase {
  const char* name;
  int n;
  CoeffArray A;
  Real wBegin, wEnd, wStep;
};

TEST_F(ModelFrequencyResponseTest, RefusedResponsesSetFailure2AndWriteNothing) {
  // The leading term at w = 500 is 1e24 * 500^3 = 1.25e32, over the bound. The pole case has its
  // step changed to 0.2, so w = 1 falls on the sixth point; the lower frequencies have finite
  // responses, yet nothing may be left in the tables.
  const RefusalCase cases[] = {
      {"order above 15", 16, kFirstOrder, 0, 10, 0.5},
      {"negative order", -1, kFirstOrder, 0, 10, 0.5},
      {"begin above end", 1, kFirstOrder, 5, 4, 0.5},
      {"end at 0", 1, kFirstOrder, 0, 0, 0.5},
      {"negative end", 1, kFirstOrder, -3, -1, 0.5},
      {"zero step", 1, kFirstOrder, 0, 10, 0},
      {"negative step", 1, kFirstOrder, 0, 10, -0.1},
      {"step of 100", 1, kFirstOrder, 0, 10, 100},
      {"begin equal to end", 1, kFirstOrder, 5, 5, 0.5},
      {"begin above the clamped end", 1, kFirstOrder, 600, 700, 1},
      {"range too narrow for a step", 1, kFirstOrder, 0, 5e-324, 0.5},
      {"leading term reaches 1e31", 3, CoeffArray{1, 1, 1, 1e24}, 0, 500, 1},
      {"pole on the imaginary axis at w = 1", 2, CoeffArray{1, 0, 1}, 0, 10, 0.5},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    run(c.n, c.A, 0, c.wBegin, c.wEnd, c.wStep);
    EXPECT_EQ(failure, kNoFrequencyResponse);
    EXPECT_EQ(count, kUntouchedCount);
    for (int i = 0; i < kTableSize; ++i) {
      ASSERT_EQ(re[i], kUntouched) << i;
      ASSERT_EQ(im[i], kUntouched) << i;
      ASSERT_EQ(frequency[i], kUntouched) << i;
    }
  }
}

TEST_F(ModelFrequencyResponseTest, LeadingTermJustBelowTheBoundIsComputed) {
  run(3, CoeffArray{1, 1, 1, 1e24}, 0, 0, 100, 1);  // 1e24 * 100^3 = 1e30
  EXPECT_EQ(failure, 0);
  EXPECT_EQ(count, 100);
}

TEST_F(ModelFrequencyResponseTest, FirstOrderLagLiesOnTheLowerHalfCircle) {
  run(1, kFirstOrder, 0, 0, 10, 0.5);
  ASSERT_EQ(failure, 0);
  ASSERT_EQ(count, 50);
  EXPECT_DOUBLE_EQ(re[1], 1);
  EXPECT_DOUBLE_EQ(im[1], 0);
  // Point 1 is w = 0, where the imaginary part is exactly 0, so the strict comparisons start at
  // point 2.
  for (int i = 2; i <= count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(std::abs(point(i) - Complex(0.5, 0)), 0.5, 1e-12);
    EXPECT_LT(im[i], 0);
    EXPECT_LT(re[i], re[i - 1]);  // moving along the circle towards 0
  }
}

TEST_F(ModelFrequencyResponseTest, HornerPartsMatchTheComplexDenominator) {
  // Order n uses only the first n + 1 coefficients, so one array serves all the orders.
  const CoeffArray A{1, 0.7, 0.3, 0.05, 0.002, 0.0001};
  for (int n = 0; n <= 5; ++n) {
    SCOPED_TRACE("order " + std::to_string(n));
    SetUp();
    run(n, A, 0, 0, 20, 0.1);
    ASSERT_EQ(failure, 0);
    ASSERT_EQ(count, 200);
    for (int i = 1; i <= count; ++i) {
      const Complex expected = lagResponse(n, A, frequency[i]);
      // The tolerance is relative because the response shrinks with order: near w = 20 the
      // fifth-power term alone is about 0.0001 * 20^5 = 320.
      ASSERT_NEAR(std::abs(point(i) - expected), 0, 1e-12 * std::abs(expected)) << "point " << i;
    }
  }
}

TEST_F(ModelFrequencyResponseTest, DelayTurnsEveryPointClockwiseByOmegaTau) {
  const CoeffArray A{1, 1.5, 0.5};
  run(2, A, 0, 0, 5, 0.1);
  ASSERT_EQ(failure, 0);
  // Copied out because the second run overwrites re and im; base counts from 0, the tables from 1.
  std::vector<Complex> base;
  for (int i = 1; i <= count; ++i) base.push_back(point(i));

  const Real tau = 0.3;
  run(2, A, tau, 0, 5, 0.1);
  ASSERT_EQ(failure, 0);
  ASSERT_EQ(std::size_t(count), base.size());
  for (int i = 1; i <= count; ++i) {
    const Real w = frequency[i];
    // The factor has modulus 1, so the delay changes only the angle: at w = 1 by 0.3 radians.
    const Complex expected = base[i - 1] * std::exp(Complex(0, -w * tau));
    ASSERT_NEAR(std::abs(point(i) - expected), 0, 1e-12) << "point " << i;
    ASSERT_NEAR(std::abs(point(i)), std::abs(base[i - 1]), 1e-12) << "point " << i;
  }
}

TEST_F(ModelFrequencyResponseTest, ProgressWindowLeavesScreenAndViewportAsTheyWere) {
  // Something under the window, and a caller's viewport of its own.
  gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
  gfx::setFillStyle(gfx::solidFill, 14);
  gfx::bar(80, 180, 520, 260);
  gfx::setViewPort(210, 15, 630, 250, true);
  const std::vector<std::uint8_t> before(gfx::pagePixels(gfx::activePage()).begin(),
                                         gfx::pagePixels(gfx::activePage()).end());
  struct Case {
    const char* name;
    CoeffArray A;
    int expectedFailure;
  };
  // The pole case checks that a failed run restores the screen and viewport too.
  const Case cases[] = {{"computed", kFirstOrder, 0}, {"pole hit", CoeffArray{1, 0, 1}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    failure = 0;
    run(2, c.A, 0, 0, 10, 0.5);
    EXPECT_EQ(failure, c.expectedFailure);
    const gfx::ViewPort vp = gfx::getViewSettings();
    EXPECT_EQ(vp.left, 210);
    EXPECT_EQ(vp.top, 15);
    EXPECT_EQ(vp.right, 630);
    EXPECT_EQ(vp.bottom, 250);
    const auto after = gfx::pagePixels(gfx::activePage());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
  }
}

}  // namespace
