/*
 * Edits one line of text in a popup that puts back the pixels under it on every way out. Both
 * fields work on a local string and keep the cursor as a pixel offset p, a multiple of 8 because a
 * character cell is 8 pixels wide, so p / 8 cells lie left of the cursor. The caller's variable is
 * written only on Enter.
 */
#include "screen/entry_fields.h"

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/numtext.h"
#include "screen/clock_panel.h"
#include "screen/message_box.h"
#include "screen/popup.h"

namespace {

constexpr std::size_t kNumericLength = 10;
constexpr std::size_t kTextLength = 255;
constexpr int kCursorRightmost = 616;

void drawCursor(int p, int colour) {
  gfx::setColor(colour);
  gfx::outTextXY(p, 2, "_");
  gfx::setColor(15);
}

void drawText(const std::string& text, int colour) {
  gfx::setColor(colour);
  gfx::outTextXY(1, 1, text);
  gfx::setColor(15);
}

// The field's popup: the pixels under it saved, its rectangle the viewport.
class OpenField {
 public:
  OpenField(int x1, int y1, int x2, int y2) : caller_(gfx::getViewSettings()) {
    showMemoryReport();
    const int vx = caller_.left, vy = caller_.top;
    under_ = saveRegion(x1 + vx, y1 + vy, x2 + vx, y2 + vy);
    gfx::setViewPort(x1 + vx, y1 + vy, x2 + vx, y2 + vy, true);
    gfx::clearViewPort();
    gfx::setColor(15);
  }
  ~OpenField() {
    // The region was saved in screen coordinates, so the whole screen must be selected before it
    // is restored; the caller's viewport comes back last.
    gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, caller_.clip);
    restoreRegion(under_);
    gfx::setViewPort(caller_.left, caller_.top, caller_.right, caller_.bottom, caller_.clip);
  }
  OpenField(const OpenField&) = delete;
  OpenField& operator=(const OpenField&) = delete;

 private:
  gfx::ViewPort caller_;
  SavedRegion under_;
};

// Inserts c so that it becomes character p/8 (1-based) after p moved on.
void insertAt(std::string& text, int p, char c, std::size_t limit) {
  // The first cell (p = 8) gives index 0. The cursor may stand past the end: "ab" with p = 48
  // gives 5, which is cut to 2 and appends.
  std::size_t at = std::size_t(p / 8 - 1);
  if (at > text.size()) at = text.size();
  text.insert(text.begin() + std::ptrdiff_t(at), c);
  // In a full text the insertion pushes out the last character.
  if (text.size() > limit) text.resize(limit);
}

// Deletes character k (1-based) when it exists.
void deleteCharacter(std::string& text, int k) {
  if (k >= 1 && std::size_t(k) <= text.size()) text.erase(std::size_t(k - 1), 1);
}

void deleteUnderCursor(std::string& text, int p) {
  // The old text is overdrawn in colour 0 while it is still known, then the changed text is drawn.
  drawText(text, 0);
  deleteCharacter(text, p / 8 + 1);
  drawText(text, 15);
}

void backspace(std::string& text, int& p) {
  drawText(text, 0);
  deleteCharacter(text, p / 8);
  p -= 8;
  drawText(text, 15);
  drawCursor(p, 15);
}

}  // namespace

void cursorLeft(int& p) {
  if (p == 0) return;
  drawCursor(p, 0);
  p -= 8;
  drawCursor(p, 15);
}

void cursorRight(int& p) {
  // Equality is enough, since p moves in steps of 8 and 616 is 77 * 8.
  if (p == kCursorRightmost) return;
  drawCursor(p, 0);
  p += 8;
  drawCursor(p, 15);
}

Real enteredNumber(std::string_view text) {
  double v = 0;
  if (numtext::parseReal(text, v) == 0) return v;
  showMessage(2);
  return 0;
}

void numericField(int x1, int y1, int x2, int y2, Real initial, Real& value) {
  OpenField field(x1, y1, x2, y2);
  std::string text = numtext::fixed(initial, 6, 4);
  if (text.size() > kNumericLength) text.resize(kNumericLength);
  int p = 0;
  drawText(text, 15);
  drawCursor(p, 15);
  for (;;) {
    // The extended prefix is dropped: its code acts like the plain key.
    const int key = kbd::readCommandKey();
    if (clockKeyHandled(key)) continue;
    if (key == kbd::kEsc) return;
    if (key == kbd::Left) {
      cursorLeft(p);
    } else if (key == kbd::Right) {
      cursorRight(p);
    } else if (key == kbd::Del) {
      deleteUnderCursor(text, p);
    } else if (key >= 45 && key <= 57) {
      if (p < 80) {
        drawText(text, 0);
        p += 8;
        insertAt(text, p, char(key), kNumericLength);
        drawText(text, 15);
      }
    } else if (key == kbd::kBackspace) {
      if (p > 0) backspace(text, p);
    } else if (key == kbd::kEnter) {
      // A message about unreadable text appears while the field is still open.
      value = enteredNumber(text);
      return;
    }
  }
}

void textField(int x1, int y1, int x2, int y2, std::string_view initial, std::string& value) {
  OpenField field(x1, y1, x2, y2);
  std::string text(initial.substr(0, kTextLength));
  int p = 0;
  drawText(text, 15);
  drawCursor(p, 15);
  for (;;) {
    const int key = kbd::readKey();
    // The prefix and its code are read separately here, so that a letter with the same code as an
    // arrow key can still be typed.
    if (key == 0) {
      const int code = kbd::readKey();
      if (code == kbd::Left) cursorLeft(p);
      else if (code == kbd::Right) cursorRight(p);
      else if (code == kbd::Del) deleteUnderCursor(text, p);
      continue;
    }
    if (clockKeyHandled(key)) continue;
    if (key == kbd::kEsc) return;
    if (key == kbd::kEnter) {
      value = text;
      return;
    }
    if (key == kbd::kBackspace) {
      if (p > 0) backspace(text, p);
    } else if (key >= 32 && key <= 239 && p < x2 - x1) {
      drawText(text, 0);
      p += 8;
      insertAt(text, p, char(key), kTextLength);
      drawText(text, 15);
    }
  }
}
