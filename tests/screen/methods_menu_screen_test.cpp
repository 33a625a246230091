// The methods menu, its two parameter dialogs, the parameter field, the
// frequencies read from the point comments and written to the model's
// points, and the dispatch of the nineteen transient methods.
#include "ident/methods_menu.h"
#include "ident/parameter_dialogs.h"
#include "ident/point_frequencies.h"
#include "ident/method_table.h"
#include "state/ident_state.h"
#include "support/case_name.h"

#include <cmath>
#include <string>
#include <vector>

#include "numerics/ident_types.h"
#include "ident/method_dispatch.h"
#include "ident/model_bank.h"
#include "platform/numtext.h"
#include "screen/message_box.h"
#include "tests/screen/screen_fixture.h"
#include "workspace/scale_normalise.h"

namespace screen_test {
namespace {

// The message box with this text under the title entry 0 is on the shot.
::testing::AssertionResult showsText(Pixels shot, std::string_view text) {
  // The box is as wide as the longer of title and text at 8 pixels a character, plus 10 on either
  // side, centred on 319.5. For the nine characters of "NO DATA! " W is 72 and x1 is lround(273.5)
  // = 274, the half rounding up, so the text starts at column 284. The language must still be the
  // one the box was drawn in, because the title is looked up again here.
  const std::string_view title = messageText(0);
  const double W = 8.0 * double(std::max(title.size(), text.size()));
  const int x1 = int(std::lround(639.0 / 2 - W / 2 - 10));
  return textAt(shot, x1 + 10, 175, text, 15);
}
::testing::AssertionResult showsMessage(Pixels shot, int n) { return showsText(shot, messageText(n)); }

// A count of 0 gives an empty string, which the callers rely on: reaching entry 1 of the menu
// takes no Down at all.
std::string times(std::string_view keys, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += keys;
  return s;
}
// Enter on a row, the field's text taken back and `v` typed and entered.
std::string typed(const std::string& v) { return "{Enter}" + times("{Bksp}", 10) + v + "{Enter}"; }

// A one-pixel rectangle outline.
void outline(Expected& e, int x1, int y1, int x2, int y2, int colour) {
  // The ends of a bar are inclusive, so the four bars meet in the corners and paint those pixels
  // twice in the same colour.
  e.bar(x1, y1, x2, y1, colour).bar(x1, y2, x2, y2, colour).bar(x1, y1, x1, y2, colour).bar(x2, y1, x2, y2, colour);
}

// Text in the bitmap font inside a clipped viewport whose right edge is
// `right` (absolute): characters that would cross it are left out.
std::string fitting(std::string_view text, int x, int right) {
  // Character n covers columns x + 8n to x + 8n + 7 and counts only if its last column is inside.
  // From 426 with the edge at 490 eight characters fit, the eighth ending at 489; a ninth would
  // end at 497.
  std::size_t n = 0;
  while (n < text.size() && x + 8 * int(n) + 7 <= right) ++n;
  return std::string(text.substr(0, n));
}

// Adds to the common screen fixture a known identification state, a ready curve and a runner that
// opens a window in both languages and checks that it cleans up after itself.
class MethodsMenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    // The base set-up comes first. The result and the settings are shared objects reached by
    // reference, so they get their default values here; otherwise checks such as "form is -1" or
    // "failure is 0" could pass or fail on what an earlier test left.
    ScreenTest::SetUp();
    identResult() = IdentResult{};
    identSettings() = IdentSettings{};
  }
  // t = 0.2 .. 10 in 50 points of a rising step response, KPower 2.5.
  static void fiftyPoints() {
    // Points are numbered from 1. The last time is 10, so the transient dialog offers 10 as the
    // end time and 10 / 50 = 0.2 as step and precision; the expected texts "10.0000" and "0.2000"
    // further down depend on these numbers.
    PointTable& t = ws().pointTable;
    t.count = 50;
    for (int i = 1; i <= 50; ++i) {
      t.abscissa[i] = 0.2 * i;
      t.ordinate[i] = 1 - std::exp(-0.2 * i / 2);
    }
    // Any value but 1 tells the menu that the curve is already normalised, so it leaves the
    // ordinates alone and draws no banner over the pattern.
    ws().KPower = 2.5;
  }
  // In both languages, over a patterned screen and an odd viewport: `open`
  // runs with `keys` between the shots "open" and "moved", then Esc; `check`
  // gets the screen before and both shots. The window must have put back
  // the caller's viewport and everything above the memory report.
  template <class Open, class Check>
  void inBothLanguages(const std::string& keys, Open open, Check check) {
    // Each round builds its own curve, pattern and snapshot, so nothing the first language left on
    // the screen or in the points can hide a difference in the second.
    for (int language : {kEnglish, kRussian}) {
      SCOPED_TRACE(language);
      ws().Language = std::int16_t(language);
      fiftyPoints();
      // The pattern has to be on the page before the snapshot: on an empty page a window that
      // cleared its area instead of restoring it would go unnoticed.
      patternPage();
      const auto before = snapshot();
      gfx::setViewPort(5, 6, 400, 300, false);
      // The whole key script is queued before the window opens, since open() returns only when the
      // window has closed. The first shot is taken before the keys under test, the second after
      // them, and the Esc ends the run.
      play(shot("open") + keys + shot("moved") + "{Esc}");
      open();
      // The checks run with the window already closed: the two shots show it open, while page()
      // inside check shows what it left behind.
      check(Pixels(before), Pixels(shotPixels("open")), Pixels(shotPixels("moved")));
      EXPECT_TRUE(viewportIs(5, 6, 400, 300, false));
      // Rows from 310 down are left out because the memory report is drawn there and stays. A
      // caller that cares about those rows compares them itself.
      EXPECT_TRUE(samePixels(before, page(), 0, 0, gfx::kMaxX, 309));
    }
  }
};

// ---- the menu ----------------------------------------------------------

TEST(MethodNames, BothLanguagesExactly) {
  // The names are compared as literal text, spelling and trailing blanks included, so a changed
  // letter in the table fails here even if it looks like a correction.
  const char* english[19] = {"Streik", "Naslen-1", "Naslen-2", "Broid-1", "Broid-2(modificate)", "Rotach",
                             "Orman-1", "Orman-2", "Nomogramms", "Square", "Simou", "Secvential integration",
                             "Secvential logarifmation", "Troshin-1", "Troshin-2", "Troshin-3", "Troshin-4",
                             "Troshin Nomogramme (sublevel-1)", "Troshin Nomogramme (sublevel-2)"};
  const std::string_view russian[19] = {"Стрейка"_cp,
                                        "Наслена-1"_cp,
                                        "Наслена-2"_cp,
                                        "Бройда-1"_cp,
                                        "Бройда-2(модифицированный)"_cp,
                                        "Рoтача"_cp,
                                        "Ормана (вариант-1)"_cp,
                                        "Ормана (вариант-2)"_cp,
                                        "Номограмм"_cp,
                                        "Площадей"_cp,
                                        "Симою"_cp,
                                        "Последовательного интегрирования"_cp,
                                        "Последовательного логарифмирования "_cp,
                                        "Трошина (вариант-1)"_cp,
                                        "Трошина (вариант-2)"_cp,
                                        "Трошина (вариант-3)"_cp,
                                        "Трошина (вариант-4)"_cp,
                                        "Номограмм Трошина (вариант-1)"_cp,
                                        "Номограмм Трошина (вариант-2)"_cp};
  ws().Language = kEnglish;
  // Methods count from 1 and the arrays from 0, so method 19 is compared with element 18. The
  // language is read when the name is asked for, which is why switching it between the loops is
  // enough.
  for (int i = 1; i <= 19; ++i) EXPECT_EQ(methodName(kTransient, i), english[i - 1]) << i;
  EXPECT_EQ(methodName(kFrequency, 1), "Kardashov-Kornuhin");
  ws().Language = kRussian;
  for (int i = 1; i <= 19; ++i) EXPECT_EQ(methodName(kTransient, i), russian[i - 1]) << i;
  EXPECT_EQ(methodName(kFrequency, 1), "Кардашов-Корнюхин"_cp);
  EXPECT_EQ(methodCount(kTransient), 19);
  EXPECT_EQ(methodCount(kFrequency), 1);
}

