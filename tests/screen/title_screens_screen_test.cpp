// The title panel under the main menu and the name banner of the
// workspace.
#include "shell/title_screens.h"
#include "workspace/program_banner.h"

#include "tests/screen/screen_fixture.h"
#include "support/clear_page.h"

namespace screen_test {
namespace {

using TitleScreens = ScreenTest;

// The page is cleared for each language, so pixels left by the English panel can't satisfy the
// counts for the Russian one.
TEST_F(TitleScreens, TitlePanelBarsFrameAndTexts) {
  for (int language : {kEnglish, kRussian}) {
    ws().Language = std::int16_t(language);
    clearPage();
    // The panel lies wholly below this clipped viewport, so titlePanel must set its own to be seen
    // and then put this one back.
    gfx::setViewPort(20, 11, 620, 24, true);
    titlePanel();
    EXPECT_TRUE(viewportIs(20, 11, 620, 24, true)) << "the caller's viewport stays";
    // The body (10, 280)-(620, 330) moved by 10 both ways gives (20, 290)-(630, 340); only the
    // strips right of 620 and below 330 stay visible.
    EXPECT_TRUE(filled(621, 290, 630, 340, 8));  // shadow
    EXPECT_TRUE(filled(20, 331, 630, 340, 8));
    EXPECT_TRUE(filled(10, 280, 620, 282, 7));   // grey body around the frame
    EXPECT_TRUE(filled(10, 326, 620, 330, 7));
    EXPECT_TRUE(filled(10, 280, 14, 330, 7));
    EXPECT_TRUE(filled(616, 280, 620, 330, 7));
    EXPECT_TRUE(filled(15, 285, 15, 325, 9));     // frame
    EXPECT_TRUE(filled(615, 285, 615, 325, 9));
    EXPECT_TRUE(filled(15, 325, 615, 325, 9));
    // The top edge is checked only up to 200, because the name starts at (211, 283) and its
    // strokes may cross row 285.
    EXPECT_TRUE(filled(15, 285, 200, 285, 9));
    // The stroked name in red from (211, 283), the credits in yellow from
    // (20, 290) and (420, 290), the authors' line in blue at (20, 310).
    EXPECT_GT(countColour(4, 211, 283, 500, 324), 50);
    EXPECT_EQ(countColour(4, 16, 286, 205, 324), 0);
    EXPECT_GT(countColour(14, 20, 290, 410, 308), 20);
    EXPECT_GT(countColour(14, 420, 290, 614, 308), 20);
    EXPECT_GT(countColour(1, 20, 310, 614, 317), 50);
    EXPECT_EQ(countColour(1, 16, 318, 614, 324), 0);
  }
}

TEST_F(TitleScreens, TitleNameIsCyrillicInBothLanguages) {
  ws().Language = kEnglish;
  titlePanel();
  const auto english = snapshot();
  clearPage();
  ws().Language = kRussian;
  titlePanel();
  // Only red is compared, since the other texts may differ by language; ASSERT stops at the first
  // mismatch among 28 x 200 pixels.
  for (int y = 283; y <= 310; ++y)
    for (int x = 211; x <= 410; ++x)
      ASSERT_EQ(pixel(english, x, y) == 4, pixel(x, y) == 4) << x << ", " << y;
}

TEST_F(TitleScreens, BannerOnBothPagesWithTheNameOfTheLanguage) {
  struct Case {
    int language;
    std::string_view name;
  };
  for (const Case& c : {Case{kEnglish, "VELKANT"}, Case{kRussian, "ВЕЛКАНТ"_cp}}) {
    ws().Language = std::int16_t(c.language);
    for (int p : {1, 0}) {
      gfx::setActivePage(p);
      clearPage();
    }
    // The clearing loop ends on page 0, so page 1 is selected again to show that the banner
    // restores a page other than the last one cleared.
    gfx::setActivePage(1);
    gfx::setViewPort(100, 100, 200, 200, true);
    programBanner();
    EXPECT_EQ(gfx::activePage(), 1) << "the active page stays active";
    EXPECT_TRUE(viewportIs(100, 100, 200, 200, true));
    for (int p : {0, 1}) {
      const Pixels px = gfx::pagePixels(p);
      EXPECT_TRUE(filled(px, 212, 336, 215, 346, 8)) << "page " << p;
      EXPECT_TRUE(filled(px, 7, 344, 215, 346, 8)) << "page " << p;
      EXPECT_TRUE(filled(px, 3, 333, 211, 333, 1)) << "page " << p;
      EXPECT_TRUE(filled(px, 3, 342, 211, 343, 1)) << "page " << p;
      EXPECT_TRUE(textAt(px, 10, 334, c.name, 12)) << "page " << p;
      // The makers' tag follows the name directly, in white.
      EXPECT_EQ(countColour(px, 15, 3, 333, 10 + 8 * 7 - 1, 343), 0) << "page " << p;
      // Seven characters of 8 pixels fill columns 10 to 65, so the tag starts at 10 + 56 = 66.
      EXPECT_GT(countColour(px, 15, 10 + 8 * 7, 334, 211, 341), 10) << "page " << p;
    }
  }
}

}  // namespace
}  // namespace screen_test
