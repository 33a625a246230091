// Shared by the screen tests: every test starts from the state start-up
// leaves (fonts loaded, workspace and message table built, Russian), both
// graphics pages blank, and drives the screen under test with a key
// script. Readers take the active page or a screen shot written by the
// script's {shot FILE}, in absolute coordinates.
//
// A script must hold every key the screen reads until the function under
// test returns: a script that runs out ends the whole test binary.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap_font.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "screen/message_box.h"
#include "shell/startup.h"
#include "support/screen_shot.h"
#include "state/workspace_state.h"
#include "support/clear_page.h"

namespace screen_test {

using Pixels = std::span<const std::uint8_t>;

inline Pixels page() { return gfx::pagePixels(gfx::activePage()); }

inline int pixel(Pixels p, int x, int y) { return p[std::size_t(y) * gfx::kWidth + std::size_t(x)]; }
inline int pixel(int x, int y) { return pixel(page(), x, y); }

// How many pixels of a colour an absolute rectangle (inclusive) holds.
inline int countColour(Pixels p, int colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += pixel(p, x, y) == colour;
  return n;
}
inline int countColour(int colour, int x1, int y1, int x2, int y2) {
  return countColour(page(), colour, x1, y1, x2, y2);
}

// Every pixel of the rectangle has the colour.
inline ::testing::AssertionResult filled(Pixels p, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (pixel(p, x, y) != colour)
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << pixel(p, x, y)
                                             << ", expected " << colour;
  return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult filled(int x1, int y1, int x2, int y2, int colour) {
  return filled(page(), x1, y1, x2, y2, colour);
}

// The text in the 8x8 bitmap font at (x, y): exactly the glyphs' pixels of
// the rectangle the text covers have the colour.
inline ::testing::AssertionResult textAt(Pixels p, int x, int y, std::string_view text, int colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto code = static_cast<unsigned char>(text[i]);
    for (int row = 0; row < 8; ++row) {
      const std::uint8_t bits = gfx::kBitmapFont8x8[std::size_t(code) * 8 + std::size_t(row)];
      for (int col = 0; col < 8; ++col) {
        const int px = x + 8 * int(i) + col, py = y + row;
        const bool set = (bits >> (7 - col)) & 1;
        if (set != (pixel(p, px, py) == colour))
          return ::testing::AssertionFailure()
                 << "character " << i + 1 << " of the text at (" << x << ", " << y << "): pixel ("
                 << px << ", " << py << ") is " << pixel(p, px, py) << (set ? ", the glyph wants " : ", the glyph leaves it, not ")
                 << colour;
      }
    }
  }
  return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult textAt(int x, int y, std::string_view text, int colour) {
  return textAt(page(), x, y, text, colour);
}

// The colours a rectangle must show, built from the screen's layout: fill
// colours first, then texts stamped over them. Compared pixel for pixel.
class Expected {
 public:
  Expected(int x1, int y1, int x2, int y2, int fill) : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
    px_.assign(std::size_t(width() * (y2 - y1 + 1)), fill);
  }
  // Over what a picture showed before.
  Expected(int x1, int y1, int x2, int y2, Pixels under) : Expected(x1, y1, x2, y2, 0) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) set(x, y, pixel(under, x, y));
  }
  Expected& bar(int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) set(x, y, colour);
    return *this;
  }
  // Pixels whose colour the screen leaves open.
  Expected& any(int x1, int y1, int x2, int y2) { return bar(x1, y1, x2, y2, kAny); }
  Expected& text(int x, int y, std::string_view s, int colour) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      const auto code = static_cast<unsigned char>(s[i]);
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
          if ((gfx::kBitmapFont8x8[std::size_t(code) * 8 + std::size_t(row)] >> (7 - col)) & 1)
            set(x + 8 * int(i) + col, y + row, colour);
    }
    return *this;
  }
  ::testing::AssertionResult matches(Pixels p) const {
    for (int y = y1_; y <= y2_; ++y)
      for (int x = x1_; x <= x2_; ++x)
        if (at(x, y) != kAny && pixel(p, x, y) != at(x, y))
          return ::testing::AssertionFailure()
                 << "(" << x << ", " << y << ") is " << pixel(p, x, y) << ", expected " << at(x, y);
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult matches() const { return matches(page()); }

 private:
  static constexpr int kAny = -1;
  int width() const { return x2_ - x1_ + 1; }
  void set(int x, int y, int c) {
    if (x >= x1_ && x <= x2_ && y >= y1_ && y <= y2_) px_[std::size_t((y - y1_) * width() + (x - x1_))] = c;
  }
  int at(int x, int y) const { return px_[std::size_t((y - y1_) * width() + (x - x1_))]; }
  int x1_, y1_, x2_, y2_;
  std::vector<int> px_;
};

