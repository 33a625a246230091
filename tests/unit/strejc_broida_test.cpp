// Strejc's method and Broida's two methods: the order table and its
// boundaries, the failures and the fields written before them, and plants
// of their own model family identified back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "numerics/broida.h"
#include "numerics/strejc.h"
#include "platform/heap.h"
#include "state/workspace_state.h"

namespace {

constexpr Real kUnset = -99;

// n-th order lag with time constant T and delay d, x = (t - d)/T: below
// x = n as e^-x sum_{k>=n} x^k/k! (positive however small), above as
// 1 - e^-x sum_{k<n} x^k/k!.
Real lagResponse(int n, Real T, Real d, Real t) {
  if (t <= d) return 0;
  const Real x = (t - d) / T;
  Real term = 1, sum = 0;
  for (int k = 0; k < n; ++k) {
    sum += term;
    term *= x / (k + 1);
  }
  if (x >= n) return 1 - std::exp(-x) * sum;
  Real tail = 0;
  for (int k = n; term > 1e-18 * tail; ++k) {
    tail += term;
    term *= x / (k + 1);
  }
  return std::exp(-x) * tail;
}

class MethodTest : public ::testing::Test {
 public:
  void SetUp() override {
    heap::reset(400 * 1024);
    result.tau = result.T1 = kUnset;
    result.n = 77;
    result.form = -1;
    model.count = -5;
  }

  // Points 1..count as the workspace holds them; the dialog's defaults.
  void setCurve(const std::vector<Real>& x, const std::vector<Real>& y) {
    for (std::size_t i = 0; i < x.size(); ++i) {
      curve.abscissa[i + 1] = x[i];
      curve.ordinate[i + 1] = y[i];
    }
    curve.count = static_cast<std::int16_t>(x.size());
    endTime = x.back();
    step = x.back() / curve.count;
  }
  // y at t = i h, i = 0..points-1, kept within 0..1 and non-decreasing
  // where rounding would break that.
  void sampleCurve(const std::function<Real(Real)>& y, Real h, int points) {
    std::vector<Real> xs, ys;
    for (int i = 0; i < points; ++i) {
      xs.push_back(i * h);
      ys.push_back(std::clamp(std::max(ys.empty() ? 0 : ys.back(), y(i * h)), 0.0, 1.0));
    }
    setCurve(xs, ys);
  }
  MethodArgs args() {
    return MethodArgs{curve.abscissa, curve.ordinate, curve.count, mode,
                      endTime,        step,           result.form, result.failure,
                      model.abscissa, model.ordinate, model.count, noProgress(), legacyForms};
  }
  void strejc() { identifyStrejc(args(), result.tau, result.n, result.T1); }
  void broida1() { identifyBroida1(args(), result.tau, result.T1); }
  void broida2() { identifyBroida2(args(), result.tau, result.T1); }

  // The tangent ratio r = Tu / Tn of the current curve, as the method sees it.
  Real tangentRatio(Real& Tu, Real& Tn) const {
    MethodCurve c;
    c.X = curve.abscissa;
    c.Y = curve.ordinate;
    c.N = curve.count;
    shiftPoints(0, c.X, c.Y, c.N);
    Real t0, tInfl, yInfl, tZero, tOne, slope;
    extractDelay(c.X, c.Y, c.N, t0);
    inflectionTangent(c.X, c.Y, c.N, tZero, tInfl, yInfl, tOne, slope);
    Tu = tZero;
    Tn = tOne - tZero;
    return Tu / Tn;
  }
  // The model response against the curve it was identified from.
  Real modelError(const std::function<Real(Real)>& y) const {
    Real worst = 0;
    for (int j = 1; j <= model.count; ++j)
      worst = std::max(worst, std::abs(model.ordinate[j] - y(model.abscissa[j])));
    return worst;
  }
  void expectNothingWritten(const char* what) const {
    EXPECT_EQ(result.tau, kUnset) << what;
    EXPECT_EQ(result.T1, kUnset) << what;
    EXPECT_EQ(result.n, 77) << what;
    EXPECT_EQ(result.form, -1) << what;
    EXPECT_EQ(model.count, -5) << what;
  }

