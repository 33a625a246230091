// Naslin's two methods: the order search in their tables, the readings in
// and out of range, the combination of two readings, the delay kept
// non-negative, the refusals, and the methods on plants of their family.
#include "numerics/naslin.h"

#include <gtest/gtest.h>

#include "transient_method_fixture.h"

namespace {

struct RowCase {
  const char* column;
  Real reading;
  int row;
};

TEST(NaslinTableTest, Variant1RowIsWhereTheFallingColumnIsPassed) {
  const auto& t = naslin1Table;
  const RowCase cases[] = {
      {"A", 27.34, 4},  // equal to the entry of row 4
      {"A", 27.35, 3},  {"A", 27.33, 4},
      {"A", 34.81, 2},  // the first entry
      {"A", 21.48, 12},  // the last entry: the last row
      {"B", 62.69, 2},  {"B", 55.00, 4},
      {"B", 47.31, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << " " << c.reading);
    EXPECT_EQ(naslin1Row(c.column[0] == 'A' ? t.A : t.B, c.reading), c.row);
  }
}

TEST(NaslinTableTest, Variant2RowIsWhereTheRisingColumnIsPassed) {
  const auto& t = naslin2Table;
  const RowCase cases[] = {
      {"E", 0.600, 4},  // equal to the entry of row 4
      {"E", 0.599, 3},  {"E", 0.202, 2},
      {"E", 1.370, 11},  // the last entry: the last row
      {"F", 0.950, 5},   // between 0.936 and 0.965, the entries as they stand
      {"F", 1.562, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << " " << c.reading);
    EXPECT_EQ(naslin2Row(c.column[0] == 'E' ? t.E : t.F, c.reading), c.row);
  }
}

class NaslinTest : public TransientMethodTest {
 protected:
  void naslin(int variant) {
    if (variant == 1)
      identifyNaslin1(args(), result.tau, result.n, result.T1);
    else
      identifyNaslin2(args(), result.tau, result.n, result.T1);
  }
  void expectNothingWritten() const {
    EXPECT_EQ(result.tau, kUnset);
    EXPECT_EQ(result.T1, kUnset);
    EXPECT_EQ(result.n, 77);
    EXPECT_EQ(model.count, -5);
  }
};

// One case of either variant: the dead time before the curve, the two
// readings (ordinates ya, yb for variant 1, ratios ra, rb for variant 2)
// and the outcome.
struct NaslinCase {
  const char* what;
  Real deadTime, first, second;
  std::int16_t failure, n;
  Real T1, tau;
};

class NaslinCaseTest : public NaslinTest {
 protected:
  // Curves given exactly where they are read. Variant 1: t5 and t95 at 1
  // and 9 after the dead time, so Δ = (1 + 9)/10 = 1 and the ordinates are
  // read at 3 and 5. Variant 2: t05 at 1 and t60 at 11, so D = 10 and the
  // ratios are read where the curve reaches 0.16 and 0.27.
  void runCases(int variant, std::initializer_list<NaslinCase> cases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      SetUp();
      const Real d = c.deadTime;
      CurvePoints p{{0, 0}};
      if (d > 0) p.push_back({d, 0});
      if (variant == 1)
        p.insert(p.end(),
                 {{d + 1, 0.05}, {d + 3, c.first}, {d + 5, c.second}, {d + 9, 0.95}, {d + 10, 1}});
      else
        p.insert(p.end(), {{d + 1, 0.05},
                           {d + 1 + 10 * c.first, 0.16},
                           {d + 1 + 10 * c.second, 0.27},
                           {d + 11, 0.6},
                           {d + 20, 1}});
      setCurve(p);
      naslin(variant);
      EXPECT_EQ(result.failure, c.failure);
      EXPECT_EQ(result.n, c.n);
      EXPECT_NEAR(result.T1, c.T1, 1e-9);
      EXPECT_NEAR(result.tau, c.tau, 1e-9);
      expectModelFor(c.failure, 0);
      if (c.failure != 0) expectNothingWritten();
    }
  }
};

TEST_F(NaslinCaseTest, LegacyVariant1CombinesTheReadingsInRange) {
  legacyForms = true;
  runCases(1, {
      // rows 3 and 4: n = (3 + 4) div 2 + 1; T1 and tau averaged through
      // each reading's own row.
      {"rows 3 and 4", 2, 0.285, 0.54, 0, 4, 1.482222222222222, 1.919357142857143},
      {"rows 3 and 5", 2, 0.285, 0.52, 0, 5, 1.382222222222222, 1.7015},
      {"only b, row 4", 2, 0.40, 0.54, 0, 4, 1.7444444444444445, 1.4785714285714289},
      {"only a, row 3", 2, 0.285, 0.70, 0, 3, 1.22, 2.360142857142857},
      // without the dead time the delay of rows 3 and 4 is -0.0806
      {"negative delay", 0, 0.285, 0.54, 0, 4, 1.482222222222222, 0},
      {"both out of range", 2, 0.40, 0.70, kMethodUnsuitable, 77, kUnset, kUnset},
  });
}

