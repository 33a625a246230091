// The compiled-in 8x8 font: code page 866 glyphs at their places.
#include "platform/bitmap_font.h"

#include <gtest/gtest.h>

#include <bit>

#include "platform/cp866.h"

namespace gfx {
namespace {

// A glyph is eight consecutive bytes, top row first: 'A' (65) takes bytes 520 to 527.
std::array<std::uint8_t, 8> glyph(unsigned char code) {
  std::array<std::uint8_t, 8> g{};
  for (int r = 0; r < 8; ++r) g[r] = kBitmapFont8x8[code * 8 + r];
  return g;
}

// Counts set bits, so the result runs from 0 for a blank cell to 64 for a full one.
int pixels(unsigned char code) {
  int n = 0;
  for (auto row : glyph(code)) n += std::popcount(row);
  return n;
}

TEST(BitmapFont, BlankAndFullCells) {
  EXPECT_EQ(pixels(' '), 0);
  EXPECT_EQ(pixels(0), 0);
  EXPECT_EQ(pixels(0xDB), 64);  // full block
}

TEST(BitmapFont, LettersDigitsAndCyrillicAreDrawn) {
  for (unsigned char code : {'A', 'z', '0', '9', '?'}) EXPECT_GT(pixels(code), 4) << int(code);
  // Where char is signed, Cyrillic codes are negative; the cast brings them back to 128..255
  // before they index the font.
  for (char c : "АБЯабпрюяЁё"_cp) EXPECT_GT(pixels(static_cast<unsigned char>(c)), 4) << int(static_cast<unsigned char>(c));
  EXPECT_NE(glyph('A'), glyph(0x80));
  EXPECT_NE(glyph(0x80), glyph(0x81));  // А and Б
}

TEST(BitmapFont, ShadesGrowDarker) {
  EXPECT_LT(pixels(0xB0), pixels(0xB1));
  EXPECT_LT(pixels(0xB1), pixels(0xB2));  // ▓ at 178
  EXPECT_LT(pixels(0xB2), 64);
  EXPECT_NE(glyph(178), glyph(176));
}

TEST(BitmapFont, ArrowsUpAndDownAreMirrorImages) {
  auto up = glyph(24), down = glyph(25);
  EXPECT_GT(pixels(24), 0);
  // Rows 0 to 6 are mirrored about row 3; row 7 is left out of the comparison.
  for (int r = 0; r < 7; ++r) EXPECT_EQ(up[r], down[6 - r]) << r;
  // The up arrow is widest near its top.
  EXPECT_GT(std::popcount(up[2]), std::popcount(up[5]));
}

TEST(BitmapFont, BoxDrawingLinesMeetTheCellEdges) {
  auto horizontal = glyph(0xC4), vertical = glyph(0xB3), cross = glyph(0xC5);
  int fullRows = 0;
  // Only a row of 0xFF touches both side edges, which joins the line to the neighbouring cells.
  for (auto row : horizontal) fullRows += row == 0xFF;
  EXPECT_GE(fullRows, 1);
  // Equal bits in all eight rows carry the line from the top edge to the bottom one.
  for (int r = 1; r < 8; ++r) EXPECT_EQ(vertical[r], vertical[0]) << r;
  EXPECT_NE(vertical[0], 0);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(cross[r] & vertical[r], vertical[r]) << r;
}

}  // namespace
}  // namespace gfx
