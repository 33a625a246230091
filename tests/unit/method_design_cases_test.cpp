// The mended methods on the plants they are written for, as data files
// hold them (201 points, times and values to four significant digits):
// each identifies its design cases to their own order and time constants;
// the same cases in the legacy forms give the DOS program's values bit for
// bit; and the edges of the branches and tolerances the mends added.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ident/ident_batch.h"
#include "numerics/exact_step_response.h"
#include "state/ident_state.h"
#include "numerics/naslin.h"
#include "numerics/rotach.h"
#include "numerics/simoyu.h"
#include "numerics/strejc.h"
#include "numerics/troshin.h"
#include "numerics/troshin_nomogram.h"
#include "transient_method_fixture.h"

namespace {

// A plant as a result of form 0, 1 or 2, and how long its record runs.
struct DesignPlant {
  IdentResult model;
  Real tEnd = 0;
};

// (p + 1)^-n with delay d.
DesignPlant chain(int n, Real d) {
  DesignPlant p;
  p.model.form = 0;
  p.model.n = std::int16_t(n);
  p.model.T1 = 1;
  p.model.tau = d;
  p.tEnd = d + n + 6 * std::sqrt(Real(n));
  return p;
}

// (p + 1)^-1 (b·p + 1)^-n with delay d.
DesignPlant lags(Real b, Real d, int n) {
  DesignPlant p;
  p.model.form = 2;
  p.model.n = std::int16_t(n);
  p.model.T1 = 1;
  p.model.T2 = b;
  p.model.tau = d;
  p.tEnd = d + 8 + (n == 1 ? 6 : 10) * b;
  return p;
}

// (B1·p + 1)/((T1·p + 1)(T2·p + 1)).
DesignPlant leadLag(Real T1, Real T2, Real B1) {
  DesignPlant p;
  p.model.form = 1;
  p.model.m = 1;
  p.model.n = 2;
  p.model.B0 = p.model.A0 = 1;
  p.model.B1 = B1;
  p.model.A1 = T1 + T2;
  p.model.A2 = T1 * T2;
  p.tEnd = 8 * T1;
  return p;
}

Real fourDigits(Real v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3E", v);
  return std::strtod(text, nullptr);
}

class DesignCaseTest : public TransientMethodTest {
 protected:
  static constexpr int kPoints = 201;

  void load(const DesignPlant& p, int count = kPoints) {
    plant = p;
    CurvePoints points;
    for (int i = 0; i < count; ++i) {
      const Real t = fourDigits(p.tEnd * i / (count - 1));
      points.push_back({t, std::clamp(fourDigits(response(t)), Real{0}, Real{1})});
    }
    setCurve(points);
  }
  Real response(Real t) const {
    Real y = 0;
    exactStepResponse(plant.model, 1, {&t, 1}, {&y, 1});
    return y;
  }

  // Menu number 1, 2, 3, 6, 11 or 14 to 19; the order the Troshin methods
  // start from is the plant's own.
  void run(int method) {
    assumedOrder = plant.model.n;
    switch (method) {
      case 1: identifyStrejc(args(), result.tau, result.n, result.T1); break;
      case 2: identifyNaslin1(args(), result.tau, result.n, result.T1); break;
      case 3: identifyNaslin2(args(), result.tau, result.n, result.T1); break;
      case 6: rotachMethod(args(), result.tau, result.n, result.T1, result.T2); break;
      case 11:
        identifySimoyu(args(), result.tau, result.m, result.B0, result.B1, result.n, result.A0,
                       result.A1, result.A2, result.A3);
        break;
      default:
        if (method <= 17) troshinMethod(method - 13, args(), result.tau, assumedOrder, result.T1);
        else troshinNomogramMethod(method - 17, args(), result.tau, assumedOrder, result.T1);
        result.n = std::int16_t(std::lround(assumedOrder));
    }
  }

