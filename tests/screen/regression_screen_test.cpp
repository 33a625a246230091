// Main-menu item 3, regression analysis: the ranking popup, pixel for
// pixel, with the run's rows best first and Up and Down wrapping; Esc
// leaving pixels, viewport and every piece of state as they were; Enter
// taking the refined model as the current result (the bank's gain, the
// caption of the overlaid build); and the messages for no curve and for a
// noisy one.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "numerics/exact_step_response.h"
#include "numerics/ident_types.h"
#include "ident/method_table.h"
#include "ident/methods_menu.h"
#include "ident/model_bank.h"
#include "ident/regression_menu.h"
#include "ident/regression_popup.h"
#include "ident/transfer_function_panel.h"
#include "ident/regression_run.h"
#include "shell/main_menu_actions.h"
#include "support/overlaid_build.h"
#include "tests/screen/screen_fixture.h"

namespace screen_test {
namespace {

void outline(Expected& e, int x1, int y1, int x2, int y2, int colour) {
  e.bar(x1, y1, x2, y1, colour).bar(x1, y2, x2, y2, colour).bar(x1, y1, x1, y2, colour).bar(x2, y1, x2, y2, colour);
}

// 2 e^(-0.3p) / (p + 1)^2 over t = 0.15..9, not normalised, and with
// `noise` added to every other point.
void twoLagCurve(Real noise = 0) {
  PointTable& t = ws().pointTable;
  t.count = 60;
  for (int i = 1; i <= t.count; ++i) {
    const Real time = 0.15 * i, x = time - 0.3;
    t.abscissa[i] = time;
    t.ordinate[i] = (x <= 0 ? 0 : 2 * (1 - std::exp(-x) * (1 + x))) + (i % 2 ? noise : -noise);
  }
  t.current = t.count;
}

// Everything regression analysis may touch and must leave alone.
struct StateCopy {
  PointTable table = ws().pointTable;
  Real kPower = ws().KPower;
  ScaleRange scale = ws().CurrentScale;
  IdentResult result = identResult();
  IdentSettings settings = identSettings();
  ModelCurve model = ws().modelCurve;
  std::string caption = resultCaption();

