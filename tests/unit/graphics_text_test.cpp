// Text in the bitmap font and in a stroked font: measuring, scaling,
// justification, clipping and the current position.
#include <gtest/gtest.h>

#include <bit>

#include "platform/bitmap_font.h"
#include "tests/unit/graphics_test_fixture.h"

namespace gfx::test {
namespace {

// With 64 set pixels in a cell, counting pixels is enough to tell how many cells were drawn and
// how large they were.
constexpr std::string_view kBlock = "\xDB";  // the full 8x8 cell

// 'A': a stroke from the baseline to the capitals, 10 units wide.
// 'B': a stroke along the descender line, 6 wide. 'C': nothing, 0 wide.
// Capitals at 8, descenders at -2: 10 units high.
StrokeFont tinyFont() {
  StrokeFont f;
  // The same four letters as the file name given in SetUp, as registering requires.
  f.name = "TTXT";
  f.firstChar = 'A';
  f.orgToCap = 8;
  f.orgToDec = -2;
  // Each glyph is its width followed by pen steps: false moves, true draws a line to the point.
  // The glyphs stand for consecutive codes from firstChar, so the order here decides which letter
  // is which.
  f.glyphs = {
      {10, {{false, 0, 0}, {true, 0, 8}, {false, 10, 0}}},
      {6, {{false, 0, -2}, {true, 5, -2}, {false, 6, 0}}},
      {0, {}},
  };
  return f;
}

class GraphicsText : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    // The registration survives resetGraphics, so a test may reset halfway and select font_ again.
    // The colour does not survive and has to be set anew wherever 14 matters.
    font_ = registerTestFont("ttxt.chr", tinyFont());
    setColor(14);
  }
  int font_ = 0;
};

// Scaled measures drop their fraction: size 1 is 3/5, so 16 units give 9.6, measured as 9, and 10
// units give 6. Size 4 is the font's own scale, and size 11 measures the same as size 10.
TEST_F(GraphicsText, StrokedSizesScaleByTheirFractions) {
  const struct {
    int size, width, height;  // of "AB": 16 units wide, 10 high
  } cases[] = {{1, 9, 6},   {2, 10, 6},  {3, 12, 7},  {4, 16, 10}, {5, 21, 13},
               {6, 26, 16}, {7, 32, 20}, {8, 40, 25}, {9, 48, 30}, {10, 64, 40}, {11, 64, 40}};
  for (auto c : cases) {
    setTextStyle(font_, horizDir, c.size);
    EXPECT_EQ(textWidth("AB"), c.width) << c.size;
    EXPECT_EQ(textHeight("AB"), c.height) << c.size;
  }
  setTextStyle(font_, horizDir, 4);
  EXPECT_EQ(textWidth("CAz"), 10) << "empty glyphs and codes the font lacks add nothing";
}

// The factors are 1/2 across and 3/1 down, so 16 by 10 units become 8 by 30. Naming size 4 sets
// them aside without losing them. A zero divisor is refused and the earlier factors stay.
TEST_F(GraphicsText, UserCharSizeTakesEffectAtOnceUntilASizeIsNamed) {
  setTextStyle(font_, horizDir, 4);
  setUserCharSize(1, 2, 3, 1);
  EXPECT_EQ(getTextSettings().size, 0);
  EXPECT_EQ(textWidth("AB"), 8);
  EXPECT_EQ(textHeight("AB"), 30);
  setTextStyle(font_, horizDir, 4);
  EXPECT_EQ(textWidth("AB"), 16);
  setTextStyle(font_, horizDir, 0);  // size 0 brings the user size back
  EXPECT_EQ(textWidth("AB"), 8);
  setUserCharSize(1, 0, 1, 1);
  EXPECT_EQ(graphResult(), grError);
  EXPECT_EQ(textWidth("AB"), 8);
}

struct Placement {
  int horiz, vert;
  int x, top, bottom;  // where the stroke of "A" lands, for the point (100, 100)
};

TEST_F(GraphicsText, StrokedJustificationPlacesTheBaseline) {
  // The text is 10 high and "A" rises 8 above the baseline. Top justification puts the baseline at
  // 100 + 10 = 110, so the stroke covers 102..110; centring puts it at 105 and bottom at 100.
  // Across, the width of 10 moves the stroke left by 5 or by 10.
  const Placement cases[] = {
      {leftText, topText, 100, 102, 110},   {leftText, centerText, 100, 97, 105}, {leftText, bottomText, 100, 92, 100},
      {centerText, topText, 95, 102, 110},  {rightText, topText, 90, 102, 110},   {rightText, bottomText, 90, 92, 100},
  };
  for (const Placement& c : cases) {
    resetGraphics();
    setColor(14);
    setTextStyle(font_, horizDir, 4);
    setTextJustify(c.horiz, c.vert);
    outTextXY(100, 100, "A");
    // The total and the count inside the expected column must agree, which proves that no pixel
    // fell elsewhere.
    EXPECT_EQ(countSet(), c.bottom - c.top + 1) << c.horiz << "," << c.vert;
    EXPECT_EQ(countSet(c.x, c.top, c.x, c.bottom), c.bottom - c.top + 1) << c.horiz << "," << c.vert;
  }
}

