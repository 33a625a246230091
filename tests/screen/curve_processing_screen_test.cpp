// The statistics menu's items on a transient curve: each asks for its
// parameter, shows the processed curve in slot 1 beside the raw one in
// slot 3, and keeps it on Enter or puts the raw curve back exactly on Esc;
// Esc at a prompt opens the comparison window as the items always did.
#include <cmath>
#include <string>
#include <vector>

#include "compare/command_window.h"
#include "shell/main_menu_actions.h"
#include "support/case_name.h"
#include "tests/screen/screen_fixture.h"

namespace screen_test {
namespace {


struct TableCopy {
  PointTable table = ws().pointTable;
  ::testing::AssertionResult same() const {
    const PointTable& t = ws().pointTable;
    if (t.ordinate == table.ordinate && t.abscissa == table.abscissa && t.comment == table.comment &&
        t.count == table.count && t.current == table.current)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the object curve is not the raw one";
  }
};

class CurveProcessingScreens : public ScreenTest {
 protected:
  // Seven points on the flat line 1 but for a spike of 9 at point 4, with
  // a comment on point 2.
  static void spikyCurve() {
    ws().CurveKind = kTransient;
    ws().SavedScale[kTransient] = ScaleRange{0, 7, 0, 10};
    setPoints({{1, 1}, {2, 1}, {3, 1}, {4, 9}, {5, 1}, {6, 1}, {7, 1}});
    ws().pointTable.comment[2] = makeComment("two");
    ws().pointTable.current = 5;
  }
};

TEST_F(CurveProcessingScreens, FilterShowsBothCurvesKeepsOnEnterAndRestoresOnEsc) {
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept, in Russian" : "given up, in English");
    initWorkspace();
    if (!keep) english();
    spikyCurve();
    const TableCopy raw;
    // Item 1, the field opens on 5 and Enter takes it; the window; Esc; the question.
    play("{Enter}" + shot("prompt") + "{Enter}" + shot("compare") + "{Esc}" + shot("question") +
         (keep ? "{Enter}" : "{Esc}"));
    runMainMenuItem(2);
    const auto prompt = shotPixels("prompt");
    EXPECT_TRUE(textAt(prompt, 120, 87, pickLanguage(" Filtration ", " Фильтрация "_cp), 15))
        << "the title in the frame's gap";
    EXPECT_TRUE(textAt(prompt, 112, 100, pickLanguage("Median window:", "Окно медианы:"_cp), 15));
    EXPECT_TRUE(textAt(prompt, 277, 99, "5.0000", 15)) << "the field on the default window";
    const auto compare = shotPixels("compare");
    EXPECT_TRUE(textAt(compare, 225, 280, pickLanguage("Filtered", "Фильтр"_cp), 0)) << "slot 1: the processed curve";
    EXPECT_TRUE(textAt(compare, 361, 280, pickLanguage("Raw", "Исходная"_cp), 1)) << "slot 3: the raw curve";
    EXPECT_GT(countColour(compare, 1, 211, 16, 630, 250), 20) << "the raw curve drawn in blue";
    const std::string_view question = pickLanguage("KEEP PROCESSED CURVE? <Enter>-YES, <Esc>-NO",
                                                   "Оставить обработанную кривую? <Enter>-да, <Esc>-нет"_cp);
    EXPECT_TRUE(textAt(shotPixels("question"), int(std::lround(319.5 - 4.0 * question.size() - 10)) + 10, 175,
                       question, 15));
    if (keep) {
      EXPECT_EQ(ordinates(), std::vector<Real>(7, 1)) << "the spike filtered out";
      EXPECT_EQ(abscissas(), (std::vector<Real>{1, 2, 3, 4, 5, 6, 7}));
      EXPECT_EQ(ws().pointTable.comment[2], raw.table.comment[2]) << "the comment stays with its point";
    } else {
      EXPECT_TRUE(raw.same());
    }
  }
}

TEST_F(CurveProcessingScreens, InterpolationAndMovingAverageKeepTheirCurves) {
  spikyCurve();
  // Item 3 opens on the point count; 4 typed: the grid 1, 3, 5, 7.
  play("{Up}{Enter}" + shot("prompt") + fieldValue("4").substr(7) + "{Esc}{Enter}");
  runMainMenuItem(2);
  EXPECT_TRUE(textAt(shotPixels("prompt"), 277, 99, "7.0000", 15));
  EXPECT_EQ(abscissas(), (std::vector<Real>{1, 3, 5, 7}));
  EXPECT_EQ(ordinates(), (std::vector<Real>{1, 1, 1, 1}));
  EXPECT_FALSE(ws().pointTable.comment[2]) << "a new grid has no comments";
  EXPECT_LE(ws().pointTable.current, 4);

  initWorkspace();
  spikyCurve();
  // Item 2, "Moving average", a window of 3.
  play("{Down}{Enter}" + shot("choice") + "{Down}{Enter}" + fieldValue("3").substr(7) + "{Esc}{Enter}");
  runMainMenuItem(2);
  EXPECT_TRUE(textAt(shotPixels("choice"), 111, 97, "Изотоническая"_cp, 14)) << "isotonic first";
  EXPECT_EQ(ordinates(), (std::vector<Real>{1, 1, 11.0 / 3, 11.0 / 3, 11.0 / 3, 1, 1}));
}

TEST_F(CurveProcessingScreens, EscAtAPromptGoesBackOrOpensTheWindowAsBefore) {
  // The window the items always opened, for the same curve and range.
  spikyCurve();
  ws().CurrentScale = ws().SavedScale[kTransient];
  ws().modelCurve.count = ws().pointTable.count;
  play(shot("original") + "{Esc}");
  commandWindow();
  const auto original = shotPixels("original");
  for (const char* item : {"", "{Down}", "{Up}"}) {
    SCOPED_TRACE(item);
    initWorkspace();
    spikyCurve();
    const TableCopy raw;
    play(std::string(item) + "{Enter}{Esc}" + shot("window") + "{Esc}");
    runMainMenuItem(2);
    EXPECT_TRUE(samePixels(original, shotPixels("window")));
    EXPECT_TRUE(raw.same());
  }
  // Esc at the moving average's window goes back to the choice as it was
  // (the entry field shows the memory report, as every field does).
  initWorkspace();
  spikyCurve();
  play("{Down}{Enter}{Down}" + shot("choice") + "{Enter}{Esc}" + shot("back") + "{Esc}{Esc}");
  runMainMenuItem(2);
  EXPECT_TRUE(samePixels(shotPixels("choice"), shotPixels("back"), 0, 0, gfx::kMaxX, 305));
  EXPECT_TRUE(samePixels(shotPixels("choice"), shotPixels("back"), 201, 306, gfx::kMaxX, gfx::kMaxY));
}

}  // namespace
}  // namespace screen_test