// The viewport in force, corners and clipping.
inline ::testing::AssertionResult viewportIs(int left, int top, int right, int bottom, bool clip) {
  const gfx::ViewPort v = gfx::getViewSettings();
  if (v.left == left && v.top == top && v.right == right && v.bottom == bottom && v.clip == clip)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the viewport is (" << v.left << ", " << v.top << ")-(" << v.right
                                       << ", " << v.bottom << ")" << (v.clip ? " clipped" : " unclipped");
}

// Fills the active page with a pattern of all 16 colours, so that a screen
// that puts back what it found is told apart from one that clears.
inline void patternPage() {
  gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
  for (int y = 0; y < gfx::kHeight; ++y)
    for (int x = 0; x < gfx::kWidth; ++x) gfx::putPixel(x, y, (x / 3 + y * 5) % 16);
}

inline std::vector<std::uint8_t> snapshot() {
  const Pixels p = page();
  return {p.begin(), p.end()};
}

// The two pictures agree on the whole screen, or on a rectangle of it.
inline ::testing::AssertionResult samePixels(Pixels before, Pixels after, int x1 = 0, int y1 = 0,
                                             int x2 = gfx::kMaxX, int y2 = gfx::kMaxY) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (pixel(before, x, y) != pixel(after, x, y))
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") was " << pixel(before, x, y)
                                             << ", now " << pixel(after, x, y);
  return ::testing::AssertionSuccess();
}

// What the graphics library alone draws for `draw` on a blank page: the
// picture a layout's list of bars, lines and texts makes, to compare a screen
// with where stroked text or line patterns are involved. Drawn on page 1,
// which is blank again afterwards; the drawing state is reset around it.
template <class Draw>
std::vector<std::uint8_t> drawnAlone(Draw draw) {
  const int active = gfx::activePage();
  const gfx::ViewPort v = gfx::getViewSettings();
  gfx::graphDefaults();
  gfx::setActivePage(1);
  clearPage();
  draw();
  const Pixels p = gfx::pagePixels(1);
  std::vector<std::uint8_t> out(p.begin(), p.end());
  clearPage();
  gfx::graphDefaults();
  gfx::setActivePage(active);
  gfx::setViewPort(v.left, v.top, v.right, v.bottom, v.clip);
  return out;
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heap::reset(heap::kDefaultBudget);
    initGraphics();
    initWorkspace();
    for (int p = gfx::kPages - 1; p >= 0; --p) {
      gfx::setActivePage(p);
      clearPage();
    }
    gfx::graphDefaults();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    shotBase_ = ::testing::TempDir() + "velkant_" + name + "_" + std::to_string(::getpid());
  }
  void TearDown() override {
    for (const std::string& f : shots_) std::remove(f.c_str());
  }

  static void play(const std::string& keys) { ASSERT_TRUE(kbd::useScript(keys, "test")); }

  // "{shot FILE}" for the script, and the pixels it wrote.
  std::string shot(const std::string& name) {
    shots_.push_back(shotBase_ + "_" + name + ".png");
    std::remove(shots_.back().c_str());
    return "{shot " + shots_.back() + "}";
  }
  std::vector<std::uint8_t> shotPixels(const std::string& name) {
    auto pixels = readScreenShot(shotBase_ + "_" + name + ".png");
    EXPECT_EQ(pixels.size(), std::size_t(gfx::kWidth) * gfx::kHeight) << "no shot " << name;
    if (pixels.empty()) pixels.assign(std::size_t(gfx::kWidth) * gfx::kHeight, 0xFF);
    return pixels;
  }

  // Enter on a row that opens a numeric field, the field's text deleted
  // and `v` typed and entered.
  static std::string fieldValue(const std::string& v) {
    std::string keys = "{Enter}";
    for (int i = 0; i < 12; ++i) keys += "{Del}";
    return keys + v + "{Enter}";
  }

  static void english() {
    ws().Language = kEnglish;
    buildMessageTable();
  }

  // Points 1..n of the object curve as (abscissa, ordinate) pairs.
  static void setPoints(std::initializer_list<std::pair<Real, Real>> points) {
    PointTable& t = ws().pointTable;
    int i = 1;
    for (auto [x, y] : points) {
      t.abscissa[i] = x;
      t.ordinate[i] = y;
      ++i;
    }
    t.count = std::int16_t(points.size());
  }
  // The values of points 1..count.
  static std::vector<Real> abscissas() {
    const PointTable& t = ws().pointTable;
    return {t.abscissa.begin() + 1, t.abscissa.begin() + 1 + t.count};
  }
  static std::vector<Real> ordinates() {
    const PointTable& t = ws().pointTable;
    return {t.ordinate.begin() + 1, t.ordinate.begin() + 1 + t.count};
  }

 private:
  std::string shotBase_;
  std::vector<std::string> shots_;
};

}  // namespace screen_test
