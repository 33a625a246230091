// Shared by the graphics library tests: a fixture that starts every test
// on two blank pages with the default drawing state (and leaves them so),
// and small readers of the active page in absolute coordinates.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/chr_font.h"
#include "platform/graphics.h"
#include "support/clear_page.h"

namespace gfx::test {

inline void resetGraphics() {
  for (int p = kPages - 1; p >= 0; --p) {
    setActivePage(p);
    clearPage();
  }
  graphDefaults();
  graphResult();
}

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { resetGraphics(); }
  void TearDown() override { resetGraphics(); }
};

// A pixel of a page, absolute coordinates.
inline int pixelAt(int x, int y, int page = activePage()) {
  return pagePixels(page)[std::size_t(y) * kWidth + std::size_t(x)];
}

// Pixels of an absolute rectangle (inclusive) not equal to 0.
inline int countSet(int left, int top, int right, int bottom, int page = activePage()) {
  int n = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) n += pixelAt(x, y, page) != 0;
  return n;
}

inline int countSet() { return countSet(0, 0, kMaxX, kMaxY); }

// An absolute rectangle as text, one line per row: '.' for 0, otherwise
// the colour number in hex. Exact pixel checks read as pictures.
inline std::string picture(int left, int top, int right, int bottom) {
  std::string s;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const int c = pixelAt(x, y);
      s += c == 0 ? '.' : "0123456789ABCDEF"[c];
    }
    s += '\n';
  }
  return s;
}

// Installs a font file name and registers a font under it (its internal
// name must be the file name's first four letters); returns the number.
inline int registerTestFont(std::string_view fileName, const StrokeFont& font) {
  const int number = installUserFont(fileName);
  EXPECT_EQ(registerFont(writeChrFont(font, "test font")), number) << fileName;
  return number;
}

}  // namespace gfx::test
