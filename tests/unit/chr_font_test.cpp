// The CHR stroked-font reader and writer: round trip, the layout the
// writer produces, rejection of every kind of damage without reading past
// the image, and the three font files generated for the run directory.
#include "platform/chr_font.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace gfx {
namespace {

using Image = std::vector<std::uint8_t>;

// Three glyphs from code 'A': a triangle with a descender stroke, an empty
// glyph, and a glyph touching both ends of the coordinate range.
StrokeFont smallFont() {
  // The third glyph sits on the limits the writer accepts, width 255 and coordinates -64 and 63,
  // so the refusal tests need to go just one step further.
  StrokeFont f;
  f.name = "TEST";
  f.firstChar = 'A';
  f.orgToCap = 24;
  f.orgToBase = 0;
  f.orgToDec = -7;
  f.glyphs = {
      {16, {{false, 0, 0}, {true, 8, 24}, {true, 16, 0}, {false, 4, -7}, {true, 12, -7}, {false, 16, 0}}},
      {0, {}},
      {255, {{false, -64, -64}, {true, 63, 63}, {false, 63, 0}}},
  };
  return f;
}

// Low byte first: 0x19 0x00 gives 25. There is no bounds check, so the caller makes sure that pos
// + 1 is inside the image.
unsigned u16At(const Image& img, std::size_t pos) { return img[pos] | img[pos + 1] << 8; }

// The offset of the prefix fields (just after the 0x1A).
std::size_t fieldsAt(const Image& img) {
  // The search starts after the four signature bytes, so a hit gives 5 or more and 0 can stand for
  // no terminator.
  for (std::size_t i = 4; i < img.size(); ++i)
    if (img[i] == 0x1A) return i + 1;
  return 0;
}

// Values that no good parse of smallFont() gives, so a partly written output shows. The glyph
// count is 3 in both fonts; the name and the first code tell them apart.
StrokeFont sentinel() {
  StrokeFont f;
  f.name = "KEEP";
  f.firstChar = 7;
  f.glyphs.resize(3);
  return f;
}

void expectUntouched(const StrokeFont& f) {
  EXPECT_EQ(f.name, "KEEP");
  EXPECT_EQ(f.firstChar, 7);
  EXPECT_EQ(f.glyphs.size(), 3u);
}

TEST(ChrFont, RoundTripKeepsNameMetricsWidthsAndStrokes) {
  StrokeFont in = smallFont();
  Image img = writeChrFont(in, "Test font");
  ASSERT_FALSE(img.empty());
  StrokeFont out;
  ASSERT_EQ(parseChrFont(img, out), ChrStatus::ok);
  EXPECT_EQ(out.name, "TEST");
  EXPECT_EQ(out.firstChar, 'A');
  EXPECT_EQ(out.orgToCap, 24);
  EXPECT_EQ(out.orgToBase, 0);
  EXPECT_EQ(out.orgToDec, -7);
  ASSERT_EQ(out.glyphs.size(), in.glyphs.size());
  for (std::size_t i = 0; i < in.glyphs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out.glyphs[i].width, in.glyphs[i].width);
    ASSERT_EQ(out.glyphs[i].commands.size(), in.glyphs[i].commands.size());
    for (std::size_t k = 0; k < in.glyphs[i].commands.size(); ++k) {
      EXPECT_EQ(out.glyphs[i].commands[k].draw, in.glyphs[i].commands[k].draw);
      EXPECT_EQ(out.glyphs[i].commands[k].x, in.glyphs[i].commands[k].x);
      EXPECT_EQ(out.glyphs[i].commands[k].y, in.glyphs[i].commands[k].y);
    }
  }
  // Three glyphs from 'A' cover 'A' to 'C'; the codes just below and just above have none.
  EXPECT_NE(out.glyph('A'), nullptr);
  EXPECT_EQ(out.glyph('@'), nullptr);
  EXPECT_EQ(out.glyph('D'), nullptr);
}