  ::testing::AssertionResult same() const {
    const WorkspaceState& s = ws();
    if (s.pointTable.ordinate != table.ordinate || s.pointTable.abscissa != table.abscissa ||
        s.pointTable.comment != table.comment || s.pointTable.count != table.count ||
        s.pointTable.current != table.current)
      return ::testing::AssertionFailure() << "the object curve changed";
    if (s.KPower != kPower) return ::testing::AssertionFailure() << "KPower " << s.KPower;
    const ScaleRange& r = s.CurrentScale;
    if (r.absMin != scale.absMin || r.absMax != scale.absMax || r.ordMin != scale.ordMin || r.ordMax != scale.ordMax)
      return ::testing::AssertionFailure() << "the plot range changed";
    const IdentResult& x = identResult();
    if (x.form != result.form || x.failure != result.failure || x.n != result.n || x.T1 != result.T1 ||
        x.tau != result.tau)
      return ::testing::AssertionFailure() << "the result changed";
    const IdentSettings& st = identSettings();
    if (st.endTime != settings.endTime || st.integrationStep != settings.integrationStep ||
        st.assumedOrder != settings.assumedOrder || st.integrationMode != settings.integrationMode)
      return ::testing::AssertionFailure() << "the settings changed";
    if (s.modelCurve.count != model.count || s.modelCurve.ordinate != model.ordinate ||
        s.modelCurve.abscissa != model.abscissa)
      return ::testing::AssertionFailure() << "the model curve changed";
    if (resultCaption() != caption) return ::testing::AssertionFailure() << "the caption changed";
    return ::testing::AssertionSuccess();
  }
};

// The popup over `under` with row `lit` (0 the first) on the red bar:
// shadow, blue body, white frame, the title in a gap of its top edge, two
// header lines in yellow, a white rule, a row of 10 pixels a model and the
// key line, all in the viewport (70, 52)-(565, 285).
Expected popupOver(Pixels under, const RegressionRun& run, int lit) {
  const bool english = ws().Language == kEnglish;
  Expected e(60, 40, 580, 300, under);
  e.bar(65, 45, 580, 300, 8).bar(60, 40, 575, 295, 1);
  outline(e, 65, 45, 570, 290, 15);
  const std::string_view title = english ? " Regression analysis " : " Регрессионный анализ "_cp;
  const int titleX = 318 - 4 * int(title.size());
  e.bar(titleX - 2, 45, titleX + 8 * int(title.size()) + 1, 45, 1).text(titleX, 42, title, 15);
  const int x = 70, y = 52;
  e.text(x + 4, y + 1, english ? "Method" : "Метод"_cp, 14)
      .text(x + 196, y + 1, english ? "Form" : "Вид"_cp, 14)
      .text(x + (english ? 248 : 236), y + 1, english ? "Classical" : "Классический"_cp, 14)
      .text(x + (english ? 360 : 388), y + 1, english ? "Least squares" : "По МНК"_cp, 14);
  for (int col : {228, 356})
    e.text(x + col, y + 11, english ? " Fit,%" : "Точн,%"_cp, 14)
        .text(x + col + 56, y + 11, english ? "    RMS" : "    СКО"_cp, 14);
  e.bar(x, y + 21, 565, y + 21, 15);
  for (std::size_t i = 0; i < run.rows.size(); ++i) {
    const int ry = y + 24 + 10 * int(i);
    const RegressionRowTexts t = regressionRowTexts(run.rows[i]);
    e.bar(x, ry - 1, 565, ry + 8, int(i) == lit ? 12 : 1)
        .text(x + 4, ry, t.name, 15)
        .text(x + 196, ry, t.form, 15)
        .text(x + 228, ry, t.classicalPercent, 15)
        .text(x + 284, ry, t.classicalRms, 15)
        .text(x + 356, ry, t.refinedPercent, 15)
        .text(x + 412, ry, t.refinedRms, 15);
  }
  const std::vector<std::pair<std::string_view, int>> keys =
      english ? std::vector<std::pair<std::string_view, int>>{{"<Up>,<Dn>", 14}, {"-choose ", 15}, {"<Enter>", 14},
                                                             {"-take ", 15},     {"<Esc>", 14},    {"-exit ", 15},
                                                             {"F1", 14},         {"-help", 15}}
              : std::vector<std::pair<std::string_view, int>>{
                    {"<Up>,<Dn>", 14}, {"-выбор "_cp, 15}, {"<Enter>", 14}, {"-принять "_cp, 15},
                    {"<Esc>", 14},     {"-выход "_cp, 15}, {"F1", 14},      {"-помощь"_cp, 15}};
  int kx = x + 4;
  for (const auto& [text, colour] : keys) {
    e.text(kx, y + 222, text, colour);
    kx += 8 * int(text.size());
  }
  return e;
}

class RegressionAnalysis : public ScreenTest {};

TEST_F(RegressionAnalysis, RanksTheModelsInThePopupAndEscLeavesEverything) {
  for (int language : {kEnglish, kRussian}) {
    SCOPED_TRACE(language);
    initWorkspace();
    ws().Language = std::int16_t(language);
    buildMessageTable();
    twoLagCurve();
    const StateCopy before;
    const RegressionRun run = runRegression();
    EXPECT_TRUE(before.same()) << "the run alone";
    ASSERT_GE(run.rows.size(), 10u) << "most methods take a clean two-lag curve";
    for (std::size_t i = 1; i < run.rows.size(); ++i)
      EXPECT_GE(run.rows[i - 1].refinedScore.percent, run.rows[i].refinedScore.percent) << "best first";
    for (const RegressionRow& r : run.rows) EXPECT_GE(r.refinedScore.rms, 0);
    EXPECT_GT(run.rows.front().refinedScore.percent, 99.9) << "least squares reaches the plant's family";

    patternPage();
    const auto under = snapshot();
    gfx::setViewPort(3, 4, 50, 60, false);
    play(shot("ranking") + "{Down}" + shot("down") + "{Up}{Up}" + shot("wrapped") + "x{Tab}" + shot("others") +
         "{Esc}");
    runMainMenuItem(3);
    const int last = int(run.rows.size()) - 1;
    EXPECT_TRUE(popupOver(under, run, 0).matches(shotPixels("ranking")));
    EXPECT_TRUE(popupOver(under, run, 1).matches(shotPixels("down")));
    EXPECT_TRUE(popupOver(under, run, last).matches(shotPixels("wrapped"))) << "Up from the first row";
    EXPECT_TRUE(samePixels(shotPixels("wrapped"), shotPixels("others"))) << "other keys do nothing";
    EXPECT_TRUE(samePixels(under, page())) << "Esc puts back every pixel";
    EXPECT_TRUE(viewportIs(3, 4, 50, 60, false));
    EXPECT_TRUE(before.same()) << "Esc leaves the result and the curve as they were";
  }
}

TEST_F(RegressionAnalysis, EnterTakesTheRefinedModelAsTheCurrentResult) {
  twoLagCurve();
  const RegressionRun run = runRegression();
  ASSERT_GE(run.rows.size(), 2u);
  const RegressionRow& row = run.rows[1];
  EXPECT_TRUE(run.normalised);
  takeRegressionRow(run, row);
  const WorkspaceState& s = ws();
  EXPECT_EQ(s.KPower, run.kPower) << "the curve normalised as F6 normalises it";
  EXPECT_EQ(s.pointTable.ordinate, run.curve.ordinate);
  EXPECT_EQ(identResult().form, row.refined.form);
  EXPECT_EQ(identResult().T1, row.refined.T1);
  EXPECT_EQ(identResult().tau, row.refined.tau);
  EXPECT_EQ(resultGain(), row.gain);
  // The model curve is the refined response over the normalised points.
  const ModelCurve& m = s.modelCurve;
  ASSERT_GT(m.count, 10);
  std::vector<Real> times(m.abscissa.begin() + 1, m.abscissa.begin() + 1 + m.count), exact(times.size());
  ASSERT_TRUE(exactStepResponse(row.refined, row.gain, times, exact));
  for (std::size_t i = 0; i < times.size(); ++i)
    EXPECT_NEAR(m.ordinate[i + 1], row.zero + exact[i], 2e-3) << "at t = " << times[i];
  storeResult(2);
  EXPECT_EQ(modelBank().slot[1].form, row.refined.form);
  EXPECT_DOUBLE_EQ(modelBank().slot[1].K, run.kPower * row.gain) << "the panel's and the data file's K";

  // Through the keys: the second row taken, the window opened on it and
  // closed again, the result given up as every window closing does.
  initWorkspace();
  twoLagCurve();
  play("{Down}{Enter}" + shot("window") + "{Esc}");
  runMainMenuItem(3);
  const auto window = shotPixels("window");
  EXPECT_TRUE(textAt(window, 293, 280, "Модель"_cp, 4)) << "the model slot";
  EXPECT_GT(countColour(window, 4, 211, 16, 630, 250), 50) << "the model drawn";
  EXPECT_EQ(ws().KPower, run.kPower);
  EXPECT_EQ(identResult().form, -1);
  EXPECT_EQ(resultGain(), 1);
}

// Every method's name fits its column, and no two rows read the same
// (the two nomogram variants differ only at the end of their names).
TEST_F(RegressionAnalysis, EveryMethodsNameFitsAndStaysApart) {
  for (const int language : {kEnglish, kRussian}) {
    ws().Language = std::int16_t(language);
    std::vector<std::string> names;
    for (int m = 1; m <= methodCount(kTransient); ++m) {
      RegressionRow row;
      row.method = m;
      const std::string name = regressionRowTexts(row).name;
      EXPECT_LE(name.size(), 23u) << name;
      EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
      names.push_back(name);
    }
  }
  ws().Language = kEnglish;
  RegressionRow nomogram;
  nomogram.method = 18;
  EXPECT_EQ(regressionRowTexts(nomogram).name, "Troshin Nomogramme ..1)");
}

TEST_F(RegressionAnalysis, TheOverlaidCaptionGivesTheFitAndTheMethod) {
  AsOverlaidBuild overlaid;
  twoLagCurve();
  const RegressionRun run = runRegression();
  ASSERT_FALSE(run.rows.empty());
  const RegressionRow& best = run.rows.front();
  ASSERT_TRUE(best.moved) << "least squares replaced the method's model";
  char percent[32];
  std::snprintf(percent, sizeof percent, "%.1f%% ", best.refinedScore.percent);
  const std::string want = percent + std::string(methodName(kTransient, best.method)) + std::string("+МНК"_cp);
  takeRegressionRow(run, best);
  EXPECT_EQ(resultCaption(), want);
  storeResult(2);
  showTransferFunction(2);
  EXPECT_TRUE(textAt(420, 340, want.substr(0, 26), 9)) << "at (200, 40) of the panel, cut by its edge";
}

// A model of the methods menu is captioned the same way, without "+МНК",
// with the fit regression analysis gives the method's own model.
TEST_F(RegressionAnalysis, TheMethodsMenuCaptionGivesTheFitToo) {
  AsOverlaidBuild overlaid;
  twoLagCurve();
  const RegressionRun run = runRegression();
  const auto strejc = std::find_if(run.rows.begin(), run.rows.end(), [](const RegressionRow& r) { return r.method == 1; });
  ASSERT_NE(strejc, run.rows.end());
  char want[64];
  std::snprintf(want, sizeof want, "%.1f%% ", strejc->classicalScore.percent);
  play("{Enter}{Up}{Enter}{Esc}");  // Streik, the dialog's "Ok!", the window closed
  methodsMenu(kTransient);
  EXPECT_EQ(resultCaption(), want + std::string("Стрейка"_cp));
}

// The methods run with the settings in force when they serve the curve
// (its last point at t = 9), else with the dialog's defaults for it.
TEST_F(RegressionAnalysis, RunsWithTheSettingsInForceWhenTheyServe) {
  twoLagCurve();
  struct Case {
    const char* name;
    std::int16_t mode;
    Real step, endTime;
    bool kept;
  };
  for (const Case& c : {Case{"fixed step", 0, 0.05, 12, true}, Case{"step control", 1, 0.01, 9, true},
                        Case{"an end before the last point", 0, 0.05, 5, false},
                        Case{"no step", 0, 0, 12, false}, Case{"nothing set since start-up", 0, 0, 0, false}}) {
    SCOPED_TRACE(c.name);
    IdentSettings& st = identSettings();
    st = IdentSettings{};
    st.integrationMode = c.mode;
    (c.mode == 0 ? st.integrationStep : st.precision) = c.step;
    st.endTime = c.endTime;
    const IdentSettings used = regressionSettings();
    EXPECT_EQ(used.endTime, c.kept ? c.endTime : 9);
    EXPECT_EQ(used.integrationMode, c.kept ? c.mode : 0);
    EXPECT_EQ(c.kept ? (c.mode == 0 ? used.integrationStep : used.precision) : used.integrationStep,
              c.kept ? c.step : 9.0 / 60);
    EXPECT_EQ(identSettings().endTime, c.endTime) << "the settings in force stay";
    EXPECT_EQ(runRegression().settings.endTime, used.endTime) << "what every method received";
  }
}

struct RefusalCase {
  const char* name;
  int language;
  std::function<void()> curve;
  std::string_view text;
};

TEST_F(RegressionAnalysis, SaysWhyNoModelCameOut) {
  const std::vector<RefusalCase> cases = {
      {"no curve", kRussian, [] {}, "Отсутсвует кривая"_cp},
      {"no curve", kEnglish, [] {}, "NOT EXISIST CURVE"},
      {"noisy", kEnglish, [] { twoLagCurve(0.05); }, "CURVE NOT MONOTONE. NOISY? USE \"Sglagivanie\""},
      {"noisy", kRussian, [] { twoLagCurve(0.05); }, "Кривая не монотонна. Шум? Примените \"Сглаживание\""_cp},
      {"three points", kRussian, [] { ws().pointTable.count = 3; }, "Мало точек: нужно не меньше 4"_cp},
      // A pulse that ends a little above where it began.
      {"pulse", kEnglish,
       [] {
         twoLagCurve();
         for (int i = 1; i <= 60; ++i) {
           const Real x = std::max(0.15 * i - 0.3, 0.0);
           ws().pointTable.ordinate[i] = 2 * x * std::exp(-x) + 0.01;
         }
       },
       "CURVE IS NOT A STEP RESPONSE"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    initWorkspace();
    ws().Language = std::int16_t(c.language);
    buildMessageTable();
    c.curve();
    const StateCopy before;
    patternPage();
    const auto under = snapshot();
    play(shot("message") + "{Esc}");
    runMainMenuItem(3);
    // The message box centres its text: x1 = round(319.5 - W / 2 - 10).
    const int width = 8 * int(std::max(c.text.size(), messageText(0).size()));
    const int x1 = int(std::lround(319.5 - width / 2.0 - 10));
    EXPECT_TRUE(textAt(shotPixels("message"), x1 + 10, 175, c.text, 15));
    EXPECT_TRUE(samePixels(under, page()));
    EXPECT_TRUE(before.same());
  }
}

}  // namespace
}  // namespace screen_test
