// The road of an identification through the screens: the methods menu and
// its dialogs, a method run, the comparison window with the transfer
// function panel, and the frequency road.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "compare/command_window.h"
#include "numerics/ident_types.h"
#include "ident/methods_menu.h"
#include "ident/parameter_dialogs.h"
#include "ident/point_frequencies.h"
#include "ident/model_bank.h"
#include "ident/transfer_function_panel.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/numtext.h"
#include "screen/message_box.h"
#include "shell/startup.h"
#include "state/ident_state.h"
#include "support/case_name.h"
#include "support/screen_shot.h"
#include "tests/screen/screen_fixture.h"
#include "support/clear_page.h"

namespace {

class IdentificationScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    heap::reset(460000);
    initGraphics();
    initWorkspace();
    for (int p = 1; p >= 0; --p) {
      gfx::setActivePage(p);
      clearPage();
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    shot_ = ::testing::TempDir() + "velkant_" + test->test_suite_name() + "_" + test->name() + "_" +
            std::to_string(::getpid()) + ".png";
    for (char& c : shot_) if (c == '/' && &c > &shot_[::testing::TempDir().size()]) c = '_';
    std::remove(shot_.c_str());
  }

  void play(const std::string& keys) { ASSERT_TRUE(kbd::useScript(keys, "test")); }

  // y = gain * (1 - exp(-(t - delay) / T)) at 200 points, t = 0.1 .. 20.
  void firstOrderLag(double gain, double T, double delay) {
    PointTable& t = ws().pointTable;
    t.count = 200;
    for (int i = 1; i <= t.count; ++i) {
      const double time = 0.1 * i;
      t.abscissa[i] = time;
      t.ordinate[i] = time <= delay ? 0 : gain * (1 - std::exp(-(time - delay) / T));
    }
  }

  std::string shot_;
};

TEST_F(IdentificationScreens, FewerThanFourPointsShowMessage24AndNothingElse) {
  ws().pointTable.count = 3;
  play("{Enter}");
  methodsMenu(kTransient);
  EXPECT_EQ(ws().KPower, 1);
  EXPECT_EQ(identResult().form, -1);
}

TEST_F(IdentificationScreens, TransientDialogDefaultsAndTab) {
  PointTable& t = ws().pointTable;
  t.count = 50;
  for (int i = 1; i <= 50; ++i) t.abscissa[i] = 0.2 * i;  // last point at t = 10
  play("{shot " + shot_ + "}{Tab}{Esc}");
  EXPECT_EQ(transientParamsDialog(50), kTransientDialogEsc);
  const IdentSettings& st = identSettings();
  EXPECT_DOUBLE_EQ(st.integrationStep, 0.2);
  EXPECT_DOUBLE_EQ(st.precision, 0.2);
  EXPECT_DOUBLE_EQ(st.endTime, 10);
  EXPECT_EQ(st.assumedOrder, 1);
  EXPECT_EQ(st.integrationMode, 1);  // Tab on row 1 switched it
  const auto s = readScreenShot(shot_);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(shotPixel(s, 480, 205), 12);  // row 1 selected
  EXPECT_EQ(shotPixel(s, 480, 215), 14);  // row 2 plain
  EXPECT_EQ(shotPixel(s, 301, 239), 15);  // the Ok! button, not selected
  EXPECT_EQ(shotPixel(s, 155, 250), 1);   // the frame
  EXPECT_EQ(shotPixel(s, 499, 259), 8);   // the shadow
  // The screen under the dialog is back.
  EXPECT_EQ(gfx::getPixel(480, 205), 0);
}

TEST_F(IdentificationScreens, ParamFieldReadsTypedNumbersAndRefusesBadOnes) {
  play("{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}12.5{Enter}");
  EXPECT_DOUBLE_EQ(paramField(425, 200, 490, 210, 0.25), 12.5);
  play("{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}{Bksp}1.2.3{Enter}{Enter}");  // the last Enter closes message 2
  EXPECT_EQ(paramField(425, 200, 490, 210, 0.25), 0);
  play("-{Esc}");  // a minus sign does nothing; Esc keeps the value
  EXPECT_DOUBLE_EQ(paramField(425, 200, 490, 210, 0.25), 0.25);
}