// The menu window over `under` with entry `selected` highlighted.
Expected menuPicture(Pixels under, int kind, int selected) {
  // The picture is built in the order in which the layers cover each other, starting from the
  // pixels that lay under the menu. Changing the order of the calls changes the expected result.
  Expected e(150, 60, 460, 310, under);
  e.bar(150, 310, 200, 310, 7);  // the memory report's top row, shown first
  // The shadow is the body moved by 5 pixels right and down, and the body then leaves 5 columns
  // and 5 rows of it visible. Its last row is 310, so it paints over the report's row from column
  // 155 on and only columns 150 to 154 remain in colour 7.
  e.bar(155, 65, 460, 310, 8).bar(150, 60, 455, 305, 1);
  outline(e, 155, 65, 450, 300, 10);
  // A stretch of the frame's top line is painted back in the body colour, because the title's rows
  // 62 to 69 cross that line at row 65.
  e.bar(190, 65, 405, 65, 1);
  e.text(180, 62, pickLanguage("   Identification  methods ", "    Методы идентификации "_cp), 15);
  // The bar is 11 rows high at a pitch of 10: entry 1 covers rows 70 to 80, entry 3 rows 90 to
  // 100. It goes in before the names so that the letters of the selected one stand on top of it.
  e.bar(160, 70 + 10 * (selected - 1), 445, 80 + 10 * (selected - 1), 12);
  // From column 170 to 445 there is room for 34 characters. The 35 of the longest Russian name
  // therefore lose their last one, a blank.
  for (int i = 1; i <= methodCount(kind); ++i)
    e.text(170, 71 + 10 * (i - 1), fitting(methodName(kind, i), 170, 445), 15);
  return e;
}

// One walk through the menu: the keys pressed after it opens on entry 1, and the entry that must
// be highlighted when they are used up.
struct MenuMove {
  const char* name;
  int kind;
  std::string keys;
  int selected;
};

class MenuSelection : public MethodsMenuTest, public ::testing::WithParamInterface<MenuMove> {};

// Each walk is compared as a full picture in both languages, so a row that kept its old highlight
// fails the test just as a wrong selection does.
TEST_P(MenuSelection, UpAndDownWrapAndRepaintTheRows) {
  const MenuMove& c = GetParam();
  inBothLanguages(c.keys, [&] { methodsMenu(c.kind); }, [&](Pixels before, Pixels open, Pixels moved) {
    EXPECT_TRUE(menuPicture(before, c.kind, 1).matches(open));
    EXPECT_TRUE(menuPicture(before, c.kind, c.selected).matches(moved));
    // Esc: everything as it was but the memory report.
    EXPECT_TRUE(samePixels(before, page(), 201, 310, gfx::kMaxX, gfx::kMaxY));
    // Together with the comparison above and the one in inBothLanguages this accounts for what is
    // left on the screen: rows 0 to 309 unchanged, and below them only the report's columns
    // differ.
    EXPECT_TRUE(filled(1, 310, 200, 310, 7)) << "the memory report";
    EXPECT_EQ(ws().KPower, 2.5);
  });
}

// Up from entry 1 lands on 19 and Down from there on 1 again. The frequency menu has a single
// entry, so each move wraps onto itself. In the case of the other keys only the first Down counts,
// hence entry 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuSelection,
    ::testing::Values(MenuMove{"Stay", kTransient, "", 1}, MenuMove{"UpFromFirst", kTransient, "{Up}", 19},
                      MenuMove{"UpDown", kTransient, "{Up}{Down}", 1},
                      MenuMove{"DownTwice", kTransient, "{Down}{Down}", 3},
                      MenuMove{"DownThenUp", kTransient, "{Down}{Down}{Down}{Up}", 3},
                      MenuMove{"OtherKeysNothing", kTransient, "{Down}a{Left}{F1}{Tab}", 2},
                      MenuMove{"FrequencyUp", kFrequency, "{Up}", 1},
                      MenuMove{"FrequencyDown", kFrequency, "{Down}{Down}", 1}),
    CaseName());

// Three points are the largest number that is refused. KPower is set to 1 on purpose: had the menu
// gone on to normalise, both KPower and the banner on the page would show it.
TEST_F(MethodsMenuTest, ThreePointsShowMessage24AndNoMenu) {
  english();
  fiftyPoints();
  ws().pointTable.count = 3;
  ws().KPower = 1;
  patternPage();
  const auto before = snapshot();
  play(shot("msg") + "{Enter}");
  methodsMenu(kTransient);
  EXPECT_TRUE(showsMessage(shotPixels("msg"), 24));
  EXPECT_TRUE(samePixels(before, page())) << "no menu, no normalisation banner";
  EXPECT_EQ(ws().KPower, 1);
}

// Four points are the smallest number that opens the menu. KPower 2 keeps normalisation out of the
// way, so the title alone decides.
TEST_F(MethodsMenuTest, FourPointsReachTheMenu) {
  english();
  setPoints({{1, 0.1}, {2, 0.5}, {3, 0.8}, {4, 1}});
  ws().KPower = 2;
  play(shot("menu") + "{Esc}");
  methodsMenu(kTransient);
  EXPECT_TRUE(textAt(shotPixels("menu"), 180, 62, "   Identification  methods ", 15));
}

// The smallest ordinate is taken off and the rest divided by the span, which becomes KPower: 6 - 2
// = 4, and 3 turns into (3 - 2) / 4 = 0.25. These quotients are exact in binary, so plain equality
// is enough.
TEST_F(MethodsMenuTest, AnUnnormalisedCurveIsNormalisedBeforeTheMenu) {
  english();
  setPoints({{1, 2}, {2, 3}, {3, 4}, {4, 6}});
  ws().KPower = 1;
  play(shot("menu") + "{Esc}");
  methodsMenu(kTransient);
  EXPECT_EQ(ws().KPower, 4);
  EXPECT_EQ(ordinates(), (std::vector<Real>{0, 0.25, 0.5, 1}));
  EXPECT_TRUE(textAt(shotPixels("menu"), 300, 2, "Normalizathion data", 15)) << "the banner, before the menu";
}

