// The edit window: header, rows and the row mark; what Enter does on each
// row, the time order of transient points, the 997-point limit, the
// comments, and the previous-point row.
#include "workspace/edit_window.h"

#include "platform/numtext.h"
#include "tests/screen/screen_fixture.h"

namespace screen_test {
namespace {

// Drives the edit window through its row actions and checks both the shared point table and the
// pixels on screen. Each test runs on a workspace with axis names set and the edit area selected
// as viewport, then places points either in bulk or one at a time through the confirm action of
// row 3. The table counts from 1, and current may stand one past count, which is the position for
// a new point. Rows that open a field read keys, so a test queues them before it calls the action.
class EditWindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The first name labels the ordinate and the second the abscissa, so row 0 reads "X(3) =" and
    // row 1 "t(3) =".
    ws().axisNames = {"X", "t"};
    selectEditArea();
  }
  static PointTable& table() { return ws().pointTable; }
  // Confirms a point with the given values at `current` (row 3).
  static void confirm(Real t, Real x) {
    // The values go straight into the arrays, bypassing the entry fields. Only time and ordinate
    // are written, so a comment already in that slot becomes the new point's comment. Successive
    // calls enter successive points because the action advances current.
    PointTable& p = table();
    p.abscissa[p.current] = t;
    p.ordinate[p.current] = x;
    editRowAction(3);
  }
};

TEST_F(EditWindowTest, HeaderActiveAndInactive) {
  struct Case {
    int language;
    bool active;
    int fill;
    std::string_view title;
  };
  for (const Case& c : {Case{kEnglish, true, 1, "EDIT     WINDOW "}, Case{kEnglish, false, 14, "EDIT     WINDOW "},
                        Case{kRussian, true, 1, "ОКНО  РЕДАКТИРОВАНИЯ"_cp}}) {
    ws().Language = std::int16_t(c.language);
    drawEditHeader(c.active);
    // The header occupies y 290 to 299, just above the edit viewport that begins at y 300, so
    // drawing it has to leave that viewport and then put it back.
    Expected e(220, 290, 630, 299, c.fill);
    e.text(350, 290, c.title, 15);
    EXPECT_TRUE(e.matches()) << c.title << " active " << c.active;
    EXPECT_TRUE(viewportIs(220, 300, 630, 349, true)) << "the caller's viewport stays";
  }
}

// The five rows at (30, 10r) of the edit area, in colour 0 on yellow, the
// selected row on a red bar.
Expected rows(int selected, const std::string& row0, const std::string& row1, std::string_view label,
              std::string_view comment, std::string_view row3, std::string_view row4) {
  Expected e(220, 300, 630, 349, 14);
  e.bar(220, 300 + 10 * selected, 630, 309 + 10 * selected, 12);
  e.text(250, 300, row0, 0).text(250, 310, row1, 0);
  // Characters are 8 pixels wide, so the comment starts right after the label: both labels have 12
  // characters, giving x = 250 + 96 = 346.
  e.text(250, 320, label, 0).text(250 + 8 * int(label.size()), 320, comment, 0);
  e.text(250, 330, row3, 0).text(250, 340, row4, 0);
  return e;
}

TEST_F(EditWindowTest, RowsInBothLanguages) {
  setPoints({{1, 0.1}, {2, 0.2}, {3.5, 0.25}});
  table().current = 3;
  table().comment[3] = makeComment("шаг"_cp);
  english();
  clearEditWindow();
  drawEditRows(2);
  // Point 3 with ordinate 0.25 reads "X(3) =", two blanks and 0.2500.
  EXPECT_TRUE(rows(2, "X(3) =   0.2500", "t(3) =   3.5000", "Comments   :", "шаг"_cp,
                   "Input point and go to the next point", "Go to the previos point")
                  .matches());
  ws().Language = kRussian;
  clearEditWindow();
  drawEditRows(4);
  EXPECT_TRUE(rows(4, "X(3) =   0.2500", "t(3) =   3.5000", "Комментарий:"_cp, "шаг"_cp,
                   "Ввод точки и переход к следующей точке"_cp, "Возврат к предыдущей точке"_cp)
                  .matches());
}

