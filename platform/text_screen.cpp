/*
 * Keeps a text screen in memory and turns it into pixels. Text enters through write, which stores
 * each character with the current attribute and moves the cursor; the colour setters change only
 * that attribute, so cells already written keep theirs. render draws the cells and leaves the
 * screen as it was.
 */
#include "platform/text_screen.h"

#include <algorithm>

#include "platform/text_font.h"

namespace textscreen {

namespace {

constexpr std::uint8_t kBlinkBit = 0x80;

void newLine(Screen& s) {
  s.column = 0;
  if (s.row < kRows - 1) {
    ++s.row;
    return;
  }
  std::copy(s.cells.begin() + kColumns, s.cells.end(), s.cells.begin());
  std::fill(s.cells.end() - kColumns, s.cells.end(), Cell{' ', s.attribute});
}

}  // namespace

void write(Screen& s, std::string_view text866) {
  for (const char c : text866) {
    if (c == '\n') {
      newLine(s);
    } else if (c == '\r') {
      s.column = 0;
    } else {
      s.cells[std::size_t(s.row) * kColumns + std::size_t(s.column)] = {static_cast<std::uint8_t>(c), s.attribute};
      // Wrapping as soon as column 79 is filled keeps the cursor inside the cells; filling the
      // last cell of the last row therefore scrolls at once.
      if (++s.column == kColumns) newLine(s);
    }
  }
}

void setTextColor(Screen& s, int colour) {
  // A colour without bit 7 ends blinking: 0x17 with colour 0x8E gives 0x9E, with 0x0E gives 0x1E.
  s.attribute = std::uint8_t((s.attribute & 0x70) | (colour & (0x0F | kBlinkBit)));
}

void setBackground(Screen& s, int colour) { s.attribute = std::uint8_t((s.attribute & 0x8F) | ((colour & 7) << 4)); }

void clear(Screen& s) {
  s.cells.fill(Cell{' ', s.attribute});
  s.column = 0;
  s.row = 0;
}

// The caller's buffer must hold all 640 x 350 bytes; its size is not checked.
void render(const Screen& s, std::span<std::uint8_t> pixels) {
  constexpr int kWidth = kColumns * kCellWidth;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = s.at(column, row);
      const std::uint8_t ink = cell.attribute & 0x0F;
      const std::uint8_t paper = (cell.attribute >> 4) & 7;
      for (int y = 0; y < kCellHeight; ++y) {
        const std::uint8_t bits = gfx::kTextFont8x14[std::size_t(cell.character) * kCellHeight + std::size_t(y)];
        std::uint8_t* line = pixels.data() + std::size_t(row * kCellHeight + y) * kWidth + std::size_t(column) * kCellWidth;
        for (int x = 0; x < kCellWidth; ++x) line[x] = (bits & (0x80 >> x)) ? ink : paper;
      }
    }
}

}  // namespace textscreen