// A menu entry and the number of the message its Enter must bring up before the dialog opens.
struct WarningCase {
  const char* name;
  int entry;
  int message;  // 0: none
};

class MenuWarnings : public MethodsMenuTest, public ::testing::WithParamInterface<WarningCase> {};

// The walk goes from the menu through an optional message into the dialog, back to the menu with
// Esc, and out with a second Esc. A shot at each stop shows which window was open there.
TEST_P(MenuWarnings, TroshinEntriesWarnBeforeTheDialogAndEscKeepsTheSelection) {
  const WarningCase& c = GetParam();
  english();
  fiftyPoints();
  patternPage();
  const auto before = snapshot();
  // The menu opens on entry 1, so entry 14 takes thirteen Downs and entry 1 none.
  const std::string toEntry = times("{Down}", c.entry - 1);
  // The closing Enter is queued only for entries that warn. Without a message to take it, it would
  // reach the dialog and open the field of row 1.
  const std::string message = c.message ? shot("msg") + "{Enter}" : "";
  play(toEntry + "{Enter}" + message + shot("dialog") + "{Esc}" + shot("menu") + "{Esc}");
  methodsMenu(kTransient);
  if (c.message) {
    EXPECT_TRUE(showsMessage(shotPixels("msg"), c.message));
  }
  const auto dialog = shotPixels("dialog");
  EXPECT_TRUE(textAt(dialog, 180, 182, "   Input identification parametrs", 4)) << "no message before it";
  // The dialog's memory report is drawn over the shadow's last row.
  Expected menu = menuPicture(before, kTransient, c.entry);
  // The dialog repaints the report while the menu is open, so row 310 is now grey from 150 to 200,
  // where the menu's own shadow had covered columns 155 to 200 in the first picture.
  menu.bar(150, 310, 200, 310, 7);
  EXPECT_TRUE(menu.matches(shotPixels("menu")));
}

// Entries without a message are listed beside those with one, so a warning that appeared for the
// wrong method would push the dialog out of its shot and fail.
INSTANTIATE_TEST_SUITE_P(Entries, MenuWarnings,
                         ::testing::Values(WarningCase{"Rotach", 6, 0}, WarningCase{"Troshin1", 14, 34},
                                           WarningCase{"Troshin3", 16, 34}, WarningCase{"Troshin4", 17, 34},
                                           WarningCase{"TroshinNomogramme1", 18, 35},
                                           WarningCase{"TroshinNomogramme2", 19, 35},
                                           WarningCase{"Streik", 1, 0}),
                         CaseName());

// Enter on a method first shows the notice of its record: message 34 for
// the four Troshin methods, 35 for their two nomograms, none for the rest.
TEST_F(MethodsMenuTest, TheTroshinMethodsShowTheirNoticeBeforeTheDialog) {
  english();
  struct Case {
    int number, notice;
  };
  // The method numbers sit on both sides of each change: 13 has no notice and 14 has message 34;
  // 17 still has 34 and 18 has 35.
  for (const Case c : {Case{1, 0}, Case{13, 0}, Case{14, 34}, Case{17, 34}, Case{18, 35}, Case{19, 35}}) {
    SCOPED_TRACE(c.number);
    fiftyPoints();
    std::string downs;
    for (int i = 1; i < c.number; ++i) downs += "{Down}";
    // The notice waits for a key; the dialog and the menu close with Esc.
    play(downs + "{Enter}" + shot("enter") + (c.notice ? "{Enter}" : "") + "{Esc}{Esc}");
    methodsMenu(kTransient);
    const auto pixels = shotPixels("enter");
    // Both messages are tested on each shot and compared with what is expected, so a missing
    // notice, a wrong one and an unwanted one all fail. For methods without a notice the shot
    // shows the dialog.
    EXPECT_EQ(showsMessage(pixels, 34), c.notice == 34);
    EXPECT_EQ(showsMessage(pixels, 35), c.notice == 35);
  }
}

// A run that fails has to stop between the method and the comparison window: message 25, the
// failure code kept, and the menu closed without a further key.
TEST_F(MethodsMenuTest, FailedMethodShowsMessage25AndNoWindow) {
  english();
  fiftyPoints();
  ws().pointTable.ordinate[25] = 0.1;  // a dip: not a step response
  // A marker for the window. It would leave another value in this slot, so finding 1 at the end
  // proves that it did not open.
  modelBank().slot[0].form = 1;  // the window would clear it
  patternPage();
  const auto before = snapshot();
  // Enter takes the first method, Up wraps from the dialog's row 1 to its Ok! button, and Enter
  // starts the run. The last Enter answers the message; no Esc follows, because the menu ends with
  // the failure.
  play("{Enter}{Up}{Enter}" + shot("msg") + "{Enter}");
  methodsMenu(kTransient);
  EXPECT_TRUE(showsMessage(shotPixels("msg"), 25));
  EXPECT_EQ(identResult().failure, 1);
  EXPECT_EQ(modelBank().slot[0].form, 1);
  EXPECT_TRUE(samePixels(before, page(), 150, 60, 460, 309)) << "the menu's area is back";
}

// The successful counterpart: the result reaches the window, and closing it brings the workspace
// back instead of the pixels that were there before the menu.
TEST_F(MethodsMenuTest, SuccessRunsTheWindowThenRedrawsTheWorkspace) {
  english();
  fiftyPoints();
  ws().KPower = 1;  // normalised by the menu first
  // The name gives the redraw something to show: its letters at (2, 2) can be there only if the
  // file-name bar was drawn again.
  ws().CurrentFileName = "LAG.DAT";
  play("{Enter}{Up}{Enter}" + shot("window") + "{Esc}");
  methodsMenu(kTransient);
  EXPECT_EQ(identResult().failure, 0);
  // A form of -1 marks an empty result. The numbers are left in place while the form is cleared,
  // so the result counts as empty once the window has closed.
  EXPECT_EQ(identResult().form, -1) << "the window closed";
  const auto window = shotPixels("window");
  // The bars are 68 columns apart. The first stays in the background colour and the second is in
  // the model's red, so the new model went into slot 2.
  EXPECT_TRUE(filled(window, 225, 290, 285, 295, 0)) << "slot 1's colour bar";
  EXPECT_TRUE(filled(window, 293, 290, 353, 295, 4)) << "slot 2's colour bar";
  // After the window: workspace frame, file-name bar and banner.
  EXPECT_TRUE(textAt(300, 2, "Normalizathion data", 15));
  EXPECT_TRUE(textAt(2, 2, "LAG.DAT", 0));
  EXPECT_TRUE(filled(20, 61, 190, 290, 2)) << "the view window's list area of the frame";
}

// ---- transient dialog ----------------------------------------------------

// The frame both dialogs share, over `under`.
Expected dialogWindow(Pixels under) {
  // Starts from the pixels that lay underneath, so a match also proves that nothing outside the
  // window's rectangle and its shadow was touched.
  Expected e(150, 180, 500, 260, under);
  // As in the menu, the body covers all but 5 columns and 5 rows of the shadow; the frame then
  // lies 5 pixels inside the body, with a gap in its top line for the title.
  e.bar(155, 185, 500, 260, 8).bar(150, 180, 495, 255, 14);
  outline(e, 155, 185, 490, 250, 1);
  e.bar(175, 185, 470, 185, 14);
  e.text(180, 182, pickLanguage("   Input identification parametrs", " Введите идентификационные параметры "_cp),
         4);
  return e;
}

