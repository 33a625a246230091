#include "numerics/kardashov_kornuhin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <initializer_list>
#include <vector>

#include "numerics/ident_types.h"
#include "platform/heap.h"

namespace {

using Complex = std::complex<Real>;

// What the method must leave alone; each a value no run produces.
constexpr Real kStale = 99;
constexpr std::int16_t kStaleCount = -7;

struct FreqPoint {
  Real P, Q, w;
};
using Points = std::vector<FreqPoint>;

// The plant 1 / (a3 p^3 + a2 p^2 + a1 p + 1).
struct Lag {
  Real a1, a2, a3;
  Complex at(Real w) const {
    const Complex p(0, w);
    return 1.0 / (1.0 + a1 * p + a2 * p * p + a3 * p * p * p);
  }
};

class KardashovKornuhinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heap::reset(400 * 1024);
    P = {};
    Q = {};
    w = {};
    count = 0;
    wBegin = 0;
    wEnd = 1;
    wStep = 0.1;
    assumedOrder = 1;
    result = IdentResult{};
    result.n = 9;
    result.m = 5;
    result.B1 = kStale;
    result.A1 = result.A2 = result.A3 = kStale;
    result.tau = kStale;
    modelW = {};
    modelIm = {};
    modelRe = {};
    modelCount = kStaleCount;
  }
  void setPoints(std::initializer_list<FreqPoint> points) { setPoints(std::vector(points)); }
  void setPoints(const std::vector<FreqPoint>& points) {
    count = 0;
    for (const FreqPoint& p : points) {
      ++count;
      P[count] = p.P;
      Q[count] = p.Q;
      w[count] = p.w;
    }
  }
  // `points` samples of the plant at w = 0 .. wMax.
  void sample(const Lag& plant, int points, Real wMax) {
    std::vector<FreqPoint> v;
    for (int i = 0; i < points; ++i) {
      const Real wi = wMax * i / (points - 1);
      const Complex F = plant.at(wi);
      v.push_back({F.real(), F.imag(), wi});
    }
    setPoints(v);
  }
  void run() { runInto(modelW); }
  // A fresh run on the points, with the fixture's defaults otherwise.
  void runOn(const Points& points) {
    SetUp();
    setPoints(points);
    run();
  }
  // The methods menu hands the same array in as frequencies and out as the
  // model's frequencies.
  void runSharingFrequencies() { runInto(w); }
  void expectNothingIdentified() {
    EXPECT_EQ(result.failure, kMethodUnsuitable);
    EXPECT_EQ(result.form, -1);
    EXPECT_EQ(result.A1, kStale);
    EXPECT_EQ(result.A2, kStale);
    EXPECT_EQ(result.A3, kStale);
    EXPECT_EQ(modelCount, kStaleCount);
    // The numerator is set to 1 before anything else.
    EXPECT_EQ(result.m, 0);
    EXPECT_EQ(result.B1, 0);
  }

  RealArray P{}, Q{}, w{};
  int count = 0;
  Real wBegin = 0, wEnd = 1, wStep = 0.1, assumedOrder = 1;
  IdentResult result;
  RealArray modelW{}, modelIm{}, modelRe{};
  std::int16_t modelCount = kStaleCount;

 private:
  void runInto(RealArray& modelFrequency) {
    const FrequencyArgs a{P, Q, w, count, wBegin, wEnd, wStep, assumedOrder, result.form,
                          result.failure, modelFrequency, modelIm, modelRe, modelCount};
    identifyKardashovKornuhin(a, result.tau, result.n, result.B0, result.A0, result.A1,
                              result.A2, result.A3, result.m, result.B1);
  }
};