TEST_F(NaslinCaseTest, LegacyVariant2TakesTheOrderFromTheRatiosInRange) {
  legacyForms = true;
  runCases(2, {
      {"rows 3 and 3", 3, 0.5, 0.7, 0, 3, 2.5526483726866624, 2.58},
      {"rows 3 and 4", 3, 0.5, 0.85, 0, 4, 1.7490161783996503, 1.62},
      {"only a, row 2", 3, 0.25, 0.3, 0, 2, 4.634994206257242, 3.74},
      {"only b, row 3", 3, 0.15, 0.7, 0, 3, 2.5526483726866624, 2.58},
      // without the dead time the delay of order 3 is -0.42
      {"negative delay", 0, 0.5, 0.7, 0, 3, 2.5526483726866624, 0},
      {"both out of range", 3, 0.1, 0.2, kMethodUnsuitable, 77, kUnset, kUnset},
  });
}

TEST_F(NaslinTest, RefusedCurvesWriteNothingElse) {
  // The levels a reading needs are not required: a curve that stays below
  // them is read (next test).
  checkRefusals({1, 2}, false, [this](int variant) { naslin(variant); },
                [this] { expectNothingWritten(); });
}

// A level the curve never passes is reached at its last point: variant 1
// reads t95 = 10 on a curve that ends at 0.9 (Δ = 1.1, ordinates 31.05 %
// in row 2 and 56.88 % in row 3), variant 2 reads t60 = 6 on one that
// ends at 0.5 (D = 5, ratios 0.4 in row 2 and 0.8 in row 4), after a dead
// time of 2.
TEST_F(NaslinTest, LegacyLevelsNeverReachedAreTakenAtTheLastPoint) {
  legacyForms = true;
  setCurve({{0, 0}, {1, 0.05}, {3, 0.285}, {5, 0.54}, {10, 0.9}});
  naslin(1);
  ASSERT_EQ(result.failure, 0);
  EXPECT_EQ(result.n, 3);
  EXPECT_NEAR(result.T1, 1.9086666666666667, 1e-12);
  EXPECT_NEAR(result.tau, 0.24012857142857136, 1e-12);
  expectModelFor(0, 0);

  SetUp();
  setCurve({{0, 0}, {2, 0}, {3, 0.05}, {5, 0.16}, {7, 0.27}, {8, 0.5}});
  naslin(2);
  ASSERT_EQ(result.failure, 0);
  EXPECT_EQ(result.n, 4);
  EXPECT_NEAR(result.T1, 0.8745080891998251, 1e-12);
  EXPECT_NEAR(result.tau, 2 - 0.19, 1e-12);
  expectModelFor(0, 0);
}

// Curves the readings cannot describe are refused before anything is
// written: variant 1 on a curve standing at 0.4 from its first point
// extrapolates t5 to -3.5, reads its first ordinate at -1 and would get a
// negative time constant; variant 2 on a curve that never passes 5 % has
// t05 = t60 and no span to divide by.
TEST_F(NaslinTest, RefusesReadingsWithoutATimeConstant) {
  setCurve({{0, 0.4}, {1, 0.5}, {1.5, 0.7}, {16, 0.95}, {20, 1}});
  naslin(1);
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  expectNothingWritten();

  SetUp();
  setCurve({{0, 0}, {1, 0.02}, {2, 0.04}, {3, 0.05}});
  naslin(2);
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  expectNothingWritten();
}

// The legacy variant 1 steps its readings by (t5 + t95)/10. On a chain of
// lags that puts both ordinates above their columns for every order, so
// the method refuses the family it is meant for.
TEST_F(NaslinTest, LegacyVariant1RefusesAChainOfLags) {
  legacyForms = true;
  for (int order : {2, 3, 5, 8}) {
    SCOPED_TRACE(order);
    SetUp();
    samplePlant([&](Real t) { return lagChainResponse(order, 2, 1.5, t); }, 1, 1.501,
                1.5 + 2 * (order + 6 * std::sqrt(order)), 400);
    naslin(1);
    EXPECT_EQ(result.failure, kMethodUnsuitable);
    expectNothingWritten();
  }
}

// The legacy variant 2's ratios of a chain of lags all fall in the first
// row of its columns and its factors give T1 ≈ 0.77·T for order 2: the
// parameters do not come back, but the model's response stays close to
// the plant's.
TEST_F(NaslinTest, LegacyVariant2FollowsAChainOfLags) {
  legacyForms = true;
  for (int order : {2, 3, 4, 6}) {
    SCOPED_TRACE(order);
    SetUp();
    const auto plant = [&](Real t) { return lagChainResponse(order, 2, 1.5, t); };
    samplePlant(plant, 1, 1.501, 1.5 + 2 * (order + 6 * std::sqrt(order)), 400);
    naslin(2);
    ASSERT_EQ(result.failure, 0);
    EXPECT_EQ(result.n, 2);
    expectModelCurve();
    EXPECT_LT(modelDeviation(plant), 0.08);
  }
}

}  // namespace