// Expected look of the transient dialog. The step text is whichever value row 1 shows: the
// integration step in mode 0, the precision in mode 1. The order is given in its two-character
// form.
Expected transientPicture(Pixels under, int row, int mode, const std::string& step, const std::string& end,
                          const std::string& order) {
  Expected e = dialogWindow(under);
  // Rows 1 to 3 are marked by a bar, row 1 at 200 to 210. Row 4 is the button, which has no bar
  // and changes its own colour from 15 to 12 instead.
  if (row <= 3) e.bar(160, 200 + 10 * (row - 1), 485, 210 + 10 * (row - 1), 12);
  e.text(161, 201, pickLanguage("  Integration by", "Интегрирование по"_cp), 2);
  e.text(305, 201,
         mode == 0 ? pickLanguage("step with step=", "шагам с шагом ="_cp)
                   : pickLanguage("tochsti with t=", "точности с т-ю="_cp),
         1);
  e.text(428, 201, step, 1);
  e.text(161, 211, pickLanguage("End of identification time      =", "Конечное время идентификации    ="_cp), 2);
  e.text(428, 211, end, 1);
  e.text(161, 221, pickLanguage("Level to forme                  =", "Предпологаемый порядок          ="_cp), 2);
  e.text(428, 221, order, 1);
  e.bar(300, 231, 350, 240, row == 4 ? 12 : 15);
  e.text(316, 232, "Ok!", 1);
  return e;
}

// Shared by the row tests of both dialogs. The frequency dialog has no integration mode, so its
// test uses only the keys and the row.
struct DialogMove {
  const char* name;
  std::string keys;
  int row;
  int mode;
};

class TransientDialogRows : public MethodsMenuTest, public ::testing::WithParamInterface<DialogMove> {};

// Step and precision have the same default, 0.2 for the fifty points, so after a Tab only the
// words of row 1 change and its number stays.
TEST_P(TransientDialogRows, SelectionModeAndPicture) {
  const DialogMove& c = GetParam();
  inBothLanguages(
      c.keys, [] { EXPECT_EQ(transientParamsDialog(50), kTransientDialogEsc); },
      [&](Pixels before, Pixels open, Pixels moved) {
        EXPECT_TRUE(transientPicture(before, 1, 0, "0.2000", "10.0000", " 1").matches(open));
        EXPECT_TRUE(transientPicture(before, c.row, c.mode, "0.2000", "10.0000", " 1").matches(moved));
        // Read after the dialog was left with Esc: Tab writes the mode into the settings at once,
        // and Esc does not take it back.
        EXPECT_EQ(identSettings().integrationMode, c.mode);
      });
}

// There are four stops, three rows and the button, joined into a ring. Tab switches the mode on
// row 1 only, and moving away and back keeps the choice.
INSTANTIATE_TEST_SUITE_P(
    Keys, TransientDialogRows,
    ::testing::Values(DialogMove{"Stay", "", 1, 0}, DialogMove{"Down", "{Down}", 2, 0},
                      DialogMove{"DownTwice", "{Down}{Down}", 3, 0},
                      DialogMove{"ToTheButton", "{Down}{Down}{Down}", 4, 0},
                      DialogMove{"DownWraps", "{Down}{Down}{Down}{Down}", 1, 0},
                      DialogMove{"UpWraps", "{Up}", 4, 0}, DialogMove{"UpTwice", "{Up}{Up}", 3, 0},
                      DialogMove{"TabOnRow1", "{Tab}", 1, 1}, DialogMove{"TabTwice", "{Tab}{Tab}", 1, 0},
                      DialogMove{"TabOnRow2Nothing", "{Down}{Tab}", 2, 0},
                      DialogMove{"TabOnTheButtonNothing", "{Up}{Tab}", 4, 0},
                      DialogMove{"TabThenMove", "{Tab}{Down}{Up}", 1, 1}),
    CaseName());

// One edit and the single setting it may change, held as a pointer to member so that the same test
// body can compare that setting with all its neighbours.
struct DialogEdit {
  const char* name;
  std::string toRow;  // keys before the Enter that opens the field
  int fieldY;         // top of the field (x 425..490)
  Real IdentSettings::*changed;
};

class TransientDialogEdits : public MethodsMenuTest, public ::testing::WithParamInterface<DialogEdit> {};

// Opens the field of one row, replaces its text by 3 and checks three things: the settings, the
// open field and the row after the edit.
TEST_P(TransientDialogEdits, EnterEditsTheRowsValueInItsField) {
  const DialogEdit& c = GetParam();
  english();
  fiftyPoints();
  // The initialisers follow the order of the members: mode, step, precision, end time, order.
  const IdentSettings defaults{0, 0.2, 0.2, 10, 1};
  // Eight Backspaces are enough for the longest text here, the seven characters of "10.0000";
  // those left over do nothing at the start of the field. The final Esc ends the dialog but keeps
  // the 3 already entered.
  play(c.toRow + "{Enter}" + shot("field") + times("{Bksp}", 8) + "3{Enter}" + shot("after") + "{Esc}");
  EXPECT_EQ(transientParamsDialog(50), kTransientDialogEsc);
  const IdentSettings& st = identSettings();
  // Each of the four values is compared, so an edit that went into the wrong member fails twice:
  // once for the missing 3 and once for the spoilt default.
  for (Real IdentSettings::*f : {&IdentSettings::integrationStep, &IdentSettings::precision,
                                 &IdentSettings::endTime, &IdentSettings::assumedOrder})
    EXPECT_DOUBLE_EQ(st.*f, f == c.changed ? 3 : defaults.*f);
  const auto field = shotPixels("field");
  // The field shows four decimals for the order as well, "1.0000", although its row shows it as a
  // whole number in two characters.
  const std::string text = c.changed == &IdentSettings::endTime ? "10.0000"
                           : c.changed == &IdentSettings::assumedOrder ? "1.0000"
                                                                      : "0.2000";
  // The text starts one pixel inside the field, but the cursor is counted from the field's own
  // edge: after seven characters it stands at 425 + 56 = 481 and still fits before 490.
  Expected inField(425, c.fieldY, 490, c.fieldY + 10, 0);
  inField.text(426, c.fieldY + 1, fitting(text, 426, 490), 15).text(425 + 8 * int(text.size()), c.fieldY + 1,
                                                                    fitting("_", 425 + 8 * int(text.size()), 490), 15);
  EXPECT_TRUE(inField.matches(field));
  // The new value is in its row; the row stays selected.
  const auto after = shotPixels("after");
  // A field at 210 gives row 1 counted from 0, so its value is looked for at 211. Column 484 lies
  // right of the six-character value, which ends at 475, so the pixel shows the bar and not a
  // letter.
  const int row = (c.fieldY - 200) / 10;
  EXPECT_TRUE(textAt(after, 428, 201 + 10 * row, c.changed == &IdentSettings::assumedOrder ? " 3" : "3.0000", 1));
  EXPECT_EQ(pixel(after, 484, 201 + 10 * row), 12);
}

