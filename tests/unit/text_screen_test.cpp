// The console's text screen: where written text lands, in which colours,
// and how the 8x14 font draws it.
#include "platform/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/text_font.h"
#include "support/case_name.h"

namespace textscreen {
namespace {

std::string rowText(const Screen& s, int row) {
  std::string text;
  for (int c = 0; c < kColumns; ++c) text += char(s.at(c, row).character);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

using case_name::PrintTo;

struct WriteCase {
  const char* name;
  std::string text;
  std::vector<std::pair<int, std::string>> rows;  // row, its text without trailing blanks
  int column, row;                                // the cursor afterwards
};

class WriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteTest, TextLandsAtTheCursor) {
  const WriteCase& c = GetParam();
  Screen s;
  write(s, c.text);
  for (const auto& [row, text] : c.rows) EXPECT_EQ(rowText(s, row), text) << "row " << row;
  EXPECT_EQ(s.column, c.column);
  EXPECT_EQ(s.row, c.row);
}

const std::string k80(80, 'x');
INSTANTIATE_TEST_SUITE_P(Cases, WriteTest, ::testing::Values(
    WriteCase{"LineFeedStartsTheNextLine", "ab\ncd", {{0, "ab"}, {1, "cd"}}, 2, 1},
    WriteCase{"CarriageReturnOverwrites", "abc\rX", {{0, "Xbc"}}, 1, 0},
    WriteCase{"AFullLineWraps", k80 + "y", {{0, k80}, {1, "y"}}, 1, 1},
    WriteCase{"BelowTheLastRowTheScreenScrolls", "top\n" + std::string(24, '\n') + "end",
              {{0, ""}, {24, "end"}}, 3, 24},
    WriteCase{"CyrillicAndBoxCharactersAreCells", std::string("║ Спасибо"_cp), {{0, std::string("║ Спасибо"_cp)}}, 9, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextScreenColours, EachCellKeepsTheColoursItWasWrittenIn) {
  Screen s;
  clear(s);  // in the start colours: light grey on black
  setBackground(s, 1);
  setTextColor(s, 7);
  write(s, "\nab");
  setTextColor(s, 15);
  write(s, "c");
  EXPECT_EQ(s.at(0, 0).attribute, 0x07);  // a line only passed over keeps its colours
  EXPECT_EQ(s.at(0, 1).attribute, 0x17);
  EXPECT_EQ(s.at(2, 1).attribute, 0x1F);
  EXPECT_EQ(s.at(3, 1).attribute, 0x07);
  setTextColor(s, 14 + 128);  // blinking yellow keeps the blue background
  EXPECT_EQ(s.attribute, 0x9E);
  setBackground(s, 4 + 8);  // backgrounds are the eight dark colours
  EXPECT_EQ(s.attribute, 0xCE);
  clear(s);
  EXPECT_EQ(s.at(79, 24).attribute, 0xCE);
  EXPECT_EQ(s.column + s.row, 0);
}

TEST(TextScreenColours, ScrollingFillsTheNewRowInTheCurrentColours) {
  Screen s;
  setBackground(s, 1);
  write(s, std::string(25, '\n'));
  EXPECT_EQ(s.at(0, 24).attribute, 0x17);
  EXPECT_EQ(s.at(0, 23).attribute, kStartAttribute);
}

TEST(TextScreenRender, CellsAreGlyphsOfTheFontInTheirColours) {
  Screen s;
  setBackground(s, 1);
  setTextColor(s, 15);
  write(s, "\n\n ╔"_cp);
  std::vector<std::uint8_t> pixels(640 * 350, 99);
  render(s, pixels);
  for (std::uint8_t p : pixels) ASSERT_LE(p, 15);
  const auto at = [&](int x, int y) { return pixels[std::size_t(y) * 640 + std::size_t(x)]; };
  const unsigned char corner = static_cast<unsigned char>("╔"_cp[0]);
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const bool ink = (gfx::kTextFont8x14[corner * 14u + unsigned(y)] & (0x80 >> x)) != 0;
      ASSERT_EQ(at(8 + x, 28 + y), ink ? 15 : 1) << x << "," << y;
      ASSERT_EQ(at(x, 28 + y), 1);  // the blank before it, on blue
      ASSERT_EQ(at(16 + x, 28 + y), 0);  // never written: black
    }
  EXPECT_EQ(at(639, 349), 0);
}

TEST(TextFont, GlyphsAreAtTheirCodePage866Places) {
  const auto pixelsOf = [](unsigned char code) {
    int n = 0;
    for (int r = 0; r < 14; ++r) n += __builtin_popcount(gfx::kTextFont8x14[code * 14u + unsigned(r)]);
    return n;
  };
  EXPECT_EQ(pixelsOf(' '), 0);
  EXPECT_EQ(pixelsOf(0xDB), 8 * 14);  // the full block
  for (char c : "АЯаяЁ═║╔╗╚╝"_cp) EXPECT_GT(pixelsOf(static_cast<unsigned char>(c)), 4) << int(static_cast<unsigned char>(c));
  // The double line's horizontal piece reaches both edges of its cell.
  const unsigned char line = static_cast<unsigned char>("═"_cp[0]);
  int full = 0;
  for (int r = 0; r < 14; ++r) full += gfx::kTextFont8x14[line * 14u + unsigned(r)] == 0xFF;
  EXPECT_EQ(full, 2);
}

}  // namespace
}  // namespace textscreen