TEST(ChrFont, WriterFollowsTheClassicLayout) {
  Image img = writeChrFont(smallFont(), "BGI Stroked Font");
  ASSERT_GT(img.size(), 0x90u);
  // The literal is in two pieces because B is a hex digit: written as one, \x08B would be read as
  // a single escape.
  EXPECT_EQ(std::string(img.begin(), img.begin() + 8), "PK\x08\x08" "BGI ");
  std::size_t f = fieldsAt(img);
  ASSERT_NE(f, 0u);
  EXPECT_EQ(u16At(img, f), 0x80u);
  EXPECT_EQ(std::string(img.begin() + f + 2, img.begin() + f + 6), "TEST");
  EXPECT_EQ(u16At(img, f + 6), img.size() - 0x80);
  EXPECT_EQ(img[f + 8], 1);
  EXPECT_EQ(img[f + 10], 1);
  EXPECT_EQ(img[0x80], '+');
  EXPECT_EQ(u16At(img, 0x81), 3u);
  EXPECT_EQ(img[0x84], 'A');
  // Offset of the strokes from the '+': 16 bytes of header and 3 for each of the 3 glyphs, 25 in
  // all, which puts them at 0x99.
  EXPECT_EQ(u16At(img, 0x85), 16u + 3 * 3);
  EXPECT_EQ(img[0x88], 24);
  EXPECT_EQ(img[0x8A], std::uint8_t(-7));
  // First glyph: a move to (0,0) is 0x80 0x00; every glyph ends with (0,0).
  std::size_t strokes = 0x80 + 16 + 9;
  EXPECT_EQ(img[strokes], 0x80);
  EXPECT_EQ(img[strokes + 1], 0x00);
  EXPECT_EQ(img[img.size() - 2], 0);
  EXPECT_EQ(img[img.size() - 1], 0);
}

// The description is longer than the whole header and made up of terminators. Had one of them been
// written, fieldsAt would stop there and the header size would be read from the wrong place.
TEST(ChrFont, WriterKeepsTheTerminatorOutOfTheDescription) {
  Image img = writeChrFont(smallFont(), std::string(300, '\x1A'));
  StrokeFont out;
  EXPECT_EQ(parseChrFont(img, out), ChrStatus::ok);
  EXPECT_EQ(u16At(img, fieldsAt(img)), 0x80u);
}

