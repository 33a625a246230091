// The one-line text editor of the file-name line and the comment line:
// typing inserts at the cursor while the cursor stands left of pixel 368,
// Backspace deletes left of it, Del under it, Left and Right move it up to
// pixel 368 (past the end of the text if need be).
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct LineEditorLayout {
  int textX = 1;                 // the text is drawn at (textX, 1), the cursor "_" at (x, 2)
  std::size_t maxLength = 79;    // longer texts are cut
  bool cursorAtEnd = true;       // else the cursor starts at the text's start
  bool offersClock = false;      // key 25 shows the overlaid build's clock
};

// Edits inside the current viewport: the text on Enter, nothing on Esc.
std::optional<std::string> editLine(std::string_view initial, const LineEditorLayout& layout);
