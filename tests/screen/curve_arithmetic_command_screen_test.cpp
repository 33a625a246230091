// A-B=C and A+B=C in the comparison window: the three prompts in both
// languages, Esc at each of them, an empty slot refused as A or B and
// taken as C, and what slot C holds and shows afterwards.
#include "compare/curve_arithmetic_command.h"

#include <string>
#include <vector>

#include "compare/command_window.h"
#include "compare/curve_slots.h"
#include "numerics/ident_types.h"
#include "ident/model_bank.h"
#include "state/ident_state.h"
#include "tests/screen/screen_fixture.h"
#include "support/case_name.h"

namespace screen_test {
namespace {

// The prompt of a step over the picture `under`, in panel coordinates
// (8, 2)-(400, 19), (220, 260) on the screen.
Expected promptOver(Pixels under, int mode, std::string_view prompt) {
  // The region reaches past the bar, which ends at 620: the English question for C has 38
  // characters and, from x = 330, takes up the pixels to 633.
  Expected e(220, 260, 635, 279, under);
  // Later bars cover earlier ones: grey for the whole strip, yellow for the prompt, and blue on
  // its left part behind the formula.
  e.bar(228, 262, 620, 279, 8).bar(228, 265, 620, 275, 14).bar(228, 265, 318, 275, 1);
  e.text(230, 266, mode == kSum ? " A + B = C" : " A - B = C", 4);
  e.text(330, 266, prompt, 4);
  return e;
}

struct PromptTexts {
  int language;
  std::string_view a, b, c;
};
const PromptTexts kTexts[] = {
    {kEnglish, "Select A curve and press <Enter>", "Select B curve and press <Enter>",
     "Select color C curve and press <Enter>"},
    {kRussian, "Выбери кривую A и нажми <Enter>"_cp, "Выбери кривую B и нажми <Enter>"_cp,
     "Выбери цвет кривой С и нажми <Enter>"_cp},
};

class ArithmeticTest : public ScreenTest {
 protected:
  // Slots are shared between tests, so they are emptied before the curves are set up. The two
  // curves differ in length, number of points and slope, which makes the common grid and the
  // values of the result easy to tell from either input.
  void SetUp() override {
    ScreenTest::SetUp();
    releaseSlots();
    english();
    ws().CurrentScale = ScaleRange{0, 12, 0, 4};
    // The object: 5 points over 0..4 on x = t / 4; the model: 13 points
    // over 0..12 on x = t / 3.
    setPoints({{0, 0}, {1, 0.25}, {2, 0.5}, {3, 0.75}, {4, 1}});
    ModelCurve& m = ws().modelCurve;
    m.count = 13;
    // The curve arrays are used from element 1, so the last of the 13 points, at t = 12 with the
    // value 4, is in element 13.
    for (int i = 1; i <= 13; ++i) {
      m.abscissa[std::size_t(i)] = i - 1;
      m.ordinate[std::size_t(i)] = (i - 1) / 3.0;
    }
    ws().KPower = 2;
    // Any value but -1 will do to mark a result as present; -1 is what a slot's form becomes once
    // a computed curve is put there, and what TearDown sets again.
    identResult().form = 0;
  }
  void TearDown() override {
    releaseSlots();
    identResult().form = -1;
    ScreenTest::TearDown();
  }
  // Each filled slot gets a comment on its first point. That lets the tests see whether the
  // command clears the comments of slot C or leaves them alone.
  static void fill(int slot, const RealArray& ordinate, const RealArray& abscissa, int count, std::string name) {
    CommentArray comments{};
    comments[1] = makeComment("*first");
    storeSlotCurve(count, slot, 1, ordinate, abscissa, comments);
    curveSlot(slot).slotName = std::move(name);
  }
};

TEST_F(ArithmeticTest, ThePromptsOfTheThreeStepsInBothLanguagesAndBothModes) {
  // Indexed by mode, so the order depends on kDifference being 0 and kSum being 1.
  const char* keys[] = {"{F8}", "{Ctrl+F8}"};
  for (const PromptTexts& t : kTexts)
    for (int mode : {kDifference, kSum}) {
      SCOPED_TRACE(std::to_string(t.language) + " mode " + std::to_string(mode));
      ws().Language = std::int16_t(t.language);
      // The first Esc gives up the question for C and returns to the window; the second closes the
      // window.
      play(shot("open") + keys[mode] + shot("a") + "{Enter}" + shot("b") + "{Enter}" + shot("c") + "{Esc}" +
           shot("after") + "{Esc}");
      commandWindow();
      const auto open = shotPixels("open");
      EXPECT_TRUE(promptOver(open, mode, t.a).matches(shotPixels("a")));
      EXPECT_TRUE(promptOver(open, mode, t.b).matches(shotPixels("b")));
      EXPECT_TRUE(promptOver(open, mode, t.c).matches(shotPixels("c")));
      // The English question for C runs 4 pixels past the prompt's bar
      // into the panel's margin, where the key bar does not reach.
      EXPECT_TRUE(samePixels(open, shotPixels("after"), 0, 0, 630, gfx::kMaxY)) << "the key bar is back, nothing computed";
    }
}

// Moving the selection changes the panel below the labels, and Esc does not move it back. That
// part of the screen can be compared only when moved is false.
struct EscCase {
  const char* name;
  std::string keys;
  bool moved;  // the selection, with the panel of its transfer function
};

class ArithmeticEsc : public ArithmeticTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(ArithmeticEsc, ComputesNothingAndRestoresTheKeyBar) {
  for (const char* command : {"{F8}", "{Ctrl+F8}"}) {
    play(shot("open") + command + GetParam().keys + "{Esc}" + shot("after") + "{Esc}");
    commandWindow();
    const auto open = shotPixels("open"), after = shotPixels("after");
    // The rest is as it was: nothing drawn, no label.
    EXPECT_TRUE(samePixels(open, after, 0, 0, 630, 288)) << command;
    if (!GetParam().moved) { EXPECT_TRUE(samePixels(open, after, 0, 0, 630, gfx::kMaxY)) << command; }
  }
}

// The window opens on slot 2. Two Lefts go to slot 1 and wrap to slot 6; the last case takes 1 as
// A and 2 as B and gives up on slot 3.
INSTANTIATE_TEST_SUITE_P(Steps, ArithmeticEsc,
                         ::testing::Values(EscCase{"AtA", "", false}, EscCase{"AtAAfterMoving", "{Left}{Left}", true},
                                           EscCase{"AtB", "{Enter}", false},
                                           EscCase{"AtC", "{Left}{Enter}{Right}{Enter}{Right}", true}),
                         CaseName());

TEST_F(ArithmeticTest, AnEmptySlotIsRefusedAsAOrBAndTakenAsC) {
  // 2 -> 3 (empty) as A: message 26, A asked again; 1 as A; 3 as B:
  // refused; 2 as B; 4, empty, as C.
  play("{F8}{Right}{Enter}" + shot("refusedA") + "{Space}" + shot("againA") + "{Left}{Left}{Enter}{Right}{Right}{Enter}" +
       shot("refusedB") + "{Space}" + shot("againB") + "{Left}{Enter}{Right}{Right}{Enter}" + shot("done") + "{Esc}");
  commandWindow();
  // From the centring of the box: 319.5 - 17 * 8 / 2 - 10 = 241.5, rounded to 242.
  const int x1 = 242, y1 = 155;  // the box of a 17-character message
  for (const char* name : {"refusedA", "refusedB"}) {
    const auto p = shotPixels(name);
    EXPECT_TRUE(textAt(p, x1 + 10, y1 + 20, "NOT EXISIST CURVE", 15)) << name;
    EXPECT_TRUE(textAt(p, x1 + 47, y1 + 2, "message", 15)) << name;
  }
  EXPECT_TRUE(textAt(shotPixels("againA"), 330, 266, "Select A curve and press <Enter>", 4));
  EXPECT_TRUE(textAt(shotPixels("againB"), 330, 266, "Select B curve and press <Enter>", 4));
  const auto done = shotPixels("done");
  EXPECT_TRUE(textAt(done, 220 + slotColumn(4), 280, "A-B=C", 14)) << "slot 4's label in its yellow";
  // The label alone does not prove a drawn curve, so pixels of the slot's colour are counted
  // inside the plot.
  EXPECT_GT(countColour(done, 14, 211, 16, 630, 250), 20) << "slot 4 drawn";
}

// The command run on slots filled by hand, to read slot C afterwards.
struct ResultCase {
  const char* name;
  int mode;
  std::string keys;  // from slot 2
  int C;
};

class ArithmeticResultTest : public ArithmeticTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ArithmeticResultTest, SlotCHoldsTheCurveOnTheCommonGrid) {
  const ResultCase& c = GetParam();
  const PointTable& t = ws().pointTable;
  const ModelCurve& m = ws().modelCurve;
  fill(1, t.ordinate, t.abscissa, t.count, "C:\\OBJ.DAT");
  fill(2, m.ordinate, m.abscissa, m.count, "C:\\MODEL.DAT");
  // Slot 6 is filled beforehand with another curve, so that the case with C = 6 replaces one and
  // must keep its name.
  fill(6, m.ordinate, m.abscissa, 2, "C:\\SIX.DAT");
  clearBank();
  identResult().form = 0;
  // Every slot gets a stored result with form 0, so that the check below can tell that only the
  // one of slot C was reset.
  for (int s = 1; s <= 6; ++s) storeResult(s);
  drawCommandKeyBar(1);
  const auto bar = snapshot();
  // The upper limit of 1 and the lower limit of 0 are too narrow for the results: the difference
  // falls to -1/3 at t = 4.
  ws().CurrentScale = ScaleRange{0, 12, 0, 1};
  int current = 2;
  play(c.keys);
  arithmeticCommand(c.mode, current);