TEST_F(IdentificationScreens, StrejcThroughTheMenuOpensTheComparisonWindow) {
  firstOrderLag(3, 2, 1);
  // Strejc is entry 1; the dialog's Ok! is reached with Up from row 1.
  play("{Enter}{Up}{Enter}{shot " + shot_ + "}{Esc}");
  methodsMenu(kTransient);
  EXPECT_NEAR(ws().KPower, 3, 0.01);  // normalised by the menu first
  const IdentResult& r = identResult();
  EXPECT_EQ(r.failure, 0);
  EXPECT_EQ(r.form, -1);  // the window closed
  EXPECT_EQ(r.n, 1);
  EXPECT_NEAR(r.T1, 2, 0.2);
  EXPECT_NEAR(r.tau, 1, 0.2);
  for (int i = 0; i < kTableSize; ++i) ASSERT_FALSE(ws().modelCurve.comment[i]);
  EXPECT_EQ(modelBank().slot[1].form, -1);

  const auto s = readScreenShot(shot_);
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(shotPixel(s, 225, 305), 2);   // the transfer-function panel
  EXPECT_EQ(shotPixel(s, 220, 300), 4);   // its red frame
  EXPECT_EQ(shotPixel(s, 226, 292), 0);   // slot 1's colour bar
  EXPECT_EQ(shotPixel(s, 294, 292), 4);   // slot 2's
  EXPECT_EQ(shotPixel(s, 292, 289), 15);  // the selection frame on slot 2
  EXPECT_GT(shotCount(s, 4, 211, 16, 629, 249), 100);  // the model, in red
  EXPECT_GT(shotCount(s, 15, 440, 305, 629, 348), 20);  // the formula, in white
}

TEST_F(IdentificationScreens, AFailingMethodShowsMessage25AndReturns) {
  firstOrderLag(1, 2, 0);
  ws().pointTable.ordinate[100] = 0.1;  // a dip: not a step response
  play("{Enter}{Up}{Enter}{Enter}");
  methodsMenu(kTransient);
  EXPECT_EQ(identResult().failure, 1);
  EXPECT_EQ(identResult().form, -1);
}

TEST_F(IdentificationScreens, EscLeavesTheMenuWithNothingChanged) {
  firstOrderLag(1, 2, 0);
  ws().KPower = 2.5;  // already normalised: the menu does not touch it
  const RealArray before = ws().pointTable.ordinate;
  play("{Down}{Down}{Enter}{Esc}{Esc}");
  methodsMenu(kTransient);
  EXPECT_EQ(ws().KPower, 2.5);
  EXPECT_EQ(ws().pointTable.ordinate, before);
  EXPECT_EQ(gfx::getPixel(300, 100), 0);  // the menu's area is restored
}

TEST_F(IdentificationScreens, FrequencyRoadIdentifiesAFirstOrderLag) {
  ws().CurveKind = kFrequency;
  PointTable& t = ws().pointTable;
  const double T = 2;
  t.count = 21;
  for (int i = 1; i <= t.count; ++i) {
    const double w = 0.1 * (i - 1);
    const double d = 1 + T * T * w * w;
    t.abscissa[i] = 1 / d;
    t.ordinate[i] = -T * w / d;
    t.comment[i] = makeComment("w=" + numtext::fixed(w, 0, 2));
  }
  ws().KPower = 1.5;  // keeps the menu from normalising
  // KK is the only entry; the frequency dialog's Ok! is row 5. Enter in
  // the window browses the model: the detail panel shows its point 1.
  const std::string view = shot_ + ".view.png";
  play("{Enter}{Up}{Enter}{shot " + shot_ + "}{Enter}{shot " + view + "}{Esc}{Esc}");
  methodsMenu(kFrequency);
  const IdentResult& r = identResult();
  ASSERT_EQ(r.failure, 0);
  EXPECT_EQ(r.n, 1);
  EXPECT_NEAR(r.A1, T, 1e-6);
  EXPECT_NEAR(r.tau, 0, 1e-6);
  EXPECT_GT(ws().modelCurve.count, 0);
  const auto s = readScreenShot(shot_);
  ASSERT_FALSE(s.empty());
  EXPECT_GT(shotCount(s, 4, 211, 16, 629, 249), 20);  // the model's hodograph
  // Model point 1 carries its frequency, w = wBegin = 0, in 10 characters.
  const auto v = readScreenShot(view);
  std::remove(view.c_str());
  ASSERT_FALSE(v.empty());
  // The comment follows the Russian label "Комментарий:" (12 characters).
  EXPECT_TRUE(screen_test::textAt(v, 250 + 8 * 12, 320, "w=    0.0000", 2));
  for (int i = 0; i < kTableSize; ++i) ASSERT_FALSE(ws().modelCurve.comment[i]);
}