// First-order points at w = 0, 0.5/T, 1/T, ...: the pair (2, 3) gives
// A1 = -Q3 / (P3 w3) = T exactly, P3 = 0.5 and Q3 = -0.5 at w = 1/T.
TEST_F(KardashovKornuhinTest, FirstOrderResponseGivesTExactly) {
  const Real T = 2;
  std::vector<FreqPoint> v;
  for (int i = 0; i < 8; ++i) {
    const Real wi = 0.5 * i / T;
    const Complex F = Lag{T, 0, 0}.at(wi);
    v.push_back({F.real(), F.imag(), wi});
  }
  setPoints(v);
  run();
  ASSERT_EQ(result.failure, 0);
  EXPECT_EQ(result.form, 1);
  EXPECT_EQ(result.n, 1);
  EXPECT_EQ(result.A1, T);
  EXPECT_EQ(result.tau, 0);
  EXPECT_EQ(result.A0, 1);
  EXPECT_EQ(result.B0, 1);
  EXPECT_EQ(result.m, 0);
  EXPECT_EQ(result.B1, 0);
  // An order of 1 uses neither A2 nor A3: no earlier value is left there.
  EXPECT_EQ(result.A2, 0);
  EXPECT_EQ(result.A3, 0);
  // 0..1 in steps of 0.1 is too few: 50 points at steps of 0.02.
  ASSERT_EQ(modelCount, 50);
  for (int i = 1; i <= modelCount; ++i) {
    const Complex expected = Lag{T, 0, 0}.at(modelW[i]);
    EXPECT_NEAR(modelRe[i], expected.real(), 1e-12) << i;
    EXPECT_NEAR(modelIm[i], expected.imag(), 1e-12) << i;
  }
}

struct PlantCase {
  const char* name;
  Lag plant;
  Real wMax;
  int order;  // the quadrants the response passes
};

// Without a delay the formulas of orders 1..3 are exact: each plant of the
// method's own family comes back within rounding.
TEST_F(KardashovKornuhinTest, PlantsOfOrderOneToThreeAreRecovered) {
  const PlantCase cases[] = {
      {"first order, T = 3", {3, 0, 0}, 5, 1},
      {"two lags 1 and 3 (third quadrant)", {4, 3, 0}, 5, 2},
      {"resonant second order, amplitude rising", {0.4, 1, 0}, 3, 2},
      {"three equal lags (second quadrant)", {3, 3, 1}, 5, 3},
      {"lags 2, 1 and 0.5", {3.5, 3.5, 1}, 5, 3},
  };
  for (const PlantCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    sample(c.plant, 300, c.wMax);
    wEnd = c.wMax;
    run();
    ASSERT_EQ(result.failure, 0);
    EXPECT_EQ(result.form, 1);
    EXPECT_EQ(result.n, c.order);
    EXPECT_EQ(result.tau, 0);
    // A plant of lower order has 0 in the higher coefficients, and so must
    // the result: the fixture leaves an earlier result's 99 in them.
    EXPECT_NEAR(result.A1, c.plant.a1, 1e-9 * c.plant.a1);
    EXPECT_NEAR(result.A2, c.plant.a2, 1e-9 * c.plant.a2);
    EXPECT_NEAR(result.A3, c.plant.a3, 1e-9 * c.plant.a3);
    // The model response is that of the plant.
    ASSERT_GT(modelCount, 0);
    for (int i = 1; i <= modelCount; ++i) {
      const Complex expected = c.plant.at(modelW[i]);
      ASSERT_NEAR(std::abs(Complex(modelRe[i], modelIm[i]) - expected), 0, 1e-9) << i;
    }
  }
}

struct CurveCase {
  const char* name;
  std::vector<FreqPoint> points;
};

