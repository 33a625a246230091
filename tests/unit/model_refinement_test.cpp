// Least-squares refinement of identified models: the exact step response
// against the program's own simulation, recovery of a family's parameters
// from a poor start, and curves no model of the family fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <random>
#include <string>
#include <vector>

#include "numerics/exact_step_response.h"
#include "ident/ident_batch.h"
#include "numerics/model_refinement.h"
#include "platform/heap.h"
#include "support/case_name.h"

namespace {

IdentResult lagChain(Real tau, Real T, int n) {
  IdentResult r;
  r.form = 0;
  r.tau = tau;
  r.T1 = T;
  r.n = std::int16_t(n);
  return r;
}

IdentResult twoLags(Real tau, Real T1, Real T2, int n) {
  IdentResult r = lagChain(tau, T1, n);
  r.form = 2;
  r.T2 = T2;
  return r;
}

// (B1 p + 1) / (A3 p^3 + A2 p^2 + A1 p + 1).
IdentResult ratio(Real tau, int m, int n, Real B1, Real A1, Real A2, Real A3 = 0) {
  IdentResult r;
  r.form = 1;
  r.m = std::int16_t(m);
  r.n = std::int16_t(n);
  r.tau = tau;
  r.B0 = 1;
  r.B1 = B1;
  r.A0 = 1;
  r.A1 = A1;
  r.A2 = A2;
  r.A3 = A3;
  return r;
}

std::vector<Real> grid(int count, Real end) {
  std::vector<Real> t(static_cast<std::size_t>(count), 0.0);
  for (int i = 0; i < count; ++i) t[std::size_t(i)] = end * (i + 1) / count;
  return t;
}

std::vector<Real> response(const IdentResult& r, Real gain, const std::vector<Real>& t) {
  std::vector<Real> y(t.size());
  EXPECT_TRUE(exactStepResponse(r, gain, t, y));
  return y;
}

struct ModelCase {
  const char* name;
  IdentResult model;
};

class ExactStepResponse : public ::testing::TestWithParam<ModelCase> {
 protected:
  void SetUp() override {
    heap::reset(heap::kDefaultBudget);
    initCurveStore();
  }
};

// The closed form and the matrix exponentials follow the same model as
// the program's integration, to the integration's accuracy.
TEST_P(ExactStepResponse, AgreesWithTheSimulation) {
  IdentSettings st;
  st.integrationMode = 0;
  st.endTime = 30;
  st.integrationStep = 0.02;
  ModelCurve& m = ws().modelCurve;
  ASSERT_EQ(simulateResult(GetParam().model, st, m), kIdentOk);
  std::vector<Real> t, simulated;
  for (int i = 2; i <= m.count; ++i) {
    t.push_back(m.abscissa[std::size_t(i)]);
    simulated.push_back(m.ordinate[std::size_t(i)]);
  }
  const std::vector<Real> exact = response(GetParam().model, 1, t);
  Real worst = 0;
  for (std::size_t i = 0; i < t.size(); ++i) worst = std::fmax(worst, std::fabs(exact[i] - simulated[i]));
  EXPECT_LT(worst, 2e-3);
  EXPECT_GT(exact.back(), 0.9);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ExactStepResponse,
    ::testing::Values(ModelCase{"LagChainOfThree", lagChain(0.5, 1.5, 3)},
                      ModelCase{"TwoLagsOfOrderTwo", twoLags(1, 3, 0.7, 2)},
                      ModelCase{"EqualLagsOfFormTwo", twoLags(0, 2, 2, 1)},
                      ModelCase{"LeadLagOfOrderTwo", ratio(0.3, 1, 2, 0.5, 3, 2)},
                      ModelCase{"LeadOverOneLag", ratio(0, 1, 1, 0.5, 2, 0)},
                      ModelCase{"ThirdOrderDenominator", ratio(0, 0, 3, 0, 6, 12, 8)}),
    [](const auto& info) { return std::string(info.param.name); });

struct SameModelCase {
  const char* name;
  IdentResult one, other;
};

class ExactStepResponseOfOneModel : public ::testing::TestWithParam<SameModelCase> {};

// One transfer function written in two forms takes two ways through the
// exact response (closed forms, small and large realisations): they agree
// to rounding, on a grid with a delay as measured curves have it.
TEST_P(ExactStepResponseOfOneModel, IsTheSameWhicheverWayItIsComputed) {
  std::vector<Real> t = grid(500, 30);
  for (Real& x : t) x = std::round(x * 1e6) / 1e6;  // times as written to a file
  const std::vector<Real> one = response(GetParam().one, 1.5, t), other = response(GetParam().other, 1.5, t);
  Real worst = 0;
  for (std::size_t i = 0; i < t.size(); ++i) worst = std::fmax(worst, std::fabs(one[i] - other[i]));
  EXPECT_LT(worst, 1e-11);
  EXPECT_NEAR(one.back(), 1.5, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ExactStepResponseOfOneModel,
    ::testing::Values(
        SameModelCase{"OneLagAsARatio", lagChain(0.7, 2, 1), ratio(0.7, 0, 1, 0, 2, 0)},
        SameModelCase{"ThreeEqualLagsAsARatio", lagChain(0.7, 2, 3), ratio(0.7, 0, 3, 0, 6, 12, 8)},
        SameModelCase{"TwoLagsAsARatio", twoLags(0.7, 3, 1, 1), ratio(0.7, 0, 2, 0, 4, 3)},
        // (3p + 1)(p + 1)^2 = 3p^3 + 7p^2 + 5p + 1
        SameModelCase{"ALagAndTwoEqualLagsAsARatio", twoLags(0.7, 3, 1, 2), ratio(0.7, 0, 3, 0, 5, 7, 3)},
        // Lags too close for partial fractions: (p + 1)(1.001p + 1)^2.
        SameModelCase{"CloseLagsAsARatio", twoLags(0.7, 1, 1.001, 2),
                      ratio(0.7, 0, 3, 0, 1 + 2 * 1.001, 2 * 1.001 + 1.001 * 1.001, 1.001 * 1.001)},
        SameModelCase{"EqualLagsOfFormTwoAsAChain", twoLags(0.7, 1, 1, 5), lagChain(0.7, 1, 6)},
        SameModelCase{"FifteenEqualLagsAsAChain", twoLags(0.2, 0.5, 0.5, 14), lagChain(0.2, 0.5, 15)}),
    [](const auto& info) { return std::string(info.param.name); });

// Steps that differ in their last digits (times rounded as a file holds
// them) are stepped from one another's exponential: as exact as the
// closed form.
TEST(ExactStepResponseOnAnUnevenGrid, IsAsExactAsTheClosedForm) {
  std::vector<Real> t = grid(500, 30);
  for (std::size_t i = 0; i < t.size(); ++i) t[i] += 1e-6 * Real(int(i * 7919 % 3) - 1);
  const std::vector<Real> closed = response(twoLags(0.7, 3, 1, 1), 1, t);
  const std::vector<Real> stepped = response(ratio(0.7, 0, 2, 0, 4, 3), 1, t);
  Real worst = 0;
  for (std::size_t i = 0; i < t.size(); ++i) worst = std::fmax(worst, std::fabs(closed[i] - stepped[i]));
  EXPECT_LT(worst, 1e-13);
}

TEST(ExactStepResponseRefusal, ModelsThatCannotBeEvaluated) {
  const std::vector<Real> t = grid(10, 5);
  std::vector<Real> y(t.size());
  for (const IdentResult& r : {lagChain(0, 0, 2), lagChain(0, 1, 0), lagChain(0, 1, 16), twoLags(0, -1, 1, 1),
                               ratio(0, 0, 2, 0, 1, 0)})
    EXPECT_FALSE(exactStepResponse(r, 1, t, y)) << r.form << " n " << r.n;
}

struct RecoveryCase {
  const char* name;
  IdentResult truth;
  Real gain;
  IdentResult start;
};

class Refinement : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(Refinement, RecoversItsFamilyFromAPoorStart) {
  const RecoveryCase& c = GetParam();
  const std::vector<Real> t = grid(400, 25);
  const std::vector<Real> y = response(c.truth, c.gain, t);
  const RefinedModel r = refineModel(c.start, t, y);
  EXPECT_LT(r.rms, 1e-6);
  EXPECT_LT(r.rms, r.startRms);
  EXPECT_EQ(r.result.form, c.truth.form);
  EXPECT_EQ(r.result.m, c.truth.m);
  EXPECT_NEAR(r.gain, c.gain, 1e-4);
  EXPECT_NEAR(r.result.tau, c.truth.tau, 1e-3);
  EXPECT_EQ(r.result.n, c.truth.n);
  EXPECT_NEAR(r.result.T1, c.truth.T1, 1e-3);
  EXPECT_NEAR(r.result.T2, c.truth.T2, 1e-3);
  EXPECT_NEAR(r.result.B1, c.truth.B1, 1e-3);
  EXPECT_NEAR(r.result.A1, c.truth.A1, 1e-3);
  EXPECT_NEAR(r.result.A2, c.truth.A2, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Families, Refinement,
    ::testing::Values(RecoveryCase{"LagChain", lagChain(1, 2, 3), 1.2, lagChain(0.1, 5, 3)},
                      // The order found is one too low: the neighbouring order is tried.
                      RecoveryCase{"LagChainOfTheNextOrder", lagChain(0.5, 1.5, 4), 1, lagChain(1.5, 3, 3)},
                      RecoveryCase{"TwoLags", twoLags(0.5, 4, 0.8, 2), 0.9, twoLags(0, 2, 1.5, 2)},
                      RecoveryCase{"LeadLag", ratio(0.2, 1, 2, 0.5, 3, 2), 1.1, ratio(0.1, 1, 2, 0.4, 2.4, 1.5)},
                      // Far from the method's order: every order is tried.
                      RecoveryCase{"ChainOfSevenFromOrderTwo", lagChain(0.5, 0.8, 7), 1.3, lagChain(2, 3, 2)},
                      // The zero between the lags 2 and 1, and beyond them (an
                      // overshoot), found from a model of lags without one.
                      RecoveryCase{"LeadLagFromTwoLags", ratio(0.3, 1, 2, 1.5, 3, 2), 0.9, twoLags(0.1, 3, 0.5, 1)},
                      RecoveryCase{"OvershootingLeadLagFromAChain", ratio(0.3, 1, 2, 5, 3, 2), 1, lagChain(1, 1.5, 2)}),
    [](const auto& info) { return std::string(info.param.name); });

// A refinement repeated on the same points gives the same model; on other
// points held in the same memory it gives theirs, not the first curve's.
TEST(RefinementOfOneStart, FollowsThePointsItIsGiven) {
  const std::vector<Real> t = grid(300, 20);
  const IdentResult start = twoLags(0.2, 2, 0.5, 1);
  std::vector<Real> y = response(twoLags(0.5, 3, 1, 1), 1.2, t);
  const RefinedModel first = refineModel(start, t, y);
  const RefinedModel again = refineModel(start, t, y);
  EXPECT_EQ(again.result.T1, first.result.T1);
  EXPECT_EQ(again.rms, first.rms);
  EXPECT_EQ(again.evaluations, first.evaluations);
  const std::vector<Real> other = response(twoLags(0.5, 4, 0.6, 1), 0.8, t);
  std::copy(other.begin(), other.end(), y.begin());
  const RefinedModel moved = refineModel(start, t, y);
  EXPECT_NEAR(moved.result.T1, 4, 1e-3);
  EXPECT_NEAR(moved.gain, 0.8, 1e-4);
  EXPECT_LT(moved.rms, 1e-6);
}

// The same plant logged in another time unit: a ratio's coefficients
// carry powers of the unit, and its response at the scaled times is the
// same curve; refinement then reaches the plant from the same start.
class InAnyTimeUnit : public ::testing::TestWithParam<Real> {};

IdentResult inUnit(IdentResult r, Real unit) {
  r.tau *= unit;
  r.B1 *= unit;
  r.A1 *= unit;
  r.A2 *= unit * unit;
  r.A3 *= unit * unit * unit;
  return r;
}

TEST_P(InAnyTimeUnit, ARatioRespondsAndRefinesAlike) {
  const Real unit = GetParam();
  const std::vector<Real> t = grid(200, 20);
  std::vector<Real> scaledT;
  for (Real x : t) scaledT.push_back(x * unit);
  // (2p + 1)^3, a lead over two lags, one lag with a lead.
  for (const IdentResult& model : {ratio(1, 0, 3, 0, 6, 12, 8), ratio(0.3, 1, 2, 0.5, 3, 2), ratio(0, 1, 1, 0.5, 2, 0)}) {
    const std::vector<Real> seconds = response(model, 1, t);
    const std::vector<Real> scaled = response(inUnit(model, unit), 1, scaledT);
    for (std::size_t i = 0; i < t.size(); ++i) ASSERT_NEAR(scaled[i], seconds[i], 1e-12) << model.n << " at " << i;
  }
  const std::vector<Real> y = response(ratio(1, 0, 3, 0, 6, 12, 8), 2, t);
  const RefinedModel r = refineModel(inUnit(ratio(1, 0, 3, 0, 5.9, 12.1, 7.8), unit), scaledT, y);
  EXPECT_LT(r.rms, 1e-8);
  EXPECT_NEAR(r.result.A3 / (unit * unit * unit), 8, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Units, InAnyTimeUnit, ::testing::Values(1e-6, 1e-3, 1.0, 3600.0, 1e10),
                         [](const auto& info) { return "unit" + std::to_string(info.index); });

// On noisy points the truth is no longer the optimum, but the refined
// model never fits worse than its start (none of these starts has more
// parameters than the plant), and its lags stay above 0.
TEST(RefinementOnNoise, NeverWorsensTheFit) {
  const std::vector<Real> t = grid(300, 20);
  std::vector<Real> y = response(twoLags(0.5, 3, 1, 1), 1, t);
  std::mt19937 random(7);
  std::normal_distribution<Real> noise(0, 0.02);
  for (Real& v : y) v += noise(random);
  for (const IdentResult& start : {lagChain(0.4, 2, 2), twoLags(0.5, 3, 1, 1), ratio(0.5, 0, 2, 0, 4, 3)}) {
    const RefinedModel r = refineModel(start, t, y);
    EXPECT_LE(r.rms, r.startRms) << start.form;
    if (r.result.form != 1) {
      EXPECT_GT(r.result.T1, 0);
    }
    EXPECT_GE(r.result.tau, 0);
  }
}

// A zero level the caller knows is held, not fitted: from it the family
// comes back from a poor start, and a wrong one is kept however badly the
// model then fits, where a fitted level would move.
TEST(RefinementOverAKnownZeroLevel, HoldsIt) {
  const std::vector<Real> t = grid(300, 20);
  std::vector<Real> y = response(twoLags(0.5, 3, 1, 1), 1.2, t);
  for (Real& v : y) v += 0.05;
  const RefinedModel held = refineModel(twoLags(0, 2, 0.5, 1), t, y, 0.05);
  EXPECT_EQ(held.offset, 0.05);
  EXPECT_LT(held.rms, 1e-6);
  EXPECT_NEAR(held.gain, 1.2, 1e-4);
  EXPECT_NEAR(held.result.T1, 3, 1e-3);
  const RefinedModel wrong = refineModel(twoLags(0, 2, 0.5, 1), t, y, 0.0);
  const RefinedModel fitted = refineModel(twoLags(0, 2, 0.5, 1), t, y);
  EXPECT_EQ(wrong.offset, 0);
  EXPECT_GT(wrong.rms, 1e-3);
  EXPECT_NEAR(fitted.offset, 0.05, 1e-5);
  EXPECT_LE(wrong.rms, wrong.startRms);
}

// 2 N ln(rms) + k ln N by hand: over 100 points at rms 0.1 with two
// parameters, 200 ln 0.1 + 2 ln 100 = -460.5170 + 9.2103; an exact fit
// counts as rms 1e-15, 20 ln 1e-15 = -690.7755 over 10 points. Over 1000
// points one more parameter pays when it lowers ln(rms) by more than
// ln(1000) / 2000 = 0.003454: from 0.1 to 0.0996 (0.004008) it does, to
// 0.0997 (0.003005) it does not.
TEST(InformationCriterion, PenalisesEachParameterByTheLogarithmOfThePoints) {
  EXPECT_NEAR(informationCriterion(0.1, 100, 2), -451.3067, 1e-4);
  EXPECT_NEAR(informationCriterion(0, 10, 0), -690.7755, 1e-4);
  const Real fewer = informationCriterion(0.1, 1000, 0);
  EXPECT_NEAR(fewer, -4605.1702, 1e-4);
  EXPECT_LT(informationCriterion(0.0996, 1000, 1), fewer);
  EXPECT_GT(informationCriterion(0.0997, 1000, 1), fewer);
}

// A curve logged from its own zero: the zero level is held there unless
// fitting it pays for the extra parameter, as it does under a baseline
// that is really elsewhere.
TEST(RefinementFromTheCurvesOwnZero, FitsTheZeroLevelOnlyWhenItEarnsItsPlace) {
  const std::vector<Real> t = grid(300, 20);
  std::mt19937 random(11);
  std::normal_distribution<Real> noise(0, 0.01);
  for (const Real baseline : {0.0, 0.05}) {
    std::vector<Real> y = response(twoLags(0.5, 3, 1, 1), 1, t);
    for (Real& v : y) v += baseline + noise(random);
    const RefinedModel r = refineModel(twoLags(0.3, 2.5, 0.8, 1), t, y, std::nullopt, 0.0);
    EXPECT_EQ(r.zeroFitted, baseline != 0) << baseline;
    if (baseline == 0) EXPECT_EQ(r.offset, 0);
    else EXPECT_NEAR(r.offset, baseline, 0.01);
    EXPECT_LE(r.rms, r.startRms);
  }
}

struct UnfitCase {
  const char* name;
  std::vector<Real> (*curve)(const std::vector<Real>& t);
  IdentResult start;
};

class RefinementOfAnUnfitCurve : public ::testing::TestWithParam<UnfitCase> {};

// A model settles when its step response stands still at the gain (B0/A0
// = 1 for these ratios) far beyond its slowest motion: a thousand times
// the largest of A1, 2 A2 / A1 (the decay of a lightly damped pair) and
// 3 A3 / A2.
bool settles(const IdentResult& r) {
  const Real slowest = std::fmax(std::fabs(r.A1), std::fmax(r.A1 != 0 ? std::fabs(2 * r.A2 / r.A1) : 0,
                                                            r.A2 != 0 ? std::fabs(3 * r.A3 / r.A2) : 0));
  const Real far = 1000 * std::fmax(slowest, 1);
  std::vector<Real> y(2);
  return exactStepResponse(r, 1, std::vector<Real>{far, 2 * far}, y) && std::abs(y[0] - 1) < 1e-6 &&
         std::abs(y[1] - 1) < 1e-6;
}

// A falling, oscillating, flat or growing curve: the searches end within
// their bound (at most 20 structures, each searched at most three times
// over at most 7 parameters) with a model no worse than the start, time
// constants above 0, and a ratio that settles, whatever the start.
TEST_P(RefinementOfAnUnfitCurve, EndsWithoutHarm) {
  const std::vector<Real> t = grid(200, 10);
  const std::vector<Real> y = GetParam().curve(t);
  const RefinedModel r = refineModel(GetParam().start, t, y);
  EXPECT_LE(r.rms, r.startRms);
  EXPECT_TRUE(std::isfinite(r.rms));
  EXPECT_LT(r.evaluations, 20 * 3 * 60 * 8);
  if (r.result.form != 1) {
    EXPECT_GT(r.result.T1, 0);
  }
  if (r.result.form == 2) {
    EXPECT_GT(r.result.T2, 0);
  }
  if (r.result.form == 1) {
    EXPECT_TRUE(settles(r.result)) << r.result.A1 << " " << r.result.A2 << " " << r.result.A3;
  }
  EXPECT_GE(r.result.tau, 0);
}

std::vector<Real> falling(const std::vector<Real>& t) {
  std::vector<Real> y;
  for (Real x : t) y.push_back(std::exp(-x));
  return y;
}
std::vector<Real> oscillating(const std::vector<Real>& t) {
  std::vector<Real> y;
  for (Real x : t) y.push_back(std::sin(5 * x));
  return y;
}
std::vector<Real> flat(const std::vector<Real>& t) { return std::vector<Real>(t.size(), 0); }
std::vector<Real> growing(const std::vector<Real>& t) {
  std::vector<Real> y;
  for (Real x : t) y.push_back(std::expm1(x / 5));
  return y;
}

INSTANTIATE_TEST_SUITE_P(
    Curves, RefinementOfAnUnfitCurve,
    ::testing::Values(UnfitCase{"FallingLagChain", falling, lagChain(0, 1, 2)},
                      UnfitCase{"OscillatingTwoLags", oscillating, twoLags(0, 1, 0.5, 1)},
                      UnfitCase{"OscillatingThirdOrderRatio", oscillating, ratio(0, 1, 3, 0.5, 3, 3, 1)},
                      UnfitCase{"FlatLagChain", flat, lagChain(1, 1, 1)},
                      UnfitCase{"UnstableStart", falling, ratio(0, 0, 2, 0, 1, -2)},
                      UnfitCase{"GrowingSecondOrderRatio", growing, ratio(0, 0, 2, 0, 3, 2)},
                      UnfitCase{"GrowingThirdOrderRatio", growing, ratio(0, 0, 3, 0, 3, 3, 1)},
                      UnfitCase{"GrowingLeadLag", growing, ratio(0, 1, 2, 0.5, 3, 2)}),
    [](const auto& info) { return std::string(info.param.name); });

// 2p^3 + p^2 + p + 1 has every coefficient positive, yet A1 A2 = 1 is
// below A3 = 2: a pair of its roots lies right of the imaginary axis and
// its step response swings ever wider. Fitted to that response from the
// settling 1.2p^3 + p^2 + 1.5p + 1 (A1 A2 = 1.5 above A3 = 1.2), the
// search heads for the growing model, which is refused: what is kept
// settles, and fits no worse than the start.
TEST(RefinementTowardsAGrowingOscillation, KeepsASettlingModel) {
  const std::vector<Real> t = grid(200, 20);
  const std::vector<Real> y = response(ratio(0, 0, 3, 0, 1, 1, 2), 1, t);
  const IdentResult start = ratio(0, 0, 3, 0, 1.5, 1, 1.2);
  const RefinedModel r = refineModel(start, t, y);
  ASSERT_EQ(r.result.form, 1);
  EXPECT_TRUE(settles(r.result)) << r.result.A1 << " " << r.result.A2 << " " << r.result.A3;
  EXPECT_LE(r.rms, r.startRms);
}

// A frequency response of 1.4 e^(-0.3 jw) / (2 (jw)^2 + 3 jw + 1) from a
// start far off: gain, delay and coefficients come back; a start that
// already fits stays.
TEST(FrequencyRefinement, RecoversTheModelFromAPoorStart) {
  const IdentResult truth = ratio(0.3, 0, 2, 0, 3, 2);
  std::vector<Real> w, re, im;
  for (int i = 0; i < 30; ++i) {
    w.push_back(0.1 * i);
    const std::complex<Real> jw(0, w.back());
    const std::complex<Real> v = 1.4 * std::exp(-jw * 0.3) / (2.0 * jw * jw + 3.0 * jw + 1.0);
    re.push_back(v.real());
    im.push_back(v.imag());
  }
  const RefinedFrequencyModel r = refineFrequencyModel(ratio(0, 0, 2, 0, 2, 1), w, re, im);
  EXPECT_LT(r.rms, 1e-6);
  EXPECT_GT(r.startRms, 0.05);
  EXPECT_NEAR(r.gain, 1.4, 1e-4);
  EXPECT_NEAR(r.result.tau, truth.tau, 1e-4);
  EXPECT_NEAR(r.result.A1, truth.A1, 1e-4);
  EXPECT_NEAR(r.result.A2, truth.A2, 1e-4);
  EXPECT_EQ(r.result.A0, 1);
  const RefinedFrequencyModel again = refineFrequencyModel(r.result, w, re, im);
  EXPECT_LE(again.rms, again.startRms);
}

}  // namespace