  PointTable curve;
  ModelCurve model;
  IdentResult result;
  int mode = 0;
  Real endTime = 0, step = 0;
  bool legacyForms = false;  // SetUp keeps it
};

// A curve whose steepest segment lies on a line crossing 0 at r*T and 1
// at (r + 1)*T; the decimals are chosen so that r comes out exactly. The
// orders are those of the legacy forms' table.
struct TangentCurve {
  Real x1, x2, y1, y2, last;
  Real r;
  int n;  // 0: refused
};

constexpr TangentCurve kTangentCurves[] = {
    {1.078, 1.778, 0.05, 0.15, 60, 0.104, 2},  // exactly an entry: its order
    {3.55, 5.55, 0.3, 0.7, 60, 0.41, 5},
    {5.75, 8.25, 0.25, 0.75, 60, 0.9, 12},     // between 0.880 and 0.938
    {1.35, 1.85, 0.25, 0.75, 20, 1.1, 14},     // between 0.983 and 1.2
    {4.05, 5.25, 0.15, 0.55, 60, 1.2, 15},     // the last entry exactly
    {1.5, 2.0, 0.25, 0.75, 20, 1.25, 0},       // beyond the table
};

using StrejcTest = MethodTest;

TEST_F(StrejcTest, LegacyOrderIsTheLargestEntryNotAboveTheRatio) {
  legacyForms = true;
  for (const TangentCurve& k : kTangentCurves) {
    SetUp();
    setCurve({0, k.x1, k.x2, k.last}, {0, k.y1, k.y2, 1});
    Real Tu, Tn;
    ASSERT_EQ(tangentRatio(Tu, Tn), k.r) << "the curve must give r exactly";
    strejc();
    if (k.n == 0) {
      EXPECT_EQ(result.failure, kMethodUnsuitable) << k.r;
      expectNothingWritten("r > 1.2");
      continue;
    }
    EXPECT_EQ(result.failure, 0) << k.r;
    EXPECT_EQ(result.form, 0) << k.r;
    EXPECT_EQ(result.n, k.n) << k.r;
    EXPECT_NEAR(result.tau, Tu - legacyStrejcTable.ratio[k.n] * Tn, 1e-12) << k.r;
    EXPECT_NEAR(result.T1, Tu / legacyStrejcTable.delayRatio[k.n], 1e-12) << k.r;
    EXPECT_GT(model.count, 0) << k.r;
  }
}

TEST_F(StrejcTest, FirstOrderLagGivesOrderOneAndItsTimeConstant) {
  struct Case {
    Real T;
    int delaySteps;
  };
  for (const Case& k : {Case{2, 0}, Case{2, 40}, Case{0.5, 100}}) {
    SetUp();
    const Real h = k.T / 40;
    const Real delay = k.delaySteps * h;
    const auto y = [&](Real t) { return lagResponse(1, k.T, delay, t); };
    sampleCurve(y, h, 401 + k.delaySteps);
    strejc();
    ASSERT_EQ(result.failure, 0) << k.T << " " << delay;
    EXPECT_EQ(result.n, 1);
    // The tangent is the first chord: T1 = h / (1 - e^(-h/T)), about T + h/2.
    EXPECT_NEAR(result.T1, k.T + h / 2, h * h / k.T);
    EXPECT_NEAR(result.tau, delay, 1e-12) << "the whole delay time is the delay";
    EXPECT_LT(modelError(y), h / k.T);
  }
}

// Lags whose sampled tangent ratio is not below their table entry: a 4th
// order lag (0.3194 against 0.319) and a 12th (0.8924 against 0.892).
TEST_F(StrejcTest, LagOfHigherOrderIsIdentifiedBack) {
  struct Case {
    int n;
    Real T, h;
    int delaySteps;
    Real T1Tolerance, tauTolerance;  // relative to T
    Real modelTolerance;
  };
  for (const Case& k :
       {Case{4, 2, 0.08, 20, 0.001, 0.002, 0.002}, Case{12, 0.5, 0.06, 0, 0.02, 0.12, 0.02}}) {
    SetUp();
    const Real delay = k.delaySteps * k.h;
    const auto y = [&](Real t) { return lagResponse(k.n, k.T, delay, t); };
    sampleCurve(y, k.h, 400);
    strejc();
    ASSERT_EQ(result.failure, 0) << k.n;
    EXPECT_EQ(result.n, k.n);
    EXPECT_NEAR(result.T1, k.T, k.T1Tolerance * k.T) << k.n;
    EXPECT_NEAR(result.tau, delay, k.tauTolerance * k.T) << k.n;
    EXPECT_LT(modelError(y), k.modelTolerance) << k.n;
  }
}

TEST_F(StrejcTest, TangentCrossingZeroBeforeTheCurveIsRefused) {
  // The steepest segment is the first one and the curve starts at 0.2.
  setCurve({0, 1, 2, 3, 4}, {0.2, 0.6, 0.8, 0.9, 1});
  strejc();
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  expectNothingWritten("negative r");
}

TEST_F(StrejcTest, ResultDoesNotDependOnAnEarlierOrder) {
  sampleCurve([](Real t) { return lagResponse(4, 1, 0.5, t); }, 0.05, 400);
  strejc();
  const IdentResult first = result;
  result.n = 9;
  result.tau = result.T1 = 123;
  strejc();
  EXPECT_EQ(result.n, first.n);
  EXPECT_EQ(result.tau, first.tau);
  EXPECT_EQ(result.T1, first.T1);
}

TEST_F(MethodTest, CurvesOutsideEveryMethodAreRefused) {
  struct Case {
    const char* name;
    std::vector<Real> x, y;
    int failure;
  };
  const Case cases[] = {
      {"value above 1", {0, 1, 2, 3}, {0, 0.5, 1.02, 1}, kNotStepResponse},
      {"falling value", {0, 1, 2, 3}, {0, 0.6, 0.5, 1}, kNotStepResponse},
      {"never rises", {0, 1, 2, 3}, {0, 0, 0, 0}, kMethodUnsuitable},
      {"flat from the start", {0, 1, 2, 3}, {1, 1, 1, 1}, kMethodUnsuitable},
  };
  const std::pair<const char*, void (MethodTest::*)()> methods[] = {
      {"Strejc", &MethodTest::strejc},
      {"Broida-1", &MethodTest::broida1},
      {"Broida-2", &MethodTest::broida2},
  };
  for (const auto& [name, method] : methods) {
    for (const Case& k : cases) {
      // Broida-1 reads the 28 % and 40 % times of a curve flat at 1: both 0.
      if (method == &MethodTest::broida1 && k.y.front() == 1) continue;
      SetUp();
      setCurve(k.x, k.y);
      (this->*method)();
      EXPECT_EQ(result.failure, k.failure) << name << ": " << k.name;
      expectNothingWritten(k.name);
    }
  }
}

using BroidaTest = MethodTest;

// A densely sampled first-order lag: t28 = 0.3285 T, t40 = 0.5108 T.
TEST_F(BroidaTest, TwoPointMethodOnAFirstOrderLag) {
  const Real T = 3;
  const auto y = [&](Real t) { return lagResponse(1, T, 0, t); };
  sampleCurve(y, T / 100, 801);
  broida1();
  ASSERT_EQ(result.failure, 0);
  EXPECT_EQ(result.form, 0);
  EXPECT_EQ(result.n, 77) << "n is the menu's";
  EXPECT_NEAR(result.T1, 1.0028 * T, 0.0001 * T);
  EXPECT_NEAR(result.tau, 0.0003 * T, 0.0001 * T);
  EXPECT_LT(modelError(y), 0.002);
}

TEST_F(BroidaTest, TwoPointMethodAddsTheDeadTime) {
  const Real T = 1, h = 0.02, d = 100 * h;
  const auto y = [&](Real t) { return lagResponse(1, T, d, t); };
  sampleCurve(y, h, 501);
  broida1();
  ASSERT_EQ(result.failure, 0);
  EXPECT_NEAR(result.T1, 1.0028 * T, 0.0005 * T);
  EXPECT_NEAR(result.tau, d + 0.0003 * T, 0.0005 * T);
}

TEST_F(BroidaTest, NegativeDelayIsRefusedWithItsValuesWritten) {
  // No leading zero: t28 = 0.8, t40 = 1 + 0.1 / 0.15, 2.8 t28 < 1.8 t40.
  setCurve({0, 1, 2, 3, 4}, {0.2, 0.3, 0.45, 0.7, 1});
  broida1();
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  const Real t28 = 0.8, t40 = 1 + 0.1 / 0.15;
  EXPECT_NEAR(result.T1, 5.5 * (t40 - t28), 1e-12);
  EXPECT_NEAR(result.tau, 2.8 * t28 - 1.8 * t40, 1e-12);
  EXPECT_EQ(result.form, -1);
  EXPECT_EQ(model.count, -5);

  SetUp();
  setCurve({0, 1, 2, 3, 4}, {0.2, 0.6, 0.8, 0.9, 1});
  broida2();
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  EXPECT_NEAR(result.T1, 2.5, 1e-12);
  EXPECT_NEAR(result.tau, -0.5, 1e-12);
  EXPECT_EQ(model.count, -5);
}

TEST_F(BroidaTest, TwoPointMethodRefusesACurveBelowFortyPercent) {
  setCurve({0, 1, 2, 3, 4}, {0, 0.1, 0.25, 0.3, 0.35});
  broida1();
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  expectNothingWritten("below 40 %");
}

TEST_F(BroidaTest, TangentMethodWithTheTangentThroughTheFirstPoint) {
  // Dead time 2, then the steepest segment starts at the new origin.
  setCurve({0, 1, 2, 3, 4, 5}, {0, 0, 0, 0.4, 0.8, 1});
  broida2();
  ASSERT_EQ(result.failure, 0);
  EXPECT_EQ(result.form, 0);
  EXPECT_NEAR(result.T1, 2.5, 1e-12);
  EXPECT_EQ(result.tau, 2) << "the dead time alone";
  // The model: (0, 0), then (2, 0) and the lag from there.
  EXPECT_EQ(model.abscissa[1], 0);
  EXPECT_EQ(model.abscissa[2], 2);
  EXPECT_EQ(model.ordinate[2], 0);
}

TEST_F(BroidaTest, TangentMethodOnFirstOrderLagsOfManyTimeConstants) {
  // The tangent through the first point must not turn into a negative
  // delay by rounding, whatever the time constant.
  for (Real T : {0.3, 0.7, 1.1, 1.9, 2.3, 3.7, 5.3, 7.1, 9.9, 13.3}) {
    SetUp();
    const Real h = T / 50;
    sampleCurve([&](Real t) { return lagResponse(1, T, 0, t); }, h, 301);
    broida2();
    ASSERT_EQ(result.failure, 0) << T;
    EXPECT_EQ(result.tau, 0) << T;
    EXPECT_NEAR(result.T1, T + h / 2, h * h / T) << T;
  }
}

// A second-order lag has its inflection at T, with value 1 - 2/e and
// slope 1/(e T): the tangent crosses 0 at (3 - e) T and rises in e T.
TEST_F(BroidaTest, TangentMethodOnASecondOrderLag) {
  const Real T = 2, h = 0.04, d = 25 * h, e = std::exp(1.0);
  sampleCurve([&](Real t) { return lagResponse(2, T, d, t); }, h, 626);
  broida2();
  ASSERT_EQ(result.failure, 0);
  EXPECT_NEAR(result.T1, e * T, h);
  EXPECT_NEAR(result.tau, d + (3 - e) * T, h);
}

}  // namespace