  DesignPlant plant;
  Real assumedOrder = 1;
};

// A design case and what the mended method makes of it: the order (0 for
// Simoyu's form 1), T1 within relT1 of its own, tau within tolTau, and the
// model's response within deviation of the plant's.
struct MendedCase {
  int method;
  DesignPlant plant;
  int order;
  Real relT1, tolTau, deviation;
};

// Strejc reads a sampled inflection tangent: its ratio lies up to 0.02
// off the chain's, and a third of the chains sampled so come out an order
// low (the order is found for these); T1 within 1 % and the delay within
// 0.04 T then. Naslin reads level crossings, within 0.3 % and 0.005 T.
// Rotach's two-digit tables give T1 within 10 % and a response within
// 0.02; Simoyu's moments a lead-lag's response within 0.01. Troshin's
// delay of a chain whose delay sits in the leading zeros is up to 0.09 T
// off (counted as 0), T1 within 1 %.
const MendedCase kMendedCases[] = {
    {1, chain(2, 0.5), 2, 0.01, 0.04, 0.003},  {1, chain(3, 1), 3, 0.01, 0.04, 0.003},
    {1, chain(5, 0), 5, 0.01, 0.04, 0.003},    {1, chain(7, 2), 7, 0.01, 0.04, 0.003},
    {1, chain(9, 0), 9, 0.01, 0.04, 0.003},    {2, chain(2, 0.5), 2, 0.003, 0.005, 0.005},
    {2, chain(3, 2), 3, 0.003, 0.005, 0.005},  {2, chain(5, 0.5), 5, 0.003, 0.005, 0.005},
    {2, chain(8, 2), 8, 0.003, 0.005, 0.005},  {2, chain(10, 0.5), 10, 0.003, 0.005, 0.005},
    {3, chain(2, 0.5), 2, 0.003, 0.005, 0.002}, {3, chain(3, 2), 3, 0.003, 0.005, 0.002},
    {3, chain(5, 0.5), 5, 0.003, 0.005, 0.002}, {3, chain(8, 2), 8, 0.003, 0.005, 0.002},
    {3, chain(10, 0.5), 10, 0.003, 0.005, 0.002},
    {6, lags(0.1, 0.5, 1), 1, 0.1, 0.05, 0.02}, {6, lags(0.3, 1, 1), 1, 0.1, 0.05, 0.02},
    {6, lags(0.5, 0, 1), 1, 0.1, 0.05, 0.02},  {6, lags(0.42, 1, 2), 2, 0.1, 0.05, 0.02},
    {11, leadLag(1, 0.2, 0.5), 0, 0, 0, 0.01}, {11, leadLag(1, 0.3, 0.6), 0, 0, 0, 0.01},
    {11, leadLag(2, 0.5, 1), 0, 0, 0, 0.01},   {11, leadLag(3, 1, 2), 0, 0, 0, 0.01},
};

TEST_F(DesignCaseTest, MendedMethodsIdentifyTheirDesignCases) {
  std::vector<MendedCase> cases(std::begin(kMendedCases), std::end(kMendedCases));
  for (int method = 14; method <= 19; ++method)
    for (int n : {1, 3, 5, 8, 10}) cases.push_back({method, chain(n, 0.5), n, 0.01, 0.01 * (n + 1), 0.01});
  for (const MendedCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << ", form " << c.plant.model.form << " n "
                                    << c.plant.model.n << " T2 " << c.plant.model.T2 << " B1 "
                                    << c.plant.model.B1 << " delay " << c.plant.model.tau);
    SetUp();
    load(c.plant);
    run(c.method);
    ASSERT_EQ(result.failure, kIdentOk);
    if (c.method == 11) {
      // The lead-lag shape, stable.
      EXPECT_EQ(result.m, 1);
      EXPECT_EQ(result.n, 2);
      EXPECT_GT(result.A1, 0);
      EXPECT_GT(result.A2, 0);
    } else {
      EXPECT_EQ(result.n, c.order);
      EXPECT_NEAR(result.T1, c.plant.model.T1, c.relT1 * c.plant.model.T1);
      EXPECT_NEAR(result.tau, c.plant.model.tau, c.tolTau);
    }
    EXPECT_LT(modelDeviation([&](Real t) { return response(t); }), c.deviation);
  }
}