TEST_F(EditWindowTest, MoveRowClearsTheMarkAndWraps) {
  struct Case {
    int from;
    bool up;
    int to;
  };
  for (const Case& c : {Case{0, true, 4}, Case{4, false, 0}, Case{2, true, 1}, Case{2, false, 3}}) {
    gfx::setFillStyle(gfx::solidFill, 12);
    // Painting the whole area red first means that yellow found later must come from moveRow.
    // Coordinates here are relative to the viewport.
    gfx::bar(0, 0, 410, 49);
    int r = c.from;
    moveRow(r, c.up);
    EXPECT_EQ(r, c.to);
    // The checked strip is 11 lines high, one more than a row; for row 4 it would end at 350 and
    // is cut to 349, the last line of the window.
    EXPECT_TRUE(filled(220, 300 + 10 * c.from, 630, std::min(349, 310 + 10 * c.from), 14)) << "from " << c.from;
  }
}

TEST_F(EditWindowTest, TransientPointsKeepTimeOrderAsTheyAreConfirmed) {
  table().current = 1;
  // Slot 2 gets its comment before the point exists. The second confirm fills that slot with time
  // 3, which then sorts to position 1.
  table().comment[2] = makeComment("three");
  confirm(5, 50);
  EXPECT_EQ(abscissas(), (std::vector<Real>{5}));
  confirm(3, 30);
  EXPECT_EQ(abscissas(), (std::vector<Real>{3, 5}));
  confirm(4, 40);
  EXPECT_EQ(abscissas(), (std::vector<Real>{3, 4, 5}));
  EXPECT_EQ(ordinates(), (std::vector<Real>{30, 40, 50}));
  EXPECT_EQ(commentText(table().comment[1]), "three") << "the comment moves with its point";
  EXPECT_EQ(table().count, 3);
  EXPECT_EQ(table().current, 4);
}

TEST_F(EditWindowTest, EqualTimesKeepTheirOrderOfEntry) {
  table().current = 1;
  confirm(1, 10);
  confirm(2, 20);
  confirm(2, 21);
  // The late 1 passes both points at time 2 and stops behind the earlier 1, giving ordinates 10,
  // 11, 20, 21.
  confirm(1, 11);
  EXPECT_EQ(ordinates(), (std::vector<Real>{10, 11, 20, 21}));
}

TEST_F(EditWindowTest, AnEditedTimeMovesPastAllSmallerSuccessors) {
  setPoints({{1, 10}, {2, 20}, {3, 30}, {4, 40}});
  table().current = 1;
  // 3.5 passes 2 and 3 and stops before 4, so the edited point ends in slot 3 while current
  // becomes 2, now the point with time 3.
  confirm(3.5, 10);
  EXPECT_EQ(abscissas(), (std::vector<Real>{2, 3, 3.5, 4}));
  EXPECT_EQ(ordinates(), (std::vector<Real>{20, 30, 10, 40}));
  EXPECT_EQ(table().count, 4);
  EXPECT_EQ(table().current, 2) << "the ordering leaves current; the row then advances it";
}

TEST_F(EditWindowTest, FrequencyPointsKeepTheOrderOfEntry) {
  ws().CurveKind = kFrequency;
  table().current = 1;
  confirm(5, 0);
  confirm(3, -1);
  confirm(4, -2);
  EXPECT_EQ(abscissas(), (std::vector<Real>{5, 3, 4}));
}