TEST_F(IdentificationScreens, FrequencyWithoutAReadableCommentIsMessage33) {
  PointTable& t = ws().pointTable;
  t.count = 8;
  for (int i = 1; i <= 8; ++i) t.comment[i] = makeComment("w=" + std::to_string(i));
  t.comment[7] = makeComment("seven");
  play("{Enter}");
  EXPECT_FALSE(readPointFrequencies(8).has_value());
  t.comment[7] = makeComment("w=12.5 rad/s");
  const auto f = readPointFrequencies(8);
  ASSERT_TRUE(f.has_value());
  EXPECT_DOUBLE_EQ(f->w[7], 12.5);
}

TEST(PanelNumber, FourDecimalsInSixCharactersCutToSix) {
  EXPECT_EQ(panelNumber(0.1234), "0.1234");
  EXPECT_EQ(panelNumber(12.3456), "12.345");
  EXPECT_EQ(panelNumber(-0.5), "-0.500");
  EXPECT_EQ(panelNumber(-0.25), "-0.250");
}

struct PanelCase {
  const char* name;
  int form;
  bool formula;
};

class TransferFunctionPanel : public IdentificationScreens,
                              public ::testing::WithParamInterface<PanelCase> {};

TEST_P(TransferFunctionPanel, TitleAlwaysFormulaOnlyForForms0To2) {
  ModelBank& b = modelBank();
  b.slot[3].form = std::int16_t(GetParam().form);
  b.slot[3].T1 = 12.3456;
  b.slot[3].K = 2;
  gfx::setViewPort(10, 10, 100, 100, false);
  showTransferFunction(4);
  const gfx::ViewPort v = gfx::getViewSettings();
  EXPECT_EQ(v.left, 10);
  EXPECT_FALSE(v.clip);
  gfx::setViewPort(0, 0, 639, 349, true);
  EXPECT_EQ(gfx::getPixel(221, 301), 2);
  EXPECT_EQ(gfx::getPixel(630, 349), 4);
  int white = 0;
  for (int y = 300; y <= 349; ++y)
    for (int x = 220; x <= 630; ++x) white += gfx::getPixel(x, y) == 15;
  if (GetParam().formula) EXPECT_GT(white, 50);
  else EXPECT_EQ(white, 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, TransferFunctionPanel,
                         ::testing::Values(PanelCase{"Empty", -1, false}, PanelCase{"Lag", 0, true},
                                           PanelCase{"Polynomial", 1, true}, PanelCase{"TwoLags", 2, true},
                                           PanelCase{"Unknown", 3, false}),
                         CaseName());

TEST_F(IdentificationScreens, CommandKeyBarVariantsAndLanguages) {
  for (int language : {kEnglish, kRussian}) {
    ws().Language = std::int16_t(language);
    for (int variant : {1, 2}) {
      drawCommandKeyBar(variant);
      int keys = 0, meanings = 0;
      for (int y = 261; y <= 279; ++y)
        for (int x = 222; x <= 630; ++x) {
          keys += gfx::getPixel(x, y) == 12;
          meanings += gfx::getPixel(x, y) == 15;
        }
      EXPECT_GT(keys, 30) << language << " " << variant;
      EXPECT_GT(meanings, 30) << language << " " << variant;
      EXPECT_EQ(gfx::getPixel(630, 279), 8);
    }
  }
}

}  // namespace
