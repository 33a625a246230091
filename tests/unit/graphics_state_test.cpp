// The adapter's pages, viewport, colours, single pixels, result codes and
// error texts.
#include <gtest/gtest.h>

#include "tests/unit/graphics_test_fixture.h"
#include "support/clear_page.h"

namespace gfx::test {
namespace {

using GraphicsState = GraphicsTest;

// These tests drive the graphics library through its public calls and check the outcome by its
// getters, by graphResult or by reading page pixels. The library's state is global, so the fixture
// blanks both pages and restores the defaults around every test. Drawing calls take viewport
// coordinates and go to the active page, while countSet and pixelAt read absolute ones, which is
// how shifts and clipping become visible. A refused call changes nothing and leaves an error code
// that one graphResult call hands out and resets.
TEST_F(GraphicsState, DefaultsBeforeAnyStart) {
  const ViewPort v = getViewSettings();
  EXPECT_EQ(v.left, 0);
  EXPECT_EQ(v.top, 0);
  EXPECT_EQ(v.right, kMaxX);
  EXPECT_EQ(v.bottom, kMaxY);
  EXPECT_TRUE(v.clip);
  EXPECT_EQ(getColor(), 15);
  EXPECT_EQ(currentPalette()[0], 0x000000u) << "the background is black";
  EXPECT_EQ(activePage(), 0);
  EXPECT_EQ(visualPage(), 0);
  const TextSettings t = getTextSettings();
  EXPECT_EQ(t.font, defaultFont);
  EXPECT_EQ(t.size, 1);
  EXPECT_EQ(t.horiz, leftText);
  EXPECT_EQ(t.vert, topText);
  EXPECT_EQ(pagePixels(0).size(), std::size_t(kWidth * kHeight));
  EXPECT_TRUE(pagePixels(2).empty());
  EXPECT_TRUE(pagePixels(-1).empty());
}

TEST_F(GraphicsState, DrawingGoesToTheActivePageOnly) {
  setActivePage(1);
  setFillStyle(solidFill, 4);
  bar(10, 10, 19, 19);
  putPixel(0, 0, 7);
  // The bar includes both its corners, 10 by 10 pixels, and the pixel at (0, 0) makes 101.
  EXPECT_EQ(countSet(0, 0, kMaxX, kMaxY, 1), 101);
  EXPECT_EQ(countSet(0, 0, kMaxX, kMaxY, 0), 0);
  EXPECT_EQ(getPixel(0, 0), 7);
  setActivePage(0);
  EXPECT_EQ(getPixel(0, 0), 0);
  clearPage();  // clears page 0 only
  EXPECT_EQ(countSet(0, 0, kMaxX, kMaxY, 1), 101);
}

TEST_F(GraphicsState, BadPageNumbersAreRefused) {
  setActivePage(2);
  setVisualPage(-1);
  // Two calls were refused, yet the next read already gives grOk: one code is held, not a queue.
  EXPECT_EQ(graphResult(), grError);
  EXPECT_EQ(graphResult(), grOk);  // reading resets
  EXPECT_EQ(activePage(), 0);
  EXPECT_EQ(visualPage(), 0);
}

TEST_F(GraphicsState, GenerationMovesOnlyWhenTheVisualPageMayChange) {
  std::uint64_t g = pageGeneration();
  putPixel(1, 1, 3);
  EXPECT_GT(pageGeneration(), g);
  setActivePage(1);
  // The counter is read again after setActivePage, so the check below covers the drawing alone.
  g = pageGeneration();
  putPixel(1, 1, 3);
  line(0, 0, 100, 0);
  EXPECT_EQ(pageGeneration(), g);  // drawing off screen
  setVisualPage(1);
  EXPECT_GT(pageGeneration(), g);
  g = pageGeneration();
  // No pixel changes here, but entry 0 of the palette does, and so does what the page shows.
  setBkColor(1);
  EXPECT_GT(pageGeneration(), g);
}

TEST_F(GraphicsState, BackgroundColourIsWhatEntryZeroShows) {
  auto palette = currentPalette();
  EXPECT_EQ(palette[0], 0x000000u);
  EXPECT_EQ(palette[6], 0xAA5500u);
  EXPECT_EQ(palette[15], 0xFFFFFFu);
  setBkColor(2);
  palette = currentPalette();
  EXPECT_EQ(palette[0], 0x00AA00u);
  EXPECT_EQ(palette[2], 0x00AA00u);
  setBkColor(16);
  EXPECT_EQ(graphResult(), grError);
  EXPECT_EQ(currentPalette()[0], 0x00AA00u) << "a colour beyond 15 changes nothing";
}

TEST_F(GraphicsState, ViewportCoordinatesAreRelative) {
  setViewPort(100, 50, 199, 99, true);
  putPixel(0, 0, 9);
  putPixel(99, 49, 10);
  EXPECT_EQ(pixelAt(100, 50), 9);
  EXPECT_EQ(pixelAt(199, 99), 10);
  EXPECT_EQ(getPixel(0, 0), 9);
  // This point is absolute (0, 0), outside the viewport, where nothing was drawn.
  EXPECT_EQ(getPixel(-100, -50), 0);
}

struct ClipCase {
  bool clip;
  int x, y;
  bool drawn;
};

TEST_F(GraphicsState, PixelsOutsideTheViewportObeyTheClipFlag) {
  // With clipping the limits are the viewport's 0..99 by 0..49. Without it they are the page's: x
  // -101 is absolute -1, x 540 is 640 and y 300 is 350, each one pixel too far.
  const ClipCase cases[] = {
      {true, -1, 0, false},  {true, 100, 0, false}, {true, 0, 50, false},  {true, 99, 49, true},
      {false, -1, 0, true},  {false, 300, 200, true}, {false, -101, 0, false}, {false, 540, 0, false},
      {false, 0, 300, false}, {false, -100, -50, true},
  };
  for (const ClipCase& c : cases) {
    // Each case needs a blank page, because countSet counts whatever earlier cases left.
    resetGraphics();
    setViewPort(100, 50, 199, 99, c.clip);
    putPixel(c.x, c.y, 5);
    EXPECT_EQ(countSet(), c.drawn ? 1 : 0) << c.clip << " " << c.x << "," << c.y;
  }
}

TEST_F(GraphicsState, PixelColoursKeepFourBits) {
  putPixel(3, 3, 0x1C);
  EXPECT_EQ(getPixel(3, 3), 0x0C);
}

// The current position shows where outText writes: a block of the 8x8
// font at size 1 there.
constexpr char kBlock[] = "\xDB";

TEST_F(GraphicsState, SetViewPortRefusesBadRectanglesAndHomesTheCursor) {
  moveTo(5, 5);
  setViewPort(10, 10, 20, 20, false);
  outText(kBlock);
  EXPECT_EQ(countSet(10, 10, 17, 17), 64) << "at the viewport's corner";
  EXPECT_EQ(countSet(), 64);
  // The first element names std::array, and the braced lists after it take that type. They try a
  // negative left, a right and a bottom one past the page, and swapped edges.
  for (auto [l, t, r, b] : {std::array{-1, 0, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 350}, {11, 0, 10, 10}, {0, 11, 10, 10}}) {
    setViewPort(l, t, r, b, true);
    EXPECT_EQ(graphResult(), grError) << l << " " << t << " " << r << " " << b;
  }
  const ViewPort v = getViewSettings();
  EXPECT_EQ(v.left, 10);
  EXPECT_EQ(v.bottom, 20);
  // The refused calls all asked for clipping, so a flag still false shows that no part of them was
  // taken.
  EXPECT_FALSE(v.clip);
}

TEST_F(GraphicsState, ClearViewPortClearsJustTheViewport) {
  setFillStyle(solidFill, 7);
  bar(0, 0, kMaxX, kMaxY);
  setViewPort(10, 20, 29, 39, false);
  moveTo(3, 3);
  clearViewPort();
  EXPECT_EQ(countSet(10, 20, 29, 39), 0);
  // The viewport spans 10..29 by 20..39, so 20 * 20 = 400 pixels are cleared.
  EXPECT_EQ(countSet(), kWidth * kHeight - 400);
  setColor(1);
  outText(kBlock);
  EXPECT_EQ(countSet(10, 20, 17, 27), 64) << "the cursor went home";
}

TEST_F(GraphicsState, BadColoursAreRefused) {
  setColor(16);
  EXPECT_EQ(graphResult(), grError);
  EXPECT_EQ(getColor(), 15);
  setColor(0);
  EXPECT_EQ(getColor(), 0);
}

TEST_F(GraphicsState, EveryErrorTextSaysWhatIsWrongIn15Characters) {
  // The unknown code -99 must give a text as well.
  for (int code : std::initializer_list<int>{grOk, grNoInitGraph, grNotDetected, grFileNotFound, grInvalidDriver, grNoLoadMem, grFontNotFound,
                   grInvalidMode, grError, grIOerror, grInvalidFont, grInvalidFontNum, -99}) {
    const std::string text = graphErrorMsg(code);
    EXPECT_FALSE(text.empty()) << code;
    EXPECT_LE(text.size(), 15u) << code << " " << text;
  }
  EXPECT_NE(graphErrorMsg(grInvalidFont), graphErrorMsg(grInvalidFontNum));
  EXPECT_EQ(graphErrorMsg(grNotDetected), "No display");
}

}  // namespace
}  // namespace gfx::test