// The first two cases use the same place on the screen. Only the Tab decides whether the number
// goes into the step or the precision.
INSTANTIATE_TEST_SUITE_P(
    Rows, TransientDialogEdits,
    ::testing::Values(DialogEdit{"StepInStepMode", "", 200, &IdentSettings::integrationStep},
                      DialogEdit{"PrecisionAfterTab", "{Tab}", 200, &IdentSettings::precision},
                      DialogEdit{"EndTime", "{Down}", 210, &IdentSettings::endTime},
                      DialogEdit{"Level", "{Down}{Down}", 220, &IdentSettings::assumedOrder}),
    CaseName());

// Ok! and Esc differ in the value returned. The three openings in a row show that typed values
// last until the next opening and no longer.
TEST_F(MethodsMenuTest, TransientDialogOkEndsWith4AndEveryOpeningResetsTheDefaults) {
  english();
  fiftyPoints();
  IdentSettings& st = identSettings();
  // No member holds its default here, so each default found later must have been written by the
  // dialog, and each old value found later was left alone.
  st = IdentSettings{1, 7, 8, 9, 4, 5, 6, 0.7};
  play("{Down}" + typed("2") + "{Down}" + typed("5") + "{Down}{Enter}");
  EXPECT_EQ(transientParamsDialog(50), kDialogOk);
  EXPECT_EQ(st.integrationMode, 0);
  // The step stays at 10 / 50, worked out when the dialog opened. Typing 2 as the end time does
  // not make it 2 / 50 = 0.04.
  EXPECT_DOUBLE_EQ(st.integrationStep, 0.2);
  EXPECT_DOUBLE_EQ(st.endTime, 2);
  EXPECT_DOUBLE_EQ(st.assumedOrder, 5);
  EXPECT_DOUBLE_EQ(st.wEnd, 6) << "the frequency fields are not this dialog's";
  // The next opening starts from the defaults again, whatever was typed.
  play("{Tab}{Esc}");
  EXPECT_EQ(transientParamsDialog(50), kTransientDialogEsc);
  EXPECT_DOUBLE_EQ(st.endTime, 10);
  EXPECT_DOUBLE_EQ(st.assumedOrder, 1);
  // The opening before this one left mode 1 behind through its Tab, so the words for mode 0 can
  // come only from a new reset.
  play(shot("open") + "{Esc}");
  EXPECT_EQ(transientParamsDialog(50), kTransientDialogEsc);
  EXPECT_EQ(st.integrationMode, 0) << "the mode too";
  EXPECT_TRUE(textAt(shotPixels("open"), 305, 201, "step with step=", 1));
}

// The default step is the last time divided by the number of points, 3 / 3 = 1. Neither the first
// spacing, 0.5, nor the mean one, 1.25, would give that.
TEST_F(MethodsMenuTest, TransientDefaultsFromTheLastPoint) {
  setPoints({{0.5, 0}, {1, 0.5}, {3, 1}});
  play("{Esc}");
  transientParamsDialog(3);
  EXPECT_DOUBLE_EQ(identSettings().endTime, 3);
  EXPECT_DOUBLE_EQ(identSettings().integrationStep, 1);
  EXPECT_DOUBLE_EQ(identSettings().precision, 1);
  // The end time is spoilt first so that the 0 expected below has to be written. With no points
  // all three values must be exactly 0, which a division 0 / 0 would not give.
  identSettings().endTime = 5;
  play("{Esc}");
  transientParamsDialog(0);
  EXPECT_EQ(identSettings().endTime, 0);
  EXPECT_EQ(identSettings().integrationStep, 0);
  EXPECT_EQ(identSettings().precision, 0);
}

// ---- frequency dialog ----------------------------------------------------

Expected frequencyPicture(Pixels under, int row, const std::array<std::string, 4>& values) {
  // The rows begin at 190 here, ten pixels higher than in the transient dialog, because four of
  // them have to fit above the same button.
  Expected e = dialogWindow(under);
  if (row <= 4) e.bar(160, 190 + 10 * (row - 1), 485, 200 + 10 * (row - 1), 12);
  const std::array<std::string_view, 4> labels = {
      pickLanguage("W(begin)     =", "W(начальное) ="_cp), pickLanguage("W(end)       =", "W(конечное)  ="_cp),
      pickLanguage("W(step)      =", "W(шага)      ="_cp),
      pickLanguage("Level to forme         =", "Предпологаемый порядок ="_cp)};
  for (int r = 0; r < 4; ++r) {
    e.text(161, 191 + 10 * r, labels[std::size_t(r)], 2);
    // The label of the order is 24 characters long and ends at column 352, so its value stands at
    // 360. The three frequency labels have 14 characters and leave room at 280.
    e.text(r == 3 ? 360 : 280, 191 + 10 * r, values[std::size_t(r)], 1);
  }
  e.bar(300, 231, 350, 240, row == 5 ? 12 : 15);
  e.text(316, 232, "Ok!", 1);
  return e;
}

class FrequencyDialogRows : public MethodsMenuTest, public ::testing::WithParamInterface<DialogMove> {};

TEST_P(FrequencyDialogRows, SelectionAndPicture) {
  const DialogMove& c = GetParam();
  // These defaults are fixed numbers, unlike those of the transient dialog, which depend on the
  // points; the function takes no point count.
  const std::array<std::string, 4> defaults = {"0.0000", "1.0000", "0.1000", " 1"};
  inBothLanguages(
      c.keys, [] { EXPECT_EQ(frequencyParamsDialog(), kFrequencyDialogEsc); },
      [&](Pixels before, Pixels open, Pixels moved) {
        EXPECT_TRUE(frequencyPicture(before, 1, defaults).matches(open));
        EXPECT_TRUE(frequencyPicture(before, c.row, defaults).matches(moved));
      });
}

// With the button there are five stops, so five Downs come back to row 1. Tab is listed to show
// that it has no meaning in this dialog.
INSTANTIATE_TEST_SUITE_P(Keys, FrequencyDialogRows,
                         ::testing::Values(DialogMove{"Stay", "", 1, 0}, DialogMove{"Down", "{Down}", 2, 0},
                                           DialogMove{"ToLevel", "{Down}{Down}{Down}", 4, 0},
                                           DialogMove{"ToTheButton", "{Down}{Down}{Down}{Down}", 5, 0},
                                           DialogMove{"DownWraps", times("{Down}", 5), 1, 0},
                                           DialogMove{"UpWraps", "{Up}", 5, 0},
                                           DialogMove{"UpTwice", "{Up}{Up}", 4, 0},
                                           DialogMove{"NoTab", "{Tab}", 1, 0}),
                         CaseName());

// As DialogEdit, with the left and right edges added because the order's field lies elsewhere and
// is narrower than the three frequency fields.
struct FrequencyEdit {
  const char* name;
  std::string toRow;
  int x1, y1, x2;
  Real IdentSettings::*changed;
  std::string shown;  // the field's text when it opens
};

class FrequencyDialogEdits : public MethodsMenuTest, public ::testing::WithParamInterface<FrequencyEdit> {};

