// The graph editor: its panel, the crosshair steps and range ends with
// message 16, F2/F3, Enter and Del, the time order of transient points with
// their comments, the 997-point limit, and the restore on Esc.
#include "workspace/graph_editor.h"
#include "support/case_name.h"

#include "platform/numtext.h"
#include "tests/screen/screen_fixture.h"
#include "workspace/plot.h"

namespace screen_test {
namespace {

// Fixture for the editor's tests. A test fills the table, queues its keys through run(), and then
// reads the table or a shot taken while the editor was open. The helpers are static, so
// captureless lambdas in the tests can call them too.
class GraphEditorTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The panel builds its texts from these names: X is the ordinate and t the abscissa. The
    // expected "X(2)", "t(2)" and "X(t)" all depend on them.
    ws().axisNames = {"X", "t"};
  }
  static PointTable& table() { return ws().pointTable; }
  // Reads the entries 1 to count as (abscissa, ordinate) pairs. The crosshair's entry after the
  // last point is left out, and an empty table gives an empty vector.
  static std::vector<std::pair<Real, Real>> points() {
    std::vector<std::pair<Real, Real>> p;
    for (int i = 1; i <= table().count; ++i) p.emplace_back(table().abscissa[i], table().ordinate[i]);
    return p;
  }
  // The keys are queued before the editor opens, because graphEditor() returns only when it has
  // been left. The script must therefore end with {Esc}. A key still waiting afterwards means the
  // editor closed too early.
  static void run(int kind, const std::string& keys) {
    play(keys);
    graphEditor(kind);
    EXPECT_FALSE(kbd::keyPressed()) << "every key was read";
  }
};

TEST_F(GraphEditorTest, PanelInEnglish) {
  english();
  setPoints({{0.2, 0.4}});
  // The shot is itself an entry of the key script, so it is taken while the panel is still up,
  // before Esc removes it.
  run(kTransient, shot("open") + "{Esc}");
  const auto s = shotPixels("open");
  // The body covers 220..625 by 255..345. The shadow shows only beyond that, as five columns on
  // the right and four rows below.
  EXPECT_TRUE(filled(s, 626, 260, 630, 349, 8)) << "shadow";
  EXPECT_TRUE(filled(s, 225, 346, 630, 349, 8));
  EXPECT_TRUE(filled(s, 220, 255, 224, 345, 14)) << "body";
  EXPECT_TRUE(filled(s, 225, 260, 225, 340, 1)) << "frame";
  EXPECT_TRUE(filled(s, 620, 260, 620, 340, 1));
  EXPECT_TRUE(filled(s, 225, 340, 620, 340, 1));
  EXPECT_TRUE(filled(s, 225, 260, 289, 260, 1));
  EXPECT_TRUE(filled(s, 581, 260, 620, 260, 1));
  EXPECT_TRUE(filled(s, 290, 255, 309, 264, 14)) << "the gap for the title";
  EXPECT_TRUE(textAt(s, 310, 257, "        GRAF EDIT", 12));
  EXPECT_TRUE(textAt(s, 240, 295, "USE :<LEFT>,<RIGHT>,<DOWN>,<UP> ", 0));
  EXPECT_TRUE(textAt(s, 240, 305, "<ENTER> - INPUT  CURENT POINT ", 0));
  EXPECT_TRUE(textAt(s, 240, 315, "<Del>   - DELETE PREVIOS POINT ", 0));
  EXPECT_TRUE(textAt(s, 240, 325, "<Esc>   - EXIT IN EDIT WINDOW ", 0));
  // The first help line shares its top row with the two panels above it,
  // which are drawn later.
  Expected line1(240, 286, 519, 292, 14);
  // The 35 characters at 8 pixels each cover columns 240 to 519. The text starts at row 285, but
  // the compared rectangle starts at 286 to leave out the shared row.
  line1.text(240, 285, "F2(F3) - CHANGE STEP FOR SCALE X(t)", 0);
  EXPECT_TRUE(line1.matches(s));
  // The crosshair panel: E = 2, at the values stored at index 2 (zero).
  EXPECT_TRUE(filled(s, 270, 265, 410, 265, 14));
  EXPECT_TRUE(textAt(s, 270, 266, "X(2) =   0.0000", 1));
  EXPECT_TRUE(textAt(s, 270, 276, "t(2) =   0.0000", 1));
  // The step panel: a hundredth of each range's maximum. The last character
  // would cross the panel's edge and is left out.
  EXPECT_TRUE(textAt(s, 420, 266, "Step scale X =   0.010", 2));
  // These 22 characters end at column 595 (420 + 22 * 8 - 1). A 23rd would need columns up to 603,
  // while the panel ends at 600, so the next check expects plain background from 596 on.
  EXPECT_TRUE(textAt(s, 420, 276, "Step scale t =   0.010", 2));
  EXPECT_TRUE(filled(s, 596, 266, 600, 285, 14));
  // The view window's numbers: n = 1, E = 2.
  Expected numbers(150, 30, 180, 49, 1);
  numbers.text(150, 30, "2", 15).text(150, 40, "1", 15);
  EXPECT_TRUE(numbers.matches(s));
}