// Each case spoils one thing in a font that can otherwise be written, and a refusal is an empty
// image. First code 254 with three glyphs would need code 256.
TEST(ChrFont, WriterRefusesWhatTheFormatCannotHold) {
  struct Case {
    const char* what;
    void (*spoil)(StrokeFont&);
  };
  const Case cases[] = {
      {"x above 63", [](StrokeFont& f) { f.glyphs[0].commands.push_back({true, 64, 0}); }},
      {"y below -64", [](StrokeFont& f) { f.glyphs[0].commands.push_back({true, 0, -65}); }},
      {"width above 255", [](StrokeFont& f) { f.glyphs[1].width = 256; }},
      {"codes beyond 255", [](StrokeFont& f) { f.firstChar = 254; }},
      {"no glyphs", [](StrokeFont& f) { f.glyphs.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrokeFont f = smallFont();
    c.spoil(f);
    EXPECT_TRUE(writeChrFont(f, "x").empty());
  }
}

TEST(ChrFont, ScanMarkersAreSkipped) {
  StrokeFont f = smallFont();
  Image img = writeChrFont(f, "x");
  // Turn the first command of glyph 0 (a move) into a scan marker (0,1).
  std::size_t strokes = 0x80 + 16 + 9;
  // The top bit of each byte carries the command and the low seven bits the coordinate, so 0x80
  // 0x00 becomes 0x00 0x80 and the point stays (0,0).
  img[strokes] &= 0x7F;
  img[strokes + 1] |= 0x80;
  StrokeFont out;
  ASSERT_EQ(parseChrFont(img, out), ChrStatus::ok);
  // Six commands become five, and the stroke to (8,24) moves up to first place.
  ASSERT_EQ(out.glyphs[0].commands.size(), f.glyphs[0].commands.size() - 1);
  EXPECT_EQ(out.glyphs[0].commands[0].x, 8);
  EXPECT_TRUE(out.glyphs[0].commands[0].draw);
}

TEST(ChrFont, DamagedImagesAreRejected) {
  const Image good = writeChrFont(smallFont(), "Damage test");
  const std::size_t f = fieldsAt(good);
  struct Case {
    const char* what;
    std::size_t pos;
    std::uint8_t value;
    ChrStatus expected;
  };
  // One byte is changed at a time, and the status names the check that must catch it. A high byte
  // of 1 turns the count 3 into 259, past code 255 when starting from 'A'. A stroke offset of 16
  // lies inside the 25 bytes that header and tables take. 0x7F in a high byte makes at least
  // 32512, far beyond this small file.
  const Case cases[] = {
      {"bad magic", 1, 'X', ChrStatus::badSignature},
      {"bad magic version", 3, 0x09, ChrStatus::badSignature},
      {"header size beyond the file", f + 1, 0x7F, ChrStatus::truncated},
      {"header size inside the prefix fields", f, 4, ChrStatus::badHeader},
      {"data size beyond the file", f + 7, 0x7F, ChrStatus::truncated},
      {"no '+' signature", 0x80, '-', ChrStatus::badSignature},
      {"count past code 255", 0x82, 0x01, ChrStatus::badHeader},
      {"count of zero", 0x81, 0, ChrStatus::badHeader},
      {"stroke offset inside the tables", 0x85, 16, ChrStatus::badHeader},
      {"stroke offset beyond the file", 0x86, 0x7F, ChrStatus::truncated},
      {"glyph offset beyond the end", 0x91, 0x7F, ChrStatus::badGlyph},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image img = good;
    img[c.pos] = c.value;
    StrokeFont out = sentinel();
    EXPECT_EQ(parseChrFont(img, out), c.expected);
    expectUntouched(out);
  }
}

TEST(ChrFont, MissingTerminatorIsRejected) {
  Image img = writeChrFont(smallFont(), "x");
  // Every 0x1A goes, in the strokes as well, so the search can't end on a stray one.
  for (auto& b : img)
    if (b == 0x1A) b = ' ';
  StrokeFont out = sentinel();
  EXPECT_NE(parseChrFont(img, out), ChrStatus::ok);
  expectUntouched(out);
}

TEST(ChrFont, TablesLargerThanTheFileAreRejected) {
  Image img = writeChrFont(smallFont(), "x");
  // 100 glyphs from 'A' stay within code 255 but the tables need 300 bytes.
  img[0x81] = 100;
  // The stroke offset moves to 316 (stored as 0x3C 0x01) to agree with the new count; left at 25
  // it would point inside the tables, which is a bad header and not a truncation.
  img[0x85] = std::uint8_t(16 + 3 * 100);
  img[0x86] = std::uint8_t((16 + 3 * 100) >> 8);
  StrokeFont out = sentinel();
  EXPECT_EQ(parseChrFont(img, out), ChrStatus::truncated);
  expectUntouched(out);
}

TEST(ChrFont, EveryTruncationIsRejected) {
  const Image good = writeChrFont(smallFont(), "Truncation test");
  const std::size_t dataSizeAt = fieldsAt(good) + 6;
  for (std::size_t len = 0; len < good.size(); ++len) {
    SCOPED_TRACE(len);
    // A copy of exactly `len` bytes, so a sanitizer sees any read past it.
    Image prefix(good.begin(), good.begin() + std::ptrdiff_t(len));
    StrokeFont out = sentinel();
    EXPECT_NE(parseChrFont(prefix, out), ChrStatus::ok);
    expectUntouched(out);
    // The same cut with a data size that agrees with it: the last glyph's
    // strokes now run off the end of the image.
    if (len >= 0x90) {
      // From 0x90 on, the cut leaves the size field in place and at least 16 bytes of data, so the
      // difference can't wrap below zero.
      prefix[dataSizeAt] = std::uint8_t((len - 0x80) & 0xFF);
      prefix[dataSizeAt + 1] = std::uint8_t((len - 0x80) >> 8);
      EXPECT_NE(parseChrFont(prefix, out), ChrStatus::ok);
      expectUntouched(out);
    }
  }
}

TEST(ChrFont, AnySingleByteDamageLeavesTheOutputWholeOrUntouched) {
  const Image good = writeChrFont(smallFont(), "Corruption test");
  for (std::size_t pos = 0; pos < good.size(); ++pos) {
    // Flipping the top bit turns a stroke command into another one. A value may also equal the
    // byte already there, which leaves a good image, so only a refusal is held to leaving the
    // output alone.
    for (std::uint8_t value : {std::uint8_t(0x00), std::uint8_t(0xFF), std::uint8_t(good[pos] ^ 0x80)}) {
      Image img = good;
      img[pos] = value;
      StrokeFont out = sentinel();
      if (parseChrFont(img, out) != ChrStatus::ok) {
        SCOPED_TRACE(pos);
        expectUntouched(out);
      }
    }
  }
}

// The files the build generates into the run directory.
using case_name::PrintTo;

// The name is both the font name expected in the file and the label of the case. The record lives
// in the unnamed namespace of gfx, so PrintTo has to be declared here too for argument-dependent
// lookup to find it.
struct GeneratedFont {
  const char* file;
  const char* name;
  int orgToCap;
  int orgToDec;
};

class GeneratedChrFont : public ::testing::TestWithParam<GeneratedFont> {};

TEST_P(GeneratedChrFont, HoldsLatinDigitsPunctuationAndCyrillic) {
  const GeneratedFont& g = GetParam();
  std::ifstream file(std::string(VELKANT_RUN_DIR) + "/" + g.file, std::ios::binary);
  ASSERT_TRUE(file) << g.file;
  // The extra parentheses keep this from being read as the declaration of a function.
  Image img((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  StrokeFont font;
  ASSERT_EQ(parseChrFont(img, font), ChrStatus::ok);
  EXPECT_EQ(font.name, g.name);
  EXPECT_EQ(font.orgToCap, g.orgToCap);
  EXPECT_EQ(font.orgToBase, 0);
  EXPECT_EQ(font.orgToDec, g.orgToDec);

  // 95 + 48 + 18 = 161 codes. The others are skipped, so a font may hold or lack them.
  auto required = [](int code) {
    return (code >= 32 && code <= 126) || (code >= 0x80 && code <= 0xAF) || (code >= 0xE0 && code <= 0xF1);
  };
  for (int code = 0; code < 256; ++code) {
    if (!required(code)) continue;
    SCOPED_TRACE(code);
    const StrokeGlyph* glyph = font.glyph(static_cast<unsigned char>(code));
    ASSERT_NE(glyph, nullptr);
    EXPECT_GT(glyph->width, 0);
    ASSERT_FALSE(glyph->commands.empty());
    // Each glyph ends by moving the pen to its advance on the baseline.
    EXPECT_FALSE(glyph->commands.back().draw);
    EXPECT_EQ(glyph->commands.back().x, glyph->width);
    EXPECT_EQ(glyph->commands.back().y, 0);
    bool draws = false;
    for (const StrokeCommand& c : glyph->commands) draws = draws || c.draw;
    // The space must move the pen without a mark, and every other required glyph must leave one.
    EXPECT_EQ(draws, code != ' ');
  }
}

INSTANTIATE_TEST_SUITE_P(RunDirectory, GeneratedChrFont,
                         ::testing::Values(GeneratedFont{"Trip.chr", "TRIP", 24, -7},
                                           GeneratedFont{"Litt.chr", "LITT", 6, -3},
                                           GeneratedFont{"Rust.chr", "RUST", 24, -7}),
                         CaseName());

}  // namespace
}  // namespace gfx
