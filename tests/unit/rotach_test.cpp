// Rotach's method: the two tables read at the inflection height, the
// division of T2, the refusal of a high inflection, and plants of the two
// table families identified back.
#include "numerics/rotach.h"

#include <gtest/gtest.h>

#include "transient_method_fixture.h"

namespace {

class RotachTest : public TransientMethodTest {
 protected:
  void rotach() { rotachMethod(args(), result.tau, result.n, result.T1, result.T2); }
};

// Piecewise-linear curves whose steepest segment is known: its midpoint
// is the inflection point (tInfl, yInfl), its slope gives Ta.
struct RotachCase {
  const char* what;
  CurvePoints points;
  std::int16_t n;
  Real T1, T2, tau;
};

TEST_F(RotachTest, LegacyFormReadsTheTablesAtTheInflectionHeight) {
  legacyForms = true;
  const RotachCase cases[] = {
      // yInfl 0.2 (row 8 of Table I), Ta 10, tInfl 4: T2 6.66 before and
      // 5.1231 after the division by 1.3.
      {"yInfl 0.2",
       {{0, 0}, {3, 0.1}, {5, 0.3}, {10, 0.55}, {20, 0.9}, {30, 1}},
       1, 1.3986, 6.66 / 1.3, 4 - 0.41 * 6.66},
      // yInfl 0.1 (row 3: a 0.84, b 0.07, c 0.12), Ta 20, tInfl 5.
      {"yInfl 0.1",
       {{0, 0}, {4, 0.05}, {6, 0.15}, {12, 0.42}, {25, 0.8}, {40, 1}},
       1, 0.07 * 16.8, 16.8 / 1.3, 5 - 0.12 * 16.8},
      // The first segment is the steepest: yInfl 0 gives a first-order lag
      // (T1 0, T2 = Ta undivided) and leaves the delay as extracted.
      {"yInfl 0", {{0, 0}, {1, 0.3}, {3, 0.6}, {6, 0.85}, {10, 1}}, 1, 0, 1 / 0.3, 0},
      {"yInfl 0 after a dead time",
       {{0, 0}, {2, 0}, {3, 0.3}, {5, 0.6}, {8, 0.85}, {12, 1}},
       1, 0, 1 / 0.3, 2},
      // yInfl 0.265 takes the first row of Table II (a 0.55, b 0.266,
      // c 0.75) with n = 2; Ta 10, tInfl 5.5.
      {"yInfl 0.265",
       {{0, 0}, {3, 0.03}, {5, 0.215}, {6, 0.315}, {9, 0.6}, {15, 0.9}, {25, 1}},
       2, 0.266 * 5.5, 5.5 / 1.3, 5.5 - 0.75 * 5.5},
      // Row 4 of Table II: c = 1.105, between its neighbours 1 and 1.21.
      {"yInfl 0.295",
       {{0, 0}, {3, 0.05}, {5, 0.245}, {6, 0.345}, {9, 0.6}, {15, 0.9}, {25, 1}},
       2, 0.42 * 4.49, 4.49 / 1.3, 5.5 - 1.105 * 4.49},
      // yInfl 0.26 (row 14: a 0.46, c 0.76) early on a slow tangent: the
      // delay 3 − 0.76·4.6 comes out below zero and is kept so ...
      {"negative delay",
       {{0, 0}, {2.5, 0.21}, {3.5, 0.31}, {6, 0.52}, {12, 0.85}, {20, 1}},
       1, 0.69 * 4.6, 4.6 / 1.3, -0.496},
      // ... and after a dead time of 2 it shortens that.
      {"negative delay after a dead time",
       {{0, 0}, {2, 0}, {4.5, 0.21}, {5.5, 0.31}, {8, 0.52}, {14, 0.85}, {22, 1}},
       1, 0.69 * 4.6, 4.6 / 1.3, 2 - 0.496},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    setCurve(c.points);
    rotach();
    ASSERT_EQ(result.failure, 0);
    EXPECT_EQ(result.form, 2);
    EXPECT_EQ(result.n, c.n);
    EXPECT_NEAR(result.T1, c.T1, 1e-9);
    EXPECT_NEAR(result.T2, c.T2, 1e-9);
    EXPECT_NEAR(result.tau, c.tau, 1e-9);
    if (c.tau >= 0) {
      expectModelCurve();
    } else {
      // The response is simulated as for any delay; it starts at tau.
      ASSERT_GT(model.count, 2);
      EXPECT_NEAR(model.abscissa[2], c.tau, 1e-9);
      for (int i = 1; i <= model.count; ++i) ASSERT_TRUE(std::isfinite(model.ordinate[i]));
    }
  }
}

// yInfl 0.33: too high for two lags. The delay stays as extracted, T1 and
// T2 hold the tangent's crossings of 0 and 1, n and ModelCurve are
// untouched.
TEST_F(RotachTest, RefusesAnInflectionAt0_324OrAbove) {
  setCurve({{0, 0}, {3, 0.09}, {5, 0.28}, {6, 0.38}, {9, 0.65}, {15, 0.9}, {25, 1}});
  rotach();
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  EXPECT_EQ(result.tau, 0);
  EXPECT_NEAR(result.T1, 2.2, 1e-9);
  EXPECT_NEAR(result.T2, 12.2, 1e-9);
  EXPECT_EQ(result.n, 77);
  EXPECT_EQ(model.count, -5);
}

TEST_F(RotachTest, RefusedCurvesLeaveTheTimeConstantsAndOrder) {
  // The tangent needs no level: a curve that stays below 0.7 is read.
  checkRefusals({1}, false, [this](int) { rotach(); }, [this] {
    EXPECT_EQ(result.T1, kUnset);
    EXPECT_EQ(result.n, 77);
  });
}

// In the legacy form's reading Table I belongs to 1/((T1·p + 1)(T2·p + 1))
// with T1 ≤ T2, Table II to 1/((T1·p + 1)²(T2·p + 1)), both with b = T1/T2
// and a = T2/Ta. The tables give T2 before its division by 1.3. Their two-digit coefficients
// and an inflection height read from the midpoint of a sampled segment
// make about 3 % on T2 and on the delay (in units of T2); b changes by
// about 5 per unit of height, so T1 is within 10 %.
struct RotachPlant {
  const char* what;
  std::function<Real(Real)> y;
  Real tEnd;
  std::int16_t n;
  Real T1, T2, delay;
};

TEST_F(RotachTest, LegacyFormIdentifiesPlantsOfItsTablesBefore1_3) {
  legacyForms = true;
  const RotachPlant plants[] = {
      {"(p + 1)(4p + 1), delay 1", [](Real t) { return twoLagResponse(1, 4, 1, t); }, 26, 1, 1,
       4, 1},
      {"(p + 1)(2p + 1), delay 2", [](Real t) { return twoLagResponse(1, 2, 2, t); }, 17, 1, 1,
       2, 2},
      {"(0.5p + 1)²(p + 1), delay 1",
       [](Real t) { return lagAndDoubleLagResponse(1, 0.5, 1, t); }, 10, 2, 0.5, 1, 1},
      // b = 0.42 reads row 4 of Table II, whose c decides the delay.
      {"(0.84p + 1)²(2p + 1), delay 2",
       [](Real t) { return lagAndDoubleLagResponse(2, 0.84, 2, t); }, 22, 2, 0.84, 2, 2},
  };
  for (const auto& p : plants) {
    SCOPED_TRACE(p.what);
    SetUp();
    samplePlant(p.y, p.delay - 0.3, p.delay + 0.001, p.tEnd, 500);
    rotach();
    ASSERT_EQ(result.failure, 0);
    EXPECT_EQ(result.n, p.n);
    EXPECT_NEAR(result.T2 * 1.3, p.T2, 0.03 * p.T2);
    EXPECT_NEAR(result.T1, p.T1, 0.1 * p.T1);
    EXPECT_NEAR(result.tau, p.delay, 0.03 * p.T2);
    expectModelCurve();
  }
}

}  // namespace