// Chains of order 1 to 10 sampled every 0.1·T from 0, so that the delays
// 0, 0.5, 1 and 2 fall on a point: Strejc keeps every order, T1 within
// 1 % (order 1: its first chord's T + h/2) and tau within 0.03·T (the
// excess of a ratio over its entry rounded down); the legacy table loses
// the order of 8 of them.
TEST_F(DesignCaseTest, StrejcKeepsTheOrderOfEveryChainSampledOnItsDelay) {
  int legacyWrong = 0;
  for (bool legacy : {false, true}) {
    legacyForms = legacy;
    for (int n = 1; n <= 10; ++n) {
      for (Real d : {0.0, 0.5, 1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "n " << n << " delay " << d << (legacy ? " legacy" : ""));
        SetUp();
        DesignPlant p = chain(n, d);
        const int count = int(std::ceil(p.tEnd / 0.1)) + 1;
        p.tEnd = (count - 1) * 0.1;
        load(p, count);
        run(1);
        ASSERT_EQ(result.failure, kIdentOk);
        if (legacy) {
          legacyWrong += result.n != n;
          continue;
        }
        EXPECT_EQ(result.n, n);
        EXPECT_NEAR(result.T1, n == 1 ? 1.05 : 1, 0.01);
        EXPECT_NEAR(result.tau, d, 0.03);
      }
    }
  }
  EXPECT_EQ(legacyWrong, 8);
}

// The same cases in the legacy forms: method, plant, then failure, n, tau,
// T1, T2, A1, A2, A3 and B1 as the DOS program's formulas and tables give
// them (failure 3: nothing compared further).
struct LegacyCase {
  int method;
  DesignPlant plant;
  int failure, n;
  Real tau, T1, T2, A1, A2, A3, B1;
};

