// Images of rectangles: their size in the adapter's memory, exact round
// trips, the put operations and clipping.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/unit/graphics_test_fixture.h"
#include "support/clear_page.h"

namespace gfx::test {
namespace {

using GraphicsImage = GraphicsTest;

TEST(GraphicsImageSize, IsHeaderPlusFourPlanesPerRow) {
  const struct {
    int l, t, r, b;
    unsigned size;
  } cases[] = {
      {0, 0, 0, 0, 10},              // 1 x 1: one byte per plane
      {0, 0, 7, 0, 10},              // 8 pixels still fit one byte
      {0, 0, 8, 0, 14},              // 9 need two
      {274, 155, 366, 195, 1974},    // the message box of a 9-character text: 93 x 41
      {0, 0, kMaxX, 174, 56006},     // half a page
      {0, 0, kMaxX, kMaxY, 112006},  // a whole page: no 64K limit
      {10, 10, 0, 0, 6 + 11 * 4 * 2},
  };
  for (auto c : cases) EXPECT_EQ(imageSize(c.l, c.t, c.r, c.b), c.size) << c.l << "," << c.t << "," << c.r << "," << c.b;
}

// A picture with every colour number in it.
void drawTestCard() {
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) putPixel(x, y, (x / 5 + y / 7 + 1) % 16);
}

TEST_F(GraphicsImage, RoundTripIsExact) {
  drawTestCard();
  const std::string before = picture(3, 2, 70, 55);
  Image img;
  getImage(3, 2, 70, 55, img);
  EXPECT_EQ(img.width, 68);
  EXPECT_EQ(img.height, 54);
  EXPECT_EQ(img.pixels.size(), std::size_t(68 * 54));
  clearPage();
  putImage(3, 2, img, putCopy);
  EXPECT_EQ(picture(3, 2, 70, 55), before);
  EXPECT_EQ(countSet(), countSet(3, 2, 70, 55));
  putImage(300, 200, img, putCopy);  // anywhere else, the same picture
  EXPECT_EQ(picture(300, 200, 367, 253), before);
}

TEST_F(GraphicsImage, PutOperationsCombineColourNumbers) {
  const struct {
    int op;
    int result;  // of source 0b0110 over destination 0b1100
  } cases[] = {{putCopy, 0x6}, {putXor, 0xA}, {putOr, 0xE}, {putAnd, 0x4}, {putNot, 0x9}};
  const Image src{1, 1, {0x6}};
  for (auto c : cases) {
    putPixel(0, 0, 0xC);
    putImage(0, 0, src, c.op);
    EXPECT_EQ(getPixel(0, 0), c.result) << c.op;
  }
  putImage(0, 0, src, 7);
  EXPECT_EQ(graphResult(), grError);
}

TEST_F(GraphicsImage, ImagesAreViewportRelativeAndClipped) {
  drawTestCard();
  Image img;
  getImage(0, 0, 19, 19, img);
  resetGraphics();
  setViewPort(100, 100, 109, 109, true);
  putImage(-5, -5, img, putCopy);  // only the 10 x 10 inside the viewport
  EXPECT_EQ(countSet(0, 0, kMaxX, 99), 0);
  EXPECT_EQ(countSet(0, 110, kMaxX, kMaxY), 0);
  EXPECT_EQ(countSet(0, 0, 99, kMaxY) + countSet(110, 0, kMaxX, kMaxY), 0);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(getPixel(x, y), img.pixels[std::size_t((y + 5) * 20 + x + 5)]);

}

TEST_F(GraphicsImage, ReadingIsClippedToo) {
  setFillStyle(solidFill, 7);
  bar(0, 0, kMaxX, kMaxY);
  setViewPort(100, 100, 109, 109, true);
  Image part;
  getImage(-5, -5, 14, 14, part);  // what lies outside the viewport comes back as 0
  ASSERT_EQ(part.width, 20);
  ASSERT_EQ(part.height, 20);
  EXPECT_EQ(part.pixels[0], 0);
  EXPECT_EQ(part.pixels[std::size_t(5 * 20 + 5)], 7);
  EXPECT_EQ(part.pixels[std::size_t(19 * 20 + 19)], 0);
  EXPECT_EQ(std::count(part.pixels.begin(), part.pixels.end(), 7), 100);
}

TEST_F(GraphicsImage, WithoutClippingImagesReachPastTheViewportButNotThePage) {
  drawTestCard();
  Image img;
  getImage(0, 0, 19, 19, img);
  resetGraphics();
  setViewPort(630, 340, kMaxX, kMaxY, false);
  putImage(-20, -20, img, putCopy);
  putImage(5, 5, img, putCopy);  // mostly off the page
  EXPECT_EQ(pixelAt(610, 320), img.pixels[0]);
  EXPECT_EQ(pixelAt(635, 345), img.pixels[0]);
  EXPECT_EQ(pixelAt(kMaxX, kMaxY), img.pixels[std::size_t(4 * 20 + 4)]);
}

TEST_F(GraphicsImage, MalformedImagesAreIgnored) {
  putImage(0, 0, Image{4, 4, {1, 2, 3}}, putCopy);
  putImage(0, 0, Image{-1, 4, {}}, putCopy);
  const Image bright{2, 1, {0x1F, 0xFF}};
  putImage(0, 0, bright, putCopy);
  EXPECT_EQ(pixelAt(0, 0), 0xF);  // four bits only
  EXPECT_EQ(countSet(), 2);
}

}  // namespace
}  // namespace gfx::test
