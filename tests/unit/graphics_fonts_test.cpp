// The stroked font table: installing file names, matching internal names,
// registering font images, and selecting fonts that have no glyphs.
#include <gtest/gtest.h>

#include "tests/unit/graphics_test_fixture.h"

namespace gfx::test {
namespace {

using GraphicsFonts = GraphicsTest;

// A font with one glyph, 'A', 12 units wide. The heights 20 above and 5 below the base line give
// the text height of 25 that the registration test expects.
StrokeFont fontNamed(std::string name) {
  StrokeFont f;
  f.name = std::move(name);
  f.firstChar = 'A';
  f.orgToCap = 20;
  f.orgToDec = -5;
  f.glyphs = {{12, {{false, 0, 0}, {true, 12, 20}}}};
  return f;
}

// Installing the same name again returns the number it already has. Letter case and directory do
// not matter, and the name is cut to four letters, so "Gfnone" is known as "GFNO".
TEST_F(GraphicsFonts, InstallingGivesOneUserNumberPerInternalName) {
  const int a = installUserFont("Gfrg.chr");
  const int b = installUserFont("GFNONE.CHR");
  EXPECT_GE(a, 11);
  EXPECT_LE(a, 20);
  EXPECT_NE(a, b);
  EXPECT_EQ(installUserFont("GFRG.CHR"), a);
  EXPECT_EQ(installUserFont("C:\\FONTS\\Gfnone.chr"), b);  // also "GFNO"
  EXPECT_EQ(graphResult(), grOk);
  // Nothing is left once the extension is removed, so there is no name to install.
  EXPECT_EQ(installUserFont(".chr"), grError);
  EXPECT_EQ(graphResult(), grError);
}

TEST_F(GraphicsFonts, InternalNamesSelectTheirNumbers) {
  EXPECT_EQ(fontNumberForName("TRIP"), triplexFont);
  EXPECT_EQ(fontNumberForName("LITT"), smallFont);
  EXPECT_EQ(fontNumberForName("litt"), smallFont);
  EXPECT_EQ(fontNumberForName("ZQXW"), grInvalidFontNum);
  EXPECT_EQ(fontNumberForName(""), grInvalidFontNum);
  // A user font answers to its file name without directory and extension,
  // cut to four letters.
  const int n = installUserFont("C:\\FONTS\\Gfnone.chr");
  EXPECT_EQ(fontNumberForName("GFNO"), n);
  // Trailing blanks are ignored in the comparison, as letter case is.
  EXPECT_EQ(fontNumberForName("gfno "), n);
}

TEST_F(GraphicsFonts, RegisteringAttachesTheGlyphs) {
  const int n = registerTestFont("GFRG.CHR", fontNamed("GFRG"));
  setTextStyle(n, horizDir, 4);
  EXPECT_EQ(graphResult(), grOk);
  EXPECT_EQ(getTextSettings().font, n);
  // Size 4 is the font's natural scale: 20 - (-5) = 25 high, and two glyphs of 12 make 24 wide.
  EXPECT_EQ(textHeight("A"), 25);
  EXPECT_EQ(textWidth("AA"), 24);
}

// Two kinds of refusal: a damaged or cut image gives grInvalidFont, while a well-formed image with
// a name the table does not know gives grInvalidFontNum.
TEST_F(GraphicsFonts, BadImagesAndUnknownNamesAreRefused) {
  std::vector<std::uint8_t> image = writeChrFont(fontNamed("GFRG"), "bad");
  std::vector<std::uint8_t> damaged = image;
  damaged[0] = 'X';
  EXPECT_EQ(registerFont(damaged), grInvalidFont);
  EXPECT_EQ(graphResult(), grInvalidFont);
  EXPECT_EQ(registerFont(std::span(image).first(image.size() / 2)), grInvalidFont);
  EXPECT_EQ(graphResult(), grInvalidFont);
  EXPECT_EQ(registerFont(writeChrFont(fontNamed("ZQXW"), "unknown")), grInvalidFontNum);
  EXPECT_EQ(graphResult(), grInvalidFontNum);
}

TEST_F(GraphicsFonts, AFontWithoutGlyphsFallsBackToTheBitmapFont) {
  const int n = installUserFont("GFNONE.CHR");
  setTextStyle(n, vertDir, 5);
  // The number is valid but has no glyphs behind it. The fallback replaces font and size, so the
  // requested 5 becomes 1, yet keeps the direction.
  EXPECT_EQ(graphResult(), grFontNotFound);
  const TextSettings t = getTextSettings();
  EXPECT_EQ(t.font, defaultFont);
  EXPECT_EQ(t.size, 1);
  EXPECT_EQ(t.direction, vertDir);
  EXPECT_EQ(textHeight("x"), 8);
  // A number outside the table is a different error from a known font without glyphs.
  setTextStyle(42, horizDir, 4);
  EXPECT_EQ(graphResult(), grInvalidFontNum);
  EXPECT_EQ(getTextSettings().font, defaultFont);
}

}  // namespace
}  // namespace gfx::test