// No english() call here: the test relies on the fixture starting in Russian. With its first line
// at 288, the help text lies below the two upper panels, which reach row 285, so the whole line
// can be compared.
TEST_F(GraphEditorTest, PanelInRussianStartsThreePixelsLower) {
  setPoints({{0.2, 0.4}});
  run(kTransient, shot("open") + "{Esc}");
  const auto s = shotPixels("open");
  EXPECT_TRUE(textAt(s, 310, 257, " ГРАФИЧЕСКОЕ  РЕДАКТИРОВАНИЕ "_cp, 12));
  EXPECT_TRUE(textAt(s, 240, 288, "F2(F3) - Изменение шага по оси X(t)"_cp, 0));
  EXPECT_TRUE(textAt(s, 240, 298, "Для перемещения прицела используйте стрелки"_cp, 0));
  EXPECT_TRUE(textAt(s, 240, 308, "<ENTER> - Ввод текущей точки "_cp, 0));
  EXPECT_TRUE(textAt(s, 240, 318, "<Del>   - Удаление предыдущей точки "_cp, 0));
  EXPECT_TRUE(textAt(s, 240, 328, "<Esc>   - Возврат в окно редактирования"_cp, 0));
  EXPECT_TRUE(textAt(s, 420, 266, "Шаг по оси X =   0.010"_cp, 2));
}

// The pattern makes any pixel that is not put back visible. The compared area is the body together
// with its shadow. The odd viewport set beforehand shows that the editor restores the caller's
// settings.
TEST_F(GraphEditorTest, EscPutsBackTheScreenUnderThePanel) {
  patternPage();
  const auto before = snapshot();
  gfx::setViewPort(220, 300, 630, 349, true);
  run(kTransient, "{Esc}");
  EXPECT_TRUE(samePixels(before, page(), 220, 255, 630, 349));
  EXPECT_TRUE(viewportIs(220, 300, 630, 349, true)) << "the caller's viewport stays";
  EXPECT_EQ(pixel(1, 310), 7) << "the memory report";
}

// The last entry of start is the crosshair and not a point, so start must hold at least one entry.
// With {{0.5, 0.5}, {0.2, 0.7}} the table has one point and the crosshair stands at index 2.
struct EditCase {
  const char* name;
  int kind;
  ScaleRange scale;
  std::vector<std::pair<Real, Real>> start;  // the table, and at its end the crosshair's start
  const char* keys;                          // before the closing Esc
  std::vector<std::pair<Real, Real>> after;  // (abscissa, ordinate)
};

