// The page drawn from a printer stream: where the dots of each density
// land, how far LF moves the paper under each line spacing, text in its
// fixed pitch, and the commands refused with their place in the stream.
#include "print/escp_page.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap_font.h"
#include "support/case_name.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Pixels of the page at 720 dpi, where one pixel is 1/720 inch across and
// 1/216 inch is 10/3 pixels down; the head starts a quarter inch in.
constexpr int kDpi = 720;
constexpr int kLeft = 180, kTop = 180;

int inkIn(const escp::Page& p, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += p.at(x, y);
  return n;
}

struct DensityCase {
  const char* name;
  Bytes command;  // the bit-image command before n1 n2
  int dotWidth;   // pixels at 720 dpi: 6 for 120 dpi, 3 for 240, 9 for 80
};

class DensityTest : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DensityTest, DotsLandWhereTheColumnAndPinPutThem) {
  const DensityCase& c = GetParam();
  // Three columns: the top pin alone, nothing, the bottom pin and the one
  // above it (bits 1 and 2).
  Bytes s = c.command;
  s.insert(s.end(), {3, 0, 0x80, 0x00, 0x03});
  const escp::Rendering r = escp::render(s, kDpi);
  ASSERT_TRUE(r.ok) << r.error;
  const escp::Page& p = r.page;
  EXPECT_EQ(p.width, 5953) << "A4 at 720 dpi";
  const int w = c.dotWidth, pin = 10;  // a pin is 1/72 inch: 10 pixels
  EXPECT_EQ(inkIn(p, kLeft, kTop, kLeft + w - 1, kTop + pin - 1), w * pin) << "column 1, top pin";
  EXPECT_EQ(inkIn(p, kLeft, kTop + pin, kLeft + 3 * w - 1, kTop + 6 * pin - 1), 0) << "pins 2..6 of every column";
  EXPECT_EQ(inkIn(p, kLeft + w, 0, kLeft + 2 * w - 1, p.height - 1), 0) << "column 2 is empty";
  EXPECT_EQ(inkIn(p, kLeft + 2 * w, kTop + 6 * pin, kLeft + 3 * w - 1, kTop + 8 * pin - 1), 2 * w * pin)
      << "column 3, pins 7 and 8";
  EXPECT_EQ(inkIn(p, 0, 0, p.width - 1, p.height - 1), 3 * w * pin) << "nothing else";
}

INSTANTIATE_TEST_SUITE_P(Modes, DensityTest,
                         ::testing::Values(DensityCase{"EscL120", {27, 'L'}, 6},
                                           DensityCase{"EscStar2HighSpeed120", {27, '*', 2}, 6},
                                           DensityCase{"EscStar3Quadruple240", {27, '*', 3}, 3},
                                           DensityCase{"EscStar4Normal80", {27, '*', 4}, 9}),
                         CaseName());

struct SpacingCase {
  const char* name;
  Bytes spacing;    // the line-spacing command, or none
  int stepPixels;   // LF at 720 dpi: n/216 inch is n * 10 / 3 pixels
};

