// Lines: end points, Bresenham steps, styles, thickness, XOR, the current
// position and clipping.
#include <gtest/gtest.h>

#include "tests/unit/graphics_test_fixture.h"

namespace gfx::test {
namespace {

using GraphicsLines = GraphicsTest;

TEST_F(GraphicsLines, DrawsBothEndPointsInEitherDirection) {
  setColor(3);
  // Four columns across and two rows down: the exact height is 1.5 at x = 3 and 2.5 at x = 5, and
  // both halves go to the lower row.
  line(2, 1, 6, 3);
  EXPECT_EQ(picture(0, 0, 8, 4),
            ".........\n"
            "..3......\n"
            "...33....\n"
            ".....33..\n"
            ".........\n");
  resetGraphics();
  line(1, 6, 1, 1);
  EXPECT_EQ(countSet(1, 1, 1, 6), 6);
  EXPECT_EQ(countSet(), 6);
  resetGraphics();
  // Equal end points still draw one pixel.
  line(4, 4, 4, 4);
  EXPECT_EQ(countSet(), 1);
  EXPECT_EQ(pixelAt(4, 4), 15);
}

// The line is taller than wide, so y is the stepping axis: ten rows with one pixel each, without
// gaps.
TEST_F(GraphicsLines, SteepLinesStepOnePixelPerRow) {
  line(0, 0, 2, 9);
  for (int y = 0; y <= 9; ++y) EXPECT_EQ(countSet(0, y, 2, y), 1) << y;
  EXPECT_EQ(pixelAt(0, 0), 15);
  EXPECT_EQ(pixelAt(2, 9), 15);
}

// One line style with the pixels it gives. The user pattern matters for userBitLine and is 0 for
// the others.
struct StyleCase {
  int style;
  std::uint16_t user;
  const char* firstPixels;  // 20 pixels of a horizontal line
};

// Patterns are 16 pixels long, so 20 pixels show one whole period and the start of the next. For
// 0x8001 the pixels 0, 15 and 16 are set.
TEST_F(GraphicsLines, StylesRepeatTheirPatternFromEachLinesStart) {
  const StyleCase cases[] = {
      {solidLine, 0, "FFFFFFFFFFFFFFFFFFFF"},
      {dottedLine, 0, "FF..FF..FF..FF..FF.."},
      {centerLine, 0, "FFFFFF...FFFF...FFFF"},
      {dashedLine, 0, "FFFFF...FFFFF...FFFF"},
      {userBitLine, 0x8001, "F..............FF..."},
  };
  for (const StyleCase& c : cases) {
    resetGraphics();
    setLineStyle(c.style, c.user, normWidth);
    line(5, 0, 24, 0);    // starts at x = 5: the phase follows the line, not the screen
    line(24, 2, 5, 2);    // drawn right to left: the pattern starts at x = 24
    std::string reversed(c.firstPixels);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(picture(5, 0, 24, 0), std::string(c.firstPixels) + "\n") << c.style;
    EXPECT_EQ(picture(5, 2, 24, 2), reversed + "\n") << c.style;
  }
}

TEST_F(GraphicsLines, BadStyleOrThicknessLeavesTheSettings) {
  setLineStyle(dottedLine, 0, normWidth);
  setLineStyle(5, 0, normWidth);
  EXPECT_EQ(graphResult(), grError);
  // The style is valid here but the thickness is not, and the call is refused as a whole. Had the
  // style been taken, the line below would be solid instead of dotted.
  setLineStyle(solidLine, 0, 2);
  EXPECT_EQ(graphResult(), grError);
  line(0, 0, 3, 0);
  EXPECT_EQ(picture(0, 0, 3, 0), "FF..\n");
}

TEST_F(GraphicsLines, ThickLinesWidenAcrossTheirMajorAxis) {
  setLineStyle(solidLine, 0, thickWidth);
  setColor(2);
  // Each pixel of the thin line becomes a column of three: x = 2 and 3 cover rows 1 to 3, and from
  // x = 4, where the line steps down, rows 2 to 4.
  line(2, 2, 6, 3);  // mostly horizontal: pixels above and below
  EXPECT_EQ(picture(1, 0, 7, 5),
            ".......\n"
            ".22....\n"
            ".22222.\n"
            ".22222.\n"
            "...222.\n"
            ".......\n");
  resetGraphics();
  setLineStyle(dottedLine, 0, thickWidth);
  setColor(2);
  // The pattern advances along the line, not across it, so a whole row of three is on or off: rows
  // 1 and 2 on, 3 and 4 off, 5 and 6 on.
  line(3, 1, 3, 6);  // mostly vertical: pixels left and right, pattern too
  EXPECT_EQ(picture(1, 0, 5, 7),
            ".....\n"
            ".222.\n"
            ".222.\n"
            ".....\n"
            ".....\n"
            ".222.\n"
            ".222.\n"
            ".....\n");
}

// Holds only if a line touches each of its pixels an equal number of times on both passes,
// including a thick line and one that starts off the page.
TEST_F(GraphicsLines, XorTwiceRestoresThePicture) {
  setFillStyle(solidFill, 6);
  bar(0, 0, 50, 50);
  const std::string before = picture(0, 0, 60, 60);
  setWriteMode(xorPut);
  setColor(11);
  for (int thickness : {normWidth, thickWidth}) {
    setLineStyle(centerLine, 0, thickness);
    line(-5, 3, 57, 41);
    EXPECT_NE(picture(0, 0, 60, 60), before) << thickness;
    // x = 0 is step 5 of the line, the last pixel of the first dash, at y = 3 + 5 * 38 / 62, about
    // 6. The result is 11 ^ 6 = 13.
    EXPECT_EQ(pixelAt(0, 6), 11 ^ 6) << "where the line crosses the bar";
    line(-5, 3, 57, 41);
    EXPECT_EQ(picture(0, 0, 60, 60), before) << thickness;
  }
}

TEST_F(GraphicsLines, ClippingCutsLinesAtTheViewportOrThePage) {
  setViewPort(100, 100, 109, 109, true);
  // Viewport coordinates: the line runs from absolute x = 50 to 150, and ten of its pixels lie
  // inside.
  line(-50, 5, 50, 5);
  EXPECT_EQ(countSet(), 10);
  EXPECT_EQ(countSet(100, 105, 109, 105), 10);
  resetGraphics();
  setViewPort(100, 100, 109, 109, false);
  line(-50, 5, 50, 5);
  EXPECT_EQ(countSet(50, 105, 150, 105), 101);
  // The distance of 4,000,000,000 does not fit a 32-bit int, and stepping through it pixel by
  // pixel would take far too long. The page still limits drawing when viewport clipping is off.
  line(-2000000000, 0, 2000000000, 0);  // far off the page both ways
  EXPECT_EQ(countSet(0, 100, kMaxX, 100), kWidth);
}

// Clipping has to count the pixels it cuts off. A pattern restarted at the viewport edge would
// begin with "FF.." instead.
TEST_F(GraphicsLines, AClippedLineKeepsItsPatternPhase) {
  setLineStyle(dottedLine, 0, normWidth);
  setViewPort(10, 0, 20, 0, true);
  line(-9, 0, 10, 0);  // from absolute x = 1
  // absolute x = 1 + i: on for i mod 4 in {0, 1}; first visible x = 10 is i = 9
  EXPECT_EQ(picture(10, 0, 20, 0), "F..FF..FF..\n");
}

}  // namespace
}  // namespace gfx::test
