// The PC's text screen as the console writes it: 80 x 25 cells, each a
// code page 866 character with its colour attribute (bits 0..3 the text
// colour, 4..6 the background, 7 blinking), and the cursor. A window shows
// it once graphics have closed, in the adapter's 8x14 font, which makes
// the same 640 x 350 pixels as the graphics screen.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace textscreen {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;
inline constexpr std::uint8_t kStartAttribute = 0x07;  // light grey on black

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = kStartAttribute;
};

struct Screen {
  std::array<Cell, std::size_t(kColumns) * kRows> cells{};
  int column = 0, row = 0;
  std::uint8_t attribute = kStartAttribute;  // what the next character gets
  const Cell& at(int column, int row) const { return cells[std::size_t(row) * kColumns + std::size_t(column)]; }
};

// Writes at the cursor: LF goes to the start of the next line, CR to the
// start of this one; after the last column the line wraps, and below the
// last row the screen scrolls up, the new row blank in the current colours.
void write(Screen& screen, std::string_view text866);
// The colours as the text colour and background procedures set them: the
// text colour keeps the background, the background keeps the rest.
void setTextColor(Screen& screen, int colour);
void setBackground(Screen& screen, int colour);
// Every cell blank in the current colours, the cursor home.
void clear(Screen& screen);
// The screen as 640 x 350 colour numbers (blinking shown steady).
void render(const Screen& screen, std::span<std::uint8_t> pixels);

}  // namespace textscreen