TEST_F(KardashovKornuhinTest, QuadrantPassedAgainstTheTurnFails) {
  const CurveCase cases[] = {
      {"fourth straight into second",
       {{1, 0, 0}, {0.5, -0.5, 1}, {-0.3, 0.2, 2}, {-0.1, 0.1, 3}, {-0.05, 0.05, 4}}},
      {"fourth back into first",
       {{1, 0, 0}, {0.5, -0.5, 1}, {0.4, 0.3, 2}, {0.2, 0.1, 3}, {0.1, 0.05, 4}}},
      {"third back into fourth",
       {{1, 0, 0}, {0.5, -0.5, 1}, {-0.3, -0.3, 2}, {0.2, -0.2, 3}, {0.1, -0.1, 4}}},
      {"second back into third",
       {{1, 0, 0}, {-0.5, -0.5, 1}, {-0.3, 0.2, 2}, {-0.2, -0.1, 3}, {-0.1, -0.05, 4}}},
      {"first back into second",
       {{1, 0, 0}, {-0.5, -0.5, 1}, {-0.3, 0.2, 2}, {0.2, 0.1, 3}, {-0.1, 0.1, 4}}},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    runOn(c.points);
    expectNothingIdentified();
  }
}

TEST_F(KardashovKornuhinTest, AmplitudeGrowingWithoutFrequencyFails) {
  const CurveCase failing[] = {
      {"amplitude grows at an equal frequency",
       {{1, 0, 0}, {0.8, -0.4, 0.25}, {0.5, -0.5, 0.5}, {0.5, -0.6, 0.5}, {0.3, -0.4, 0.75}}},
      {"amplitude grows at a lower frequency",
       {{1, 0, 0}, {0.8, -0.4, 0.25}, {0.5, -0.5, 0.5}, {0.5, -0.6, 0.4}, {0.3, -0.4, 0.75}}},
  };
  for (const CurveCase& c : failing) {
    SCOPED_TRACE(c.name);
    runOn(c.points);
    expectNothingIdentified();
  }
  // A falling amplitude may come with a falling frequency.
  runOn({{1, 0, 0}, {0.8, -0.4, 0.25}, {0.5, -0.5, 0.5}, {0.4, -0.4, 0.4}, {0.3, -0.4, 0.75}});
  EXPECT_EQ(result.failure, 0);
  EXPECT_EQ(result.A1, 2);
}

// The old entry test refuses a curve only when all six of its conditions
// hold at once; with any one of them false the curve is identified.
TEST_F(KardashovKornuhinTest, EntryCheckRefusesOnlyWhenAllSixConditionsHold) {
  // First-order points of T = 2, and a first point at a negative
  // frequency, off the real axis and off 1.
  const std::vector<FreqPoint> base = {
      {0.9, -0.05, -1}, {0.8, -0.4, 0.25}, {0.5, -0.5, 0.5}, {0.3, -0.4, 0.75}, {0.2, -0.4, 1}};
  struct EntryCase {
    const char* name;
    void (*change)(Points& points, Real& wBegin, Real& wEnd);
    bool refused;
  };
  const EntryCase cases[] = {
      {"all six hold", [](Points&, Real&, Real&) {}, true},
      {"six points", [](Points& p, Real&, Real&) { p.push_back({0.1, -0.3, 1.25}); }, false},
      {"first point on the real axis", [](Points& p, Real&, Real&) { p[0].Q = 0; }, false},
      {"first point at 1", [](Points& p, Real&, Real&) { p[0].P = 1; }, false},
      {"W(begin) at the first frequency", [](Points&, Real& b, Real&) { b = -1; }, false},
      {"first frequency not negative", [](Points& p, Real&, Real&) { p[0].w = 0; }, false},
      {"W(end) at the last frequency", [](Points&, Real&, Real& e) { e = 1; }, false},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    std::vector<FreqPoint> points = base;
    wBegin = -2;
    wEnd = 2;
    c.change(points, wBegin, wEnd);
    setPoints(points);
    run();
    if (c.refused) {
      expectNothingIdentified();
    } else {
      EXPECT_EQ(result.failure, 0);
      EXPECT_EQ(result.A1, 2);
    }
  }
}