class LineSpacingTest : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(LineSpacingTest, AnLfMovesThePaperAndTheHeadBackLeft) {
  const SpacingCase& c = GetParam();
  Bytes s = c.spacing;
  s.insert(s.end(), {27, 'L', 2, 0, 0x80, 0x80, 10, 27, 'L', 1, 0, 0x80});
  const escp::Rendering r = escp::render(s, kDpi);
  ASSERT_TRUE(r.ok) << r.error;
  const int second = kTop + c.stepPixels;
  EXPECT_EQ(inkIn(r.page, kLeft, second, kLeft + 5, second + 9), 60) << "under the first column, no CR needed";
  EXPECT_EQ(r.page.at(kLeft, second - 1), c.stepPixels > 10 ? 0 : 1);
  EXPECT_EQ(inkIn(r.page, kLeft + 6, second + 10, kLeft + 11, r.page.height - 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Spacings, LineSpacingTest,
                         ::testing::Values(SpacingCase{"PowerOnSixth", {}, 120}, SpacingCase{"Esc2", {27, '2'}, 120},
                                           SpacingCase{"Esc3Of25", {27, '3', 25}, 83},
                                           SpacingCase{"ByteTwoAfterEscRestoresSixth", {27, '3', 25, 27, 2}, 120},
                                           SpacingCase{"Esc3AfterByteTwo", {27, 2, 27, '3', 21}, 70},
                                           SpacingCase{"Esc3Of21", {27, '3', 21}, 70}),
                         CaseName());

TEST(EscpPageTest, TextInTenCharactersPerInchAfterCr) {
  // Graphics first, so that CR has somewhere to return from.
  const Bytes s{27, 'L', 60, 0, 'A', 'A', 13, 'A', 'A'};
  Bytes stream(s.begin(), s.begin() + 4);
  stream.insert(stream.end(), 60, 0);
  stream.insert(stream.end(), s.begin() + 4, s.end());
  const escp::Rendering r = escp::render(stream, 80);  // one pixel a font dot across
  ASSERT_TRUE(r.ok) << r.error;
  const int left = 20, top = 20;  // a quarter inch at 80 dpi
  for (int ch = 0; ch < 2; ++ch)
    for (int row = 0; row < 8; ++row)
      for (int col = 0; col < 8; ++col) {
        const bool set = (gfx::kBitmapFont8x8['A' * 8 + row] >> (7 - col)) & 1;
        // 80 dpi down: a pin (1/72 inch) takes 1 or 2 pixels; its first is
        // at row * 80 / 72.
        EXPECT_EQ(r.page.at(left + 8 * ch + col, top + row * 80 / 72), set) << ch << " " << row << " " << col;
      }
}

TEST(EscpPageTest, AsTallAsTheStreamNeeds) {
  Bytes s;
  for (int i = 0; i < 100; ++i) s.insert(s.end(), {27, 'L', 1, 0, 0x01, 10});
  const escp::Rendering r = escp::render(s, 216);
  ASSERT_TRUE(r.ok) << r.error;
  // The last dot: 99 lines of 36/216 inch and 7 pins down, 3 pixels tall;
  // then a quarter inch of paper.
  const int lastDot = 54 + 99 * 36 + 7 * 3;
  EXPECT_EQ(r.page.height, lastDot + 3 + 54);
  EXPECT_EQ(r.page.at(54, lastDot), 1);
  EXPECT_EQ(r.page.at(54, lastDot + 3), 0);
  EXPECT_EQ(escp::render(Bytes{}, 216).page.height, 108) << "an empty stream: the margins alone";
}

TEST(EscpPageTest, ACommentsControlCodesPrintNothingAndHtTabs) {
  // "a", Tab, "b", then every other control code a comment may hold.
  Bytes s{'a', 9, 'b'};
  for (std::uint8_t c = 1; c < 32; ++c)
    if (c != 8 && c != 9 && c != 10 && c != 13 && c != 27) s.push_back(c);
  s.push_back(127);
  s.insert(s.end(), {9, 9, 'c', 13, 10});
  const escp::Rendering r = escp::render(s, 80);  // a character is 8 pixels
  ASSERT_TRUE(r.ok) << r.error;
  Bytes plain{'a'};
  plain.insert(plain.end(), 7, ' ');
  plain.push_back('b');
  plain.insert(plain.end(), 15, ' ');
  plain.insert(plain.end(), {'c', 13, 10});
  const escp::Rendering expected = escp::render(plain, 80);
  ASSERT_TRUE(expected.ok);
  EXPECT_EQ(r.page.height, expected.page.height);
  EXPECT_EQ(r.page.ink, expected.page.ink) << "b at the tab stop of column 9, c at column 25, nothing else";
}

TEST(EscpPageTest, ThePageEndsAfterTwentyA4PagesOrItsPixelBudget) {
  // At 72 dpi twenty pages are 16835 rows; a line feed of an inch each.
  const auto tall = [](int lineFeeds) {
    Bytes s{27, '3', 216};
    s.insert(s.end(), std::size_t(lineFeeds), 10);
    s.push_back('x');
    return s;
  };
  const escp::Rendering fits = escp::render(tall(233), 72);
  ASSERT_TRUE(fits.ok) << fits.error;
  EXPECT_LE(fits.page.height, 16835);
  const escp::Rendering beyond = escp::render(tall(234), 72);
  EXPECT_FALSE(beyond.ok);
  EXPECT_EQ(beyond.errorOffset, 3u + 233u) << "the line feed that leaves the page";
  EXPECT_NE(beyond.error.find("beyond"), std::string::npos) << beyond.error;
  // At 720 dpi the pixels run out first, at 1 GB of twenty pages.
  Bytes deep{27, '3', 255};
  deep.insert(deep.end(), 30000, 10);
  const escp::Rendering r = escp::render(deep, 720);
  EXPECT_FALSE(r.ok);
  EXPECT_LE((r.errorOffset - 3) * 255 * 720 / 216 * 5953, std::size_t(escp::kMostPageBytes));
  deep.resize(r.errorOffset);
  deep.push_back('x');
  const escp::Rendering last = escp::render(deep, 720);
  ASSERT_TRUE(last.ok) << last.error;
  EXPECT_LE(std::size_t(last.page.height) * std::size_t(last.page.width), std::size_t(escp::kMostPageBytes));
}

TEST(EscpPageTest, ColumnsBeyondThePaperAreDropped) {
  Bytes s{27, '*', 4, 0xE8, 0x03};  // 1000 columns at 80 dpi: 12.5 inches
  s.insert(s.end(), 1000, 0xFF);
  const escp::Rendering r = escp::render(s, 80);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.page.width, 661);
  // One pixel a column from the margin's 20 to the paper's edge at 660;
  // the 8 pins cover rows 20..27.
  EXPECT_EQ(inkIn(r.page, 0, 0, r.page.width - 1, r.page.height - 1), (660 - 20 + 1) * 8);
  EXPECT_EQ(inkIn(r.page, 660, 20, 660, 27), 8);
}

struct RefusedCase {
  const char* name;
  Bytes stream;
  std::size_t offset;
  const char* says;
};

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, NamesTheCommandAndWhereItStarts) {
  const RefusedCase& c = GetParam();
  const escp::Rendering r = escp::render(c.stream, 72);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.errorOffset, c.offset);
  EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, RefusedTest,
    ::testing::Values(RefusedCase{"Reset", {'a', 27, '@'}, 1, "ESC \"@\" (64) is not a command"},
                      RefusedCase{"SingleDensity", {27, '2', 27, 'K', 1, 0, 0}, 2, "ESC \"K\" (75)"},
                      RefusedCase{"PlotterDensity", {27, '*', 5, 1, 0, 0}, 0, "ESC * 5"},
                      RefusedCase{"CutShortImage", {27, 'L', 4, 0, 1, 2}, 0, "4 columns is cut short"},
                      RefusedCase{"NoCount", {27, 'L', 4}, 0, "before the column count"},
                      RefusedCase{"EscAtTheEnd", {'x', 27}, 1, "ends after ESC"},
                      RefusedCase{"SpacingWithoutItsValue", {27, '3'}, 0, "inside ESC 3"}),
    CaseName());

}  // namespace