TEST_F(EditWindowTest, EntryStopsAt997Points) {
  PointTable& t = table();
  t.count = 996;
  t.current = 997;
  confirm(1000, 1);
  EXPECT_EQ(t.count, 997);
  EXPECT_EQ(t.current, 998);
  // The helper writes slot 998 before the action refuses the point, so the arrays must reach at
  // least that index.
  confirm(1001, 1);
  EXPECT_EQ(t.count, 997) << "the 998th point is refused";
  EXPECT_EQ(t.current, 998);
}

TEST_F(EditWindowTest, ConfirmingRedrawsListNumbersAndPlot) {
  setPoints({{0.1, 0.1}, {0.3, 0.4}});
  table().current = 3;
  confirm(0.2, 0.3);
  EXPECT_TRUE(filled(220, 300, 630, 349, 14)) << "the edit window is cleared";
  Expected numbers(150, 30, 180, 49, 1);
  numbers.text(150, 30, "4", 15).text(150, 40, "3", 15);
  EXPECT_TRUE(numbers.matches());
  // This 0.3000 is the ordinate of the point at time 0.2, not the last point's time. Without
  // sorting, the second entry would have ordinate 0.4.
  EXPECT_TRUE(textAt(20, 71, "  0.3000", 15)) << "the new point is second in the list";
  EXPECT_GT(countColour(7, 211, 16, 629, 249), 20000) << "the plot is drawn";
}

TEST_F(EditWindowTest, PreviousPointRow) {
  struct Case {
    int count, current, after;
  };
  // On point 1 it goes to the last point; from the new-point position to the last.
  for (const Case& c : {Case{3, 1, 3}, Case{3, 3, 2}, Case{3, 4, 3}, Case{0, 1, 1}}) {
    table().count = std::int16_t(c.count);
    table().current = std::int16_t(c.current);
    editRowAction(4);
    EXPECT_EQ(table().current, c.after) << c.count << " points, from " << c.current;
    Expected numbers(150, 30, 180, 49, 1);
    numbers.text(150, 30, numtext::integer(c.after), 15).text(150, 40, numtext::integer(c.count), 15);
    EXPECT_TRUE(numbers.matches());
  }
}

TEST_F(EditWindowTest, NumberRowsTakeTheFieldOrLeaveTheValue) {
  setPoints({{2, 0.5}});
  PointTable& t = table();
  t.current = 1;
  play("9{Enter}");  // "90.5000"
  editRowAction(0);
  EXPECT_EQ(t.ordinate[1], 90.5);
  play("9{Esc}");
  editRowAction(1);
  EXPECT_EQ(t.abscissa[1], 2) << "Esc leaves the value untouched";
  // The x is queued to dismiss the message; it must be gone afterwards, or it would leak into the
  // next field.
  play("..{Enter}x");  // not a number: message 2, value 0
  editRowAction(1);
  EXPECT_EQ(t.abscissa[1], 0);
  EXPECT_FALSE(kbd::keyPressed()) << "message 2 took a key";
  EXPECT_EQ(pixel(1, 310), 7) << "the memory report follows the field";
}

TEST_F(EditWindowTest, CommentRow) {
  PointTable& t = table();
  setPoints({{1, 1}, {2, 2}});
  t.current = 1;
  play(std::string(40, 'c') + "{Enter}");
  editRowAction(2);
  EXPECT_EQ(commentText(t.comment[1]), std::string(35, 'c')) << "35 characters at most";
  // Esc on another point's comment leaves that point's comment as it was.
  t.current = 2;
  play("other{Esc}");
  editRowAction(2);
  EXPECT_EQ(commentText(t.comment[2]), "");
  EXPECT_EQ(commentText(t.comment[1]), std::string(35, 'c'));
  t.comment[2] = makeComment("keep");
  // The keys turn "keep" into "xep" inside the field, so an unchanged comment shows that Esc
  // discards real edits.
  play("{Del}{Del}x{Esc}");
  editRowAction(2);
  EXPECT_EQ(commentText(t.comment[2]), "keep");
}

}  // namespace
}  // namespace screen_test