// Point 3 lies off the first-order curve of T = 2: a pair closed by it
// would give A1 = 0.3 / (0.4 * 0.4) = 1.875. The pair (3, 4) gives A1 = 2
// from point 4.
TEST_F(KardashovKornuhinTest, PointsOnAnAxisOrAtNoFrequencyOpenNoPair) {
  const CurveCase cases[] = {
      {"point 2 on the real axis",
       {{1, 0, 0}, {0.9, 0, 0.2}, {0.4, -0.3, 0.4}, {0.5, -0.5, 0.5}, {0.2, -0.4, 1}}},
      {"point 2 at frequency 0",
       {{1, 0, 0}, {0.8, -0.4, 0}, {0.4, -0.3, 0.4}, {0.5, -0.5, 0.5}, {0.2, -0.4, 1}}},
  };
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    runOn(c.points);
    EXPECT_EQ(result.failure, 0);
    EXPECT_EQ(result.A1, 2);
  }
  // Point 1 never opens a pair: with point 3 unusable nothing is left.
  runOn({{0.8, -0.4, 0.25}, {0.5, -0.5, 0.5}, {0.3, -0.4, 0}});
  expectNothingIdentified();
}

// A pair whose coefficient overflows is passed over like an unusable one:
// point 3 at a vanishing P and frequency gives A1 = inf.
TEST_F(KardashovKornuhinTest, OverflowingPairIsPassedOver) {
  setPoints({{1, 0, 0}, {0.8, -0.4, 0.25}, {1e-300, -0.5, 1e-10}, {0.5, -0.5, 0.5}});
  run();
  EXPECT_EQ(result.failure, 0);
  EXPECT_EQ(result.A1, 2);

  runOn({{1, 0, 0}, {0.8, -0.4, 0.25}, {1e-300, -0.5, 1e-10}});
  expectNothingIdentified();
}

// With q = 3 and the two points of the pair at one frequency the order-3
// divisor vanishes: the method stops, though the pair (3, 4) would do. A2,
// computed from point 2 before the divisor, stays written, and so do the
// unit A0, B0 and the zero delay. (Frequencies exact in binary, so the
// divisor is exactly 0.)
TEST_F(KardashovKornuhinTest, ThirdOrderPairAtOneFrequencyFails) {
  setPoints({{1, 0, 0},
             {0.4, -0.4, 0.5},
             {0.3, -0.4, 0.5},
             {-0.25, -0.25, 1},
             {-0.125, 0.125, 2},
             {-0.0625, 0.03125, 3}});
  run();
  EXPECT_EQ(result.failure, kMethodUnsuitable);
  EXPECT_EQ(result.form, -1);
  EXPECT_EQ(result.n, 9);
  EXPECT_NEAR(result.A2, -1, 1e-12);  // (0.16 - 0.4 + 0.16) / (0.32 * 0.25)
  EXPECT_EQ(result.A1, kStale);
  EXPECT_EQ(result.A3, kStale);
  EXPECT_EQ(result.tau, 0);
  EXPECT_EQ(result.A0, 1);
  EXPECT_EQ(result.B0, 1);
  EXPECT_EQ(modelCount, kStaleCount);
}

// Four quadrants and more: the responses below pass IV, III, II, I and IV
// again through points on the axes, which never form a pair, so only the
// pairs among the first points decide. Expected values from an independent
// 40-digit evaluation of the delay equation and of E1..E10.
const std::vector<FreqPoint> kTailFromFourth = {
    {0, -0.3, 3}, {-0.2, 0, 4}, {0, 0.1, 5}, {0.05, 0, 6}};