// B's depth of -2 becomes -1.2 and is cut to -1, which gives row 107; rounding down would give
// 108. A's height of 8 becomes 4.8 and is cut to 4, and B's advance of 6 becomes 3.6 and is cut to
// 3.
TEST_F(GraphicsText, StrokesAreScaledAndTruncatedTowardZero) {
  setTextStyle(font_, horizDir, 1);  // 3/5: height 6, so the baseline is at 106
  outTextXY(100, 100, "BA");
  // B: (0,-2)-(5,-2) -> x 100..103, y 106 + 1; A starts 6 units on: x 103, y 106 - 4 .. 106
  EXPECT_EQ(picture(99, 101, 104, 108),
            "......\n"
            "....E.\n"
            "....E.\n"
            "....E.\n"
            "....E.\n"
            "....E.\n"
            ".EEEE.\n"
            "......\n");
}

TEST_F(GraphicsText, StrokedTextIsSolidThinAndCopiedWhateverTheLineSettings) {
  setTextStyle(font_, horizDir, 7);
  outTextXY(50, 50, "AB");
  const std::string plain = picture(40, 40, 100, 100);
  resetGraphics();
  setColor(14);
  setTextStyle(font_, horizDir, 7);
  setLineStyle(dottedLine, 0, thickWidth);
  setWriteMode(xorPut);
  // Drawn twice on purpose: if the xor mode applied to text, the second pass would erase the first
  // and the picture would be blank.
  outTextXY(50, 50, "AB");
  outTextXY(50, 50, "AB");
  EXPECT_EQ(picture(40, 40, 100, 100), plain);
}

// A clipped stroke keeps the part that is inside: the viewport ends at row 104, so rows 102, 103
// and 104 remain. Bitmap characters behave differently, being dropped whole when clipping is on.
TEST_F(GraphicsText, StrokedTextIsClippedPixelByPixel) {
  setTextStyle(font_, horizDir, 4);
  setViewPort(100, 100, 104, 104, true);
  outTextXY(0, 0, "A");  // the stroke runs over y 102..110
  EXPECT_EQ(countSet(), 3);
  EXPECT_EQ(countSet(100, 102, 100, 104), 3);
}

TEST_F(GraphicsText, BitmapTextSizesAndJustification) {
  // Two blocks are 16 * size wide and 8 * size high, and justification subtracts half or all of
  // that. At size 3 the text is 48 by 24, so centring gives 100 - 24 = 76 and 100 - 12 = 88.
  const struct {
    int size, horiz, vert;
    int left, top;  // of the first cell for two blocks at (100, 100)
  } cases[] = {
      {1, leftText, topText, 100, 100},   {1, centerText, topText, 92, 100}, {1, rightText, topText, 84, 100},
      {1, leftText, centerText, 100, 96}, {1, leftText, bottomText, 100, 92}, {2, rightText, bottomText, 68, 84},
      {3, centerText, centerText, 76, 88},
  };
  for (auto c : cases) {
    resetGraphics();
    setTextStyle(defaultFont, horizDir, c.size);
    setTextJustify(c.horiz, c.vert);
    const std::string text = std::string(kBlock) + std::string(kBlock);
    const int cell = 8 * c.size;
    EXPECT_EQ(textWidth(text), 2 * cell);
    EXPECT_EQ(textHeight(text), cell);
    outTextXY(100, 100, text);
    EXPECT_EQ(countSet(), 2 * cell * cell) << c.size << " " << c.horiz << "," << c.vert;
    EXPECT_EQ(countSet(c.left, c.top, c.left + 2 * cell - 1, c.top + cell - 1), 2 * cell * cell)
        << c.size << " " << c.horiz << "," << c.vert;
  }
}

// Text is drawn over a bar of colour 5, so a pixel the glyph leaves alone can be told from one
// painted with 0.
TEST_F(GraphicsText, BitmapTextDrawsOnlyTheSetBits) {
  setFillStyle(solidFill, 5);
  bar(0, 0, 20, 20);
  outTextXY(4, 4, "A");
  int glyphBits = 0;
  // The font table holds eight bytes per character, one per row, so a character's rows start at
  // its code times 8.
  for (int row = 0; row < 8; ++row) glyphBits += std::popcount(kBitmapFont8x8['A' * 8 + row]);
  int drawn = 0, kept = 0;
  for (int y = 0; y <= 20; ++y)
    for (int x = 0; x <= 20; ++x) (pixelAt(x, y) == 14 ? drawn : kept) += 1;
  EXPECT_EQ(drawn, glyphBits);
  EXPECT_EQ(drawn + kept, 21 * 21);
  // No pixel turned to 0, so the clear bits of the glyph left the bar as it was.
  EXPECT_EQ(countSet(0, 0, 20, 20), 21 * 21);
}