// The edit is kept although the dialog ends with Esc, as in the transient dialog, and the other
// three values must still be the defaults.
TEST_P(FrequencyDialogEdits, EnterEditsTheRowsValueInItsField) {
  const FrequencyEdit& c = GetParam();
  english();
  play(c.toRow + "{Enter}" + shot("field") + times("{Bksp}", 8) + "3{Enter}" + "{Esc}");
  EXPECT_EQ(frequencyParamsDialog(), kFrequencyDialogEsc);
  const IdentSettings& st = identSettings();
  // The first five initialisers are the mode and the transient values, and the last three are the
  // begin, end and step of the frequency.
  const IdentSettings defaults{0, 0, 0, 0, 1, 0, 1, 0.1};
  for (Real IdentSettings::*f :
       {&IdentSettings::wBegin, &IdentSettings::wEnd, &IdentSettings::wStep, &IdentSettings::assumedOrder})
    EXPECT_DOUBLE_EQ(st.*f, f == c.changed ? 3 : defaults.*f);
  Expected inField(c.x1, c.y1, c.x2, c.y1 + 10, 0);
  // No clipping is needed here: even in the narrow field the cursor after six characters stands at
  // 360 + 48 = 408, well before 430.
  inField.text(c.x1 + 1, c.y1 + 1, c.shown, 15).text(c.x1 + 8 * int(c.shown.size()), c.y1 + 1, "_", 15);
  EXPECT_TRUE(inField.matches(shotPixels("field")));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FrequencyDialogEdits,
    ::testing::Values(FrequencyEdit{"Begin", "", 275, 190, 400, &IdentSettings::wBegin, "0.0000"},
                      FrequencyEdit{"End", "{Down}", 275, 200, 400, &IdentSettings::wEnd, "1.0000"},
                      FrequencyEdit{"Step", "{Down}{Down}", 275, 210, 400, &IdentSettings::wStep, "0.1000"},
                      FrequencyEdit{"Level", "{Up}{Up}", 360, 220, 430, &IdentSettings::assumedOrder, "1.0000"}),
    CaseName());

TEST_F(MethodsMenuTest, FrequencyDialogOkEndsWith4AndEveryOpeningResetsItsFields) {
  IdentSettings& st = identSettings();
  st = IdentSettings{1, 7, 8, 9, 4, 5, 6, 0.7};
  // Down and an edit on row 2, then two Ups: from 2 to 1 and round to the button, row 5.
  play("{Down}" + typed("20") + "{Up}{Up}{Enter}");
  EXPECT_EQ(frequencyParamsDialog(), kDialogOk);
  EXPECT_DOUBLE_EQ(st.wBegin, 0);
  EXPECT_DOUBLE_EQ(st.wEnd, 20);
  EXPECT_DOUBLE_EQ(st.wStep, 0.1);
  EXPECT_DOUBLE_EQ(st.assumedOrder, 1);
  // Each dialog resets its own values and the shared order, and leaves the rest of the settings as
  // it found them. A change to the reset must keep that split.
  EXPECT_DOUBLE_EQ(st.endTime, 9) << "the transient fields are not this dialog's";
  EXPECT_EQ(st.integrationMode, 1);
  play("{Esc}");
  frequencyParamsDialog();
  EXPECT_DOUBLE_EQ(st.wEnd, 1);
}

// ---- parameter field -------------------------------------------------------

struct FieldCase {
  // One visit to the field: its first value, the keys, the key that ends it, the number returned
  // and whether message 2 appears for unreadable text.
  const char* name;
  Real initial;
  std::string keys;  // before Enter or Esc
  std::string ending;
  Real result;
  bool message2;
};

class ParamFieldKeys : public MethodsMenuTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ParamFieldKeys, EditsTheTextAndReadsIt) {
  const FieldCase& c = GetParam();
  english();
  patternPage();
  const auto before = snapshot();
  // An unusual viewport without clipping, away from the field, so that restoring a default one
  // would be noticed at the end.
  gfx::setViewPort(100, 100, 200, 200, false);
  play(c.keys + c.ending + (c.message2 ? shot("msg") + "{Enter}" : ""));
  const Real got = paramField(275, 190, 400, 200, c.initial);
  // The tolerance is relative, so for an expected 0 it is 0 as well and the result must match
  // exactly.
  EXPECT_NEAR(got, c.result, 1e-9 * std::fabs(c.result));
  if (c.message2) {
    EXPECT_TRUE(showsMessage(shotPixels("msg"), 2));
  }
  EXPECT_TRUE(samePixels(before, page()));
  EXPECT_TRUE(viewportIs(100, 100, 200, 200, false));
}

// The cursor starts behind "0.2500", at offset 48. Three Lefts put it on the 5, and Del leaves
// "0.200"; four put it on the 2, where a typed 9 gives "0.92500" and Backspace removes the point,
// leaving 02500. Right goes no further than 56, and at 56 a digit is refused, so "12" adds only
// the 1. Inserting into a full text drops the last character: "12345.6789" becomes "12345.9678".
INSTANTIATE_TEST_SUITE_P(
    Keys, ParamFieldKeys,
    ::testing::Values(FieldCase{"EnterKeepsTheText", 0.25, "", "{Enter}", 0.25, false},
                      FieldCase{"EscKeepsTheValue", 0.25, "{Bksp}{Bksp}9", "{Esc}", 0.25, false},
                      FieldCase{"Typed", 0.25, times("{Bksp}", 6) + "12.5", "{Enter}", 12.5, false},
                      FieldCase{"TwoPoints", 0.25, times("{Bksp}", 6) + "1.2.3", "{Enter}", 0, true},
                      FieldCase{"Slash", 0.25, times("{Bksp}", 6) + "1/2", "{Enter}", 0, true},
                      FieldCase{"Empty", 0.25, times("{Bksp}", 6), "{Enter}", 0, true},
                      FieldCase{"MinusRefused", 0.25, "-", "{Enter}", 0.25, false},
                      FieldCase{"LettersRefused", 0.25, "eE+", "{Enter}", 0.25, false},
                      FieldCase{"DelUnderTheCursor", 0.25, "{Left}{Left}{Left}{Del}", "{Enter}", 0.2, false},
                      FieldCase{"InsertBeforeTheCursor", 0.25, "{Left}{Left}{Left}{Left}9", "{Enter}", 0.925,
                                false},
                      FieldCase{"BackspaceLeftOfTheCursor", 0.25, "{Left}{Left}{Left}{Left}{Bksp}", "{Enter}",
                                2500, false},
                      FieldCase{"BackspaceAtTheStartNothing", 0.25, times("{Left}", 7) + "{Bksp}", "{Enter}",
                                0.25, false},
                      FieldCase{"RightStopsAt56", 0.25, "{Right}{Right}{Right}{Left}7", "{Enter}", 0.25007,
                                false},
                      FieldCase{"DigitsOnlyBefore56", 0.25, "12", "{Enter}", 0.25001, false},
                      FieldCase{"TenCharactersAtMost", 12345.6789, "{Left}{Left}{Left}{Left}9", "{Enter}",
                                12345.9678, false},
                      FieldCase{"LongValueCutToTen", 1234567.5, "", "{Enter}", 1234567.5, false}),
    CaseName());