  EXPECT_EQ(current, c.C) << "the selection stays on C";
  const CurveSlot& s = curveSlot(c.C);
  ASSERT_TRUE(s.filled);
  // The curves have 4 and 12 steps, so the result has 8, which makes 9 points. They span only 0 to
  // 4, where both curves exist, hence the step of 4 / 8 = 0.5.
  ASSERT_EQ(s.count, 9) << "m = (4 + 12) div 2 steps of 0.5";
  for (int i = 1; i <= 9; ++i) {
    const Real time = 0.5 * (i - 1);
    EXPECT_DOUBLE_EQ(s.abscissa[std::size_t(i)], time) << i;
    const Real a = time / 4, b = time / 3;
    EXPECT_NEAR(s.ordinate[std::size_t(i)], c.mode == kSum ? a + b : a - b, 1e-12) << i;
    EXPECT_FALSE(s.comment[std::size_t(i)]) << "a computed curve has no comments";
  }
  EXPECT_EQ(s.K, 2) << "the gain of the object";
  // The names by slot, as filled above. An empty slot taken as C has no name and gets none.
  const char* names[] = {"C:\\OBJ.DAT", "C:\\MODEL.DAT", "", "", "", "C:\\SIX.DAT"};
  EXPECT_EQ(s.slotName, names[c.C - 1]) << "the name stays";
  for (int slot = 1; slot <= 6; ++slot)
    EXPECT_EQ(modelBank().slot[std::size_t(slot - 1)].form, slot == c.C ? -1 : 0) << slot;
  // 1 - 4/3 at t = 4 is C's lowest value; the sum has none below 0.
  EXPECT_NEAR(ws().CurrentScale.ordMin, c.mode == kSum ? 0 : -1.0 / 3, 1e-12) << "the range grew to include C";
  // The result ends at t = 4, but the time range is not narrowed to it.
  EXPECT_EQ(ws().CurrentScale.absMax, 12);

