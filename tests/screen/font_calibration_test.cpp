// The stroked fonts against the layouts that draw them: at each screen's
// user size, a text ends where the next item of its row begins (an index
// right after its letter, the exponent right after "e", a label right
// before its value), its strokes stay clear of that item, and the
// fraction bar spans the denominator. The positions are the screens'
// fixed coordinates; the widths are the generated fonts' own.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/graphics.h"
#include "screen/screen_fixture.h"
#include "shell/about_screens.h"
#include "shell/startup.h"
#include "shell/title_screens.h"
#include "support/case_name.h"

namespace screen_test {
namespace {

constexpr int kTitleFont = -1;  // the Cyrillic title font, by its installed number

// A text style: font, size, then the user size (mx == 0: the size alone).
struct Style {
  int font, size;
  int mx = 0, dx = 1, my = 1, dy = 1;
};

constexpr Style kFormula{gfx::triplexFont, 1, 4, 10, 4, 10};          // lag forms
constexpr Style kFormula1{gfx::triplexFont, 1, 4, 12, 4, 10};         // polynomial form
constexpr Style kLagIndex{gfx::smallFont, 3, 7, 6, 7, 6};             // lag forms
constexpr Style kPolyIndex{gfx::smallFont, 3, 7, 7, 7, 6};            // polynomial form
constexpr Style kLabel{gfx::smallFont, 2, 1, 1, 10, 9};               // parameter columns
constexpr Style kLabelIndex{gfx::smallFont, 3, 2, 2, 2, 3};           // lag forms
constexpr Style kPolyLabelIndex{gfx::smallFont, 3, 6, 10, 9, 12};     // polynomial form
constexpr Style kPlotLabel{gfx::smallFont, 4, 4, 5, 3, 3};
constexpr Style kScaleLine{gfx::smallFont, 4};
constexpr Style kTitleName{kTitleFont, 3, 3, 2, 2, 3};
constexpr Style kCreditsName{kTitleFont, 1, 6, 5, 1, 1};

struct Text {
  Style style;
  int x = 0;
  std::string_view text;
};

void apply(const Style& s) {
  gfx::setTextStyle(s.font == kTitleFont ? rustFontId() : s.font, gfx::horizDir, s.size);
  if (s.mx) gfx::setUserCharSize(s.mx, s.dx, s.my, s.dy);
}

int advanceEnd(const Text& t) {
  apply(t.style);
  const int end = t.x + gfx::textWidth(t.text);
  gfx::graphDefaults();
  return end;
}

// The first and last columns the text's strokes light, drawn alone.
std::pair<int, int> inkColumns(const Text& t) {
  const auto p = drawnAlone([&] {
    apply(t.style);
    gfx::outTextXY(t.x, 100, t.text);
  });
  int first = gfx::kWidth, last = -1;
  for (int y = 0; y < gfx::kHeight; ++y)
    for (int x = 0; x < gfx::kWidth; ++x)
      if (p[std::size_t(y) * gfx::kWidth + std::size_t(x)]) first = std::min(first, x), last = std::max(last, x);
  return {first, last};
}

// A text and the item after it on its row: at `next`, or where `follower`
// ends (the rest of a formula after an index: the blanks before its next
// letter). The text's advance and its strokes end within `early` pixels
// before and `late` pixels after that point.
struct Fit {
  const char* name;
  Text item;
  int next = 0;
  Text follower{};
  int early = 2, late = 2;
};

void PrintTo(const Fit& c, std::ostream* os) { *os << c.name; }

// Only "not past": a value or an index that may stop short of what follows.
constexpr int kAnyGap = 1000;

class FontFit : public ScreenTest, public ::testing::WithParamInterface<Fit> {};

TEST_P(FontFit, TextEndsWhereTheNextItemBegins) {
  const Fit& c = GetParam();
  const int next = c.follower.text.empty() ? c.next : advanceEnd(c.follower);
  const int end = advanceEnd(c.item);
  EXPECT_GE(end, next - c.early) << "ends " << next - end << " pixels before the next item at " << next;
  EXPECT_LE(end, next + c.late) << "runs " << end - next << " pixels into the next item at " << next;
  const auto [first, last] = inkColumns(c.item);
  EXPECT_GE(last, c.item.x) << "nothing drawn";
  EXPECT_LE(last, next + c.late) << "the strokes run into the next item at " << next;
}

// Where the layouts disagree with each other about a width (the blank of
// the formula font is wider in "W     =" than the two lag denominators
// allow; the one-lag power and the index of T2 are 9 pixels apart, the
// text between them 14), the width splits the difference and the gap or
// overlap grows to `early` or `late`: never more than 4 pixels.
INSTANTIATE_TEST_SUITE_P(
    TransferPanel, FontFit,
    ::testing::Values(
        // Lag forms: the formula at 0.4, indices and exponent at 7/6.
        Fit{"LagW_index", {kFormula, 160, "W"}, 170},
        Fit{"LagW_equals_to_K", {kFormula, 160, "W     ="}, 213, {}, 4},
        Fit{"LagIdent_before_equals", {kLagIndex, 170, "(ident)"}, 0, {kFormula, 160, "W     "}, kAnyGap},
        Fit{"LagK_to_bar", {kFormula, 213, "K"}, 225},
        Fit{"LagE_to_exponent", {kFormula, 250, "e"}, 254},
        Fit{"LagT1_index", {kFormula, 230, "(T"}, 240},
        Fit{"LagT1_index_before_p", {kLagIndex, 240, "1"}, 0, {kFormula, 230, "(T "}, kAnyGap},
        Fit{"LagPower", {kFormula, 230, "(T p + 1)"}, 293, {}, 3},
        Fit{"TwoLagT2_index", {kFormula, 230, "(T p + 1) (T"}, 302, {}, 2, 3},
        Fit{"TwoLagT2_index_before_p", {kLagIndex, 302, "2"}, 0, {kFormula, 230, "(T p + 1) (T "}, kAnyGap},
        Fit{"TwoLagPower", {kFormula, 230, "(T p + 1) (T p + 1 )"}, 360},
        // Polynomial form: the formula at 1/3 across, indices at 1.
        Fit{"PolyW_equals_to_K", {kFormula1, 185, "W ="}, 205},
        Fit{"PolyK_to_bar", {kFormula1, 205, "K"}, 215},
        Fit{"PolyBm_index", {kFormula1, 220, "(B"}, 231},
        Fit{"PolyBm_index_before_p", {kPolyIndex, 231, "m"}, 0, {kFormula1, 220, "(B  "}, kAnyGap},
        Fit{"PolyB1_index", {kFormula1, 220, "(B  p + ... + B"}, 296},
        Fit{"PolyB1_index_before_p", {kPolyIndex, 296, "1"}, 0, {kFormula1, 220, "(B  p + ... + B  "}, kAnyGap},
        Fit{"PolyB0_index", {kFormula1, 220, "(B  p + ... + B  p + B"}, 336, {}, 3},
        Fit{"PolyB0_index_before_bracket", {kPolyIndex, 336, "0"}, 0, {kFormula1, 220, "(B  p + ... + B  p + B  "}, kAnyGap},
        Fit{"PolyE_to_exponent", {kFormula1, 220, "(B  p + ... + B  p + B  ) e"}, 353},
        Fit{"PolyAn_index", {kFormula1, 220, "A"}, 230},
        Fit{"PolyAn_index_before_p", {kPolyIndex, 230, "n"}, 0, {kFormula1, 220, "A  "}, kAnyGap},
        Fit{"PolyA1_index", {kFormula1, 220, "A  p + ... + A"}, 295},
        Fit{"PolyA1_index_before_p", {kPolyIndex, 295, "1"}, 0, {kFormula1, 220, "A  p + ... + A  "}, kAnyGap},
        Fit{"PolyA0_index", {kFormula1, 220, "A  p + ... + A  p + A"}, 335},
        // Parameter columns: labels end at their values, letters at their indices.
        Fit{"LabelK", {kLabel, 5, "K  ="}, 30},
        Fit{"LabelT", {kLabel, 5, "T  ="}, 30},
        Fit{"LabelTau", {kLabel, 5, "tau="}, 30},
        Fit{"LabelN", {kLabel, 5, "n  ="}, 30},
        Fit{"LabelA", {kLabel, 5, "A  ="}, 30},
        Fit{"LabelB", {kLabel, 75, "B  ="}, 100},
        Fit{"LabelTauRight", {kLabel, 75, "tau="}, 100},
        Fit{"LabelM", {kLabel, 140, "m ="}, 160},
        Fit{"LabelNRight", {kLabel, 140, "n ="}, 160},
        Fit{"LabelKLag2", {kLabel, 80, "K ="}, 100},
        Fit{"LabelT_index", {kLabel, 5, "T"}, 14},
        Fit{"LabelA_index", {kLabel, 5, "A"}, 14},
        Fit{"LabelB_index", {kLabel, 75, "B"}, 85},
        Fit{"LabelT_index_before_equals", {kLabelIndex, 14, "1"}, 0, {kLabel, 5, "T  "}, kAnyGap},
        Fit{"LabelA_index_before_equals", {kPolyLabelIndex, 14, "3"}, 0, {kLabel, 5, "A  "}, kAnyGap},
        Fit{"ValueBeforeB_column", {kLabel, 30, "-12.34"}, 75, {}, kAnyGap},
        Fit{"ValueBeforeM_column", {kLabel, 100, "12.345"}, 140, {}, kAnyGap},
        Fit{"NegativeValueBeforeM_column", {kLabel, 100, "-0.500"}, 140, {}, kAnyGap},
        Fit{"ValueBeforeLag2K", {kLabel, 30, "0.1234"}, 80, {}, kAnyGap}),
    CaseName{});

// The plot (origin at column 20 of its viewport, the axis 3 pixels thick)
// and the scale line above it (a bar to column 630).
INSTANTIATE_TEST_SUITE_P(
    PlotAndScaleLine, FontFit,
    ::testing::Values(
        Fit{"OrdinateLabel_to_axis", {kPlotLabel, 5, "0.10"}, 19},
        Fit{"OrdinateLabelOne_to_axis", {kPlotLabel, 5, "1.00"}, 19},
        Fit{"OriginZero_before_axis", {kPlotLabel, 10, "0"}, 19, {}, kAnyGap},
        Fit{"AbscissaLabel_before_next", {kPlotLabel, 53, "0.1"}, 90, {}, kAnyGap},
        Fit{"ScaleLineStep",
            {kScaleLine, 215, "Y(max)= 1.000 Y(min)= 0.000 X(max)= 1.000 X(min)= 0.000 "}, 630, {}, kAnyGap, 0},
        Fit{"ScaleLineFrequency",
            {kScaleLine, 215, "Im(max)=-1.000 Im(min)=-1.000 Re(max)=-1.000 Re(min)=-1.000 "}, 630, {}, kAnyGap, 0},
        Fit{"ScaleLineWide",
            {kScaleLine, 215, "Y(max)=10.000 Y(min)=-1.000 X(max)=100.000 X(min)=-10.000 "}, 630, {}, kAnyGap, 0}),
    CaseName{});

// The name on the title panel ends where the right-hand credit begins; on
// the credits panel it stays inside the panel's viewport (425 pixels).
INSTANTIATE_TEST_SUITE_P(
    Titles, FontFit,
    ::testing::Values(Fit{"TitleName_to_right_credit", {kTitleName, 211, "ВЕЛКАНТ"_cp}, 420},
                      Fit{"CreditsName_in_panel", {kCreditsName, 0, "       ВЕЛКАНТ"_cp}, 425, {}, kAnyGap, 0}),
    CaseName{});

// The fraction bar spans the denominator's strokes.
struct Cover {
  const char* name;
  Text denominator;
  int barFrom, barTo;
};

void PrintTo(const Cover& c, std::ostream* os) { *os << c.name; }

class FractionBar : public ScreenTest, public ::testing::WithParamInterface<Cover> {};

TEST_P(FractionBar, CoversTheDenominator) {
  const Cover& c = GetParam();
  const auto [first, last] = inkColumns(c.denominator);
  EXPECT_GE(first, c.barFrom);
  EXPECT_LE(last, c.barTo);
}

INSTANTIATE_TEST_SUITE_P(Forms, FractionBar,
                         ::testing::Values(Cover{"Lag", {kFormula, 230, "(T p + 1)"}, 225, 300},
                                           Cover{"Polynomial", {kFormula1, 220, "A  p + ... + A  p + A "}, 215, 360},
                                           Cover{"TwoLags", {kFormula, 230, "(T p + 1) (T p + 1 )"}, 225, 370}),
                         CaseName{});

// The first and last columns of a rectangle that hold a colour; by
// default, of the title panel's row of stroked texts.
std::pair<int, int> columnsOf(Pixels p, int colour, int x1, int x2, int y1 = 283, int y2 = 309) {
  int first = gfx::kWidth, last = -1;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (pixel(p, x, y) == colour) first = std::min(first, x), last = std::max(last, x);
  return {first, last};
}

// The title panel in both languages: the left credit, the name and the
// right credit follow each other without touching, inside the frame.
class TitlePanelFit : public ScreenTest {};

TEST_F(TitlePanelFit, TextsDoNotTouch) {
  for (int language : {kEnglish, kRussian}) {
    ws().Language = std::int16_t(language);
    titlePanel();
    const Pixels p = page();
    const auto [nameFirst, nameLast] = columnsOf(p, 4, 0, 639);
    const auto [leftFirst, leftLast] = columnsOf(p, 14, 0, 319);
    const auto [rightFirst, rightLast] = columnsOf(p, 14, 320, 639);
    EXPECT_GE(leftFirst, 20) << language;
    EXPECT_LT(leftLast, nameFirst - 1) << language;
    EXPECT_LT(nameLast, rightFirst - 1) << language;
    EXPECT_GE(rightFirst, 420) << language;
    EXPECT_LT(rightLast, 614) << language << ": the credit reaches the frame";
  }
}

// The credits panel's stroked lines and name stop short of the viewport's
// right edge, where clipping would cut an overlong line.
TEST_F(TitlePanelFit, CreditsPanelStrokedLinesFitTheViewport) {
  play(shot("credits") + "{Esc}");
  creditsScreen();
  const auto p = shotPixels("credits");
  EXPECT_EQ(countColour(p, 15, 533, 30, 535, 95), 0) << "a stroked line reaches the right edge";
  EXPECT_EQ(countColour(p, 4, 533, 30, 535, 125), 0) << "the name reaches the right edge";
  EXPECT_GT(columnsOf(p, 4, 110, 535, 90, 125).first, 150) << "the name starts after its blanks";
}

}  // namespace
}  // namespace screen_test
