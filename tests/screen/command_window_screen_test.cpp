// The comparison window: its opening picture, the six slots and their
// curves, the slot keys (selection, browse, save, load, scale, Tab), its
// closing; and the model bank with the transfer-function panel it shows.
#include "compare/command_window.h"
#include "state/ident_state.h"
#include "support/case_name.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "compare/curve_slots.h"
#include "files/data_file_format.h"
#include "numerics/ident_types.h"
#include "ident/model_bank.h"
#include "ident/transfer_function_panel.h"
#include "platform/numtext.h"
#include "screen/message_box.h"
#include "screen/popup.h"
#include "tests/screen/screen_fixture.h"
#include "workspace/plot.h"

namespace screen_test {
namespace {

namespace fs = std::filesystem;

// Each edge is a bar one pixel thick, so x1, y1, x2 and y2 are themselves painted. The corners are
// painted twice in the same colour, which makes the order of the four bars irrelevant.
void outline(Expected& e, int x1, int y1, int x2, int y2, int colour) {
  e.bar(x1, y1, x2, y1, colour).bar(x1, y2, x2, y2, colour).bar(x1, y1, x1, y2, colour).bar(x2, y1, x2, y2, colour);
}

// ---- model bank ------------------------------------------------------------

IdentResult sampleResult() {
  // The nine real values all differ, so a store that swapped two of them would fail the
  // comparisons below. The failure code is 3 on purpose of the copy test: storeResult is expected
  // to copy the result whatever that code says.
  IdentResult r;
  r.failure = 3;
  r.form = 1;
  r.m = 1;
  r.n = 3;
  r.B0 = 1.5;
  r.B1 = -3;
  r.A0 = 1;
  r.A1 = 2.25;
  r.A2 = 0.125;
  r.A3 = 100.5;
  r.tau = 0.5;
  r.T1 = 7;
  r.T2 = 8;
  return r;
}

class ModelBankTest : public ScreenTest {};

// A form of -1 is what marks a bank slot as empty. Clearing leaves the old T1, K and n in place,
// so code that reads a slot has to look at its form before trusting the other fields.
TEST_F(ModelBankTest, ClearMarksEverySlotEmptyAndTouchesNothingElse) {
  ModelBank& b = modelBank();
  for (Model& m : b.slot) {
    m.form = 2;
    m.T1 = 4.5;
    m.K = 3;
    m.n = 5;
  }
  clearBank();
  for (int s = 0; s < kBankSlots; ++s) {
    EXPECT_EQ(b.slot[std::size_t(s)].form, -1);
    EXPECT_EQ(b.slot[std::size_t(s)].T1, 4.5);
    EXPECT_EQ(b.slot[std::size_t(s)].K, 3);
    EXPECT_EQ(b.slot[std::size_t(s)].n, 5);
  }
}

// Slot numbers passed to storeResult count from 1 while the array counts from 0, so storing into
// slot 4 fills index 3. The gain is taken from ws().KPower, not from the result.
TEST_F(ModelBankTest, StoreCopiesTheResultAndTheGainIntoOneSlot) {
  identResult() = sampleResult();
  ws().KPower = 2.5;
  storeResult(4);
  const ModelBank& b = modelBank();
  const std::size_t s = 3;
  EXPECT_EQ(b.slot[s].form, 1);
  EXPECT_EQ(b.slot[s].m, 1);
  EXPECT_EQ(b.slot[s].n, 3);
  EXPECT_EQ(b.slot[s].B0, 1.5);
  EXPECT_EQ(b.slot[s].B1, -3);
  EXPECT_EQ(b.slot[s].A0, 1);
  EXPECT_EQ(b.slot[s].A1, 2.25);
  EXPECT_EQ(b.slot[s].A2, 0.125);
  EXPECT_EQ(b.slot[s].A3, 100.5);
  EXPECT_EQ(b.slot[s].tau, 0.5);
  EXPECT_EQ(b.slot[s].T1, 7);
  EXPECT_EQ(b.slot[s].T2, 8);
  EXPECT_EQ(b.slot[s].K, 2.5);
  // The test doesn't clear the bank itself, so these slots have to be at -1 when it starts.
  for (std::size_t other : {0u, 1u, 2u, 4u, 5u}) EXPECT_EQ(b.slot[other].form, -1) << other;
  // The result is shared between tests; -1 leaves it without a form for whichever test runs next.
  identResult().form = -1;
}

// ---- transfer-function panel ---------------------------------------------

TEST(PanelNumbers, FourDecimalsInSixCharactersThenCutToSix) {
  // The number is rounded to four decimals first and the text is then cut, not rounded again:
  // 12.3456 becomes "12.3456" and loses its last digit to give "12.345", while 0.00005 rounds up
  // to "0.0001". With 123456.7 the cut removes the decimal point and all that follows it.
  const std::pair<Real, const char*> cases[] = {{0.1234, "0.1234"}, {12.3456, "12.345"}, {-0.5, "-0.500"},
                                                {-0.25, "-0.250"}, {1, "1.0000"},       {100.5, "100.50"},
                                                {0.00005, "0.0001"}, {-12.5, "-12.50"}, {123456.7, "123456"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(panelNumber(value), text) << value;
}

// What the panel must show: the frame and title of every slot, then the
// items of the form, transcribed from the panel's layout.
struct PanelText {
  // Relative to the panel's viewport, whose corner is at (220, 300) on the screen.
  int x, y;
  std::string text;
};
// One change of lettering followed by the texts drawn in it. The steps run in order, because a
// step may go on with the font of the one before.
struct PanelStep {
  // With a negative size the call to setTextStyle is skipped, so the font given here has no effect
  // and the step depends on its predecessor having chosen the right one.
  int font, size;  // size < 0: only the user size changes
  // Width is scaled by mx/dx and height by my/dy: 4, 10, 4, 10 gives letters at 0.4 of their size
  // both ways.
  int mx, dx, my, dy;
  std::vector<PanelText> texts;
};
struct PanelLayout {
  // Zero means no bar is drawn. The right end comes first, so an initialiser beginning 300, 225
  // stands for a bar from x = 225 to x = 300.
  int barX2 = 0;  // fraction bar from (barX1, 24)
  int barX1 = 0;
  std::vector<PanelStep> steps;
};

// Takes a slot number from 1 and reads the values from the bank, so the slot must be stored before
// the layout is asked for. The form is passed separately and decides which fields are read.
PanelLayout layoutOf(int form, const ModelBank& b, int slot) {
  const std::size_t s = std::size_t(slot - 1);
  auto v = [](Real x) { return panelNumber(x); };
  auto i = [](int x) { return std::to_string(x); };
  switch (form) {
    // Indices and exponents are separate small texts placed over gaps in the larger ones. "T  ="
    // at (5, 10) leaves two blanks, and the last step puts the "1" of T1 into them at (14, 16).
    case 0:
      return {300, 225,
              {{2, 2, 1, 1, 10, 9,
                {{5, 0, "K  ="}, {30, 1, v(b.slot[s].K)}, {5, 10, "T  ="}, {30, 10, v(b.slot[s].T1)}, {5, 20, "tau="},
                 {30, 20, v(b.slot[s].tau)}, {5, 28, "n  ="}, {30, 28, i(b.slot[s].n)}}},
               {1, 1, 4, 10, 4, 10, {{160, 15, "W     ="}, {213, 15, "K"}, {250, 8, "e"}, {230, 23, "(T p + 1)"}}},
               {2, 3, 7, 6, 7, 6, {{254, 5, "-tau p "}, {293, 20, "n"}, {240, 28, "1"}, {170, 24, "(ident)"}}},
               {2, -1, 2, 2, 2, 3, {{14, 16, "1"}}}}};
    // The polynomial form lists A0 to A3, B0, B1, tau, K, m and n in three columns. All the A
    // labels read "A  =" and get their digits 0 to 3 from the last step at x = 14; the B digits go
    // to x = 85.
    case 1:
      return {360, 215,
              {{1, 1, 4, 12, 4, 10,
                {{185, 15, "W ="},
                 {205, 15, "K"},
                 {220, 8, "(B  p + ... + B  p + B  ) e "},
                 {220, 23, "A  p + ... + A  p + A "}}},
               {2, 3, 7, 7, 7, 6,
                {{353, 5, "-tau "}, {230, 28, "n"}, {231, 13, "m"}, {295, 28, "1"}, {296, 13, "1"}, {335, 28, "0"},
                 {336, 13, "0"}}},
               {2, 2, 1, 1, 10, 9,
                {{5, 0, "A  ="},  {30, 1, v(b.slot[s].A0)},   {5, 10, "A  ="},  {30, 10, v(b.slot[s].A1)},
                 {5, 20, "A  ="}, {30, 20, v(b.slot[s].A2)},  {5, 28, "A  ="},  {30, 28, v(b.slot[s].A3)},
                 {75, 0, "B  ="}, {100, 1, v(b.slot[s].B0)},  {75, 10, "B  ="}, {100, 10, v(b.slot[s].B1)},
                 {75, 20, "tau="}, {100, 20, v(b.slot[s].tau)}, {75, 28, "K  ="}, {100, 28, v(b.slot[s].K)},
                 {140, 10, "m ="}, {160, 10, i(b.slot[s].m)},  {140, 25, "n ="}, {160, 25, i(b.slot[s].n)}}},
               {2, -1, 6, 10, 9, 12,
                {{14, 6, "0"}, {14, 16, "1"}, {14, 26, "2"}, {14, 33, "3"}, {85, 6, "0"}, {85, 16, "1"}}}}};
    // Differs from form 0 in having two time constants, hence the second bracket in the
    // denominator, the longer fraction bar and the gain moved to a second column at x = 80.
    case 2:
      return {370, 225,
              {{2, 2, 1, 1, 10, 9,
                {{5, 0, "T  ="}, {30, 1, v(b.slot[s].T1)}, {5, 10, "T  ="}, {30, 10, v(b.slot[s].T2)}, {5, 20, "tau="},
                 {30, 20, v(b.slot[s].tau)}, {5, 28, "n  ="}, {30, 28, i(b.slot[s].n)}, {80, 0, "K ="}, {100, 0, v(b.slot[s].K)}}},
               {1, 1, 4, 10, 4, 10,
                {{160, 15, "W     ="}, {213, 15, "K"}, {250, 8, "e"}, {230, 23, "(T p + 1) (T p + 1 )"}}},
               {2, 3, 7, 6, 7, 6,
                {{254, 5, "-tau p "}, {360, 20, "n"}, {240, 28, "1"}, {302, 28, "2"}, {170, 24, "(ident)"}}},
               {2, -1, 2, 2, 2, 3, {{14, 6, "1"}, {14, 16, "2"}}}}};
    // An empty slot (-1) and an unknown form both end here: no bar and no steps, which leaves the
    // frame and the title.
    default:
      return {};
  }
}

// The panel drawn by the graphics library alone, title in `titleFont`.
std::vector<std::uint8_t> expectedPanel(int form, int slot, int titleFont, int titleSize) {
  // The layout is read from the bank as it stands at this moment, so the call has to come before
  // anything clears or overwrites the slot.
  const PanelLayout layout = layoutOf(form, modelBank(), slot);
  return drawnAlone([&] {
    // Everything below is relative to this corner. The far corner (410, 49) of the bar and the
    // frame is (630, 349) on the screen.
    gfx::setViewPort(220, 300, 630, 349, true);
    gfx::setFillStyle(gfx::solidFill, 2);
    gfx::bar(0, 0, 410, 49);
    gfx::setColor(4);
    gfx::rectangle(0, 0, 410, 49);
    // The title is expected in the font and size that were active when the panel was called, which
    // is why they are parameters here. The items after it set their own.
    gfx::setTextStyle(titleFont, gfx::horizDir, titleSize);
    gfx::outTextXY(150, 2, pickLanguage(" Tranzaction form:", "Передаточная функция :"_cp));
    gfx::setColor(15);
    if (layout.barX2) gfx::line(layout.barX1, 24, layout.barX2, 24);
    for (const PanelStep& st : layout.steps) {
      if (st.size >= 0) gfx::setTextStyle(st.font, gfx::horizDir, st.size);
      gfx::setUserCharSize(st.mx, st.dx, st.my, st.dy);
      for (const PanelText& t : st.texts) gfx::outTextXY(t.x, t.y, t.text);
    }
  });
}

struct PanelCase {
  const char* name;
  int form;
};

class TransferPanel : public ScreenTest, public ::testing::WithParamInterface<PanelCase> {};

// Stores a result in slot 5, shows it over a patterned page and checks four things: the panel's
// pixels, the page around it, the viewport and the text style left behind. Only the title depends
// on the language.
TEST_P(TransferPanel, FormulaValuesFontsAndSizes) {
  for (int language : {kEnglish, kRussian}) {
    SCOPED_TRACE(language);
    ws().Language = std::int16_t(language);
    identResult() = sampleResult();
    identResult().form = std::int16_t(GetParam().form);
    // Values that need cutting on the panel: 12.3456 is shown as "12.345" and -0.25 as "-0.250".
    identResult().T1 = 12.3456;
    identResult().tau = -0.25;
    ws().KPower = 2.5;
    clearBank();
    storeResult(5);
    ws().KPower = 9;  // the slot keeps the gain it was stored with
    patternPage();
    const auto before = snapshot();
    gfx::setViewPort(10, 20, 300, 200, false);
    // This style must agree with the one handed to expectedPanel below, since the title is drawn
    // in it.
    gfx::setTextStyle(gfx::smallFont, gfx::horizDir, 4);
    showTransferFunction(5);
    // Read before expectedPanel is called, because that function sets text styles of its own.
    const gfx::TextSettings t = gfx::getTextSettings();
    const int form = GetParam().form;
    const auto want = expectedPanel(form, 5, gfx::smallFont, 4);
    EXPECT_TRUE(samePixels(want, page(), 220, 300, 630, 349));
    EXPECT_TRUE(samePixels(before, page(), 0, 0, gfx::kMaxX, 299)) << "nothing outside the panel";
    EXPECT_TRUE(samePixels(before, page(), 0, 300, 219, gfx::kMaxY));
    EXPECT_TRUE(samePixels(before, page(), 631, 300, gfx::kMaxX, gfx::kMaxY));
    EXPECT_TRUE(viewportIs(10, 20, 300, 200, false));
    // The sign decides, not whether anything was drawn: form 3 shows no items either, yet it is
    // expected to end in the default font at size 1.
    if (form < 0) {
      EXPECT_EQ(t.font, gfx::smallFont) << "an empty slot leaves the text style";
      EXPECT_EQ(t.size, 4);
    } else {
      EXPECT_EQ(t.font, gfx::defaultFont);
      EXPECT_EQ(t.size, 1);
    }
    gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
  }
  identResult().form = -1;
}

INSTANTIATE_TEST_SUITE_P(Forms, TransferPanel,
                         ::testing::Values(PanelCase{"Empty", -1}, PanelCase{"Lag", 0}, PanelCase{"Polynomial", 1},
                                           PanelCase{"TwoLags", 2}, PanelCase{"Unknown", 3}),
                         CaseName());

// ---- slots -------------------------------------------------------------

class SlotTest : public ScreenTest {
 protected:
  // The slots are global, so they are released both before and after each test. The scale of 0 to
  // 1 on both axes is what abscissaAt and ordinateAt are worked out for.
  void SetUp() override {
    ScreenTest::SetUp();
    releaseSlots();
    ws().CurrentScale = ScaleRange{0, 1, 0, 1};
  }
  void TearDown() override {
    releaseSlots();
    ScreenTest::TearDown();
  }
  // A curve of (abscissa, ordinate) points and comments (nullptr: none).
  struct Points {
    // Points and comments are numbered from 1, as in the program's own tables; element 0 stays
    // unused.
    RealArray ordinate{}, abscissa{};
    CommentArray comment{};
    int count = 0;
    Points() = default;
    // The comment list may be shorter than the list of points. A nullptr still uses up a number:
    // {"a", nullptr, "c"} puts "c" at point 3 and leaves point 2 without a comment.
    Points(std::initializer_list<std::pair<Real, Real>> pts, std::initializer_list<const char*> comments = {}) {
      for (auto [x, y] : pts) {
        ++count;
        abscissa[std::size_t(count)] = x;
        ordinate[std::size_t(count)] = y;
      }
      int i = 0;
      for (const char* c : comments) {
        ++i;
        if (c) comment[std::size_t(i)] = makeComment(c);
      }
    }
  };
  // storeSlotCurve takes the ordinates before the abscissae, the reverse of the pairs that Points
  // is built from.
  static void store(int slot, const Points& p, Real K = 1) {
    storeSlotCurve(p.count, slot, K, p.ordinate, p.abscissa, p.comment);
  }
  // What one comment text takes from the heap.
  static std::size_t commentBytes() {
    // The difference is taken while the comment is still alive; it is freed on return, so the
    // measurement leaves the heap as it found it.
    const std::size_t free = heap::memAvail();
    const CommentRef c = makeComment("size");
    return free - heap::memAvail();
  }
};

// The first store fills the slot and the second replaces it with a shorter curve. Between them
// they cover both sides of zero: positive points leave the minima at 0, and the point (-1, -2)
// leaves the maxima at 0.
TEST_F(SlotTest, StoreTakesTheCurveItsCommentsAndExtentsFromZero) {
  Points p({{0.5, 2}, {1.5, 3}, {2.5, 2.5}}, {"a", nullptr, "c"});
  patternPage();
  store(3, p, 4);
  const CurveSlot& s = curveSlot(3);
  EXPECT_TRUE(s.filled);
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.slotColour, 1);
  EXPECT_EQ(s.K, 4);
  EXPECT_EQ(s.ordinate[2], 3);
  EXPECT_EQ(s.abscissa[3], 2.5);
  // The references are compared, not the characters: the slot has to share the same text object
  // instead of making a second one.
  EXPECT_EQ(s.comment[1], p.comment[1]) << "the slot takes over the text";
  EXPECT_FALSE(s.comment[2]);
  EXPECT_EQ(s.ordMax, 3);
  EXPECT_EQ(s.absMax, 2.5);
  EXPECT_EQ(s.ordMin, 0) << "extents include 0";
  EXPECT_EQ(s.absMin, 0);
  EXPECT_TRUE(filled(1, 310, 200, 310, 7)) << "the memory report";

  Points q({{-1, -2}}, {"new"});
  // Measured after q has made its comment. The old texts are still held by p and the new one is
  // shared with q, so replacing the curve should not move the free memory at all.
  const std::size_t free = heap::memAvail();
  store(3, q, 2);
  EXPECT_EQ(heap::memAvail(), free) << "the slot's arrays are made once";
  // One reference remains, the one in p, which shows that the slot has let go of its own.
  EXPECT_EQ(p.comment[1].use_count(), 1) << "the old texts are released";
  EXPECT_EQ(curveSlot(3).count, 1);
  EXPECT_EQ(curveSlot(3).ordMin, -2);
  EXPECT_EQ(curveSlot(3).absMin, -1);
  EXPECT_EQ(curveSlot(3).ordMax, 0);
  EXPECT_EQ(commentText(curveSlot(3).comment[1]), "new");
}

TEST_F(SlotTest, DefaultColoursOfTheSixSlots) {
  Points p({{0.5, 0.5}});
  const int colours[6] = {0, 4, 1, 14, 5, 6};
  for (int s = 1; s <= 6; ++s) {
    store(s, p);
    EXPECT_EQ(curveSlot(s).slotColour, colours[s - 1]) << s;
  }
}

// Slot 5 is filled and emptied again first; if its values still counted, absMin would become -50
// and ordMax 70. Slot 2 then raises absMax from 1 to 3 and slot 4 lowers ordMin from 0 to -2,
// while the wider limits already present, -0.5 and 4, have to stay.
TEST_F(SlotTest, WidenOnlyGrowsAndSkipsEmptySlots) {
  store(5, Points({{-50, 70}}));
  releaseSlots();
  store(2, Points({{3, 0.5}}));
  store(4, Points({{0.5, -2}}));
  ws().CurrentScale = ScaleRange{-0.5, 1, 0, 4};
  widenScaleToSlots();
  const ScaleRange& r = ws().CurrentScale;
  EXPECT_EQ(r.absMin, -0.5);
  EXPECT_EQ(r.absMax, 3);
  EXPECT_EQ(r.ordMin, -2);
  EXPECT_EQ(r.ordMax, 4);
}

TEST_F(SlotTest, ReleaseEmptiesEverySlotAndGivesTheMemoryBack) {
  Points p({{0.5, 0.5}, {0.7, 0.7}}, {"x", "y"});
  // Taken after the points have made their comments, so what is compared later is just the room
  // the two slots took.
  const std::size_t free = heap::memAvail();
  store(1, p);
  store(6, p);
  curveSlot(6).slotName = "C:\\A.DAT";
  // Three holders: p itself, slot 1 and slot 6.
  EXPECT_EQ(p.comment[1].use_count(), 3);
  releaseSlots();
  for (int s = 1; s <= 6; ++s) {
    EXPECT_FALSE(curveSlot(s).filled) << s;
    EXPECT_TRUE(curveSlot(s).slotName.empty()) << s;
  }
  EXPECT_EQ(p.comment[1].use_count(), 1);
  EXPECT_EQ(heap::memAvail(), free);
}

// The plot as the graphics library alone draws it: scale line, frame,
// then `curves` in the plot viewport.
std::vector<std::uint8_t> plotOf(const std::function<void()>& curves) {
  // The order matters where things overlap: the curves come last, over the frame. Their
  // coordinates are relative to (210, 15), so the point (95, 139) appears at (305, 154) on the
  // screen.
  return drawnAlone([&] {
    gfx::setViewPort(210, 15, 630, 250, true);
    drawScaleLine();
    computePlotMapping();
    drawPlotFrame();
    // Set after the frame, so the curves do not inherit whatever line style was used for it.
    gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
    curves();
  });
}

// The scale line and the plot agree with what was expected.
::testing::AssertionResult samePlot(Pixels want, Pixels got) {
  // Two overlapping rectangles cover the strip of the scale line and the third the plot, starting
  // one pixel inside the viewport's top left corner. Pixels outside the three are not compared, so
  // other parts of the window may differ. The first mismatch is the one reported.
  for (const auto& r : {std::array{210, 0, 630, 10}, std::array{216, 3, 636, 13}, std::array{211, 16, 630, 250}}) {
    const auto same = samePixels(want, got, r[0], r[1], r[2], r[3]);
    if (!same) return same;
  }
  return ::testing::AssertionSuccess();
}

struct SlotPoint {
  int x, y;  // the pixel the point must map to on the 0..1 plot
};
// The inverse of the plot's mapping for a scale of 0 to 1: pixel 20 is 0 and pixel 395 is 1. For x
// = 95 this gives 75 / 375 = 0.2.
Real abscissaAt(int x) { return (x - 20) / 375.0; }
// Pixel rows grow downwards, so row 225 is 0 and row 10 is 1. For y = 139 this gives 86 / 215 =
// 0.4.
Real ordinateAt(int y) { return (225 - y) / 215.0; }

struct CurveCase {
  const char* name;
  // 0 joins the points with lines, 1 marks them with circles.
  int mode;
  std::vector<SlotPoint> points;
  std::vector<const char*> comments;
  // What must be drawn, in the slot's colour (blue, slot 3).
  std::vector<std::array<int, 4>> lines;
  std::vector<std::array<int, 2>> circles;
  // The first number is the point's index from 1, which selects its comment.
  std::vector<std::array<int, 3>> callouts;  // point, x, y
};

class SlotCurves : public SlotTest, public ::testing::WithParamInterface<CurveCase> {};

// A segment needs both of its ends inside the box, so one outside point removes two segments. A
// circle stands at the end of such a segment: point 1 gets none, and neither does an inside point
// that follows an outside one. A callout belongs to the start of a segment, so the comment of the
// last point is not shown.
TEST_P(SlotCurves, DrawnInsideTheBoxOnly) {
  const CurveCase& c = GetParam();
  Points p;
  for (const SlotPoint& sp : c.points) {
    ++p.count;
    p.abscissa[std::size_t(p.count)] = abscissaAt(sp.x);
    p.ordinate[std::size_t(p.count)] = ordinateAt(sp.y);
  }
  // The list counts from 0 and the comments from 1, hence the shift by one.
  for (std::size_t i = 0; i < c.comments.size(); ++i)
    if (c.comments[i]) p.comment[i + 1] = makeComment(c.comments[i]);
  store(3, p);
  ws().DrawMode = std::uint8_t(c.mode);
  // An unusual viewport, to show that drawing the curves sets its own and then restores the
  // caller's.
  gfx::setViewPort(40, 50, 60, 70, false);
  drawSlotCurves();
  EXPECT_TRUE(viewportIs(40, 50, 60, 70, false));
  const CommentArray& comments = p.comment;
  const auto want = plotOf([&] {
    gfx::setColor(1);
    for (const auto& l : c.lines) gfx::line(l[0], l[1], l[2], l[3]);
    for (const auto& o : c.circles) gfx::circle(o[0], o[1], 2);
    for (const auto& k : c.callouts) drawCallout(k[0], k[1], k[2], comments, 1);
  });
  EXPECT_TRUE(samePlot(want, page()));
}

// Pixels of the plot viewport.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlotCurves,
    ::testing::Values(
        CurveCase{"OnePointNothing", 0, {{95, 139}}, {}, {}, {}, {}},
        CurveCase{"TwoPointsOneSegment", 0, {{95, 139}, {245, 53}}, {}, {{95, 139, 245, 53}}, {}, {}},
        CurveCase{"OutsidePointSuppressesBothSegments",
                  0,
                  {{95, 139}, {470, 135}, {245, 53}, {320, 182}},
                  {},
                  {{245, 53, 320, 182}},
                  {},
                  {}},
        // The box: 0 < x < 420 and 0 < y <= 234.
        CurveCase{"EdgesOfTheBox",
                  0,
                  {{1, 100}, {100, 234}, {200, 235}, {300, 1}, {419, 100}, {420, 50}, {300, 0}, {200, 100}, {0, 150}},
                  {},
                  {{1, 100, 100, 234}, {300, 1, 419, 100}},
                  {},
                  {}},
        CurveCase{"CirclesFromPointTwo", 1, {{95, 139}, {245, 53}, {320, 182}}, {}, {}, {{245, 53}, {320, 182}}, {}},
        CurveCase{"CirclesInsideOnly", 1, {{95, 139}, {470, 135}, {245, 53}}, {}, {}, {}, {}},
        CurveCase{"CalloutsUpToTheLastButOne",
                  0,
                  {{95, 139}, {245, 53}, {320, 182}},
                  {"*one", "-*two", "**three"},
                  {{95, 139, 245, 53}, {245, 53, 320, 182}},
                  {},
                  {{1, 95, 139}, {2, 245, 53}}}),
    CaseName());

// Slots 2 and 3 hold the same curve, so the colour that remains tells which was drawn last. One
// line in colour 1 also proves that the released slot 5 has left no trace.
TEST_F(SlotTest, SlotsAreDrawnInTheirOrderAndEmptyOnesNot) {
  Points p({{abscissaAt(95), ordinateAt(139)}, {abscissaAt(245), ordinateAt(53)}});
  store(5, Points({{abscissaAt(50), ordinateAt(50)}, {abscissaAt(60), ordinateAt(200)}}));
  releaseSlots();  // its values stay in memory, but the slot is empty
  store(2, p);
  store(3, p);
  drawSlotCurves();
  const auto want = plotOf([] {
    gfx::setColor(1);  // slot 3 over slot 2
    gfx::line(95, 139, 245, 53);
  });
  EXPECT_TRUE(samePlot(want, page()));
}

// ---- key bar and gain tag --------------------------------------------------

void keyLine(Expected& e, int x, int y, std::initializer_list<std::pair<bool, std::string_view>> parts) {
  // Key names are drawn in colour 12 and their explanations in 15. Each part begins where the
  // previous one ended, at 8 pixels a character; counting bytes works for the Russian texts as
  // well because _cp turns them into a one-byte code page.
  for (const auto& [key, text] : parts) {
    e.text(220 + x, 260 + y, text, key ? 12 : 15);
    x += 8 * int(text.size());
  }
}

// Variant 1 is the bar for choosing a slot and has two rows; the other is shown while a curve is
// browsed and has one. The language is read from ws() at the time of the call, so it must be set
// beforehand.
void keyBar(Expected& e, int variant) {
  e.bar(222, 261, 630, 279, 8);
  const bool english = ws().Language == kEnglish;
  if (variant == 1 && english) {
    keyLine(e, 2, 1, {{true, " F1"}, {false, "-Help"}, {true, " F2"}, {false, "-Save "}, {true, "F3"},
                      {false, "-Load "}, {true, "F7"}, {false, "-Print"}});
    keyLine(e, 2, 10, {{true, "<Enter>"}, {false, "-View"}, {true, " F8"}, {false, ": A-B=C "}, {true, "<Ctrl>+F8"},
                       {false, ": A+B=C "}});
  } else if (variant == 1) {
    keyLine(e, 2, 2, {{true, " F1"}, {false, "-Помощь "_cp}, {true, "F2"}, {false, "-Сохранить "_cp}, {true, "F3"},
                      {false, "-Загрузить "_cp}, {true, "F7"}, {false, "-Печать"_cp}});
    keyLine(e, 2, 10, {{true, " <Enter>"}, {false, "-Просмотр"_cp}, {true, " F8"}, {false, ": A-B=C "},
                       {true, "<Ctrl>+F8"}, {false, ": A+B=C "}});
  } else if (english) {
    keyLine(e, 2, 2, {{true, " F1"}, {false, "-Help "}, {true, "<Up>"}, {false, ","}, {true, "<Dn>"},
                      {false, "-View point "}, {true, "<Esc>"}, {false, "-Exit"}});
  } else {
    keyLine(e, 2, 2, {{true, " F1"}, {false, "-Помощь "_cp}, {true, "<Up>"}, {false, ","}, {true, "<Dn>"},
                      {false, "-Выбор точки"_cp}, {true, " <Esc>"}, {false, "-Выход"_cp}});
  }
}

// The expected picture is the whole page as it was plus the bar, so a stray pixel anywhere else
// fails too.
TEST_F(ScreenTest, KeyBarBothVariantsInBothLanguages) {
  for (int language : {kEnglish, kRussian})
    for (int variant : {1, 2}) {
      SCOPED_TRACE(std::to_string(language) + " " + std::to_string(variant));
      ws().Language = std::int16_t(language);
      patternPage();
      const auto before = snapshot();
      gfx::setViewPort(0, 0, 100, 100, false);
      drawCommandKeyBar(variant);
      Expected e(0, 0, gfx::kMaxX, gfx::kMaxY, before);
      keyBar(e, variant);
      EXPECT_TRUE(e.matches());
      EXPECT_TRUE(viewportIs(0, 0, 100, 100, false));
    }
}

// The number has two decimals and is padded on the left to six characters: 1 gives "  1.00". A
// longer one is not cut, so 1234.5 makes the text a character wider.
TEST_F(SlotTest, GainTagOfAFilledSlotOnly) {
  patternPage();
  const auto empty = snapshot();
  showSlotGain(3);
  EXPECT_TRUE(samePixels(empty, page())) << "an empty slot shows nothing";
  const std::pair<Real, const char*> gains[] = {{1, "K=  1.00"}, {-12.345, "K=-12.35"}, {1234.5, "K=1234.50"}};
  for (const auto& [K, text] : gains) {
    store(3, Points({{0.5, 0.5}}), K);
    // Taken after the store, which draws the memory report; otherwise that report would count as a
    // difference made by the tag.
    const auto before = snapshot();
    gfx::setViewPort(5, 5, 50, 50, true);
    showSlotGain(3);
    Expected e(0, 0, gfx::kMaxX, gfx::kMaxY, before);
    e.bar(550, 0, 630, 10, 1).text(560, 1, text, 15);
    EXPECT_TRUE(e.matches()) << text;
    EXPECT_TRUE(viewportIs(5, 5, 50, 50, true));
    // The whole screen becomes the viewport again before the picture is put back at (0, 0).
    // Without the old picture, the next tag would be drawn over this one and a missing background
    // would go unnoticed.
    gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
    gfx::putImage(0, 0, gfx::Image{gfx::kWidth, gfx::kHeight, before}, gfx::putCopy);
  }
}

// ---- the window ------------------------------------------------------------

class CommandWindowTest : public SlotTest {
 protected:
  // Prepares an object curve and a model curve of three points each, with one comment apiece, and
  // a result of form 0. The window is expected to put the object into slot 1 and the model,
  // together with the result, into slot 2.
  void SetUp() override {
    SlotTest::SetUp();
    english();
    ws().axisNames = AxisNames{"X", "t"};
    setPoints({{0.2, 0.2}, {0.6, 0.6}, {1.0, 0.9}});
    ws().pointTable.comment[1] = makeComment("*start");
    ModelCurve& m = ws().modelCurve;
    m.count = 3;
    const Real mt[] = {0.1, 0.5, 0.9}, my[] = {0.3, 0.5, 0.8};
    for (int i = 1; i <= 3; ++i) {
      m.abscissa[std::size_t(i)] = mt[i - 1];
      m.ordinate[std::size_t(i)] = my[i - 1];
    }
    m.comment[2] = makeComment("-*model");
    identResult() = sampleResult();
    identResult().failure = 0;
    identResult().form = 0;
    // Closing the window resets the form of the shared result, so this copy is needed to open it
    // again and to work out what it should have shown.
    result_ = identResult();
    // This gain comes back as "K=  2.00" in the tag and as 2 in the saved files.
    ws().KPower = 2;
    ws().CurrentFileName = "C:\\DATA\\CURVE.DAT";
    clearBank();
  }