const LegacyCase kLegacyCases[] = {
    {1, chain(2, 0.5), 0, 2, 0.4973564356435653, 1.0149813917561994, 0, 0, 0, 0, 0},
    {1, chain(3, 1), 0, 3, 1.0012000000000061, 1.0815193502150067, 0, 0, 0, 0, 0},
    {1, chain(5, 0), 0, 5, 0.0075777777777847888, 1.001492063492065, 0, 0, 0, 0, 0},
    {1, chain(7, 2), 0, 7, 2.0066417910447614, 1.0034989885736136, 0, 0, 0, 0, 0},
    {1, chain(9, 0), 0, 9, 0.02500000000002256, 1.0016307251103564, 0, 0, 0, 0, 0},
    {2, chain(2, 0.5), 3, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, chain(3, 2), 3, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, chain(5, 0.5), 3, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, chain(8, 2), 3, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, chain(10, 0.5), 3, 0, 0, 0, 0, 0, 0, 0, 0},
    {3, chain(2, 0.5), 0, 2, 0.81133233857156273, 0.77289161012304286, 0, 0, 0, 0, 0},
    {3, chain(3, 2), 0, 2, 2.757152877292965, 1.060919961739629, 0, 0, 0, 0, 0},
    {3, chain(5, 0.5), 0, 2, 2.3847293025947165, 1.5143696462777148, 0, 0, 0, 0, 0},
    {3, chain(8, 2), 0, 2, 5.864604344419595, 2.0443400941778695, 0, 0, 0, 0, 0},
    {3, chain(10, 0.5), 0, 2, 5.7929326925133688, 2.3415525991287702, 0, 0, 0, 0, 0},
    {6, lags(0.1, 0.5, 1), 0, 1, 0.49844756212645508, 0.1128629002831078, 0.76550802139037366, 0, 0, 0, 0},
    {6, lags(0.3, 1, 1), 0, 1, 0.98824624378882031, 0.35927674937888199, 0.71989249880554185, 0, 0, 0, 0},
    {6, lags(0.5, 0, 1), 0, 1, 0.011569800000001296, 0.48493774999999911, 0.79115384615384454, 0, 0, 0, 0},
    {6, lags(0.42, 1, 2), 0, 2, 1.0156206424914622, 0.38160252798634992, 0.84133105802048147, 0, 0, 0, 0},
    {11, leadLag(1, 0.2, 0.5), 0, 3, 0, 0, 0, 0.70013279999999911, -0.14779505436416027, 0.06921818672613049, 0},
    {11, leadLag(1, 0.3, 0.6), 0, 3, 0, 0, 0, 0.7000959999999995, -0.11804927078400017, 0.066795203287924348, 0},
    {11, leadLag(2, 0.5, 1), 0, 3, 0, 0, 0, 1.5000935999999991, -0.49135803923904087, 0.45365782255279247, 0},
    {11, leadLag(3, 1, 2), 0, 3, 0, 0, 0, 2.0002859999999978, -0.98425903820400085, 1.8779925410147249, 0},
    {14, chain(1, 0.5), 0, 1, 0.50000630510988719, 1.0006396331809559, 0, 0, 0, 0, 0},
    {14, chain(3, 0.5), 0, 3, 0.49895388837958099, 1.0018627401319709, 0, 0, 0, 0, 0},
    {14, chain(5, 0.5), 0, 5, 0.49782170978008372, 1.001836445701022, 0, 0, 0, 0, 0},
    {14, chain(8, 0.5), 0, 8, 0.48861895538538969, 1.005089562231787, 0, 0, 0, 0, 0},
    {14, chain(10, 0.5), 0, 9, 0.95221345656328371, 1.0607419394502036, 0, 0, 0, 0, 0},
    {15, chain(1, 0.5), 0, 1, 0.5000189249542405, 1.0006291460902985, 0, 0, 0, 0, 0},
    {15, chain(3, 0.5), 0, 3, 0.49909039900313151, 1.0018249266892474, 0, 0, 0, 0, 0},
    {15, chain(5, 0.5), 0, 5, 0.4969859553979678, 1.0019785239459817, 0, 0, 0, 0, 0},
    {15, chain(8, 0.5), 0, 8, 0.47577061484571043, 1.006490031350612, 0, 0, 0, 0, 0},
    {15, chain(10, 0.5), 0, 9, 0.98138041304210799, 1.0579127446717576, 0, 0, 0, 0, 0},
    {16, chain(1, 0.5), 0, 1, 0.49990762430365709, 1.0007216369309333, 0, 0, 0, 0, 0},
    {16, chain(3, 0.5), 0, 3, 0.49900341359034034, 1.0018490216485905, 0, 0, 0, 0, 0},
    {16, chain(5, 0.5), 0, 5, 0.49772117152447626, 1.0018535372044752, 0, 0, 0, 0, 0},
    {16, chain(8, 0.5), 0, 8, 0.4857651375608385, 1.005400628374663, 0, 0, 0, 0, 0},
    {16, chain(10, 0.5), 0, 9, 1.0107364121281874, 1.0550652127604079, 0, 0, 0, 0, 0},
    {17, chain(1, 0.5), 0, 1, 0.49995521284070826, 1.0006820908566438, 0, 0, 0, 0, 0},
    {17, chain(3, 0.5), 0, 3, 0.49894468671634923, 1.001865288992686, 0, 0, 0, 0, 0},
    {17, chain(5, 0.5), 0, 5, 0.49750848588176799, 1.0018896937637358, 0, 0, 0, 0, 0},
    {17, chain(8, 0.5), 0, 7, 1.0234491891177613, 1.0683995156959623, 0, 0, 0, 0, 0},
    {17, chain(10, 0.5), 0, 9, 1.015177795715686, 1.0546343985524205, 0, 0, 0, 0, 0},
    {18, chain(1, 0.5), 0, 1, 0.4941217284136285, 1.0083531051098547, 0, 0, 0, 0, 0},
    {18, chain(3, 0.5), 0, 2, 0.87216368228807573, 1.3515096678990941, 0, 0, 0, 0, 0},
    {18, chain(5, 0.5), 0, 5, 0.49937056202546271, 0.99018600179862348, 0, 0, 0, 0, 0},
    {18, chain(8, 0.5), 0, 8, 0.50856227784308161, 1.0001154169165323, 0, 0, 0, 0, 0},
    {18, chain(10, 0.5), 0, 9, 1.0080917896370662, 1.0511696211385493, 0, 0, 0, 0, 0},
    {19, chain(1, 0.5), 0, 1, 0.50068127430686837, 1.0028868168654881, 0, 0, 0, 0, 0},
    {19, chain(3, 0.5), 0, 2, 0.96284114491758643, 1.3137273918034647, 0, 0, 0, 0, 0},
    {19, chain(5, 0.5), 0, 4, 1.0031925031490265, 1.1342704778059465, 0, 0, 0, 0, 0},
    {19, chain(8, 0.5), 0, 8, 0.39125233404358017, 1.012866497764304, 0, 0, 0, 0, 0},
    {19, chain(10, 0.5), 0, 9, 0.95730438596491296, 1.0560766166624289, 0, 0, 0, 0, 0},
};

