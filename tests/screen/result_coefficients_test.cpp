// A result of form 1 after another: the coefficients the new order does not
// use are 0 in the model bank, in the panel and in the saved result block,
// never the earlier result's values.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "files/data_file_format.h"
#include "numerics/ident_types.h"
#include "ident/method_dispatch.h"
#include "ident/model_bank.h"
#include "ident/transfer_function_panel.h"
#include "state/ident_state.h"
#include "support/case_name.h"
#include "tests/screen/screen_fixture.h"

namespace screen_test {
namespace {

// 1 / (a3 p^3 + a2 p^2 + a1 p + 1).
struct Plant {
  Real a1, a2, a3;
};

// One identification of the road: Simoyu on the plant's step response, or
// the frequency method on its frequency response up to wMax.
struct Identification {
  bool frequency;
  Plant plant;
  Real wMax;
  int n;
};

struct SuccessionCase {
  const char* name;
  Identification first, second;
};

class ResultCoefficients : public ScreenTest, public ::testing::WithParamInterface<SuccessionCase> {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    identResult() = IdentResult{};
    identSettings() = IdentSettings{};
    ws().KPower = 2;
  }

  // (p + 1)^-3 sampled up to t = 20: Simoyu's third moment is positive and
  // gives the order-3 denominator.
  static void runSimoyuOnThreeLags() {
    PointTable& t = ws().pointTable;
    t.count = 81;
    for (int i = 1; i <= t.count; ++i) {
      const Real time = 0.25 * (i - 1);
      t.abscissa[i] = time;
      t.ordinate[i] = 1 - (1 + time + time * time / 2) * std::exp(-time);
    }
    identSettings() = IdentSettings{0, 0.1, 0.1, 20, 1};
    runTransientMethod(11, noProgress());
  }

  static void runFrequencyMethodOn(const Plant& plant, Real wMax) {
    PointTable& t = ws().pointTable;
    RealArray w{};
    t.count = 60;
    for (int i = 1; i <= t.count; ++i) {
      w[i] = wMax * (i - 1) / (t.count - 1);
      const std::complex<Real> p(0, w[i]);
      const std::complex<Real> F = 1.0 / (1.0 + plant.a1 * p + plant.a2 * p * p + plant.a3 * p * p * p);
      t.abscissa[i] = F.real();
      t.ordinate[i] = F.imag();
    }
    identSettings() = IdentSettings{};
    identSettings().wEnd = wMax;
    runFrequencyMethod(w, noProgress());
  }

  static void identify(const Identification& run) {
    if (run.frequency) runFrequencyMethodOn(run.plant, run.wMax);
    else runSimoyuOnThreeLags();
    ASSERT_EQ(identResult().failure, 0);
    ASSERT_EQ(identResult().form, 1);
    ASSERT_EQ(identResult().n, run.n);
  }

  static std::vector<std::uint8_t> panelOf(int slot) {
    showTransferFunction(slot);
    const Pixels p = page();
    std::vector<std::uint8_t> panel;
    for (int y = 300; y <= 349; ++y)
      for (int x = 220; x <= 630; ++x) panel.push_back(std::uint8_t(pixel(p, x, y)));
    return panel;
  }
};

TEST_P(ResultCoefficients, UnusedOrdersAreZeroInBankPanelAndFile) {
  const SuccessionCase& c = GetParam();
  identify(c.first);
  const IdentResult earlier = identResult();
  ASSERT_NE(earlier.A3, 0) << "the first result must leave a coefficient to go stale";
  identify(c.second);
  clearBank();
  storeResult(2);

  const ResultBlock stored = bankEntry(modelBank(), 2);
  const int n = c.second.n;
  EXPECT_EQ(stored.A2 == 0, n < 2) << stored.A2;
  EXPECT_EQ(stored.A3 == 0, n < 3) << stored.A3;
  EXPECT_EQ(stored.m, 0);
  EXPECT_EQ(stored.B1, 0);

  // The saved block: A2 and A3 are the 8th and 9th lines after the form line.
  const std::vector<std::string> lines = resultBlockLines(stored);
  ASSERT_EQ(lines.size(), 14u);
  const std::string zero = " 0.0000000000E+00";
  EXPECT_EQ(lines[9].ends_with(zero), n < 2) << lines[9];
  EXPECT_EQ(lines[10].ends_with(zero), n < 3) << lines[10];

  // The panel shows what the model of this order alone would show.
  ResultBlock clean = stored;
  clean.A2 = n >= 2 ? stored.A2 : 0;
  clean.A3 = n >= 3 ? stored.A3 : 0;
  clean.m = 0;
  clean.B1 = 0;
  ResultBlock stale = clean;
  stale.A2 = n >= 2 ? clean.A2 : earlier.A2;
  stale.A3 = earlier.A3;
  setBankEntry(modelBank(), 3, clean);
  setBankEntry(modelBank(), 4, stale);
  const auto shown = panelOf(2);
  EXPECT_EQ(shown, panelOf(3));
  EXPECT_NE(shown, panelOf(4)) << "the panel would not tell a stale coefficient";
}

constexpr Plant kTwoLags{3, 2, 0};      // (2p + 1)(p + 1)
constexpr Plant kThreeLags{3, 3, 1};    // (p + 1)^3
constexpr Plant kOneLag{2, 0, 0};       // 2p + 1

INSTANTIATE_TEST_SUITE_P(
    Successions, ResultCoefficients,
    ::testing::Values(SuccessionCase{"SimoyuThenSecondOrderFrequency", {false, {}, 0, 3}, {true, kTwoLags, 3, 2}},
                      SuccessionCase{"ThirdOrderThenFirstOrder", {true, kThreeLags, 3, 3}, {true, kOneLag, 3, 1}}),
    CaseName());

}  // namespace
}  // namespace screen_test
