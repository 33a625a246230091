// What velkant-ident runs on a curve read from a data file: the frequencies
// of "w=" comments, the normalisation of the methods menu without its
// messages, the dialogs' default settings, and the fit of a model.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <optional>

#include "ident/ident_batch.h"
#include "platform/heap.h"
#include "state/ident_state.h"
#include "workspace/normalisation_math.h"

namespace {

class IdentBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heap::reset(heap::kDefaultBudget);
    initCurveStore();
  }
  PointTable& table() { return ws().pointTable; }
  // The model's distance from points 1..count of the object curve.
  ModelFit fitToTable(const ModelCurve& m) {
    const std::size_t n = std::size_t(table().count);
    return transientFitAt({table().abscissa.data() + 1, n}, {table().ordinate.data() + 1, n}, m);
  }
  void setPoints(std::initializer_list<std::pair<Real, Real>> points) {
    int i = 1;
    for (auto [x, y] : points) {
      table().abscissa[std::size_t(i)] = x;
      table().ordinate[std::size_t(i)] = y;
      ++i;
    }
    table().count = std::int16_t(points.size());
  }
  // The model: a ramp to 1 at t = 1, sampled at 0, 1 and 2, offset by 0.1
  // from t = 2 on.
  static ModelCurve& rampModel() {
    ModelCurve& m = ws().modelCurve;
    m.abscissa[1] = 0;
    m.ordinate[1] = 0;
    m.abscissa[2] = 1;
    m.ordinate[2] = 1;
    m.abscissa[3] = 2;
    m.ordinate[3] = 1.1;
    m.count = 3;
    return m;
  }
};

TEST_F(IdentBatchTest, FrequencyInComment) {
  const struct {
    const char* comment;
    std::optional<Real> w;
  } cases[] = {
      {"w=0.5", 0.5},      {"point 3 w=12.25 rad/s", 12.25}, {"w=2", 2.0},  {"w= 1", std::nullopt},
      {"", std::nullopt},  {"w=.", std::nullopt},            {"w=1.2.3", std::nullopt},
      {"W=1", std::nullopt}, {"w=007", 7.0},
  };
  for (const auto& c : cases) {
    // Starts at a value no case expects, so a call that reports success without storing a
    // frequency fails the comparison.
    Real w = -1;
    const bool found = frequencyInComment(c.comment, w);
    EXPECT_EQ(found, c.w.has_value()) << c.comment;
    if (c.w) {
      // Exact comparison is fine here: 0.5, 12.25, 2 and 7 have exact binary forms.
      EXPECT_EQ(w, *c.w) << c.comment;
    }
  }
}

TEST_F(IdentBatchTest, CommentFrequenciesNameTheFirstPointWithoutOne) {
  setPoints({{1, 0}, {0.5, -0.5}, {0, -0.3}});
  table().comment[1] = makeComment("w=0");
  table().comment[2] = makeComment("w=1.5");
  RealArray w{};
  int bad = 0;
  // Points 1 and 2 carry a frequency and point 3 has no comment yet, so the call fails and bad
  // receives the 1-based index 3.
  EXPECT_FALSE(readCommentFrequencies(3, w, bad));
  EXPECT_EQ(bad, 3);
  table().comment[3] = makeComment("w=4");
  EXPECT_TRUE(readCommentFrequencies(3, w, bad));
  EXPECT_EQ(w[2], 1.5);
  EXPECT_EQ(w[3], 4);
}

TEST_F(IdentBatchTest, TransientNormalisationFromFirstToLastValueAndBack) {
  setPoints({{0, 1}, {1, 2}, {2, 2.5}, {3, 3}});
  Real k = 1;
  ScaleRange r;
  // The gain is last minus first, 3 - 1 = 2, and each ordinate becomes (y - 1) / 2: the second
  // point gives (2 - 1) / 2 = 0.5.
  ASSERT_EQ(normaliseCurve(table(), 4, 0, kTransient, k, r), NormaliseOutcome::normalised);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(table().ordinate[0], 1) << "kept for the restoration";
  EXPECT_EQ(table().ordinate[2], 0.5);
  EXPECT_EQ(table().ordinate[4], 1);
  // The same call on a normalised curve undoes it from k and ordinate[0]: 0.5 * 2 + 1 = 2. Both
  // must survive between the two calls.
  ASSERT_EQ(normaliseCurve(table(), 4, 0, kTransient, k, r), NormaliseOutcome::restored);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(table().ordinate[2], 2);
  EXPECT_EQ(table().ordinate[0], 0);
}