TEST_F(DesignCaseTest, LegacyFormsGiveTheDosProgramsValues) {
  legacyForms = true;
  for (const LegacyCase& c : kLegacyCases) {
    SCOPED_TRACE(testing::Message() << "method " << c.method << ", form " << c.plant.model.form << " n "
                                    << c.plant.model.n << " T2 " << c.plant.model.T2 << " B1 "
                                    << c.plant.model.B1 << " delay " << c.plant.model.tau);
    SetUp();
    result.A1 = result.A2 = result.A3 = result.B1 = 0;
    if (c.method != 6) result.T2 = 0;
    load(c.plant);
    run(c.method);
    ASSERT_EQ(result.failure, c.failure);
    if (c.failure == kMethodUnsuitable) continue;
    EXPECT_EQ(result.n, c.n);
    EXPECT_EQ(result.tau, c.tau);
    EXPECT_EQ(result.T1, c.method == 11 ? kUnset : c.T1);
    EXPECT_EQ(result.T2, c.method == 11 ? 0 : c.T2);
    EXPECT_EQ(result.A1, c.A1);
    EXPECT_EQ(result.A2, c.A2);
    EXPECT_EQ(result.A3, c.A3);
    EXPECT_EQ(result.B1, c.B1);
  }
}

// A lead-lag whose lead lies between its lags has F2 < 0 < F3: the
// mended form takes the lead-lag shape, the legacy form the cubic with a
// negative A2, which is unstable.
TEST_F(DesignCaseTest, LeadBetweenTheLagsTakesTheLeadLagShape) {
  for (bool legacy : {false, true}) {
    SCOPED_TRACE(legacy ? "legacy" : "mended");
    legacyForms = legacy;
    SetUp();
    load(leadLag(1, 0.2, 0.5));
    run(11);
    ASSERT_EQ(result.failure, kIdentOk);
    EXPECT_EQ(result.m, legacy ? 0 : 1);
    EXPECT_EQ(result.n, legacy ? 3 : 2);
    if (legacy) {
      EXPECT_LT(result.A2, 0);
      EXPECT_GT(result.A3, 0);
      EXPECT_GT(modelDeviation([&](Real t) { return response(t); }), 1);
    } else {
      EXPECT_GT(result.B1, 0);
      EXPECT_EQ(result.A3, 0);
    }
  }
}

