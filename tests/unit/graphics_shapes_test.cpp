// Rectangles, circles, bars and three-dimensional bars.
#include <gtest/gtest.h>

#include "tests/unit/graphics_test_fixture.h"

namespace gfx::test {
namespace {

using GraphicsShapes = GraphicsTest;

TEST_F(GraphicsShapes, RectangleOutlinesItsInclusiveCorners) {
  setColor(9);
  rectangle(5, 4, 1, 1);  // corners in any order
  EXPECT_EQ(picture(0, 0, 6, 5),
            ".......\n"
            ".99999.\n"
            ".9...9.\n"
            ".9...9.\n"
            ".99999.\n"
            ".......\n");
}

// Adjacent sides share their corner pixels. Drawing a corner twice in XOR mode would cancel it, so
// the count of changed pixels reveals any overlap.
TEST_F(GraphicsShapes, XorRectangleTogglesEveryPixelOnce) {
  setFillStyle(solidFill, 1);
  bar(0, 0, 20, 20);
  const std::string before = picture(0, 0, 20, 20);
  setWriteMode(xorPut);
  setColor(3);
  // An ordinary rectangle, the smallest with four separate corners, a single column and a single
  // row.
  for (auto [l, t, r, b] : {std::array{2, 2, 12, 9}, {4, 4, 5, 5}, {3, 6, 3, 15}, {6, 7, 17, 7}}) {
    rectangle(l, t, r, b);
    const int w = r - l + 1, h = b - t + 1;
    // The four corners belong to two sides each, hence the - 4: 11 x 8 gives 2 * 19 - 4 = 34. With
    // one row or column the outline is the whole area.
    const int outline = (w == 1 || h == 1) ? w * h : 2 * (w + h) - 4;
    int toggled = 0;
    for (int y = 0; y <= 20; ++y)
      for (int x = 0; x <= 20; ++x) toggled += pixelAt(x, y) == (1 ^ 3);
    // A toggled pixel is 1 ^ 3 = 2, so one hit twice would be back at 1 and missing here.
    EXPECT_EQ(toggled, outline) << l << "," << t;
    rectangle(l, t, r, b);
    EXPECT_EQ(picture(0, 0, 20, 20), before) << l << "," << t;
  }
}

TEST_F(GraphicsShapes, CircleOfRadiusTwo) {
  // The vertical radius is 2 * 0.775 = 1.55, rounded to 2, so this small circle comes out as tall
  // as it is wide.
  circle(5, 5, 2);
  EXPECT_EQ(picture(2, 2, 8, 8),
            ".......\n"
            "..FFF..\n"
            ".F...F.\n"
            ".F...F.\n"
            ".F...F.\n"
            "..FFF..\n"
            ".......\n");
}

TEST_F(GraphicsShapes, CircleIsThinAndCopiedWhateverTheLineSettings) {
  circle(5, 5, 2);
  const std::string plain = picture(0, 0, 10, 10);
  resetGraphics();
  setLineStyle(dottedLine, 0, thickWidth);
  setWriteMode(xorPut);
  // Drawn twice on purpose: under XOR the second circle would erase the first.
  circle(5, 5, 2);
  circle(5, 5, 2);
  EXPECT_EQ(picture(0, 0, 10, 10), plain);
}

// The vertical radius is r * 0.775, rounded half away from zero.
TEST_F(GraphicsShapes, CircleIsSquashedByTheAspectRatio) {
  // Radii 20 and 100 give exact halves, 15.5 and 77.5, which go up to 16 and 78; radius 3 gives
  // 2.325 and goes down to 2.
  const struct {
    int r, ry;
  } cases[] = {{1, 1}, {2, 2}, {3, 2}, {10, 8}, {20, 16}, {100, 78}, {200, 155}};
  for (auto c : cases) {
    resetGraphics();
    setViewPort(0, 0, kMaxX, kMaxY, false);
    circle(320, 175, c.r);
    EXPECT_EQ(pixelAt(320, 175 - c.ry), 15) << c.r;
    EXPECT_EQ(pixelAt(320, 175 + c.ry), 15) << c.r;
    // Together with the pixel checked above, this fixes the top of the circle exactly: nothing
    // lies higher in the centre column.
    EXPECT_EQ(countSet(320, 0, 320, 175 - c.ry - 1), 0) << c.r;
    EXPECT_EQ(pixelAt(320 + c.r, 175), 15) << c.r;
    EXPECT_EQ(pixelAt(320 - c.r, 175), 15) << c.r;
    EXPECT_EQ(countSet(320 + c.r + 1, 0, kMaxX, kMaxY), 0) << c.r;
  }
}

// Not even the centre pixel is set, and a negative radius is not taken as its absolute value.
TEST_F(GraphicsShapes, CircleWithoutRadiusDrawsNothing) {
  circle(5, 5, 0);
  circle(5, 5, -3);
  EXPECT_EQ(countSet(), 0);
}

TEST_F(GraphicsShapes, BarFillsInclusivelyInCopyModeAndClips) {
  setFillStyle(solidFill, 12);
  setWriteMode(xorPut);
  bar(19, 19, 10, 10);
  // The same bar with its corners swapped. In XOR mode this second fill would clear all 100
  // pixels.
  bar(10, 10, 19, 19);
  EXPECT_EQ(countSet(10, 10, 19, 19), 100);
  EXPECT_EQ(countSet(), 100);
  EXPECT_EQ(pixelAt(15, 15), 12);
  setViewPort(15, 15, 100, 100, true);
  setFillStyle(emptyFill, 12);  // the background, whatever the colour
  // In absolute coordinates this is (5, 5) to (15, 15), of which the viewport leaves the single
  // pixel (15, 15).
  bar(-10, -10, 0, 0);
  EXPECT_EQ(countSet(), 99);
  EXPECT_EQ(pixelAt(15, 15), 0);
}

// Each bad call has one bad argument: style 13 with a valid colour, then colour 16, one above the
// highest. The bar still uses the last accepted pair.
TEST_F(GraphicsShapes, BadFillStylesAreRefused) {
  setFillStyle(solidFill, 5);
  setFillStyle(13, 5);
  setFillStyle(solidFill, 16);
  EXPECT_EQ(graphResult(), grError);
  bar(0, 0, 0, 0);
  EXPECT_EQ(pixelAt(0, 0), 5);
}

// The depth of 3 shifts the back edge 3 pixels right and 3 up, from x = 8 to 11. Without the top,
// its slanted left edge, the back line and the upper right diagonal are left out.
TEST_F(GraphicsShapes, Bar3dDrawsItsRightFaceAndOptionallyItsTop) {
  const struct {
    bool top3d;
    const char* picture;
  } cases[] = {
      {true,
       ".............\n"
       ".............\n"
       ".............\n"
       ".....FFFFFFF.\n"
       "....F.....FF.\n"
       "...F.....F.F.\n"
       "..FFFFFFF..F.\n"
       "..F44444F..F.\n"
       "..F44444F.F..\n"
       "..F44444FF...\n"
       "..FFFFFFF....\n"
       ".............\n"},
      {false,
       ".............\n"
       ".............\n"
       ".............\n"
       "...........F.\n"
       "...........F.\n"
       "...........F.\n"
       "..FFFFFFF..F.\n"
       "..F44444F..F.\n"
       "..F44444F.F..\n"
       "..F44444FF...\n"
       "..FFFFFFF....\n"
       ".............\n"},
  };
  for (auto c : cases) {
    resetGraphics();
    setFillStyle(solidFill, 4);
    setWriteMode(xorPut);  // the outline is copied all the same
    bar3d(2, 6, 8, 10, 3, c.top3d);
    // The repeat would erase the outline if it obeyed the XOR mode.
    bar3d(2, 6, 8, 10, 3, c.top3d);
    EXPECT_EQ(picture(0, 0, 12, 11), c.picture) << c.top3d;
  }
}

TEST_F(GraphicsShapes, Bar3dWithoutDepthIsAnOutlinedBar) {
  setFillStyle(solidFill, 4);
  bar3d(2, 6, 8, 10, 0, true);
  // Outline and filling together cover exactly the 7 x 5 front, so depth 0 adds no pixels outside
  // it even with the top requested.
  EXPECT_EQ(countSet(), 7 * 5);
  EXPECT_EQ(countSet(2, 6, 8, 6), 7);
  EXPECT_EQ(pixelAt(2, 6), 15);
  EXPECT_EQ(pixelAt(5, 8), 4);
}

}  // namespace
}  // namespace gfx::test
