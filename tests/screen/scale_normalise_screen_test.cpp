// Normalisation in both variants and for frequency curves, its restore and
// refusals, the banner, and the scale dialog with message 27.
#include "workspace/scale_normalise.h"
#include "support/case_name.h"

#include "platform/numtext.h"
#include "tests/screen/screen_fixture.h"
#include "workspace/plot.h"
#include "support/clear_page.h"

namespace screen_test {
namespace {

class NormaliseTest : public ScreenTest {
 protected:
  // Points go in from index 1. Slot 0 is left alone, because normalise keeps the subtracted first
  // value there between normalising and restoring.
  static void transient(std::initializer_list<Real> ordinates) {
    PointTable& t = ws().pointTable;
    int i = 1;
    for (Real x : ordinates) {
      t.abscissa[i] = i;
      t.ordinate[i] = x;
      ++i;
    }
    t.count = std::int16_t(ordinates.size());
  }
  // The size check stops this helper before it could index past the shorter vector, but the
  // calling test still runs on. The tolerance absorbs the rounding of a division and the
  // multiplication that undoes it.
  static void expectNear(const std::vector<Real>& got, const std::vector<Real>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << "point " << i + 1;
  }
};

TEST_F(NormaliseTest, TransientByFirstAndLastValueThenRestored) {
  transient({2, 3, 4, 6});
  // Mode 0 subtracts the first value and divides by last minus first: K = 6 - 2 = 4, so 3 becomes
  // (3 - 2) / 4 = 0.25.
  normalise(4, 0);
  expectNear(ordinates(), {0, 0.25, 0.5, 1});
  EXPECT_EQ(ws().KPower, 4);
  EXPECT_EQ(ws().pointTable.ordinate[0], 2);
  EXPECT_EQ(ws().CurrentScale.ordMax, 1);
  // The same call works as a toggle: with KPower at 4 instead of 1 it restores, 0.25 * 4 + 2 = 3,
  // then sets KPower back to 1 and slot 0 to 0.
  normalise(4, 0);
  expectNear(ordinates(), {2, 3, 4, 6});
  EXPECT_EQ(ws().KPower, 1);
  EXPECT_EQ(ws().pointTable.ordinate[0], 0);
  EXPECT_EQ(ws().CurrentScale.ordMax, 6) << "raised to the largest value restored";
  expectNear(abscissas(), {1, 2, 3, 4});
}

TEST_F(NormaliseTest, TransientByTheLargestValueThenRestored) {
  transient({2, 3, 4, 6});
  normalise(4, 1);
  // Nothing is subtracted in mode 1, so the first point becomes 2 / 6 = 1/3 rather than 0.
  expectNear(ordinates(), {1.0 / 3, 0.5, 2.0 / 3, 1});
  EXPECT_EQ(ws().KPower, 6);
  EXPECT_EQ(ws().pointTable.ordinate[0], 0) << "mode 1 keeps nothing at index 0";
  normalise(4, 1);
  expectNear(ordinates(), {2, 3, 4, 6});
  EXPECT_EQ(ws().KPower, 1);
}

TEST_F(NormaliseTest, AFactorOfOneLeavesTheCurveNormalisableAgain) {
  transient({0, 0.5, 0.9, 1.1, 1.0});
  // The curve runs from 0 to 1.0, so K is 1 and no ordinate moves. Starting the range too low, at
  // 0.5, shows that it is still widened to the overshoot at 1.1.
  ws().CurrentScale.ordMax = 0.5;
  normalise(5, 0);
  expectNear(ordinates(), {0, 0.5, 0.9, 1.1, 1.0});
  EXPECT_EQ(ws().KPower, 1);
  EXPECT_EQ(ws().CurrentScale.ordMax, 1.1);
  normalise(5, 0);  // KPower is 1: normalised again, not restored
  expectNear(ordinates(), {0, 0.5, 0.9, 1.1, 1.0});
}

TEST_F(NormaliseTest, RestoringWithTheOtherModeUsesThatModesFormula) {
  transient({2, 3, 4, 6});
  normalise(4, 0);  // 0, 0.25, 0.5, 1 with K = 4, x0 = 2
  normalise(4, 1);  // times K only
  expectNear(ordinates(), {0, 1, 2, 4});
  EXPECT_EQ(ws().pointTable.ordinate[0], 2) << "mode 1 leaves index 0 alone";
}

struct Refusal {
  const char* name;
  int kind;
  std::vector<std::pair<Real, Real>> points;  // (abscissa, ordinate)
  int mode;
};

// Each shows message 4 and changes nothing. The zero divisors (last value
// equal to the first; a frequency curve starting at Re = 0) are refused
// the same way.
const Refusal kRefusals[] = {
    {"ThreePoints", kTransient, {{1, 1}, {2, 2}, {3, 3}}, 0},
    {"LastNotAboveZero", kTransient, {{1, 1}, {2, 2}, {3, 3}, {4, 0}}, 0},
    {"LastEqualsFirst", kTransient, {{1, 1}, {2, 2}, {3, 3}, {4, 1}}, 0},
    {"FrequencyStartsOffTheAxis", kFrequency, {{2, 0.1}, {1, -1}, {0.5, -1}, {0, -1}}, 0},
    {"FrequencyEndsOffBothAxes", kFrequency, {{2, 0}, {1, -1}, {0.5, -1}, {0.2, -0.5}}, 0},
    {"FrequencyStartsAtZero", kFrequency, {{0, 0}, {1, -1}, {0.5, -1}, {0, -1}}, 0},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw parameter.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class NormaliseRefuses : public NormaliseTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(NormaliseRefuses, WithMessage4) {
  const Refusal& c = GetParam();
  english();
  ws().CurveKind = std::int16_t(c.kind);
  PointTable& t = ws().pointTable;
  int i = 1;
  for (auto [a, o] : c.points) {
    t.abscissa[i] = a;
    t.ordinate[i] = o;
    ++i;
  }
  t.count = std::int16_t(c.points.size());
  // A full copy taken after the points are filled in, so the later comparison covers slot 0 as
  // well as the points: a refused call must not leave a saved value there.
  const PointTable before = t;
  const ScaleRange scale = ws().CurrentScale;
  // The script must be in place before normalise runs, since the message waits for a key inside
  // that call. The shot comes first, while the message is still on the page.
  play(shot("message") + "x");
  normalise(t.count, c.mode);
  EXPECT_FALSE(kbd::keyPressed()) << "the message took its key";
  // "ERROR NORMALIZATHION DATA " (26) under "message": x1 = 206.
  EXPECT_TRUE(textAt(shotPixels("message"), 216, 175, "ERROR NORMALIZATHION DATA ", 15));
  EXPECT_EQ(t.ordinate, before.ordinate);
  EXPECT_EQ(t.abscissa, before.abscissa);
  // Staying at 1 matters beyond the display: any other value would make the next call restore a
  // curve that was never normalised.
  EXPECT_EQ(ws().KPower, 1);
  EXPECT_EQ(ws().CurrentScale.ordMax, scale.ordMax);
  EXPECT_EQ(ws().CurrentScale.absMin, scale.absMin);
}

INSTANTIATE_TEST_SUITE_P(Curves, NormaliseRefuses, ::testing::ValuesIn(kRefusals),
                         CaseName());

TEST_F(NormaliseTest, FrequencyByTheStartingRealPartThenRestored) {
  ws().CurveKind = kFrequency;
  ws().CurrentScale = {-1, 1, -1, 1};
  setPoints({{2, 0}, {1, -1}, {0.5, -1.5}, {0, -1}});
  // Both parts are divided by the starting real part, 2, and nothing is subtracted: (0.5, -1.5)
  // becomes (0.25, -0.75). The divisor is also kept in abscissa[0], which returns to 1 on
  // restoring.
  normalise(4, 0);
  expectNear(abscissas(), {1, 0.5, 0.25, 0});
  expectNear(ordinates(), {0, -0.5, -0.75, -0.5});
  EXPECT_EQ(ws().KPower, 2);
  EXPECT_EQ(ws().pointTable.abscissa[0], 2);
  // A reference, not a copy, so the checks after the second normalise read the restored range
  // through the same name.
  const ScaleRange& r = ws().CurrentScale;
  EXPECT_EQ(r.absMin, 0);  // the range starts at 0 on all ends and takes in the points
  EXPECT_EQ(r.absMax, 1);
  EXPECT_EQ(r.ordMin, -0.75);
  EXPECT_EQ(r.ordMax, 0);
  normalise(4, 0);
  expectNear(abscissas(), {2, 1, 0.5, 0});
  expectNear(ordinates(), {0, -1, -1.5, -1});
  EXPECT_EQ(ws().KPower, 1);
  EXPECT_EQ(ws().pointTable.abscissa[0], 1);
  EXPECT_EQ(r.absMin, -1);  // back to -1..1, pushed out to the points
  EXPECT_EQ(r.absMax, 2);
  EXPECT_EQ(r.ordMin, -1.5);
  EXPECT_EQ(r.ordMax, 1);
}

TEST_F(NormaliseTest, AFlatFrequencyCurveGetsItsOrdinateRangeReset) {
  ws().CurveKind = kFrequency;
  // The last point has Re = 0.25 but Im = 0, and lying on one axis is enough to be accepted. With
  // every ordinate 0 the range would collapse to 0..0, so 0..1 is expected instead.
  setPoints({{2, 0}, {1, 0}, {0.5, 0}, {0.25, 0}});
  normalise(4, 0);
  EXPECT_EQ(ws().KPower, 2);
  EXPECT_EQ(ws().CurrentScale.ordMin, 0);
  EXPECT_EQ(ws().CurrentScale.ordMax, 1);
  EXPECT_EQ(ws().CurrentScale.absMin, 0);
  EXPECT_EQ(ws().CurrentScale.absMax, 1);
}

TEST_F(NormaliseTest, BannerWhileNormalisedScaleLineAfterRestoring) {
  struct Case {
    int language;
    std::string_view title, label;
    int labelX;
  };
  for (const Case& c : {Case{kEnglish, "Normalizathion data", "K(power)=", 500},
                        Case{kRussian, "Нормированный п/п"_cp, "К(усиления)="_cp, 470}}) {
    ws().Language = std::int16_t(c.language);
    // KPower decides the direction, so 1 makes the first call of each pass normalise whatever the
    // pass before left.
    ws().KPower = 1;
    transient({2, 3, 4, 6});
    clearPage();
    // This clipped viewport lies wholly below the banner, so normalise has to switch away from it
    // to draw and then put it back.
    gfx::setViewPort(220, 300, 630, 349, true);
    normalise(4, 0);
    EXPECT_TRUE(viewportIs(220, 300, 630, 349, true));
    // Order counts here: the shadow bar goes down first, the banner covers most of it, and the
    // texts come last. The two corners neither bar reaches keep the fill colour 0.
    Expected banner(210, 0, 636, 13, 0);
    banner.bar(216, 3, 636, 13, 8).bar(210, 0, 630, 10, 12);
    banner.text(300, 2, c.title, 15).text(c.labelX, 2, c.label, 15).text(572, 2, "4.0000", 15);
    EXPECT_TRUE(banner.matches()) << "language " << c.language;
    normalise(4, 0);
    // The reference is drawn after the restoring call, so both pictures come from the same
    // workspace state.
    const auto scaleLine = drawnAlone([] { drawScaleLine(); });
    EXPECT_TRUE(samePixels(scaleLine, page(), 210, 0, 636, 13)) << "restoring draws the scale line";
  }
}

class ScaleDialogTest : public ScreenTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because it rebuilds the workspace in Russian and would
    // undo the language chosen below.
    ScreenTest::SetUp();
    english();
    ws().axisNames = {"X", "t"};
  }
};

TEST_F(ScaleDialogTest, LooksAsLaidOut) {
  ws().CurrentScale = {-1, 2.5, 0, 1};
  play(shot("open") + "{Down}" + shot("down") + "{Esc}");
  scaleDialog();
  const auto s = shotPixels("open");
  Expected d(220, 90, 420, 210, 0);
  d.bar(226, 94, 420, 210, 8).bar(220, 90, 414, 206, 11);
  d.bar(226, 94, 408, 94, 5).bar(226, 202, 408, 202, 5).bar(226, 94, 226, 202, 5).bar(408, 94, 408, 202, 5);
  d.bar(278, 94, 356, 94, 11).text(288, 92, "Shkale", 12);
  d.bar(240, 170, 390, 200, 15);
  d.text(250, 170, "<Up>,<Dn>-Select", 0).text(250, 180, "<Enter> - Edit ", 0).text(250, 190, "<Spase> - Exit ", 0);
  const char* labels[] = {"X(max)=", "X(min)=", "t(max)=", "t(min)=", "Y(name)=X", "X(name)=t"};
  // Labels go in before the row bars, which repaint everything from x = 288. The final X and t of
  // the last two labels start at 230 + 8 * 8 = 294 and are therefore covered.
  for (int r = 0; r < 6; ++r) d.text(230, 105 + 10 * r, labels[r], 1);
  // The rows (288, 105)-(404, 165): row 0 selected, the others grey; the
  // values' colour is left open, their width is 10 characters, the names'
  // their own.
  for (int r = 0; r < 6; ++r) d.bar(288, 105 + 10 * r, 404, std::min(165, 115 + 10 * r), r == 0 ? 12 : 7);
  for (int r = 0; r < 6; ++r) d.any(288, 105 + 10 * r, r < 4 ? 367 : 295, 112 + 10 * r);
  EXPECT_TRUE(d.matches(s));
  // Neighbouring rows share a scan line: row 0 spans y = 105 to 115 and row 1 starts at 115.
  // Colour 12 on that line shows the selected row 1 lying over row 0.
  EXPECT_TRUE(filled(shotPixels("down"), 288, 115, 300, 115, 12)) << "Down selects row 1";
  EXPECT_TRUE(filled(shotPixels("down"), 288, 105, 300, 105, 7));
}

TEST_F(ScaleDialogTest, RangeEndsAndNamesAreEdited) {
  // The names need only one Del each because the fixture made them one character long; fieldValue
  // sends twelve for a number. Both new numbers keep max above min, so message 27 does not appear
  // and take a key.
  play(fieldValue("2") + "{Down}{Down}{Down}" + fieldValue("-5") +  // rows 0 and 3
       "{Down}{Enter}{Del}Y1{Enter}" +                              // row 4
       "{Up}{Up}{Up}{Up}{Up}{Enter}{Del}T{Enter} ");                // row 5, then Space
  scaleDialog();
  const ScaleRange& r = ws().CurrentScale;
  EXPECT_EQ(r.ordMax, 2);
  EXPECT_EQ(r.absMin, -5);
  EXPECT_EQ(ws().axisNames.ordinateName, "Y1");
  EXPECT_EQ(ws().axisNames.abscissaName, "T") << "Up from row 0 wraps to row 5";
  EXPECT_FALSE(kbd::keyPressed());
}

TEST_F(ScaleDialogTest, ClosingPutsBackTheScreenAndDrawsTheScaleLine) {
  patternPage();
  const auto before = snapshot();
  // Set after patternPage, which leaves a full-screen viewport behind.
  gfx::setViewPort(220, 300, 630, 349, true);
  play("{Esc}");
  scaleDialog();
  EXPECT_TRUE(samePixels(before, page(), 220, 90, 420, 210));
  EXPECT_TRUE(viewportIs(220, 300, 630, 349, true));
  const auto scaleLine = drawnAlone([] { drawScaleLine(); });
  // Three rectangles cover the line and its shadow but skip the corners at (210, 11)-(215, 13) and
  // (631, 0)-(636, 2). There the page still shows the pattern, while the reference was drawn on a
  // blank page.
  EXPECT_TRUE(samePixels(scaleLine, page(), 210, 0, 630, 10));
  EXPECT_TRUE(samePixels(scaleLine, page(), 216, 11, 636, 13));
  EXPECT_TRUE(samePixels(scaleLine, page(), 631, 3, 636, 13));
  // The pattern alone would give (1 / 3 + 310 * 5) % 16 = 14 here, so 7 proves that something was
  // drawn.
  EXPECT_EQ(pixel(1, 310), 7) << "the memory report";
}

struct ScaleErrorCase {
  const char* name;
  // The text between the two bars is the number to type; the test expands it with fieldValue.
  const char* keys;  // an Enter that leaves max <= min, and the key closing message 27
  bool closes;       // whether that key also closes the dialog
  ScaleRange after;
};

// Every case starts from abscissa -2..3 and ordinate 0..1. Typing 1 as the ordinate minimum equals
// the maximum, so that axis returns to 0..1; typing -4 as the abscissa maximum falls below -2, so
// only the abscissa is reset.
const ScaleErrorCase kScaleErrors[] = {
    {"OrdinateMinEqualToMaxClosedWithSpace", "{Down}|1| ", true, {-2, 3, 0, 1}},
    {"OrdinateMinEqualToMaxClosedWithEsc", "{Down}|1|{Esc}", true, {-2, 3, 0, 1}},
    {"AbscissaMaxBelowMinClosedWithX", "{Down}{Down}|-4|x", false, {0, 1, 0, 1}},
};

void PrintTo(const ScaleErrorCase& c, std::ostream* os) { *os << c.name; }

class ScaleDialogErrors : public ScaleDialogTest, public ::testing::WithParamInterface<ScaleErrorCase> {};

TEST_P(ScaleDialogErrors, Message27ResetsThatAxisAndItsKeyCounts) {
  const ScaleErrorCase& c = GetParam();
  ws().CurrentScale = {-2, 3, 0, 1};
  std::string keys = c.keys;
  // Splits the keys at the first and last bar. "{Down}|1|x" would become {Down}, the field keys
  // for 1 ending in Enter, the shot of the message that Enter raises, then x.
  const std::size_t a = keys.find('|'), b = keys.rfind('|');
  keys = keys.substr(0, a) + fieldValue(keys.substr(a + 1, b - a - 1)) + shot("message") + keys.substr(b + 1);
  // Esc is added only where the dialog is still open after the message. Adding it to the other
  // cases would leave a key unread and fail the check below.
  play(keys + (c.closes ? "" : "{Esc}"));
  scaleDialog();
  EXPECT_FALSE(kbd::keyPressed()) << "every key was read";
  const ScaleRange& r = ws().CurrentScale;
  EXPECT_EQ(r.absMin, c.after.absMin);
  EXPECT_EQ(r.absMax, c.after.absMax);
  EXPECT_EQ(r.ordMin, c.after.ordMin);
  EXPECT_EQ(r.ordMax, c.after.ordMax);
  // "WARNING! ERROR SCALE" (20) under "message": x1 = 230.
  EXPECT_TRUE(textAt(shotPixels("message"), 240, 175, "WARNING! ERROR SCALE", 15));
}

INSTANTIATE_TEST_SUITE_P(Ranges, ScaleDialogErrors, ::testing::ValuesIn(kScaleErrors),
                         CaseName());

}  // namespace
}  // namespace screen_test
