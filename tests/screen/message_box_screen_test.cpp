// The message box: its geometry for short, one-character and longest texts,
// the exact restore of what lay under it, the answers of the yes/no
// question, and the language of its texts.
#include "files/data_file_question.h"
#include "screen/message_box.h"
#include "support/case_name.h"

#include "tests/screen/screen_fixture.h"

namespace screen_test {
namespace {

struct BoxCase {
  const char* name;
  int language;
  int message;
  int x1, x2, gap;  // the box's columns and the title gap g; rows are 155..195
};

// x1 = round(319.5 - W/2 - 10), x2 = round(319.5 + W/2 + 10),
// g = round((x2 - x1 - 6 - t) / 2), W and t 8 pixels per character.
const BoxCase kBoxes[] = {
    // "NO DATA! " (9) under "message" (7): (274, 155)-(366, 195).
    {"NineUnderSeven", kEnglish, 1, 274, 366, 15},
    // " Ok! " under "-": W = 40, the title centred in its gap.
    {"OkUnderDash", kEnglish, 10, 290, 350, 23},
    // Message 18 in English, 71 characters: 588 pixels wide.
    {"Longest", kEnglish, 18, 26, 614, 263},
    // "Ошибка при нормировании" (23) under "сообщение" (9).
    {"RussianNormalisation", kRussian, 4, 218, 422, 63},
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxGeometry : public ScreenTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxGeometry, ShadowBodyFrameGapAndTexts) {
  const BoxCase& c = GetParam();
  ws().Language = std::int16_t(c.language);
  buildMessageTable();
  const int y1 = 155, y2 = 195;
  const std::string_view title = messageText(c.message == 10 ? 11 : 0);
  const std::string_view text = messageText(c.message);
  play(shot("open") + "x");
  EXPECT_EQ(showMessage(c.message), 'x');

  Expected box(c.x1 - 2, y1 - 2, c.x2 + 2, y2 + 2, 0);
  box.bar(c.x1 + 6, y1 + 4, c.x2, y2, 8)
      .bar(c.x1, y1, c.x2 - 6, y2 - 4, 4)
      .bar(c.x1 + 4, y1 + 4, c.x2 - 10, y1 + 4, 15)
      .bar(c.x1 + 4, y2 - 8, c.x2 - 10, y2 - 8, 15)
      .bar(c.x1 + 4, y1 + 4, c.x1 + 4, y2 - 8, 15)
      .bar(c.x2 - 10, y1 + 4, c.x2 - 10, y2 - 8, 15)
      .bar(c.x1 - 6 + c.gap, y1 + 4, c.x2 - 2 - c.gap, y1 + 4, 4)
      .text(c.x1 + c.gap, y1 + 2, title, 15)
      .text(c.x1 + 10, y1 + 20, text, 15);
  EXPECT_EQ(int(c.x2 - c.x1), 8 * int(std::max(title.size(), text.size())) + 20);
  EXPECT_TRUE(box.matches(shotPixels("open")));
  EXPECT_TRUE(filled(0, 0, gfx::kMaxX, gfx::kMaxY, 0)) << "the box is gone after the key";
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageBoxGeometry, ::testing::ValuesIn(kBoxes),
                         CaseName());

using MessageBoxTest = ScreenTest;

TEST_F(MessageBoxTest, PutsBackEveryPixelAndTheCallersViewport) {
  patternPage();
  gfx::setViewPort(10, 20, 300, 200, false);
  const auto before = snapshot();
  play("{Esc}");
  showMessage(18);
  EXPECT_TRUE(samePixels(before, page()));
  EXPECT_TRUE(viewportIs(10, 20, 300, 200, false));
}

TEST_F(MessageBoxTest, ReturnsTheFirstCharacterOfAKey) {
  // An extended key gives its 0 prefix; the code is the caller's next key.
  play("{F2}");
  EXPECT_FALSE(askMessage(12));
  EXPECT_EQ(kbd::readKey(), kbd::F2);
}

TEST_F(MessageBoxTest, YesIsLittleOrCapitalYOrEnterInBothLanguages) {
  struct Answer {
    const char* keys;
    bool yes;
  };
  const Answer answers[] = {{"y", true},       {"Y", true},   {"{Enter}", true}, {"n", false},
                            {"{Esc}", false},  {" ", false},  {"н", false},      {"{#0}", false}};
  for (int language : {kEnglish, kRussian}) {
    ws().Language = std::int16_t(language);
    buildMessageTable();
    for (const Answer& a : answers) {
      play(a.keys);
      EXPECT_EQ(askMessage(7), a.yes) << a.keys << " in language " << language;
    }
  }
}

TEST_F(MessageBoxTest, ALanguageChangeReachesTitleAndText) {
  play(shot("english") + "x" + shot("russian") + "x");
  english();
  showMessage(27);  // "WARNING! ERROR SCALE" (20) under "message"
  ws().Language = kRussian;
  buildMessageTable();
  showMessage(27);  // "Внимание! Невозможный масштаб" (29) under "сообщение"

  const auto e = shotPixels("english");
  EXPECT_TRUE(textAt(e, 230 + 10, 175, "WARNING! ERROR SCALE", 15));
  EXPECT_TRUE(textAt(e, 230 + 59, 157, "message", 15));
  const auto r = shotPixels("russian");
  EXPECT_TRUE(textAt(r, 194 + 10, 175, "Внимание! Невозможный масштаб"_cp, 15));
  EXPECT_TRUE(textAt(r, 194 + 87, 157, "сообщение"_cp, 15));
}

}  // namespace
}  // namespace screen_test
