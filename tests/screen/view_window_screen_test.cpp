// The view window and the workspace frame: the panels and their texts,
// the numbers, the point list, the detail panel, the file-name bar, and
// the keys of F5 with their wrap and paging rules.
#include "workspace/view_window.h"
#include "support/case_name.h"

#include "platform/numtext.h"
#include "screen/file_name_bar.h"
#include "tests/screen/screen_fixture.h"
#include "workspace/plot.h"
#include "support/clear_page.h"

namespace screen_test {
namespace {

class ViewWindowTest : public ScreenTest {
 protected:
  // n points: abscissa i, ordinate i / 2.
  static void points(int n) {
    PointTable& t = ws().pointTable;
    for (int i = 1; i <= n; ++i) {
      t.abscissa[i] = i;
      t.ordinate[i] = 0.5 * i;
    }
    t.count = std::int16_t(n);
  }
  // The list area (20, 61)-(190, 290) showing points first.. on rows 0..22,
  // the row `row` highlighted.
  static Expected listShows(int first, int row) {
    const PointTable& t = ws().pointTable;
    Expected e(20, 61, 190, 290, 2);
    if (first + row <= t.count) e.bar(20, 61 + 10 * row, 190, 70 + 10 * row, 12);
    for (int r = 0; r < 23 && first + r <= t.count; ++r) {
      e.text(20, 61 + 10 * r, numtext::fixed(t.ordinate[first + r], 8, 4), 15);
      e.text(110, 61 + 10 * r, numtext::fixed(t.abscissa[first + r], 8, 4), 15);
    }
    return e;
  }
  // The header box (15, 15)-(200, 60).
  static Expected header(std::string_view title, std::string_view use, std::string_view end,
                         std::string_view ordinateColumn, std::string_view abscissaColumn) {
    Expected e(15, 15, 200, 60, 1);
    e.text(30, 20, title, 15).text(30, 30, use, 15).text(30, 40, end, 15);
    e.text(30, 50, ordinateColumn, 15).text(130, 50, abscissaColumn, 15);
    return e;
  }
};

TEST_F(ViewWindowTest, WorkspaceFrameInRussian) {
  ws().axisNames = {"X", "t"};
  gfx::setVisualPage(1);
  drawWorkspaceFrame();
  EXPECT_EQ(gfx::visualPage(), 0);
  EXPECT_EQ(gfx::currentPalette()[0], 0x000000u) << "a black background";
  EXPECT_TRUE(filled(0, 0, 209, 0, 15));  // the thin white edge of the screen
  EXPECT_TRUE(filled(631, 0, 639, 0, 15));
  EXPECT_TRUE(filled(0, 349, 219, 349, 15));
  EXPECT_TRUE(filled(631, 349, 639, 349, 15));
  EXPECT_TRUE(filled(0, 0, 0, 349, 15));
  EXPECT_TRUE(filled(639, 0, 639, 349, 15));
  EXPECT_TRUE(filled(206, 14, 638, 289, 9)) << "blue ground where the plot goes";
  EXPECT_TRUE(filled(1, 11, 14, 332, 9));
  EXPECT_TRUE(filled(201, 20, 205, 305, 8)) << "view window shadow";
  EXPECT_TRUE(filled(20, 301, 205, 305, 8));
  EXPECT_TRUE(filled(15, 61, 15, 300, 15)) << "view window frame";
  EXPECT_TRUE(filled(200, 61, 200, 300, 15));
  EXPECT_TRUE(filled(15, 300, 200, 300, 15));
  EXPECT_TRUE(filled(16, 61, 199, 299, 2)) << "the empty list";
  EXPECT_TRUE(header("ОКНО   ПРОСМОТРА"_cp, "Текущая  точка:"_cp, "Конечная точка:"_cp, "Ось X"_cp,
                     "Ось t"_cp)
                  .matches());
  Expected edit(220, 290, 630, 349, 14);
  edit.text(350, 290, "ОКНО  РЕДАКТИРОВАНИЯ"_cp, 15);
  EXPECT_TRUE(edit.matches());
  EXPECT_TRUE(filled(210, 0, 630, 0, 12)) << "the scale line";
  EXPECT_TRUE(filled(631, 3, 636, 13, 8));
  EXPECT_TRUE(filled(1, 1, 200, 1, 7)) << "the file-name bar";
  EXPECT_TRUE(filled(3, 333, 211, 333, 1)) << "the program's banner";
}

TEST_F(ViewWindowTest, HeaderAndEditTitleInEnglishFollowTheAxisNames) {
  english();
  ws().axisNames = {"Im", "Re"};
  drawWorkspaceFrame();
  EXPECT_TRUE(header("VIEW   WINDOW", "Use  point    :", "End  point    :", "Scale Im", "Scale Re").matches());
  Expected edit(220, 290, 630, 349, 14);
  edit.text(350, 290, " EDIT     WINDOW ", 15);
  EXPECT_TRUE(edit.matches());
  // The scale dialog may rename the axes; the header is drawn again.
  ws().axisNames = {"Y1", "T"};
  gfx::setViewPort(220, 300, 630, 349, true);
  drawViewHeader();
  EXPECT_TRUE(header("VIEW   WINDOW", "Use  point    :", "End  point    :", "Scale Y1", "Scale T").matches());
  EXPECT_TRUE(viewportIs(220, 300, 630, 349, true));
}

TEST_F(ViewWindowTest, NumbersPanel) {
  showPointNumbers(998, 17);
  Expected e(150, 30, 180, 49, 1);
  e.text(150, 30, "17", 15).text(150, 40, "998", 15);
  EXPECT_TRUE(e.matches());
}

TEST_F(ViewWindowTest, ListOfThirtyWithTheLastCurrent) {
  points(30);
  drawPointList(30, 30, listRowOf(30, 30));
  EXPECT_TRUE(listShows(8, 22).matches()) << "points 8..30, point 30 on row 22";
}

TEST_F(ViewWindowTest, ListWithTheNewPointPositionHighlightsNothing) {
  points(5);
  drawPointList(5, 6, listRowOf(5, 6));
  EXPECT_TRUE(listShows(1, 5).matches());
  clearPage();
  drawPointList(0, 1, 0);
  EXPECT_TRUE(filled(0, 0, 639, 349, 0)) << "an empty table draws no list";
}

TEST_F(ViewWindowTest, FileNameBar) {
  ws().CurrentFileName = "C:\\DATA\\STEP1.DAT";
  drawFileNameBar();
  Expected e(1, 1, 200, 10, 7);
  e.text(2, 2, "C:\\DATA\\STEP1.DAT", 0);
  EXPECT_TRUE(e.matches());
}

TEST_F(ViewWindowTest, DetailPanelShowsValuesAndComment) {
  english();
  ws().axisNames = {"X", "t"};
  points(5);
  ws().pointTable.comment[3] = makeComment("*peak");
  drawDetailPanel(pointTableView(), 3);
  Expected e(220, 300, 630, 349, 14);
  e.text(250, 300, "X(3) =   1.5000", 0)
      .text(250, 310, "t(3) =   3.0000", 0)
      .text(250, 320, "Coments   :", 0)
      .text(250 + 8 * 11, 320, "*peak", 2);
  EXPECT_TRUE(e.matches());
}

struct KeyCase {
  const char* name;
  int n, k;
  const char* keys;  // before the closing Esc
  int newK, first, row;
};

// The keys of the view window: wrap, scrolling and the PgUp/PgDn rules.
const KeyCase kKeys[] = {
    {"DownOnLastOfFiveWraps", 5, 5, "{Down}", 1, 1, 0},
    {"UpOnFirstOfFiveWraps", 5, 1, "{Up}", 5, 1, 4},
    {"DownWithinThePage", 5, 2, "{Down}{Down}", 4, 1, 3},
    {"UpWithinThePage", 30, 10, "{Up}", 9, 1, 8},
    {"OpensOnTheLastOfThirty", 30, 30, "", 30, 8, 22},
    {"PgDnPgDnPgDnFromOne", 30, 1, "{PgDn}{PgDn}{PgDn}", 1, 1, 0},
    {"PgDnFromOne", 30, 1, "{PgDn}", 24, 2, 22},
    {"PgDnTwiceFromOne", 30, 1, "{PgDn}{PgDn}", 30, 8, 22},
    {"PgUpFromTen", 30, 10, "{PgUp}", 1, 1, 0},
    // 23 back from point 23 would be point 0, which is no point: point 1.
    {"PgUpFromTwentyThree", 30, 23, "{PgUp}", 1, 1, 0},
    {"PgUpTwiceFromFortySix", 50, 46, "{PgUp}{PgUp}", 1, 1, 0},
    {"PgUpOnTheBottomRow", 30, 30, "{PgUp}", 7, 7, 0},
    {"UpOnTheTopRowScrolls", 30, 30, "{PgUp}{Up}", 6, 6, 0},
    {"UpOnFirstOfThirtyWraps", 30, 1, "{Up}", 30, 8, 22},
    {"PgUpOnFirstWraps", 30, 1, "{PgUp}", 30, 8, 22},
    {"DownOnTheBottomRowScrolls", 30, 25, "{Down}", 26, 4, 22},
    {"DownOnLastOfThirtyWraps", 30, 30, "{Down}", 1, 1, 0},
    {"PgDnOnTheLastWraps", 30, 30, "{PgDn}", 1, 1, 0},
    {"PgDnNearTheEndOfFive", 5, 2, "{PgDn}", 5, 1, 4},
    {"OtherKeysDoNothing", 5, 3, "x{Enter}{Left}{Right}", 3, 1, 2},
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ViewWindowKeys : public ViewWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ViewWindowKeys, CurrentPointListAndHighlight) {
  const KeyCase& c = GetParam();
  points(c.n);
  ws().pointTable.current = std::int16_t(c.k);
  drawObjectPlot(c.n, c.k, ws().pointTable.ordinate, ws().pointTable.abscissa, 0, ws().pointTable.comment);
  play(std::string(c.keys) + shot("active") + "{Esc}");
  gfx::setViewPort(220, 300, 630, 349, true);
  EXPECT_EQ(viewWindow(c.n, c.k), c.newK);
  EXPECT_TRUE(listShows(c.first, c.row).matches());
  EXPECT_TRUE(viewportIs(220, 300, 630, 349, true)) << "the caller's viewport stays";

  // While active the title bar is red; afterwards blue again.
  const auto active = shotPixels("active");
  EXPECT_TRUE(filled(active, 20, 20, 29, 29, 4));
  EXPECT_TRUE(textAt(active, 30, 20, "ОКНО   ПРОСМОТРА"_cp, 15));
  EXPECT_TRUE(filled(20, 20, 29, 29, 1));
  // The numbers and the detail panel show the point reached.
  Expected numbers(150, 30, 180, 49, 1);
  numbers.text(150, 30, numtext::integer(c.newK), 15).text(150, 40, numtext::integer(c.n), 15);
  EXPECT_TRUE(numbers.matches(active));
  EXPECT_TRUE(textAt(active, 250, 300, "Y(" + numtext::integer(c.newK) + ") = " + numtext::fixed(0.5 * c.newK, 8, 4), 0));

  // The marker moved with the point: each move erased it (XOR) where it
  // was and drew it at the new point, so what is left is the marker of the
  // old point taken off and that of the new one put on.
  const auto plot = snapshot();
  const PointTable& t = ws().pointTable;
  clearPage();
  drawObjectPlot(c.n, c.k, t.ordinate, t.abscissa, 0, t.comment);
  drawPointMarker(c.n, c.k, t.ordinate, t.abscissa);
  drawPointMarker(c.n, c.newK, t.ordinate, t.abscissa);
  EXPECT_TRUE(samePixels(plot, page(), kPlotLeft, kPlotTop, kPlotRight, kPlotBottom));
}

INSTANTIATE_TEST_SUITE_P(Keys, ViewWindowKeys, ::testing::ValuesIn(kKeys),
                         CaseName());

TEST_F(ViewWindowTest, EmptyTableReadsNoKeyAndDrawsNothing) {
  play("x");
  EXPECT_EQ(viewWindow(0, 1), 1);
  EXPECT_TRUE(kbd::keyPressed()) << "no key was read";
  EXPECT_TRUE(filled(0, 0, 639, 349, 0));
  kbd::readKey();
}

}  // namespace
}  // namespace screen_test
