// The main menu bar: its layout in both languages, the highlight and its
// wrap, the plain letters that act as arrows, item 3 doing nothing.
#include <array>

#include "screen/screen_frame.h"
#include "shell/startup.h"
#include "tests/screen/screen_fixture.h"
#include "workspace/workspace_loop.h"

namespace screen_test {
namespace {

using Items = std::array<std::string_view, 6>;
const Items kEnglishItems = {"About...", "Statition", "Regretion analisy", "Identification",
                             "Configuration", "Exit"};
const Items kRussianItems = {"Коротко о ..."_cp, "Статистика"_cp,   "Регрес. анализ"_cp,
                             "Идентификация"_cp, "Конфигурация"_cp, "Выход"_cp};

// The menu line inside its viewport (20, 11)-(620, 24): the white bar, item
// i at x = 10 + the widths before it (8 per character + 10), the
// highlighted one on a red bar (x - 5, 0)-(x + w - 5, 13) in colour 14.
Expected menuLine(const Items& items, int highlighted) {
  Expected e(20, 11, 620, 24, 15);
  int x = 10;
  for (int i = 1; i <= 6; ++i) {
    const int w = 8 * int(items[std::size_t(i - 1)].size()) + 10;
    if (i == highlighted) e.bar(20 + x - 5, 11, std::min(620, 20 + x + w - 5), 24, 4);
    e.text(20 + x, 14, items[std::size_t(i - 1)], i == highlighted ? 14 : 1);
    x += w;
  }
  return e;
}

using MainMenuTest = ScreenTest;

TEST_F(MainMenuTest, BarShadowAndItemsInBothLanguages) {
  for (int language : {kEnglish, kRussian}) {
    ws().Language = std::int16_t(language);
    ws().MainMenuItem = 3;
    play("{Enter}");
    mainMenu();
    EXPECT_TRUE(menuLine(language == kEnglish ? kEnglishItems : kRussianItems, 3).matches())
        << "language " << language;
    EXPECT_TRUE(filled(30, 26, 633, 30, 8)) << "shadow under the bar";
    EXPECT_TRUE(filled(626, 10, 633, 30, 8)) << "shadow right of the bar";
  }
}

TEST_F(MainMenuTest, HighlightMovesAndWraps) {
  struct Case {
    int start;
    const char* keys;  // each run ends on item 3, whose Enter does nothing
    int last;
  };
  const Case cases[] = {
      {3, "{Enter}", 3},
      {1, "{Left}{Left}{Left}{Left}{Enter}", 3},   // 1 wraps to 6
      {6, "{Right}{Right}{Right}{Enter}", 3},      // 6 wraps to 1
      {1, "KKKK{Enter}", 3},                       // "K" is Left without its prefix
      {1, "MM{Enter}", 3},                         // "M" is Right
      {3, "{Esc}{Up}{Down}x{Tab}{Enter}", 3},     // other keys do nothing
      {1, "MMMMMMMM{Enter}", 3},                   // eight Rights: round once and two on
  };
  for (const Case& c : cases) {
    ws().MainMenuItem = std::int16_t(c.start);
    play(c.keys);
    mainMenu();
    EXPECT_EQ(ws().MainMenuItem, c.last) << c.keys;
    EXPECT_FALSE(kbd::keyPressed()) << c.keys;
  }
}

TEST_F(MainMenuTest, EveryMoveRedrawsOldAndNewItem) {
  ws().MainMenuItem = 1;
  play(shot("six") + "{Left}" + shot("one") + "{Right}" + "{Right}{Right}{Enter}");
  mainMenu();
  EXPECT_TRUE(menuLine(kRussianItems, 1).matches(shotPixels("six")));
  EXPECT_TRUE(menuLine(kRussianItems, 6).matches(shotPixels("one")));
  EXPECT_TRUE(menuLine(kRussianItems, 3).matches());
}

TEST_F(MainMenuTest, ScreenFrameIsAThickWhiteRectangleOnGreen) {
  patternPage();
  drawScreenFrame();
  EXPECT_EQ(gfx::currentPalette()[0], 0x00AA00u) << "a green background";
  for (int d = 0; d <= 1; ++d) {  // thickness 3 about the edge: the outer two rows are on screen
    EXPECT_TRUE(filled(0, d, 639, d, 15));
    EXPECT_TRUE(filled(0, 349 - d, 639, 349 - d, 15));
    EXPECT_TRUE(filled(d, 0, d, 349, 15));
    EXPECT_TRUE(filled(639 - d, 0, 639 - d, 349, 15));
  }
  EXPECT_TRUE(filled(2, 2, 637, 347, 0)) << "the rest is cleared to the background";
}

}  // namespace
}  // namespace screen_test
