// Popups: the saved region and its exact restore, the progress window and
// its steps, the memory report.
#include "screen/popup.h"

#include "tests/screen/screen_fixture.h"
#include "support/clear_page.h"

namespace screen_test {
namespace {

using PopupTest = ScreenTest;

TEST_F(PopupTest, SavedRegionComesBackExactlyAndOnlyThere) {
  patternPage();
  const auto before = snapshot();
  gfx::setViewPort(50, 40, 300, 300, true);  // corners are screen coordinates whatever the viewport
  const std::size_t freeBefore = heap::memAvail();
  SavedRegion r = saveRegion(100, 50, 200, 120);
  // The saved image takes at least its own size from the heap; the bound is not exact because
  // blocks are handed out in whole granules.
  EXPECT_LE(heap::memAvail() + gfx::imageSize(100, 50, 200, 120), freeBefore);
  // Blacking the whole screen makes each pixel that comes back traceable to the restore. The
  // viewport set afterwards has another origin, so a restore that took its corners relative to it
  // would land in the wrong place.
  selectWholeScreen();
  gfx::setFillStyle(gfx::solidFill, 0);
  gfx::bar(0, 0, gfx::kMaxX, gfx::kMaxY);
  gfx::setViewPort(300, 200, 400, 300, true);
  restoreRegion(r);
  EXPECT_EQ(heap::memAvail(), freeBefore);
  // Both corners belong to the region, so 101 x 71 pixels return and the rest of the page must
  // stay black.
  for (int y = 0; y < gfx::kHeight; ++y)
    for (int x = 0; x < gfx::kWidth; ++x) {
      const bool inside = x >= 100 && x <= 200 && y >= 50 && y <= 120;
      ASSERT_EQ(pixel(x, y), inside ? pixel(before, x, y) : 0) << x << ", " << y;
    }
  EXPECT_TRUE(viewportIs(300, 200, 400, 300, true)) << "the caller's viewport stays";
}

// The data-file load's window (150, 150)-(450, 190): h = 148, the title at
// (263, 152), the inner area (157, 160)-(438, 175).
TEST_F(PopupTest, ProgressWindowLooksAsLaidOut) {
  for (int language : {kEnglish, kRussian}) {
    ws().Language = std::int16_t(language);
    clearPage();
    openProgress(150, 150, 450, 190);
    Expected w(145, 145, 455, 195, 0);
    // Later bars cover earlier ones, so the order matters: the shadow, 5 pixels right and down,
    // then the body, the white frame, and last a gap cut in the top line for the title.
    w.bar(155, 155, 450, 190, 8)
        .bar(150, 150, 445, 185, 1)
        .bar(155, 155, 440, 155, 15)
        .bar(155, 180, 440, 180, 15)
        .bar(155, 155, 155, 180, 15)
        .bar(440, 155, 440, 180, 15)
        .bar(263, 155, 337, 155, 1)
        .text(263, 152, language == kEnglish ? " Progress" : " Процесс"_cp, 15);
    EXPECT_TRUE(w.matches()) << "language " << language;
    EXPECT_TRUE(viewportIs(157, 160, 438, 175, true)) << "the inner area";
    closeProgress();
  }
}

TEST_F(PopupTest, ThreeStepsFillThirdsUpToTheRightEdge) {
  patternPage();
  const auto before = snapshot();
  // Clipping starts off, so the final viewport check can tell that closing sets it and does not
  // just restore the old flag.
  gfx::setViewPort(10, 10, 100, 100, false);
  openProgress(150, 150, 450, 190);
  stepProgress(0, 3);
  EXPECT_TRUE(filled(157, 160, 438, 175, 0)) << "step 0 clears the inner area";
  // s = 281 / 3: the steps end at round(93.67) = 94, round(187.33) = 187, 281.
  const int ends[] = {157 + 94, 157 + 187, 157 + 281};
  for (int i = 1; i <= 3; ++i) {
    stepProgress(i, 3);
    EXPECT_TRUE(filled(157, 160, ends[i - 1], 175, 7)) << "step " << i;
    // Step 3 ends at 157 + 281 = 438, the last inner column, which leaves no empty part to test.
    if (i < 3) {
      EXPECT_TRUE(filled(ends[i - 1] + 1, 160, 438, 175, 0)) << "step " << i;
    }
  }
  // Column 439 is body colour between the inner area and the white line at 440.
  EXPECT_EQ(pixel(439, 165), 1) << "the bar stops inside the frame";
  closeProgress();
  EXPECT_TRUE(samePixels(before, page()));
  EXPECT_TRUE(viewportIs(10, 10, 100, 100, true)) << "closing turns clipping on";
}

TEST_F(PopupTest, MemoryReportRoundsToKilobytes) {
  struct Report {
    std::size_t budget;
    const char* kb;
  };
  // 1535 bytes are 1528 in whole granules: 1.49 KB gives 1; 1536 gives 2.
  for (const Report& r : {Report{1535, "1"}, Report{1536, "2"}, Report{460 * 1024, "460"}}) {
    heap::reset(r.budget);
    gfx::setViewPort(220, 300, 630, 349, true);
    showMemoryReport();
    // The page is not cleared between rounds, so each report has to paint over the previous one.
    // Its box is in screen coordinates, outside the viewport set above.
    Expected report(0, 308, 202, 332, 0);
    report.bar(1, 310, 200, 330, 7)
        .text(2, 311, std::string(r.kb) + "Kb - of mem avaible ", 15)
        .text(2, 321, std::string(r.kb) + "Kb - may be used  ", 15);
    EXPECT_TRUE(report.matches()) << r.budget << " bytes";
    EXPECT_TRUE(viewportIs(220, 300, 630, 349, true));
  }
}

}  // namespace
}  // namespace screen_test
