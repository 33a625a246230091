// Stroked fonts in the CHR file format: a header, a table of glyph
// offsets and widths, and per glyph a list of pen moves and draws in font
// units (y up from the baseline). The reader checks every offset against
// the image, so a damaged file is rejected and never read past its end.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gfx {

struct StrokeCommand {
  bool draw = false;  // false: move the pen; true: draw a line to (x, y)
  int x = 0;
  int y = 0;
};

struct StrokeGlyph {
  int width = 0;  // advance in font units
  std::vector<StrokeCommand> commands;
};

struct StrokeFont {
  std::string name;  // the 4-character internal name, e.g. "TRIP"
  int firstChar = 0;
  int orgToCap = 0;   // origin to top of capitals
  int orgToBase = 0;  // origin to baseline
  int orgToDec = 0;   // origin to bottom of descenders (negative)
  std::vector<StrokeGlyph> glyphs;  // codes firstChar .. firstChar + size - 1

  const StrokeGlyph* glyph(unsigned char code) const {
    int i = int(code) - firstChar;
    return i >= 0 && i < int(glyphs.size()) ? &glyphs[std::size_t(i)] : nullptr;
  }
};

enum class ChrStatus { ok, badSignature, truncated, badHeader, badGlyph };

// Reads a whole CHR file image. On anything but ok, `out` is untouched.
ChrStatus parseChrFont(std::span<const std::uint8_t> image, StrokeFont& out);

// Writes a CHR file image for a font (used by the build-time generator and
// by tests that make damaged copies).
std::vector<std::uint8_t> writeChrFont(const StrokeFont& font, std::string_view description);

}  // namespace gfx