TEST_F(MethodsMenuTest, ParamFieldDrawsTextAndCursorAfterEveryChange) {
  play(shot("open") + "{Left}{Left}{Left}{Left}" + shot("left") + "9" + shot("typed") + "{Bksp}{Bksp}" +
       shot("deleted") + "{Esc}");
  paramField(275, 190, 400, 200, 0.25);
  // Each entry has the text and the cursor's offset, 8 pixels per character. Four Lefts take it
  // from 48 to 16, the 9 moves it to 24, and two Backspaces remove the 9 and the point and leave
  // it at 8.
  const std::vector<std::pair<std::string, std::pair<std::string, int>>> pictures = {
      {"open", {"0.2500", 48}}, {"left", {"0.2500", 16}}, {"typed", {"0.92500", 24}}, {"deleted", {"02500", 8}}};
  for (const auto& [name, look] : pictures) {
    Expected e(275, 190, 400, 200, 0);
    e.text(276, 191, look.first, 15).text(275 + look.second, 191, "_", 15);
    EXPECT_TRUE(e.matches(shotPixels(name))) << name;
  }
}

TEST_F(MethodsMenuTest, ParamFieldShowsTenCharactersOfALongValue) {
  play(shot("open") + "{Esc}");
  // Four decimals would make "1234567.5000", twelve characters. The first ten are shown and the
  // cursor stands right behind them at offset 80.
  paramField(275, 190, 400, 200, 1234567.5);
  Expected e(275, 190, 400, 200, 0);
  e.text(276, 191, "1234567.50", 15).text(275 + 80, 191, "_", 15);
  EXPECT_TRUE(e.matches(shotPixels("open")));
}

// ---- frequencies from the comments -----------------------------------------

struct CommentCase {
  // One comment for point 7 and what reading it must give. A negative frequency stands for a
  // refusal, which works because none of the readable cases is below 0.
  const char* name;
  const char* comment;  // nullptr: point 7 has none
  Real w;               // < 0: message 33
  bool blanks;          // message 33 with the blank before and after the number
};

class PointFrequencies : public MethodsMenuTest, public ::testing::WithParamInterface<CommentCase> {};

// Only point 7 differs from the plain "w=1" to "w=8", so the readable cases also show that the
// points around it are still read correctly.
TEST_P(PointFrequencies, ReadFromTheCommentOfEveryPoint) {
  const CommentCase& c = GetParam();
  for (int language : {kEnglish, kRussian}) {
    SCOPED_TRACE(language);
    ws().Language = std::int16_t(language);
    // Message texts come from a table that has to be built again after a change of language; the
    // expected text below is taken from the same table.
    buildMessageTable();
    PointTable& t = ws().pointTable;
    t.count = 8;
    for (int i = 1; i <= 8; ++i) t.comment[i] = makeComment("w=" + std::to_string(i));
    t.comment[7] = c.comment ? makeComment(c.comment) : CommentRef();
    // Measured after the comments were made, so the comparison at the end sees only what the
    // function itself took from the heap and gave back.
    const std::size_t free = heap::memAvail();
    play(c.w < 0 ? shot("msg") + "{Enter}" : "");
    const auto f = readPointFrequencies(8);
    if (c.w < 0) {
      EXPECT_FALSE(f.has_value());
      // The point number is padded to three characters, "  7". When the comment is missing
      // altogether there is one more blank on either side; for an unreadable comment there is
      // none.
      const std::string text =
          std::string(messageText(33)) + (c.blanks ? std::string(" ") + "  7" + " " : std::string("  7"));
      EXPECT_TRUE(showsText(shotPixels("msg"), text));
      EXPECT_EQ(heap::memAvail(), free) << "the array is released";
    } else {
      ASSERT_TRUE(f.has_value());
      // The tolerance is relative because the cases run from 0.5 up to a number of thirty digits.
      EXPECT_NEAR(f->w[7], c.w, 1e-12 * c.w);
      EXPECT_DOUBLE_EQ(f->w[8], 8);
      EXPECT_DOUBLE_EQ(f->w[1], 1);
    }
  }
}

// Reading starts after the first "w=", wherever it stands, and ends at a blank, so "w=12.5 rad/s"
// gives 12.5. A second point makes the number unreadable. The longest case has 31 digits and loses
// the last of them, as only thirty characters are used.
INSTANTIATE_TEST_SUITE_P(
    Comments, PointFrequencies,
    ::testing::Values(CommentCase{"NoComment", nullptr, -1, true}, CommentCase{"NoW", "seven", -1, false},
                      CommentCase{"Empty", "", -1, false}, CommentCase{"NothingAfterW", "w=", -1, false},
                      CommentCase{"NotADigit", "w=abc", -1, false}, CommentCase{"TwoPoints", "w=1.2.3", -1, false},
                      CommentCase{"BlankEndsTheNumber", "w=12.5 rad/s", 12.5, false},
                      CommentCase{"AfterOtherText", "point w=3.5", 3.5, false},
                      CommentCase{"LeadingPoint", "w=.5", 0.5, false},
                      CommentCase{"FirstWCounts", "w=2 w=9", 2, false},
                      CommentCase{"ThirtyCharactersAtMost", "w=1234567890123456789012345678999", 123456789012345678901234567899.0,
                                  false}),
    CaseName());

TEST_F(MethodsMenuTest, ModelPointsGetTheirFrequencyInTenCharacters) {
  ModelCurve& m = ws().modelCurve;
  // Old comments go into the whole table, index 0 included, so that an entry which is neither
  // labelled nor cleared is found below.
  for (CommentRef& c : m.comment) c = makeComment("old");
  FrequencyArray f;
  f.block = heap::allocate(6000);
  f.w[1] = 0.5;
  f.w[2] = 12.25;
  f.w[3] = 250;
  // A fourth frequency is filled in although only three points are labelled: entry 4 must stay
  // without a comment, so the count decides and not the contents of the array.
  f.w[4] = 7;
  labelModelFrequencies(f, 3);
  EXPECT_EQ(commentText(m.comment[1]), "w=    0.5000");
  EXPECT_EQ(commentText(m.comment[2]), "w=   12.2500");
  EXPECT_EQ(commentText(m.comment[3]), "w=  250.0000");
  EXPECT_FALSE(m.comment[0]);
  for (int i = 4; i < kTableSize; ++i) ASSERT_FALSE(m.comment[i]) << i;
  // The call takes over the array: it is freed there and the caller's block is empty afterwards,
  // so the frequencies must not be read again.
  EXPECT_FALSE(f.block) << "the array is released";
}

