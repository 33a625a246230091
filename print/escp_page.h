// A printer's page made from an Epson 8-pin byte stream, the part of ESC/P
// that the dump sends: ESC L and ESC * 2, 3, 4 bit images (120, 120, 240
// and 80 dots per inch across, the 8 pins 1/72 inch apart, the top pin the
// byte's high bit), ESC 3 n (line spacing n/216 inch), ESC "2" (1/6 inch;
// the dump sends it as ESC and the byte 2), LF (paper up one line, head to
// the left margin), CR (head to the left margin), HT (to the next tab stop,
// every 8 characters) and text in a fixed-pitch font of 10 characters per
// inch. Other control codes, which a comment line may hold, print nothing
// and move nothing. Dots of the high-speed and quadruple modes are drawn as
// sent. The page is at most 20 A4 pages and 256 MB of pixels long: a line
// feed beyond it is refused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace escp {

// Positions on the paper: across in 1/720 inch, down in 1/216 inch.
inline constexpr int kUnitsPerInchAcross = 720;
inline constexpr int kUnitsPerInchDown = 216;
inline constexpr double kA4WidthInch = 210.0 / 25.4;
inline constexpr double kA4HeightInch = 297.0 / 25.4;
// The head's start and the left margin, from the paper's top left corner.
inline constexpr int kMarginAcross = kUnitsPerInchAcross / 4;
inline constexpr int kMarginDown = kUnitsPerInchDown / 4;
// The longest page drawn: so many A4 pages, and no more pixels than this.
inline constexpr int kMostPages = 20;
inline constexpr long long kMostPageBytes = 256LL << 20;

// The page image: one byte per pixel, 1 a dot, 0 the paper.
struct Page {
  int width = 0, height = 0;
  std::vector<std::uint8_t> ink;
  std::uint8_t at(int x, int y) const { return ink[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

struct Rendering {
  bool ok = false;
  std::size_t errorOffset = 0;  // where the refused command starts
  std::string error;            // what was refused
  Page page;                    // A4 wide, as tall as the stream needs
};

// The stream on paper at `dpi` pixels per inch both ways.
Rendering render(std::span<const std::uint8_t> stream, int dpi);

// The pixel span of [from, from + size) units at `dpi`: at least one pixel.
struct PixelSpan {
  int first, last;
};
PixelSpan pixelsOf(int from, int size, int unitsPerInch, int dpi);

}  // namespace escp