TEST_F(GraphicsText, BitmapCharactersCrossingTheViewportAreLeftOut) {
  const std::string three = std::string(kBlock) + std::string(kBlock) + std::string(kBlock);
  // The viewport is 20 wide, so cells start at absolute 10, 18 and 26. The third would end at 33,
  // past the edge at 29, and is dropped whole, leaving two cells of 64 pixels.
  setViewPort(10, 10, 29, 109, true);
  outTextXY(0, 0, three);
  EXPECT_EQ(countSet(), 2 * 64);
  outTextXY(0, -1, three);  // every cell crosses the top edge
  EXPECT_EQ(countSet(), 2 * 64);
  resetGraphics();
  setViewPort(10, 10, 29, 109, false);
  outTextXY(0, 0, three);
  EXPECT_EQ(countSet(), 3 * 64);
  // Absolute row 340 + 10 = 350 is the first one below the page, so the count from before must not
  // change.
  outTextXY(625, 340, three);  // wholly below the page
  EXPECT_EQ(countSet(), 3 * 64);
  resetGraphics();
  setViewPort(10, 10, 29, 109, false);
  // Columns 630..639 and rows 345..349 are on the page, which leaves 10 * 5 pixels. Without
  // viewport clipping a cell that crosses the page edge is cut, not dropped.
  outTextXY(620, 335, three);  // from absolute (630, 345): cut pixel by pixel
  EXPECT_EQ(countSet(), 10 * 5);
}

// Text runs upwards from the point: the 16 pixels of length cover rows 100 down to 85 in number,
// and the cell height extends to the right, over columns 100..107. For the stroked "A" the
// baseline is column 110 and the stroke reaches 8 columns left, to 102.
TEST_F(GraphicsText, VerticalTextTurnsCounterClockwise) {
  setTextStyle(defaultFont, vertDir, 1);
  outTextXY(100, 100, std::string(kBlock) + std::string(kBlock));
  EXPECT_EQ(countSet(100, 85, 107, 100), 128);
  EXPECT_EQ(countSet(), 128);
  resetGraphics();
  setTextStyle(font_, vertDir, 4);
  outTextXY(100, 100, "A");  // top justification: the baseline is 10 to the right
  EXPECT_EQ(countSet(102, 100, 110, 100), 9);
  EXPECT_EQ(countSet(), 9);
}

// outText writes where the cursor is and moves it on by the text's width
// only when the text runs left to right from its start: from (10, 20) the
// stroked "AB" at size 4 (16 pixels) leaves it at 26; centred or vertical
// text leaves it there; "AB" in the bitmap font at size 2 moves it to 58.
TEST_F(GraphicsText, OnlyLeftJustifiedHorizontalOutTextMovesTheCursor) {
  const auto steps = [this](bool byCursor) {
    resetGraphics();
    const auto write = [byCursor](int x, int y, std::string_view text) {
      if (byCursor) outText(text);
      else outTextXY(x, y, text);
    };
    setTextStyle(font_, horizDir, 4);
    moveTo(10, 20);
    outTextXY(0, 0, "AB");
    write(10, 20, "AB");
    setTextJustify(centerText, topText);
    write(26, 20, "AB");
    setTextJustify(leftText, topText);
    setTextStyle(defaultFont, vertDir, 1);
    write(26, 20, "AB");
    setTextStyle(defaultFont, horizDir, 2);
    write(26, 20, "AB");
    write(58, 20, "AB");
    return picture(0, 0, 120, 60);
  };
  const std::string byHand = steps(false);
  EXPECT_EQ(steps(true), byHand);
  EXPECT_NE(byHand.find('F'), std::string::npos) << "something was drawn";
}

// setUserCharSize does not replace the size while the bitmap font is selected, so two characters
// stay 2 * 8 * 3 = 48 wide. The factors are still stored: 16 units times 5 give 80 once a stroked
// font asks for size 0.
TEST_F(GraphicsText, BitmapFontIgnoresTheUserSize) {
  setTextStyle(defaultFont, horizDir, 3);
  setUserCharSize(5, 1, 5, 1);
  EXPECT_EQ(getTextSettings().size, 3);
  EXPECT_EQ(textWidth("ab"), 48);
  EXPECT_EQ(textHeight("ab"), 24);
  outTextXY(0, 0, kBlock);
  EXPECT_EQ(countSet(0, 0, 23, 23), 24 * 24);
  setTextStyle(font_, horizDir, 0);  // the factors wait for a stroked font
  EXPECT_EQ(textWidth("AB"), 80);
}

TEST_F(GraphicsText, BadJustificationIsRefused) {
  setTextJustify(3, topText);
  EXPECT_EQ(graphResult(), grError);
  // The horizontal value is valid here, yet it must not be stored when the vertical one is
  // refused: the call takes both or neither.
  setTextJustify(centerText, 3);
  EXPECT_EQ(graphResult(), grError);
  EXPECT_EQ(getTextSettings().horiz, leftText);
  EXPECT_EQ(getTextSettings().vert, topText);
}

}  // namespace
}  // namespace gfx::test