// Steps are a hundredth of each range's maximum: 0.01 on 0..1.
const EditCase kEdits[] = {
    {"EnterTwiceWithoutMoving", kTransient, {0, 1, 0, 1}, {{0.3, 0.6}}, "{Enter}{Enter}",
     {{0.3, 0.6}, {0.3, 0.6}}},
    {"ArrowsMoveByTheSteps", kTransient, {0, 1, 0, 1}, {{0, 0}}, "{Right}{Right}{Up}{Enter}{Right}{Down}{Enter}",
     {{0.02, 0.01}, {0.03, 0}}},
    {"PlainLettersAreArrows", kTransient, {0, 1, 0, 1}, {{0, 0}}, "MMH{#13}", {{0.02, 0.01}}},
    {"DelTakesBackTheLastPointTheCrosshairStays", kTransient, {0, 1, 0, 1}, {{0.1, 0.1}},
     "{Enter}{Right}{Del}{Enter}", {{0.11, 0.1}}},
    {"DelOnAnEmptyTableDoesNothing", kTransient, {0, 1, 0, 1}, {{0.1, 0.1}}, "{Del}{Enter}", {{0.1, 0.1}}},
    {"F2AndF3SetTheSteps", kTransient, {0, 1, 0, 1}, {{0, 0}},
     "{F2}{Del}{Del}{Del}{Del}{Del}{Del}0.5{Enter}{F3}{Del}{Del}{Del}{Del}{Del}{Del}0.25{Enter}{Up}{Right}{Enter}",
     {{0.25, 0.5}}},
    // ordMax = 0: the vertical step is 0 until F2 sets one.
    {"NoVerticalStepAtOrdMaxZero", kTransient, {0, 1, -1, 0}, {{0, 0}},
     "{Up}{Down}{Enter}{F2}{Del}{Del}{Del}{Del}{Del}{Del}0.1{Enter}{Down}{Enter}", {{0, 0}, {0, -0.1}}},
    {"TransientPointLeftOfThePreviousIsOrderedAtOnce", kTransient, {0, 1, 0, 1}, {{0.5, 0.5}, {0.2, 0.7}},
     "{Enter}", {{0.2, 0.7}, {0.5, 0.5}}},
    {"FrequencyPointsKeepTheirOrder", kFrequency, {-1, 1, -1, 1}, {{0.5, 0}, {0.2, -0.5}}, "{Enter}",
     {{0.5, 0}, {0.2, -0.5}}},
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class GraphEditorKeys : public GraphEditorTest, public ::testing::WithParamInterface<EditCase> {};

// Example, the Del case: Enter stores (0.1, 0.1) as point 1, Right moves the crosshair to 0.11,
// Del lowers the count to 0, and the second Enter stores (0.11, 0.1) as point 1 again.
TEST_P(GraphEditorKeys, TableAfterEsc) {
  const EditCase& c = GetParam();
  // The range must be set before the editor opens, since the steps come from its maxima. Its order
  // is abscissa minimum and maximum, then ordinate minimum and maximum.
  ws().CurrentScale = c.scale;
  setPoints({});
  // The entries are written directly because the last one has to lie just past the count, where
  // the editor looks for the crosshair.
  for (std::size_t i = 0; i < c.start.size(); ++i) {
    table().abscissa[i + 1] = c.start[i].first;
    table().ordinate[i + 1] = c.start[i].second;
  }
  table().count = std::int16_t(c.start.size() - 1);
  run(c.kind, std::string(c.keys) + "{Esc}");
  const auto got = points();
  ASSERT_EQ(got.size(), c.after.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    // The positions are sums of steps such as 0.01, which binary numbers hold only approximately,
    // hence the tolerance.
    EXPECT_NEAR(got[i].first, c.after[i].first, 1e-12) << "point " << i + 1;
    EXPECT_NEAR(got[i].second, c.after[i].second, 1e-12) << "point " << i + 1;
  }
  EXPECT_EQ(table().current, table().count + 1) << "current is the crosshair's index";
}

INSTANTIATE_TEST_SUITE_P(Keys, GraphEditorKeys, ::testing::ValuesIn(kEdits),
                         CaseName());

// Example: from 1.005 a step up gives 1.015, past the bound 1.01, so X becomes 1. For a minimum of
// -1 the bound is -0.99, so the step from -0.985 to -0.995 already brings the message.
struct EndCase {
  const char* name;
  ScaleRange scale;
  Real startT, startX;  // the crosshair's start
  const char* key;
  Real endT, endX;      // where message 16 puts it
};

// The bound is the end plus or minus a hundredth of the end's own value.
const EndCase kEnds[] = {
    {"AboveOrdMax", {0, 1, 0, 1}, 0.5, 1.005, "{Up}", 0.5, 1},
    {"BelowOrdMinZero", {0, 1, 0, 1}, 0.5, 0, "{Down}", 0.5, 0},
    {"BelowOrdMinMinusOne", {-1, 1, -1, 1}, 0, -0.985, "{Down}", 0, -1},
    {"RightOfAbsMax", {0, 2, 0, 1}, 2.01, 0.5, "{Right}", 2, 0.5},
    {"LeftOfAbsMin", {0, 1, 0, 1}, 0, 0.5, "{Left}", 0, 0.5},
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class GraphEditorEnds : public GraphEditorTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GraphEditorEnds, Message16AndTheEnd) {
  const EndCase& c = GetParam();
  english();
  ws().CurrentScale = c.scale;
  table().abscissa[1] = c.startT;
  table().ordinate[1] = c.startX;
  // The x closes the message. The Enter after it stores the crosshair as point 1, which makes its
  // corrected position readable in the table.
  run(kTransient, std::string(c.key) + shot("message") + "x{Enter}{Esc}");
  ASSERT_EQ(table().count, 1);
  EXPECT_DOUBLE_EQ(table().abscissa[1], c.endT);
  EXPECT_DOUBLE_EQ(table().ordinate[1], c.endX);
  // "WARNING! OUT OF SCALE RANGE " (28) under "message": x1 = 198.
  EXPECT_TRUE(textAt(shotPixels("message"), 208, 175, "WARNING! OUT OF SCALE RANGE ", 15));
}

INSTANTIATE_TEST_SUITE_P(Ranges, GraphEditorEnds, ::testing::ValuesIn(kEnds),
                         CaseName());

// One step from 0.995 gives 1.005, still under the bound 1.01, so a point slightly beyond the
// range's end is stored as it is.
TEST_F(GraphEditorTest, WithinTheOvershootNoMessage) {
  ws().CurrentScale = {0, 1, -1, 1};
  table().ordinate[1] = 0.995;
  run(kTransient, "{Up}{Enter}{Esc}");
  ASSERT_EQ(table().count, 1) << "no message took the Enter";
  EXPECT_DOUBLE_EQ(table().ordinate[1], 1.005);
}

TEST_F(GraphEditorTest, CommentsMoveWithTheirPointsWhenOrdered) {
  setPoints({{0.5, 0.5}, {0.6, 0.6}});
  table().comment[1] = makeComment("first");
  table().comment[2] = makeComment("second");
  // Index 3 is the crosshair of a two-point table. Its time, 0.1, is earlier than both points, so
  // Enter has to move it to the front and shift the other two with their comments.
  table().abscissa[3] = 0.1;
  table().ordinate[3] = 0.2;
  run(kTransient, "{Enter}{Esc}");
  ASSERT_EQ(table().count, 3);
  EXPECT_EQ(table().abscissa[1], 0.1);
  EXPECT_FALSE(table().comment[1]);
  EXPECT_EQ(commentText(table().comment[2]), "first");
  EXPECT_EQ(commentText(table().comment[3]), "second");
}

TEST_F(GraphEditorTest, EnterIsRefusedAt997PointsWithMessage16) {
  english();
  PointTable& t = table();
  // The times rise with the index and stay below 1, so neither the ordering nor the range check
  // interferes with the limit being tested.
  for (int i = 1; i <= 998; ++i) {
    t.abscissa[i] = i / 1000.0;
    t.ordinate[i] = 0.5;
  }
  t.count = 996;
  // The first Enter stores point 997 and moves the crosshair to 998. The second brings the message
  // and changes neither number.
  run(kTransient, "{Enter}{Enter}" + shot("refused") + "x{Esc}");
  EXPECT_EQ(t.count, 997);
  EXPECT_EQ(t.current, 998);
  EXPECT_TRUE(textAt(shotPixels("refused"), 208, 175, "WARNING! OUT OF SCALE RANGE ", 15));
}

TEST_F(GraphEditorTest, EnterRedrawsThePlotWithThePointAndTheMarker) {
  setPoints({{0.2, 0.2}});
  table().abscissa[2] = 0.6;
  table().ordinate[2] = 0.4;
  run(kTransient, "{Enter}" + shot("entered") + "{Esc}");
  // The frame, point 1 as a circle, the segment to point 2, and the marker
  // on the crosshair, which stays where the point was entered (index 3).
  const auto expected = drawnAlone([] {
    const PointTable& t = table();
    // The viewport comes first, because the circle and line coordinates below are relative to it.
    selectPlotViewport();
    computePlotMapping();
    drawPlotFrame();
    gfx::setColor(0);
    gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
    gfx::circle(95, 182, 2);  // (20 + 375 * 0.2, 225 - 215 * 0.2)
    // The second point maps to (20 + 375 * 0.6, 225 - 215 * 0.4) = (245, 139).
    gfx::line(95, 182, 245, 139);
    // The marker is drawn from copies with index 3 filled in by hand, so the expected picture does
    // not depend on what the editor left at that index.
    RealArray ord = t.ordinate, abs = t.abscissa;
    ord[3] = 0.4;
    abs[3] = 0.6;
    drawPointMarker(3, 3, ord, abs);
  });
  EXPECT_TRUE(samePixels(expected, shotPixels("entered"), kPlotLeft + 1, kPlotTop + 1, kPlotRight, kPlotBottom));
  // Entering the point raised both numbers by one: the crosshair's index from 2 to 3 and the count
  // from 1 to 2.
  Expected numbers(150, 30, 180, 49, 1);
  numbers.text(150, 30, "3", 15).text(150, 40, "2", 15);
  EXPECT_TRUE(numbers.matches(shotPixels("entered")));
}

}  // namespace
}  // namespace screen_test