// The comments are read after the dialog's Ok! and before the method runs, so one missing comment
// ends the road with message 33 and leaves the result and the window untouched.
TEST_F(MethodsMenuTest, AnUnreadableFrequencyStopsTheFrequencyRoad) {
  english();
  ws().CurveKind = kFrequency;
  setPoints({{1, 0}, {0.8, -0.4}, {0.5, -0.5}, {0.2, -0.4}, {0.1, -0.3}, {0.05, -0.2}});
  for (int i = 1; i <= 6; ++i) ws().pointTable.comment[i] = makeComment("w=" + std::to_string(i));
  // An empty comment reference on point 4 is the case with the extra blanks, hence the expected "
  // 4 ": one blank, the number in three characters, one blank.
  ws().pointTable.comment[4].reset();
  ws().KPower = 1.5;
  // Two markers: 9 would be overwritten by a run of the method, and the form of slot 0 by the
  // window.
  identResult().failure = 9;
  modelBank().slot[0].form = 1;
  play("{Enter}{Up}{Enter}" + shot("msg") + "{Enter}");
  methodsMenu(kFrequency);
  EXPECT_TRUE(showsText(shotPixels("msg"), std::string(messageText(33)) + "   4 "));
  EXPECT_EQ(identResult().failure, 9) << "the method did not run";
  EXPECT_EQ(modelBank().slot[0].form, 1) << "no window";
}

TEST_F(MethodsMenuTest, AFailedFrequencyMethodShowsMessage25AndNoWindow) {
  english();
  ws().CurveKind = kFrequency;
  // From the fourth quadrant straight into the second: the method refuses.
  setPoints({{1, 0}, {0.8, -0.4}, {-0.3, 0.4}, {-0.2, 0.3}, {-0.1, 0.2}, {-0.05, 0.1}});
  // The comments are readable, from "w=0" to "w=5", so the road gets past message 33 and the
  // refusal comes from the method itself.
  for (int i = 1; i <= 6; ++i) ws().pointTable.comment[i] = makeComment("w=" + std::to_string(i - 1));
  ws().KPower = 1.5;
  modelBank().slot[0].form = 1;
  patternPage();
  const auto before = snapshot();
  play("{Enter}{Up}{Enter}" + shot("msg") + "{Enter}");
  methodsMenu(kFrequency);
  EXPECT_TRUE(showsMessage(shotPixels("msg"), 25));
  // The code in the result tells why the method refused, while the user sees message 25, the same
  // one as for a transient method.
  EXPECT_EQ(identResult().failure, 3);
  EXPECT_EQ(modelBank().slot[0].form, 1) << "no window";
  EXPECT_TRUE(samePixels(before, page(), 150, 60, 460, 309)) << "the menu's area is back";
}

// ---- dispatch ------------------------------------------------------------

struct PostStep {
  // What the dispatcher itself adds after a method: an order in n, a numerator of 1, or nothing.
  int number;
  int n;  // what n is after a failed run; 99: untouched
  bool numeratorOne;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter of a failed case.
void PrintTo(const PostStep& c, std::ostream* os) { *os << "method " << c.number; }

class DispatchPostSteps : public MethodsMenuTest, public ::testing::WithParamInterface<PostStep> {};

// The methods fail before they produce a model, so a change in these members comes from the
// dispatcher's own step after the call and shows that it does not depend on success.
TEST_P(DispatchPostSteps, RunEvenWhenTheMethodFails) {
  const PostStep& c = GetParam();
  // Falling values: no method accepts them, every one fails at its check.
  setPoints({{1, 1}, {2, 0.8}, {3, 0.6}, {4, 0.4}, {5, 0.2}, {6, 0.1}});
  IdentResult& r = identResult();
  // Start values that none of the steps writes: a member that still holds its own afterwards was
  // not touched.
  r.n = 99;
  r.m = 7;
  r.B0 = 5;
  r.B1 = 6;
  // The assumed order 2.5 is a half on purpose. Methods 14 to 19 take n from it rounded, which
  // gives 3; cutting it off would give 2.
  identSettings() = IdentSettings{0, 0.1, 0.1, 6, 2.5};
  runTransientMethod(c.number, noProgress());
  EXPECT_NE(r.failure, 0);
  EXPECT_EQ(r.n, c.n);
  EXPECT_EQ(r.m, c.numeratorOne ? 0 : 7);
  EXPECT_EQ(r.B0, c.numeratorOne ? 1 : 5);
  EXPECT_EQ(r.B1, c.numeratorOne ? 0 : 6);
}

// Methods 4, 5 and 7 to 10 set n to 1. Methods 12 and 13 set the numerator to m = 0, B0 = 1, B1 =
// 0 and leave n alone. Methods 14 to 19 take the order from the settings.
INSTANTIATE_TEST_SUITE_P(
    Methods, DispatchPostSteps,
    ::testing::Values(PostStep{1, 99, false}, PostStep{2, 99, false}, PostStep{3, 99, false},
                      PostStep{4, 1, false}, PostStep{5, 1, false}, PostStep{6, 99, false},
                      PostStep{7, 1, false}, PostStep{8, 1, false}, PostStep{9, 1, false},
                      PostStep{10, 1, false}, PostStep{11, 99, false}, PostStep{12, 99, true},
                      PostStep{13, 99, true}, PostStep{14, 3, false}, PostStep{15, 3, false},
                      PostStep{16, 3, false}, PostStep{17, 3, false}, PostStep{18, 3, false},
                      PostStep{19, 3, false}),
    [](const auto& info) { return "No" + std::to_string(info.param.number); });

TEST_F(MethodsMenuTest, TroshinOrderBeyondSixteenBitsIsHeldAtItsEnd) {
  setPoints({{1, 1}, {2, 0.8}, {3, 0.6}, {4, 0.4}, {5, 0.2}, {6, 0.1}});
  // The order is a real number in the settings but a 16-bit one for these methods. A value beyond
  // the range is held at 32767 instead of wrapping round to an unrelated order.
  identSettings() = IdentSettings{0, 0.1, 0.1, 6, 9999999999.0};
  runTransientMethod(16, noProgress());
  EXPECT_EQ(identResult().n, 32767);
  identSettings().assumedOrder = -2.5;
  runTransientMethod(18, noProgress());
  EXPECT_EQ(identResult().n, -3) << "halves away from zero";
}

TEST_F(MethodsMenuTest, DispatchHandsTheStepOrThePrecisionByTheMode) {
  fiftyPoints();
  // The method is called directly here, without the menu that would normalise the curve, so the
  // test has to do that step itself first.
  ws().KPower = 1;
  normalise(ws().pointTable.count, 0);
  // Step and precision get different values so that the spacing of the model's points tells which
  // of them was handed over. In mode 0 it must be the step.
  identSettings() = IdentSettings{0, 0.25, 0.05, 20, 1};
  runTransientMethod(1, noProgress());
  ASSERT_EQ(identResult().failure, 0);
  const ModelCurve& m = ws().modelCurve;
  // Checked with a fatal assertion, because points 5 and 6 are read next and would be stale or
  // unset in a shorter model.
  ASSERT_GT(m.count, 6);
  EXPECT_NEAR(m.abscissa[6] - m.abscissa[5], 0.25, 1e-9) << "the fixed step";
  // The same two numbers swapped, still in mode 0. The spacing follows the step down to 0.05, so
  // the first result was not a built-in value. The reference m shows the second model without
  // being fetched again.
  identSettings() = IdentSettings{0, 0.05, 0.25, 20, 1};
  runTransientMethod(1, noProgress());
  ASSERT_EQ(identResult().failure, 0);
  EXPECT_NEAR(m.abscissa[6] - m.abscissa[5], 0.05, 1e-9) << "not the precision";
}

}  // namespace
}  // namespace screen_test
