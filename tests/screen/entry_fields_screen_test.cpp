// The entry fields: what they show, the keys of the numeric and the text
// field, Esc and Enter, message 2, and the restore of the screen.
#include "screen/entry_fields.h"

#include <cstring>

#include "screen/popup.h"
#include "tests/screen/screen_fixture.h"

namespace screen_test {
namespace {

class EntryFieldTest : public ScreenTest {
 protected:
  // The edit window's area is the caller's viewport; the ordinate field of
  // the edit window lies over (100, 0)-(200, 9) of it.
  void SetUp() override {
    ScreenTest::SetUp();
    gfx::setViewPort(220, 300, 630, 349, true);
  }
  Real typeNumber(Real start, const std::string& keys) {
    play(keys);
    Real v = start;
    numericField(100, 0, 200, 9, v, v);
    return v;
  }
  std::string typeText(std::string_view start, const std::string& keys) {
    play(keys);
    std::string v(start);
    textField(120, 20, 400, 29, v, v);
    return v;
  }
};

// The field at screen (320, 300)-(420, 309): cleared, the text at (1, 1),
// the cursor "_" at (p, 2), both in colour 15.
Expected fieldShows(std::string_view text, std::initializer_list<int> cursors) {
  Expected f(320, 300, 420, 309, 0);
  f.text(321, 301, text, 15);
  for (int p : cursors) f.text(320 + p, 302, "_", 15);
  return f;
}

TEST_F(EntryFieldTest, NumericFieldShowsFourDecimalsAndInsertsAtTheCursor) {
  const Real v = typeNumber(0.25, shot("open") + "1" + shot("typed") + "{Right}" + shot("moved") + "{Enter}");
  EXPECT_EQ(v, 10.25);
  EXPECT_TRUE(fieldShows("0.2500", {0}).matches(shotPixels("open")));
  // Typing moves p but leaves the cursor where it was drawn; a move then
  // erases at the old p and draws at the new one.
  EXPECT_TRUE(fieldShows("10.2500", {0}).matches(shotPixels("typed")));
  EXPECT_TRUE(fieldShows("10.2500", {0, 16}).matches(shotPixels("moved")));
}

TEST_F(EntryFieldTest, NumericKeys) {
  struct Case {
    const char* keys;
    Real value;
  };
  const Case cases[] = {
      {"{Enter}", 0.25},
      {"{Right}{Right}{Del}{Enter}", 0.5},        // "0.500": character 3 deleted
      {"{Right}{Bksp}{Enter}", 0.25},             // ".2500": character 1 deleted
      {"{Bksp}{Left}{Enter}", 0.25},              // nothing at p = 0
      {"{Del}{Del}{Enter}", 2500},                // "2500"
      {"-{Enter}", -0.25},                        // "-0.2500"
      {"a+E{Enter}", 0.25},                       // letters and "+" are refused
      {"{#0}{#50}{Enter}", 20.25},                // an extended code 50 types "2"
      {"{Right}{Right}{Right}{Right}{Right}{Right}9{Enter}", 0.25009},  // past the end
      // Ten characters at most: the eleventh digit is refused.
      {"{Del}{Del}{Del}{Del}{Del}{Del}12345678901{Enter}", 1234567890},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(typeNumber(0.25, c.keys), c.value) << c.keys;
}

TEST_F(EntryFieldTest, EscLeavesTheVariableExactlyAsItWas) {
  const Real start = 0.123456789012;
  EXPECT_EQ(typeNumber(start, "5{Del}{Esc}"), start);
  EXPECT_EQ(typeText("old", "new{Esc}"), "old");
}

TEST_F(EntryFieldTest, TwoDecimalPointsStoreZeroAndShowMessage2) {
  english();
  const Real v = typeNumber(3.5, ".{Enter}" + shot("message") + "x");
  EXPECT_EQ(v, 0);
  // "ERROR INPUT " (12) under "message": (262, 155)-(378, 195).
  const auto m = shotPixels("message");
  EXPECT_TRUE(textAt(m, 272, 175, "ERROR INPUT ", 15));
  EXPECT_EQ(pixel(m, 262, 155), 4);
  EXPECT_FALSE(kbd::keyPressed()) << "the message took the last key";
}

TEST_F(EntryFieldTest, ClosingPutsTheScreenBackAndTheMemoryReportStays) {
  patternPage();
  gfx::setViewPort(220, 300, 630, 349, true);
  const auto before = snapshot();
  typeNumber(1, "123{Esc}");
  typeText("abc", "de{Enter}");
  const auto after = page();
  for (int y = 0; y < gfx::kHeight; ++y)
    for (int x = 0; x < gfx::kWidth; ++x) {
      const bool report = x >= 1 && x <= 200 && y >= 310 && y <= 330;
      if (!report) {
        ASSERT_EQ(pixel(after, x, y), pixel(before, x, y)) << x << ", " << y;
      }
    }
  EXPECT_EQ(pixel(1, 310), 7) << "the memory report is shown on opening";
  EXPECT_TRUE(viewportIs(220, 300, 630, 349, true));
}

TEST_F(EntryFieldTest, TextKeys) {
  struct Case {
    const char* start;
    const char* keys;
    std::string value;
  };
  const Case cases[] = {
      {"", "abc{Enter}", "abc"},
      {"", "Жук ящер{Enter}", std::string("Жук ящер"_cp)},  // Cyrillic up to "я", code 239
      {"", "aЁёb{Enter}", "ab"},                       // codes 240 and 241 are beyond it
      {"", "a{#7}{#31}b{Enter}", "ab"},                // control codes are refused
      {"", "ab{Left}{Left}{Del}{Enter}", "b"},        // extended Left and Del
      {"", "abK{Enter}", "abK"},                       // plain "K" is a letter here
      {"", "abc{Bksp}{Enter}", "ab"},                  // Backspace at the end of the text
      {"xyz", "{Right}{Right}{Bksp}{Enter}", "xz"},
      {"xyz", "a{Enter}", "axyz"},
  };
  for (const Case& c : cases) EXPECT_EQ(typeText(c.start, c.keys), c.value) << c.keys;
}

TEST_F(EntryFieldTest, CommentFieldTakesThirtyFiveCharacters) {
  // The edit window's comment field is 280 pixels wide: 35 characters.
  const std::string typed(36, 'q');
  EXPECT_EQ(typeText("", typed.substr(0, 35) + shot("full") + "w{Enter}"), typed.substr(0, 35));
  EXPECT_TRUE(textAt(shotPixels("full"), 341, 321, typed.substr(0, 35), 15));
}

TEST_F(EntryFieldTest, CursorStopsAtBothEnds) {
  gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
  int p = 8;
  gfx::outTextXY(p, 2, "_");
  cursorLeft(p);
  EXPECT_EQ(p, 0);
  EXPECT_TRUE(textAt(0, 2, "_", 15));
  EXPECT_EQ(countColour(15, 8, 0, 15, 9), 0) << "the old cursor is erased";
  cursorLeft(p);
  EXPECT_EQ(p, 0);
  p = 616;
  cursorRight(p);
  EXPECT_EQ(p, 616);
  p = 608;
  cursorRight(p);
  EXPECT_EQ(p, 616);
}

}  // namespace
}  // namespace screen_test
