/*
 * Edits a copy of the text in a key loop and returns it on Enter, so the caller's string is
 * untouched until it takes the result. The cursor x moves in steps of 8 pixels, and x / 8 is the
 * index of the character under it. Old text is drawn over in colour 0 before the string changes.
 */
#include "screen/line_editor.h"

#include <algorithm>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screen/clock_panel.h"

namespace {
constexpr int kTypingStop = 368;  // column 46: typing stops here
}

std::optional<std::string> editLine(std::string_view initial, const LineEditorLayout& layout) {
  std::string text(initial.substr(0, layout.maxLength));
  int x = layout.cursorAtEnd ? 8 * int(text.size()) : 0;
  const auto drawText = [&](int colour) {
    gfx::setColor(colour);
    gfx::outTextXY(layout.textX, 1, text);
  };
  const auto drawCursor = [&x](int colour) {
    gfx::setColor(colour);
    gfx::outTextXY(x, 2, "_");
  };
  drawText(15);
  drawCursor(15);
  for (;;) {
    const int key = kbd::readKey();
    if (layout.offersClock && clockKeyHandled(key)) continue;
    const std::size_t column = std::size_t(x / 8);
    if (key == 0) {
      const int code = kbd::readKey();
      if (code == kbd::Left && x != 0) {
        drawCursor(0);
        x -= 8;
        drawCursor(15);
      } else if (code == kbd::Right && x != kTypingStop) {
        drawCursor(0);
        x += 8;
        drawCursor(15);
      } else if (code == kbd::Del) {
        drawText(0);
        if (column < text.size()) text.erase(column, 1);
        drawText(15);
      }
    } else if (key == kbd::kEsc) {
      return std::nullopt;
    } else if (key == kbd::kEnter) {
      return text;
    } else if (key == kbd::kBackspace) {
      if (x > 0) {
        drawCursor(0);
        drawText(0);
        // column still holds the place before the step back: at x = 24 it is 3, and index 2 goes.
        if (column - 1 < text.size()) text.erase(column - 1, 1);
        x -= 8;
        drawText(15);
        drawCursor(15);
      }
    } else if (x < kTypingStop) {
      drawCursor(0);
      drawText(0);
      // A cursor past the end appends: at column 9 a text of 5 characters grows at index 5, while
      // the cursor goes on to column 10.
      text.insert(std::min(column, text.size()), 1, char(key));
      if (text.size() > layout.maxLength) text.resize(layout.maxLength);
      x += 8;
      drawText(15);
      drawCursor(15);
    }
  }
}