  Expected label(220 + slotColumn(c.C), 280, 220 + slotColumn(c.C) + 68, 288, 8);
  label.text(220 + slotColumn(c.C), 280, c.mode == kSum ? "A+B=C" : "A-B=C", kSlotColours[std::size_t(c.C - 1)]);
  EXPECT_TRUE(label.matches());
  EXPECT_TRUE(samePixels(bar, page(), 222, 261, 630, 279)) << "the key bar is back";
}

// The selection starts on 2 and wraps: after B = 2, two Lefts lead through 1 to 6. In the last
// case C is also A, so the inputs must be read completely before the slot is overwritten.
INSTANTIATE_TEST_SUITE_P(
    Choices, ArithmeticResultTest,
    ::testing::Values(ResultCase{"OneMinusTwoIntoThree", kDifference, "{Left}{Enter}{Right}{Enter}{Right}{Enter}", 3},
                      ResultCase{"OnePlusTwoIntoSix", kSum, "{Left}{Enter}{Right}{Enter}{Left}{Left}{Enter}", 6},
                      ResultCase{"IntoACurveOfItsOwn", kDifference, "{Left}{Enter}{Right}{Enter}{Left}{Enter}", 1}),
    CaseName());

// Run with TEST_F, so there is no parameter and GetParam must not be called here.
TEST_F(ArithmeticResultTest, ACurveComputedIsUsedAgainAndOneSlotTwiceGivesZerosOrTwice) {
  const PointTable& t = ws().pointTable;
  const ModelCurve& m = ws().modelCurve;
  fill(1, t.ordinate, t.abscissa, t.count, "");
  fill(2, m.ordinate, m.abscissa, m.count, "");
  int current = 2;
  play("{Left}{Enter}{Right}{Enter}{Right}{Enter}");  // 1 - 2 -> 3
  arithmeticCommand(kDifference, current);
  // The selection carries over in current: it stands on 3 after the first command and on 4 after
  // the second, and each key string starts from there.
  play("{Enter}{Enter}{Right}{Enter}");  // 3 - 3 -> 4
  arithmeticCommand(kDifference, current);
  play("{Left}{Enter}{Enter}{Right}{Right}{Enter}");  // 3 + 3 -> 5
  arithmeticCommand(kSum, current);
  const CurveSlot &three = curveSlot(3), &four = curveSlot(4), &five = curveSlot(5);
  // A slot combined with itself has 8 and 8 steps, so the grid is again 8 steps over 0 to 4 and
  // the points fall on the old ones.
  ASSERT_EQ(four.count, 9);
  ASSERT_EQ(five.count, 9);
  for (int i = 1; i <= 9; ++i) {
    EXPECT_EQ(four.ordinate[std::size_t(i)], 0) << i;
    EXPECT_NEAR(five.ordinate[std::size_t(i)], 2 * three.ordinate[std::size_t(i)], 1e-12) << i;
    EXPECT_DOUBLE_EQ(five.abscissa[std::size_t(i)], three.abscissa[std::size_t(i)]) << i;
  }
}

TEST_F(ArithmeticResultTest, NoGridLeavesSlotCAsItWas) {
  RealArray one{}, zero{};
  one[1] = 1;
  fill(1, one, zero, 1, "");
  // Both points lie at time 0, as does the only point of slot 1, so the common span has no length
  // and no step can be formed.
  fill(2, one, zero, 2, "");  // one step at time 0: no span
  // Slot C is filled with its own value, time, comment and name, so that any change made before
  // the command gives up would be seen.
  fill(3, one, one, 1, "C:\\KEEP.DAT");
  int current = 2;
  play("{Left}{Enter}{Right}{Enter}{Right}{Enter}");
  arithmeticCommand(kDifference, current);
  const CurveSlot& s = curveSlot(3);
  EXPECT_EQ(s.count, 1);
  EXPECT_EQ(s.abscissa[1], 1);
  EXPECT_TRUE(s.comment[1]) << "its comment stays";
  EXPECT_EQ(s.slotName, "C:\\KEEP.DAT");
}

}  // namespace
}  // namespace screen_test