TEST_F(IdentBatchTest, NormalisationRefusesWhatTheMenuRefuses) {
  Real k = 1;
  ScaleRange r;
  setPoints({{0, 0}, {1, 1}, {2, 2}});
  EXPECT_EQ(normaliseCurve(table(), 3, 0, kTransient, k, r), NormaliseOutcome::badData) << "three points";
  // Last minus first is 0 here, which could not serve as a divisor.
  setPoints({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
  EXPECT_EQ(normaliseCurve(table(), 4, 0, kTransient, k, r), NormaliseOutcome::badData) << "no rise";
  setPoints({{0, 1}, {1, 2}, {2, 1}, {3, -1}});
  EXPECT_EQ(normaliseCurve(table(), 4, 0, kTransient, k, r), NormaliseOutcome::badData) << "ends below 0";
  setPoints({{2, 0.1}, {1, -1}, {0.5, -0.8}, {0, -0.5}});
  EXPECT_EQ(normaliseCurve(table(), 4, 0, kFrequency, k, r), NormaliseOutcome::badData) << "Im(1) is not 0";
  // k still holds 1 after four refusals: a refused call must leave both the gain and the points as
  // they were.
  EXPECT_EQ(k, 1);
  EXPECT_EQ(table().abscissa[1], 2) << "nothing changed";
}

TEST_F(IdentBatchTest, FrequencyNormalisationDividesByTheFirstRealPart) {
  setPoints({{2, 0}, {1, -1}, {0.5, -0.8}, {0, -0.5}});
  Real k = 1;
  ScaleRange r;
  ASSERT_EQ(normaliseCurve(table(), 4, 0, kFrequency, k, r), NormaliseOutcome::normalised);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(table().abscissa[1], 1);
  // Both coordinates are divided by the gain 2, so -0.8 becomes -0.4. Halving is exact in binary,
  // which allows EXPECT_EQ.
  EXPECT_EQ(table().ordinate[3], -0.4);
}

TEST_F(IdentBatchTest, TransientDefaultsAreThoseOfTheDialog) {
  setPoints({{0, 0}, {1, 0.5}, {2, 0.8}, {4, 1}});
  // A value other than the default is planted, so the 1 expected below has to come from
  // setTransientDefaults.
  identSettings().assumedOrder = 5;
  setTransientDefaults(4);
  // A reference, so the checks after setFrequencyDefaults see the new values too.
  const IdentSettings& st = identSettings();
  EXPECT_EQ(st.integrationMode, 0);
  EXPECT_EQ(st.endTime, 4);
  EXPECT_EQ(st.integrationStep, 1);
  EXPECT_EQ(st.precision, 1);
  EXPECT_EQ(st.assumedOrder, 1);
  setFrequencyDefaults();
  EXPECT_EQ(st.wEnd, 1);
  EXPECT_EQ(st.wStep, 0.1);
}

TEST_F(IdentBatchTest, TransientFitInterpolatesTheModelAtTheCurveTimes) {
  setPoints({{0, 0}, {0.5, 0.5}, {1, 1}, {3, 1}});
  ModelCurve& m = rampModel();
  const ModelFit fit = fitToTable(m);
  EXPECT_EQ(fit.points, 4);
  // Differences 0, 0, 0 and -0.1 (t = 3 lies beyond the model: its last value).
  EXPECT_NEAR(fit.max, 0.1, 1e-12);
  EXPECT_NEAR(fit.rms, 0.05, 1e-12);
  m.count = 0;
  EXPECT_EQ(fitToTable(m).points, 0) << "no model, no fit";
}

// Points that go back in time are looked up on the whole model again, not
// from where the previous point was found.
TEST_F(IdentBatchTest, TransientFitFindsPointsOutOfTimeOrder) {
  setPoints({{1.5, 1.05}, {0.5, 0.5}, {2.5, 1.1}, {0, 0}, {1, 1}});
  const ModelCurve& m = rampModel();
  const ModelFit fit = fitToTable(m);
  EXPECT_EQ(fit.points, 5);
  EXPECT_NEAR(fit.max, 0, 1e-12) << "every point lies on the model";
}

// 1 / (2p + 1) measured exactly: the model the frequency method leaves for
// it (form 1, A1 = 2) has no distance from the points.
TEST_F(IdentBatchTest, FrequencyFitMeasuresTheDistanceAtTheMeasuredFrequencies) {
  RealArray w{};
  const Real ws_[] = {0, 0.25, 0.5, 1, 2};
  for (int i = 1; i <= 5; ++i) {
    w[std::size_t(i)] = ws_[i - 1];
    // At w = 0.5 this is 1 / (1 + j) = 0.5 - 0.5j, stored as real part in abscissa and imaginary
    // part in ordinate.
    const std::complex<Real> F = 1.0 / std::complex<Real>(1, 2 * ws_[i - 1]);
    table().abscissa[std::size_t(i)] = F.real();
    table().ordinate[std::size_t(i)] = F.imag();
  }
  table().count = 5;
  IdentResult r;
  r.form = 1;
  r.n = 1;
  r.A0 = 1;
  r.A1 = 2;
  ModelFit fit = frequencyFit(table(), w, r);
  EXPECT_EQ(fit.points, 5);
  EXPECT_LT(fit.max, 1e-12);
  // Moves the point at w = 0.5 along the imaginary axis alone, so its distance is 0.3 and the rms
  // is sqrt(0.09 / 5).
  table().ordinate[3] += 0.3;
  fit = frequencyFit(table(), w, r);
  EXPECT_NEAR(fit.max, 0.3, 1e-12);
  EXPECT_NEAR(fit.rms, 0.3 / std::sqrt(5.0), 1e-12);
  w[5] = 600;  // beyond the frequencies a model response reaches
  // The fifth point stays in the table but is left out of the fit, so points can be less than
  // count.
  EXPECT_EQ(frequencyFit(table(), w, r).points, 4);
}

}  // namespace