std::vector<FreqPoint> withTail(std::vector<FreqPoint> head, const std::vector<FreqPoint>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

struct DelayCase {
  const char* name;
  std::vector<FreqPoint> points;
  Real assumedOrder;
  int n;
  Real tau, A1, A2, A3;  // A2, A3 0 where the order does not use them
};

TEST_F(KardashovKornuhinTest, DelayAndCoefficientsPastThreeQuadrants) {
  const auto negativeRoot = withTail({{1, 0, 0}, {0.1, -0.1, 1}, {0.1, -0.3, 2}}, kTailFromFourth);
  const std::vector<FreqPoint> positiveRoot = {{1, 0, 0},  {0.1, -0.9, 1}, {-0.5, -0.9, 2},
                                               {-0.2, 0, 3}, {0, 0.1, 4},    {0.05, 0, 5}};
  const DelayCase cases[] = {
      {"root below 0, order 1", negativeRoot, 1, 1, 0.52142549826047335, -13.323402469489286,
       0, 0},
      {"root below 0, order 2", negativeRoot, 2, 2, 0.52142549826047335, -13.323402469489286,
       -20.994502433705128, 0},
      {"root below 0, order 3", negativeRoot, 3, 3, 0.52142549826047335, 3.5303407694274949,
       -5.8261335186800242, 1.6853743238916781},
      {"root in 0..1, order 1", positiveRoot, 1, 1, 0.22543809384349119, 0.95424197401007656,
       0, 0},
      {"root in 0..1, order 2", positiveRoot, 2, 2, 0.22543809384349119, 0.95424197401007656,
       -0.15878495395036741, 0},
      {"root in 0..1, order 3", positiveRoot, 3, 3, 0.22543809384349119, 1.3662453954771232,
       0.63579307316465101, 0.32371697400982237},
      {"level 2.5 rounds to 3", negativeRoot, 2.5, 3, 0.52142549826047335, 3.5303407694274949,
       -5.8261335186800242, 1.6853743238916781},
      {"level 1.5 rounds to 2", negativeRoot, 1.5, 2, 0.52142549826047335, -13.323402469489286,
       -20.994502433705128, 0},
      {"level 0.4 kept to 1", negativeRoot, 0.4, 1, 0.52142549826047335, -13.323402469489286,
       0, 0},
      {"level 7 kept to 3", negativeRoot, 7, 3, 0.52142549826047335, 3.5303407694274949,
       -5.8261335186800242, 1.6853743238916781},
      // E1 = 0 in the pair (2, 3): it yields a delay but no coefficients;
      // the pair (3, 4) decides.
      {"pair without coefficients passed over",
       withTail({{1, 0, 0}, {0.1, -0.1, 1}, {0.1, -0.2, 2}, {0.1, -0.4, 3}},
                {{0, -0.3, 4}, {-0.2, 0, 5}, {0, 0.1, 6}, {0.05, 0, 7}}),
       1, 1, 0.2238124284783412, -3.7346547601644443, 0, 0},
  };
  auto near = [](Real expected) { return 1e-12 * std::max(Real(1), std::abs(expected)); };
  for (const DelayCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    setPoints(c.points);
    assumedOrder = c.assumedOrder;
    run();
    ASSERT_EQ(result.failure, 0);
    EXPECT_EQ(result.form, 1);
    EXPECT_EQ(result.n, c.n);
    EXPECT_NEAR(result.tau, c.tau, near(c.tau));
    EXPECT_NEAR(result.A1, c.A1, near(c.A1));
    EXPECT_NEAR(result.A2, c.A2, near(c.A2));
    EXPECT_NEAR(result.A3, c.A3, near(c.A3));
    EXPECT_EQ(result.A0, 1);
    EXPECT_EQ(result.B0, 1);
    EXPECT_EQ(modelCount, 50);
  }
}

// Pairs that admit no delay, or a delay without coefficients, make no
// model; the coefficients an earlier identification left are not used. A
// delay found stays written (0 when the pair gave none).
TEST_F(KardashovKornuhinTest, NoAcceptedPairPastThreeQuadrantsFails) {
  struct FailingCase {
    const char* name;
    std::vector<FreqPoint> points;
    Real tau;
  };
  const FailingCase cases[] = {
      {"two points of one phase",
       withTail({{1, 0, 0}, {0.1, -0.1, 1}, {0.1, -0.1, 2}}, kTailFromFourth), 0},
      {"complex roots", withTail({{1, 0, 0}, {0.1, -0.3, 1}, {0.1, -0.1, 2}}, kTailFromFourth),
       0},
      {"real roots outside -1..1",
       withTail({{1, 0, 0}, {0.1, -0.8, 1}, {0.7, -0.8, 2}}, kTailFromFourth), 0},
      {"delay but E1 = 0", withTail({{1, 0, 0}, {0.1, -0.1, 1}, {0.1, -0.2, 2}}, kTailFromFourth),
       0.45443188478260932},
  };
  for (int order = 1; order <= 3; ++order) {
    for (const FailingCase& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(order);
      SetUp();
      result.n = static_cast<std::int16_t>(order);  // an earlier result's order
      setPoints(c.points);
      assumedOrder = order;
      run();
      expectNothingIdentified();
      EXPECT_NEAR(result.tau, c.tau, 1e-12);
      EXPECT_EQ(result.n, order);
    }
  }
}

// Past three quadrants the coefficients make F*D(jw) = e^(-jw*tau) hold at
// the pair with the delay found: for order 3 its real part at both points
// and its imaginary part at the first, for order 2 the real parts.
TEST_F(KardashovKornuhinTest, DelayedModelMatchesThePairItWasFittedTo) {
  struct PairCase {
    const char* name;
    std::vector<FreqPoint> points;
    FreqPoint first, second;
  };
  const PairCase cases[] = {
      {"root below 0", withTail({{1, 0, 0}, {0.1, -0.1, 1}, {0.1, -0.3, 2}}, kTailFromFourth),
       {0.1, -0.1, 1}, {0.1, -0.3, 2}},
      {"root in 0..1",
       {{1, 0, 0}, {0.1, -0.9, 1}, {-0.5, -0.9, 2}, {-0.2, 0, 3}, {0, 0.1, 4}, {0.05, 0, 5}},
       {0.1, -0.9, 1}, {-0.5, -0.9, 2}},
  };
  for (const PairCase& c : cases) {
    for (int order = 2; order <= 3; ++order) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(order);
      SetUp();
      setPoints(c.points);
      assumedOrder = order;
      run();
      ASSERT_EQ(result.failure, 0);
      ASSERT_EQ(result.n, order);
      const Real a3 = order == 3 ? result.A3 : 0;
      auto product = [&](const FreqPoint& f) {
        const Complex p(0, f.w);
        return Complex(f.P, f.Q) * (1.0 + result.A1 * p + result.A2 * p * p + a3 * p * p * p);
      };
      const Real phase1 = c.first.w * result.tau, phase2 = c.second.w * result.tau;
      EXPECT_NEAR(product(c.first).real(), std::cos(phase1), 1e-12);
      EXPECT_NEAR(product(c.second).real(), std::cos(phase2), 1e-12);
      if (order == 3) {
        EXPECT_NEAR(product(c.first).imag(), -std::sin(phase1), 1e-12);
      }
    }
  }
}

TEST_F(KardashovKornuhinTest, SharedFrequencyArrayIsReadBeforeItIsOverwritten) {
  sample({4, 3, 0}, 300, 5);
  wEnd = 5;
  runSharingFrequencies();
  ASSERT_EQ(result.failure, 0);
  EXPECT_NEAR(result.A1, 4, 4e-9);
  EXPECT_NEAR(result.A2, 3, 3e-9);
  // The array now holds the model's frequencies: 0..5 in 50 steps of 0.1.
  ASSERT_EQ(modelCount, 50);
  for (int i = 1; i <= modelCount + 1; ++i) EXPECT_NEAR(w[i], 0.1 * (i - 1), 1e-12) << i;
}

TEST_F(KardashovKornuhinTest, ModelResponseRefusalGivesFailure2AfterTheResult) {
  sample({3, 0, 0}, 300, 5);
  wStep = 0;
  run();
  EXPECT_EQ(result.failure, kNoFrequencyResponse);
  EXPECT_EQ(result.form, 1);
  EXPECT_NEAR(result.A1, 3, 3e-9);
  EXPECT_EQ(modelCount, kStaleCount);
}

}  // namespace