  // Slots 1 and 2 as the window filled them, to draw the expected plot.
  static void storeWindowSlots() {
    // The numbers repeat those of SetUp and have to be changed together with them. Closing the
    // window empties the slots, so they are filled again here before slotPlot can draw them.
    Points object({{0.2, 0.2}, {0.6, 0.6}, {1.0, 0.9}}, {"*start"});
    store(1, object);
    Points model({{0.1, 0.3}, {0.5, 0.5}, {0.9, 0.8}}, {nullptr, "-*model"});
    store(2, model);
  }
  // The expected plot of slots 1 and 2 (and more), mode as given.
  std::vector<std::uint8_t> slotPlot(int mode, const std::vector<int>& slots = {1, 2}) const {
    // Reads the slots as they are now, so they must be stored first, and uses the current scale,
    // which is therefore the one the window left behind.
    return plotOf([&] {
      for (int slot : slots) {
        const CurveSlot& s = curveSlot(slot);
        gfx::setColor(s.slotColour);
        // Stops at the last point but one: step j draws the segment from j to j + 1, or the circle
        // at j + 1, and the callout at j.
        for (int j = 1; j < s.count; ++j) {
          const PixelPoint a = valueToPixel(s.abscissa[j], s.ordinate[j]);
          const PixelPoint b = valueToPixel(s.abscissa[j + 1], s.ordinate[j + 1]);
          if (mode == 1) gfx::circle(int(b.x), int(b.y), 2);
          else gfx::line(int(a.x), int(a.y), int(b.x), int(b.y));
          drawCallout(j, a.x, a.y, s.comment, s.slotColour);
          // Set again after each callout, so that the next segment does not depend on the state
          // drawCallout leaves.
          gfx::setColor(s.slotColour);
          gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
        }
      }
    });
  }
  // The slot panel with `selected` framed in `frameColour` and the key bar
  // of `variant`, down to row 299: row 300 is the transfer-function panel's.
  static Expected slotPanel(int selected, int frameColour = 15, int variant = 1) {
    // The frame is drawn with the graphics library first and its pixels become the background for
    // the bar, the colour samples and the labels added below.
    const auto frame = drawnAlone([] {
      gfx::setViewPort(220, 260, 635, 300, true);
      gfx::setFillStyle(gfx::solidFill, 8);
      gfx::bar(0, 0, 410, 40);
      gfx::setColor(15);
      gfx::setLineStyle(gfx::solidLine, 0, gfx::thickWidth);
      gfx::rectangle(0, 0, 415, 40);
    });
    Expected e(220, 260, 635, 299, frame);
    keyBar(e, variant);
    const int colours[6] = {0, 4, 1, 14, 5, 6};
    for (int s = 1; s <= 6; ++s) e.bar(220 + slotColumn(s), 290, 280 + slotColumn(s), 295, colours[s - 1]);
    e.text(225, 280, pickLanguage("Objekt", "Обьект"_cp), 0);
    e.text(293, 280, pickLanguage("Model", "Модель"_cp), 4);
    // One pixel outside the colour sample on all sides: the sample covers rows 290 to 295 and the
    // frame runs along 289 and 296.
    outline(e, 219 + slotColumn(selected), 289, 281 + slotColumn(selected), 296, frameColour);
    return e;
  }
  // The panel of slot 2 as the window shows it right after opening.
  std::vector<std::uint8_t> modelPanel() const {
    // Call this after the window has closed: it overwrites the result and the bank, then leaves
    // both empty as closing does. The panel is drawn by showTransferFunction itself, so a match
    // shows that the window chose the right slot; the panel's layout is checked by the
    // TransferPanel tests.
    identResult() = result_;
    clearBank();
    storeResult(2);
    auto p = drawnAlone([] { showTransferFunction(2); });
    clearBank();
    identResult().form = -1;
    return p;
  }
  IdentResult result_;
};

// Closing the window undoes part of the preparation, so each pass restores the scale, the result
// and the model's comment before the next one.
TEST_F(CommandWindowTest, OpeningPictureInBothLanguages) {
  for (int language : {kEnglish, kRussian}) {
    SCOPED_TRACE(language);
    ws().Language = std::int16_t(language);
    ws().CurrentScale = ScaleRange{0, 1, 0, 1};
    identResult() = result_;
    // The keys are queued first, because commandWindow does not return until the last Esc; the
    // shots taken on the way are examined afterwards.
    play(shot("open") + "{Esc}");
    commandWindow();
    const auto open = shotPixels("open");
    EXPECT_TRUE(slotPanel(2).matches(open));
    EXPECT_TRUE(samePixels(modelPanel(), open, 220, 300, 630, 349)) << "slot 2's transfer function";
    EXPECT_TRUE(filled(open, 1, 1, 200, 10, 7)) << "slot 2 has no name";
    storeWindowSlots();
    EXPECT_TRUE(samePlot(slotPlot(0), open));
    releaseSlots();
    ws().modelCurve.comment[2] = makeComment("-*model");
  }
}

TEST_F(CommandWindowTest, ClosingClearsTheBankTheResultAndTheModelComments) {
  // A slot the window does not use itself, filled to show that the whole bank is emptied.
  modelBank().slot[4].form = 0;
  const std::size_t block = commentBytes();
  // The model's comment already occupies memory at this point. Closing releases it, so the final
  // figure is one block higher than this one. The sum takes a comment's size to be independent of
  // its length.
  const std::size_t free = heap::memAvail();
  const CommentRef objectComment = ws().pointTable.comment[1];
  play("{Tab}" + shot("last") + "{Esc}");
  commandWindow();
  EXPECT_EQ(identResult().form, -1);
  for (int s = 0; s < kBankSlots; ++s) EXPECT_EQ(modelBank().slot[std::size_t(s)].form, -1) << s;
  for (int i = 0; i < kTableSize; ++i) ASSERT_FALSE(ws().modelCurve.comment[i]) << i;
  for (int s = 1; s <= 6; ++s) EXPECT_FALSE(curveSlot(s).filled) << s;
  EXPECT_EQ(ws().pointTable.comment[1], objectComment) << "the object's own comments stay";
  // The two holders left are the point table and the local variable above.
  EXPECT_EQ(objectComment.use_count(), 2) << "slot 1 held a copy, released now";
  EXPECT_EQ(heap::memAvail(), free + block) << "slots, copies and the model's comment are released";
  EXPECT_EQ(ws().DrawMode, 1) << "Tab changed the drawing mode for good";
  EXPECT_TRUE(samePixels(shotPixels("last"), page())) << "closing leaves the screen";
}

struct SelectionCase {
  const char* name;
  std::string keys;
  int slot;
};

class WindowSelection : public CommandWindowTest, public ::testing::WithParamInterface<SelectionCase> {};

// The window opens on slot 2, so the keys of each case are counted from there. Slot 1 shows the
// name of the current file, the others have none yet.
TEST_P(WindowSelection, LeftAndRightWrapAndShowTheSlot) {
  const SelectionCase& c = GetParam();
  ws().CurrentFileName = std::string(60, 'A') + "BCDEFGHIJK";  // 70 characters
  play(c.keys + shot("moved") + "{Esc}");
  commandWindow();
  const auto moved = shotPixels("moved");
  EXPECT_TRUE(slotPanel(c.slot).matches(moved));
  if (c.slot == 1) {
    EXPECT_TRUE(textAt(moved, 2, 2, std::string(60, 'A') + "BCDE", 0));
    // The 65th character would begin at 2 + 64 * 8 = 514, so no black pixel may appear from there
    // on.
    EXPECT_EQ(countColour(moved, 0, 514, 2, 569, 9), 0) << "the name is cut to 64 characters";
  } else {
    EXPECT_TRUE(filled(moved, 1, 1, 200, 10, 7));
  }
  // The title is drawn in colour 4 and the formula in 15, so counting white pixels inside the
  // frame tells whether the bank slot held a model.
  const int white = countColour(moved, 15, 221, 301, 629, 348);
  if (c.slot == 2) EXPECT_GT(white, 100) << "the model's formula";
  else EXPECT_EQ(white, 0) << "an empty bank slot shows only the title";
}

// The plain letters work because an extended key arrives as a zero and a second code, and that
// code is handled like a character: 75 for Left is K, 77 for Right is M. Going right from slot 6
// or left from slot 1 wraps round.
INSTANTIATE_TEST_SUITE_P(Keys, WindowSelection,
                         ::testing::Values(SelectionCase{"Opening", "", 2}, SelectionCase{"Left", "{Left}", 1},
                                           SelectionCase{"LeftTwice", "{Left}{Left}", 6},
                                           SelectionCase{"Right", "{Right}", 3},
                                           SelectionCase{"RightFromSix", "{Left}{Left}{Right}", 1},
                                           SelectionCase{"OtherKeysNothing", "x{F4}{Up}{Down}{PgDn}", 2},
                                           SelectionCase{"PlainKActsAsLeft", "K", 1},
                                           SelectionCase{"PlainMActsAsRight", "MM", 4},
                                           SelectionCase{"AllRound", "{Right}{Right}{Right}{Right}{Right}{Right}", 2}),
                         CaseName());

TEST_F(CommandWindowTest, TabDrawsTheCurvesAsCirclesAndBack) {
  play("{Tab}" + shot("points") + "{Tab}" + shot("lines") + "{Esc}");
  commandWindow();
  storeWindowSlots();
  EXPECT_TRUE(samePlot(slotPlot(1), shotPixels("points")));
  EXPECT_TRUE(samePlot(slotPlot(0), shotPixels("lines")));
  EXPECT_EQ(ws().DrawMode, 0);
}

// While a curve is browsed the slot's frame turns to colour 12 and the key bar to variant 2. Esc
// returns to choosing a slot, with both as before, and a second Esc closes the window.
TEST_F(CommandWindowTest, EnterBrowsesAFilledSlot) {
  play("{Enter}" + shot("view") + "{Down}" + shot("second") + "{Esc}" + shot("back") + "{Esc}");
  commandWindow();
  const auto view = shotPixels("view");
  EXPECT_TRUE(slotPanel(2, 12, 2).matches(view));
  Expected gain(550, 0, 630, 10, 1);
  gain.text(560, 1, "K=  2.00", 15);
  EXPECT_TRUE(gain.matches(view)) << "the model slot's gain";
  EXPECT_TRUE(textAt(view, 250, 300, "X(1) =   0.3000", 0)) << "point 1 of the model in the detail panel";
  EXPECT_TRUE(textAt(shotPixels("second"), 250, 300, "X(2) =   0.5000", 0));
  EXPECT_TRUE(textAt(shotPixels("second"), 338, 320, "-*model", 2));
  const auto back = shotPixels("back");
  EXPECT_TRUE(slotPanel(2).matches(back));
  EXPECT_TRUE(filled(back, 20, 61, 190, 290, 2)) << "the list area cleared";
  EXPECT_TRUE(textAt(back, 30, 20, "VIEW   WINDOW", 15)) << "the header again";
  EXPECT_TRUE(gain.matches(back)) << "the tag stays";
  EXPECT_EQ(countColour(back, 11, 211, 16, 630, 250), 0) << "no marker left";
}

// The second shot is taken after the flash has ended, so the two pictures must be identical.
TEST_F(CommandWindowTest, EnterOnAnEmptySlotOnlyFlashesTheBar) {
  play("{Right}" + shot("before") + "{Enter}" + shot("after") + "{Esc}");
  commandWindow();
  const auto before = shotPixels("before"), after = shotPixels("after");
  EXPECT_TRUE(slotPanel(3).matches(after));
  EXPECT_TRUE(samePixels(before, after)) << "no gain tag, no browsing";
}

// C is 67, the second code of F9. The dialog changes the upper ordinate limit to 2, and since the
// scale outlives the window, slotPlot draws the expected curves in the new one.
TEST_F(CommandWindowTest, CActsAsF9AndTheCurvesAreRedrawnInTheNewScale) {
  play("C" + shot("dialog") + fieldValue("2") + "{Esc}" + shot("after") + "{Esc}");
  commandWindow();
  EXPECT_EQ(pixel(shotPixels("dialog"), 230, 200), 11) << "the scale dialog's body";
  EXPECT_EQ(ws().CurrentScale.ordMax, 2);
  storeWindowSlots();
  EXPECT_TRUE(samePlot(slotPlot(0), shotPixels("after")));
}

// ---- save and load into slots ----------------------------------------------

class SlotFiles : public CommandWindowTest {
 protected:
  void SetUp() override {
    CommandWindowTest::SetUp();
    previous_ = fs::current_path();
    // Cases of one parameterised test share a source line, so the random number is what keeps
    // their directories apart.
    root_ = fs::temp_directory_path() /
            ("vcmd_" + std::to_string(std::random_device{}() % 100000) + "_" +
             std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line()));
    fs::create_directories(root_);
    fs::current_path(root_);
  }
  void TearDown() override {
    // The directory is left before it is removed, because some systems refuse to delete the
    // current one.
    fs::current_path(previous_);
    fs::remove_all(root_);
    CommandWindowTest::TearDown();
  }
  // Velkant.cfg offering root\NAME.DAT.
  void offer(const std::string& name) const {
    // Three lines name the file: directory, backslash with the name, and extension; empty lines
    // follow. Binary mode keeps each line end exactly as the two characters written here.
    std::ofstream(root_ / "Velkant.cfg", std::ios::binary)
        << root_.string() << "\r\n\\" << name << "\r\n.DAT\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
  }
  std::string read(const std::string& name) const {
    std::ifstream in(root_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root_;

 private:
  fs::path previous_;
};

// The file holds five points with t from 1 to 5, beyond the scale's limit of 1, so loading must
// widen it. Two steps right lead from slot 2 to slot 4, F3 with Enter loads, and the next Enter
// browses what was loaded.
TEST_F(SlotFiles, LoadIntoSlotFourLabelsWidensAndShowsItsTransferFunction) {
  RealArray x{}, t{};
  CommentArray c{};
  for (int i = 1; i <= 5; ++i) {
    t[std::size_t(i)] = i;
    x[std::size_t(i)] = i / 10.0;
  }
  c[2] = makeComment("*loaded");
  const ResultBlock tf{2, 0, 1, 0, 0, 0, 0, 0, 0, 0.25, 3, 1.5, 4};
  std::ofstream(root_ / "LOADME.DAT", std::ios::binary)
      << dataFileText(CurveView{x, t, c}, 5, 4, AxisNames{"X", "t"}, tf);
  // Dropped once the file is written, so that this comment does not enter the memory figures
  // below.
  c[2].reset();
  offer("LOADME");
  // What a slot and a comment take from the heap, to read the memory report.
  std::size_t slotBytes = heap::memAvail();
  store(3, Points({{0.5, 0.5}}));
  slotBytes -= heap::memAvail();
  releaseSlots();
  const std::size_t block = commentBytes();
  const std::size_t free = heap::memAvail();
  play("{Right}{Right}{F3}{Enter}" + shot("loaded") + "{Enter}" + shot("browse") + "{Esc}{Esc}");
  commandWindow();
  EXPECT_EQ(heap::memAvail(), free + block) << "slots, scratch room and the model's comment given back";
  const auto loaded = shotPixels("loaded");
  Expected panel = slotPanel(4);
  // Labels stand 68 pixels apart from x = 225, so slot 4 has 225 + 3 * 68 = 429. The label is in
  // the slot's own colour, 14.
  panel.bar(429, 280, 497, 288, 8).text(429, 280, "LOADME", 14);
  EXPECT_TRUE(panel.matches(loaded));
  const std::string full = root_.string() + "\\LOADME.DAT";
  // Only the first 24 characters are compared, which end at x = 194, inside the bar's 200 pixels;
  // the temporary directory's path may be longer.
  EXPECT_TRUE(textAt(loaded, 2, 2, full.substr(0, 24), 0)) << "the slot's name in the file-name bar";
  EXPECT_EQ(ws().CurrentScale.absMax, 5) << "widened to the loaded points";
  EXPECT_GT(countColour(loaded, 14, 211, 16, 630, 250), 50) << "slot 4 drawn in yellow";
  EXPECT_GT(countColour(loaded, 15, 221, 301, 629, 348), 100) << "the file's transfer function";
  // Three slots, the copy of the object's comment, the loaded comment and
  // the scratch room the file went through (a count, a gain, 2 x 1000 reals).
  const std::size_t used = 3 * slotBytes + 2 * block + (2 + 6 + 2 * 1000 * 6);
  EXPECT_TRUE(textAt(loaded, 2, 311, std::to_string(std::lround(double(free - used) / 1024)) + "Kb - of mem avaible ", 15));
  const auto browse = shotPixels("browse");
  EXPECT_TRUE(textAt(browse, 560, 1, "K=  4.00", 15)) << "the file's gain";
  EXPECT_TRUE(textAt(browse, 250, 310, "t(1) =   1.0000", 0));
  for (int i = 0; i < kTableSize; ++i) ASSERT_FALSE(ws().modelCurve.comment[i]) << i;
}

struct SaveCase {
  const char* name;
  // Keys that lead from slot 2, where the window opens, to the slot to be saved; empty for the
  // model itself.
  std::string toSlot;
  bool resultBlock;
};

class SlotSaves : public SlotFiles, public ::testing::WithParamInterface<SaveCase> {};

// Both slots hold three points and a gain of 2. What sets them apart is the result block, which is
// written for the model's slot and left out for the object's.
TEST_P(SlotSaves, SaveWritesTheSlotAndRenamesIt) {
  const SaveCase& c = GetParam();
  offer("SAVED");
  play(c.toSlot + "{F2}{Enter}{Enter}" + shot("saved") + "{Esc}");
  commandWindow();
  DataFileContent content;
  ASSERT_EQ(readDataFile(read("SAVED.DAT"), content).failure, ReadFailure::none);
  EXPECT_EQ(content.count, 3);
  EXPECT_EQ(content.kPower, 2);
  EXPECT_EQ(content.hasResult, c.resultBlock);
  if (c.resultBlock) {
    EXPECT_EQ(content.result.form, 0);
    // Compared with the saved copy, because closing the window has already reset the shared
    // result.
    EXPECT_EQ(content.result.n, result_.n);
  }
  const auto saved = shotPixels("saved");
  const int x = c.resultBlock ? 293 : 225;
  Expected panel = slotPanel(c.resultBlock ? 2 : 1);
  // The old label, "Objekt" or "Model", has to be wiped before the name is written; the text keeps
  // the slot's colour, 4 or 0.
  panel.bar(x, 280, x + 68, 288, 8).text(x, 280, "SAVED", c.resultBlock ? 4 : 0);
  EXPECT_TRUE(panel.matches(saved)) << "the new label over the old one";
  EXPECT_TRUE(textAt(saved, 2, 2, (root_.string() + "\\SAVED.DAT").substr(0, 24), 0));
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotSaves,
                         ::testing::Values(SaveCase{"Model", "", true}, SaveCase{"Object", "{Left}", false}),
                         CaseName());

TEST_F(SlotFiles, SavingAnEmptySlotShowsMessageOne) {
  offer("SAVED");
  play("{Right}{F2}" + shot("msg") + "{Enter}" + shot("after") + "{Esc}");
  commandWindow();
  const std::string_view text = messageText(1);
  // The box is centred and as wide as the longer of the two messages at 8 pixels a character, plus
  // a margin of 10. With 20 characters the left edge is 319.5 - 80 - 10 = 229.5, rounded to 230,
  // and the text begins at 240.
  const int x1 = int(std::lround(639.0 / 2 - 8.0 * double(std::max(messageText(0).size(), text.size())) / 2 - 10));
  EXPECT_TRUE(textAt(shotPixels("msg"), x1 + 10, 175, text, 15));
  EXPECT_FALSE(fs::exists(root_ / "SAVED.DAT"));
  EXPECT_TRUE(slotPanel(3).matches(shotPixels("after"))) << "no label";
  EXPECT_TRUE(filled(shotPixels("after"), 1, 1, 200, 10, 7)) << "no name";
}

}  // namespace
}  // namespace screen_test