// Troshin-1 at order 3 (C 3.279, D 0.439, G 0.277) on a curve through
// (tL, 0.1) and (10, 0.7) whose tL puts tau' at a given share of t0.7: at
// -0.005·t0.7 the mended forms keep order 3 with no delay, at -0.02·t0.7
// (and the legacy forms at both) lower it to order 2, where tau' is
// 0.279·(4.586·tL − 10).
TEST_F(DesignCaseTest, TroshinDelayJustBelowZeroCountsAsZero) {
  struct Case {
    Real share;
    bool legacy;
    int order;
  };
  for (const Case& c : {Case{-0.005, false, 3}, Case{-0.02, false, 2}, Case{-0.005, true, 2},
                        Case{-0.02, true, 2}}) {
    SCOPED_TRACE(testing::Message() << c.share << (c.legacy ? " legacy" : " mended"));
    legacyForms = c.legacy;
    SetUp();
    const Real t7 = 10;
    const Real tL = (t7 + c.share * t7 / 0.439) / 3.279;
    setCurve({{0, 0}, {tL, 0.1}, {t7, 0.7}, {20, 1}});
    assumedOrder = 3;
    troshinMethod(1, args(), result.tau, assumedOrder, result.T1);
    ASSERT_EQ(result.failure, kIdentOk);
    EXPECT_EQ(assumedOrder, c.order);
    const Real delay = c.order == 3 ? 0 : 0.279 * (4.586 * tL - t7);
    EXPECT_NEAR(result.tau, delay, 1e-12);
    EXPECT_NEAR(result.T1, (t7 - delay) * (c.order == 3 ? 0.277 : 0.41), 1e-12);
  }
}

// Troshin nomogram 1 at order 3 on a curve with t0.7 = 4 and rho a share
// of the key 0.3048: at 0.995 of it the mended form keeps order 3 with no
// delay, at 0.985 it lowers to order 2 (key 0.2180); the legacy form's
// key 0.31 lowers both to its order 2 (key 0.225, H 2.4).
TEST_F(DesignCaseTest, NomogramRatioJustBelowTheKeyIsTheKey) {
  struct Case {
    Real share;
    bool legacy;
    int order;
  };
  for (const Case& c : {Case{0.995, false, 3}, Case{0.985, false, 2}, Case{0.995, true, 2}}) {
    SCOPED_TRACE(testing::Message() << c.share << (c.legacy ? " legacy" : " mended"));
    legacyForms = c.legacy;
    SetUp();
    const Real rho = c.share * 0.3048;
    setCurve({{0, 0}, {4 * rho, 0.1}, {4, 0.7}, {8, 1}});
    assumedOrder = 3;
    troshinNomogramMethod(1, args(), result.tau, assumedOrder, result.T1);
    ASSERT_EQ(result.failure, kIdentOk);
    EXPECT_EQ(assumedOrder, c.order);
    const Real key = c.order == 3 ? 0.3048 : c.legacy ? 0.225 : 0.2180;
    const Real H = c.order == 3 ? 3.6156 : c.legacy ? 2.4 : 2.4392;
    const Real theta = c.order == 3 ? 0 : 4 * (rho - key) / (1 - key);
    EXPECT_NEAR(result.tau, theta, 1e-12);
    EXPECT_NEAR(result.T1, (4 - theta) / H, 1e-12);
  }
}

// The program's own runs take the mended forms; IdentSettings.legacyForms
// (velkant-ident --legacy) reaches the methods through the menu's dispatch.
TEST(MethodFormsTest, TheSettingChoosesTheFormsThroughTheDispatch) {
  heap::reset(heap::kDefaultBudget);
  initCurveStore();
  PointTable& t = ws().pointTable;
  const DesignPlant p = chain(5, 0.5);
  for (int i = 1; i <= 201; ++i) {
    const Real time = fourDigits(p.tEnd * (i - 1) / 200);
    Real y = 0;
    exactStepResponse(p.model, 1, {&time, 1}, {&y, 1});
    t.abscissa[std::size_t(i)] = time;
    t.ordinate[std::size_t(i)] = fourDigits(y);
  }
  t.count = 201;
  RealArray frequencies{};
  EXPECT_FALSE(IdentSettings{}.legacyForms);
  for (bool legacy : {false, true}) {
    setTransientDefaults(t.count);
    identSettings().legacyForms = legacy;
    runMenuMethod(kTransient, 2, frequencies, noProgress());  // Naslin-1
    EXPECT_EQ(identResult().failure, legacy ? kMethodUnsuitable : kIdentOk) << legacy;
    if (!legacy) {
      EXPECT_EQ(identResult().n, 5);
    }
  }
  identSettings().legacyForms = false;
}

}  // namespace
