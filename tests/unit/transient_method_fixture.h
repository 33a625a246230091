// What the tests of the transient methods share: an object curve in the
// workspace layout (points 1..count), the parameter dialog's defaults,
// the result fields a method writes, and the step responses of the model
// families the methods fit.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "numerics/shared_numerics.h"
#include "platform/heap.h"
#include "state/workspace_state.h"

// A value no method computes: a field that still holds it was not written.
inline constexpr Real kUnset = -99;

using CurvePoints = std::vector<std::pair<Real, Real>>;  // (time, value)

// (T·p + 1)^-n with delay d, x = (t − d)/T: e^−x·Σ_{k≥n} x^k/k! while x is
// small (no cancellation where the response is tiny), else
// 1 − e^−x·Σ_{k<n} x^k/k!.
inline Real lagChainResponse(int n, Real T, Real d, Real t) {
  if (t <= d) return 0;
  const Real x = (t - d) / T;
  Real term = 1, sum = 0;
  if (x < n) {
    for (int k = 1; k <= n; ++k) term *= x / k;
    for (int k = n + 1; term > 1e-18 * sum; ++k) {
      sum += term;
      term *= x / k;
    }
    return std::exp(-x) * sum;
  }
  for (int k = 0; k < n; ++k) {
    sum += term;
    term *= x / (k + 1);
  }
  return 1 - std::exp(-x) * sum;
}

// 1/((T1·p + 1)(T2·p + 1)) with delay d, T1 ≠ T2.
inline Real twoLagResponse(Real T1, Real T2, Real d, Real t) {
  if (t <= d) return 0;
  const Real s = t - d;
  return 1 - (T1 * std::exp(-s / T1) - T2 * std::exp(-s / T2)) / (T1 - T2);
}

// 1/((T1·p + 1)(T2·p + 1)²) with delay d, T1 ≠ T2 (T2 is the double
// lag); by partial fractions with a = 1/T1, b = 1/T2.
inline Real lagAndDoubleLagResponse(Real T1, Real T2, Real d, Real t) {
  if (t <= d) return 0;
  const Real s = t - d;
  const Real a = 1 / T1, b = 1 / T2;
  const Real ba = b - a;
  return 1 - b * b / (ba * ba) * std::exp(-a * s) +
         (-a * (a - 2 * b) / (ba * ba) + a * b / ba * s) * std::exp(-b * s);
}

// Curves every method refuses, with the code it gives.
struct RefusedCurve {
  const char* what;
  CurvePoints points;
  std::int16_t failure;
  bool onlyForLevelMethods;  // refused because it never reaches 0.7
};

inline const std::vector<RefusedCurve>& refusedCurves() {
  static const std::vector<RefusedCurve> curves = {
      {"falls back", {{0, 0}, {1, 0.5}, {2, 0.4}, {3, 1}}, kNotStepResponse, false},
      {"above 1", {{0, 0}, {1, 0.5}, {2, 1.02}, {3, 1.02}}, kNotStepResponse, false},
      {"below 0", {{0, -0.01}, {1, 0.5}, {2, 0.9}, {3, 1}}, kNotStepResponse, false},
      {"two equal times", {{0, 0}, {1, 0.5}, {1, 0.7}, {3, 1}}, kNotStepResponse, false},
      {"never rises", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, kMethodUnsuitable, false},
      {"stops at 0.55", {{0, 0}, {1, 0.3}, {2, 0.5}, {4, 0.55}}, kMethodUnsuitable, true},
      {"starts at 0.8", {{0, 0.8}, {1, 0.8}, {2, 0.9}, {4, 1}}, kMethodUnsuitable, true},
  };
  return curves;
}

class TransientMethodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heap::reset(400 * 1024);
    result.failure = -1;
    result.tau = result.T1 = result.T2 = kUnset;
    result.n = 77;
    result.form = -1;
    model.count = -5;
  }

  // The points at 1..count as the workspace holds them, with the
  // parameter dialog's defaults: end time at the last point, step
  // (last time)/count.
  void setCurve(const CurvePoints& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      curve.abscissa[i + 1] = points[i].first;
      curve.ordinate[i + 1] = points[i].second;
    }
    curve.count = static_cast<std::int16_t>(points.size());
    endTime = points.back().first;
    step = endTime / curve.count;
  }

  // A plant's response as a recorder takes it: (0, 0), a last zero reading
  // at lastZero (when positive), then `points` readings from firstRise to
  // tEnd; normalised by the last reading.
  void samplePlant(const std::function<Real(Real)>& y, Real lastZero, Real firstRise, Real tEnd,
                   int points) {
    CurvePoints p{{0, 0}};
    if (lastZero > 0) p.push_back({lastZero, 0});
    for (int i = 0; i < points; ++i) {
      const Real t = firstRise + (tEnd - firstRise) * i / (points - 1);
      p.push_back({t, y(t)});
    }
    const Real last = p.back().second;
    for (auto& point : p) point.second /= last;
    setCurve(p);
  }

  MethodArgs args() {
    return MethodArgs{curve.abscissa, curve.ordinate, curve.count, mode,
                      endTime,        step,           result.form, result.failure,
                      model.abscissa, model.ordinate, model.count, noProgress(), legacyForms};
  }

  // The largest distance between the model's response and the plant's,
  // over the model's points.
  Real modelDeviation(const std::function<Real(Real)>& y) const {
    Real worst = 0;
    for (int i = 1; i <= model.count; ++i)
      worst = std::max(worst, std::abs(model.ordinate[i] - y(model.abscissa[i])));
    return worst;
  }

  // The model's response is simulated up to the end time and starts at
  // (0, 0); no entry is left that is not a number.
  void expectModelCurve() const {
    ASSERT_GT(model.count, 1);
    EXPECT_EQ(model.abscissa[1], 0);
    EXPECT_EQ(model.ordinate[1], 0);
    EXPECT_GE(model.abscissa[model.count], endTime);
    for (int i = 1; i <= model.count; ++i) {
      ASSERT_TRUE(std::isfinite(model.ordinate[i])) << "point " << i;
      ASSERT_TRUE(std::isfinite(model.abscissa[i])) << "point " << i;
    }
  }

  // After a method ran: on success its model of `form` in ModelCurve; on
  // a failure ModelCurve untouched.
  void expectModelFor(std::int16_t failure, int form) const {
    if (failure == kIdentOk) {
      EXPECT_EQ(result.form, form);
      expectModelCurve();
    } else {
      EXPECT_EQ(model.count, -5);
    }
  }

  // Runs each variant on every refused curve (also on those that only
  // miss the level 0.7 when the method reads levels) and checks the code,
  // ModelCurve untouched and what expectUntouched checks.
  void checkRefusals(std::initializer_list<int> variants, bool readsLevels,
                     const std::function<void(int)>& run,
                     const std::function<void()>& expectUntouched) {
    for (int variant : variants) {
      for (const auto& c : refusedCurves()) {
        if (c.onlyForLevelMethods && !readsLevels) continue;
        SCOPED_TRACE(testing::Message() << "variant " << variant << ": " << c.what);
        SetUp();
        setCurve(c.points);
        run(variant);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(model.count, -5);
        expectUntouched();
      }
    }
  }

  PointTable curve;
  ModelCurve model;
  IdentResult result;
  int mode = 0;
  Real endTime = 0;
  Real step = 0;
  bool legacyForms = false;  // the methods' legacy forms; SetUp keeps it
};
