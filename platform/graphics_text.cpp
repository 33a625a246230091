// Text in the 8x8 bitmap font and in the registered stroked fonts: style,
// user character size, justification, measuring and drawing.
//
// Layout happens in text space: a runs along the text from the reference
// point, d runs across it, downwards for horizontal text. Vertical text is
// the same layout turned 90 degrees counter-clockwise about the reference
// point (it reads bottom to top), justification included.
#include <algorithm>

#include "platform/bitmap_font.h"
#include "platform/chr_font.h"
#include "platform/graphics_internal.h"

namespace gfx {

using namespace detail;

namespace {

constexpr int kMaxTextSize = 10;
constexpr int kCell = 8;  // bitmap glyphs are 8x8

struct Ratio {
  int mult = 1, div = 1;
};

// The magnification of a stroked font at sizes 1..10; size 4 is the
// font's own size.
constexpr std::array<Ratio, kMaxTextSize + 1> kStrokeScale = {{
    {1, 1}, {3, 5}, {2, 3}, {3, 4}, {1, 1}, {4, 3}, {5, 3}, {2, 1}, {5, 2}, {3, 1}, {4, 1}}};

struct StrokeScale {
  Ratio x, y;
};

StrokeScale strokeScale() {
  const int size = gState.text.size;
  if (size == 0) return {{gState.userMultX, gState.userDivX}, {gState.userMultY, gState.userDivY}};
  const Ratio r = kStrokeScale[std::size_t(size)];
  return {r, r};
}

// Scaled font units, truncated toward zero.
Coord scaled(Coord units, Ratio r) { return units * r.mult / r.div; }

int bitmapSize() { return std::max(1, gState.text.size); }

const StrokeFont* selectedStrokeFont() { return strokeFont(gState.text.font); }

// Maps text space to the page around a reference point.
struct TextFrame {
  Coord x = 0, y = 0;
  bool vertical = false;
  Coord px(Coord a, Coord d) const { return vertical ? x + d : x + a; }
  Coord py(Coord a, Coord d) const { return vertical ? y - a : y + d; }
};

// Where the text starts along its direction, relative to the reference.
Coord alongStart(Coord width) {
  switch (gState.text.horiz) {
    case centerText: return -width / 2;
    case rightText: return -width;
    default: return 0;
  }
}

// Each set bit of a glyph is an n x n block. With clipping on, a character
// whose cell would cross the viewport edge is left out whole (the way the
// adapter's bitmap text behaves); with clipping off, pixels off the page
// are dropped one by one.
void drawBitmapText(const TextFrame& f, std::string_view text) {
  const Coord n = bitmapSize(), cell = kCell * n;
  const Coord width = cell * Coord(text.size());
  Coord a = alongStart(width);
  const Coord dTop = gState.text.vert == topText ? 0 : gState.text.vert == centerText ? -cell / 2 : -cell;
  const bool wholeChars = gState.view.clip;
  const ClipRect area = wholeChars ? viewRect() : ClipRect{};
  const std::uint8_t colour = std::uint8_t(gState.colour);
  for (unsigned char code : text) {
    const Coord x1 = f.px(a, dTop), y1 = f.py(a, dTop);
    const Coord x2 = f.px(a + cell - 1, dTop + cell - 1), y2 = f.py(a + cell - 1, dTop + cell - 1);
    if (!wholeChars || (area.contains(x1, y1) && area.contains(x2, y2))) {
      for (int row = 0; row < kCell; ++row) {
        const std::uint8_t bits = kBitmapFont8x8[std::size_t(code) * kCell + std::size_t(row)];
        for (int col = 0; col < kCell; ++col) {
          if (!(bits & (0x80 >> col))) continue;
          const Coord ba = a + col * n, bd = dTop + row * n;
          fillRect(f.px(ba, bd), f.py(ba, bd), f.px(ba + n - 1, bd + n - 1), f.py(ba + n - 1, bd + n - 1), colour, area);
        }
      }
    }
    a += cell;
  }
}

Coord strokeUnitsWidth(const StrokeFont& font, std::string_view text) {
  Coord units = 0;
  for (unsigned char code : text)
    if (const StrokeGlyph* g = font.glyph(code)) units += g->width;
  return units;
}

// Glyph coordinates are font units, y up from the baseline. Positions
// along the text are scaled from the unscaled advance so far, so the text
// ends exactly textWidth after its start. Strokes are solid thin lines in
// the drawing colour, copy mode, clipped pixel by pixel.
void drawStrokeText(const StrokeFont& font, const TextFrame& f, std::string_view text) {
  const StrokeScale s = strokeScale();
  const Coord a0 = alongStart(scaled(strokeUnitsWidth(font, text), s.x));
  const Coord height = scaled(font.orgToCap - font.orgToDec, s.y);
  const Coord baseline = gState.text.vert == topText ? height : gState.text.vert == centerText ? height / 2 : 0;
  const LinePen pen{std::uint8_t(gState.colour), 0xFFFF, normWidth, copyPut};
  const ClipRect clip = clipRect();
  Coord units = 0;
  for (unsigned char code : text) {
    const StrokeGlyph* g = font.glyph(code);
    if (!g) continue;
    Coord penA = a0 + scaled(units, s.x), penD = baseline;
    for (const StrokeCommand& c : g->commands) {
      const Coord a = a0 + scaled(units + c.x, s.x), d = baseline - scaled(c.y, s.y);
      if (c.draw) strokeLine(f.px(penA, penD), f.py(penA, penD), f.px(a, d), f.py(a, d), pen, clip);
      penA = a;
      penD = d;
    }
    units += g->width;
  }
}

void drawText(Coord x, Coord y, std::string_view text) {
  const TextFrame f{x, y, gState.text.direction == vertDir};
  if (const StrokeFont* font = selectedStrokeFont())
    drawStrokeText(*font, f, text);
  else
    drawBitmapText(f, text);
}

}  // namespace

// A font number that has no glyphs falls back to the bitmap font at size 1.
void setTextStyle(int font, int direction, int size) {
  TextSettings& t = gState.text;
  if (direction != horizDir && direction != vertDir) {
    fail(grError);
    direction = horizDir;
  }
  t.direction = direction;
  size = size < 0 ? 1 : std::min(size, kMaxTextSize);
  if (font == defaultFont) {
    t.font = defaultFont;
    t.size = std::max(1, size);
    return;
  }
  if (!fontNumberExists(font) || !strokeFont(font)) {
    fail(fontNumberExists(font) ? grFontNotFound : grInvalidFontNum);
    t.font = defaultFont;
    t.size = 1;
    return;
  }
  t.font = font;
  t.size = size;
}

// With a stroked font selected it takes effect at once: the size becomes
// 0, the user size, until a text style names another size. The bitmap
// font keeps its size; the factors wait for a text style of size 0.
void setUserCharSize(int multX, int divX, int multY, int divY) {
  if (multX < 0 || multY < 0 || divX <= 0 || divY <= 0) return fail(grError);
  gState.userMultX = multX;
  gState.userDivX = divX;
  gState.userMultY = multY;
  gState.userDivY = divY;
  if (selectedStrokeFont()) gState.text.size = 0;
}

void setTextJustify(int horiz, int vert) {
  if (horiz < leftText || horiz > rightText || vert < bottomText || vert > topText) return fail(grError);
  gState.text.horiz = horiz;
  gState.text.vert = vert;
}

TextSettings getTextSettings() { return gState.text; }

int textWidth(std::string_view text) {
  if (const StrokeFont* font = selectedStrokeFont()) return int(scaled(strokeUnitsWidth(*font, text), strokeScale().x));
  return kCell * bitmapSize() * int(text.size());
}

int textHeight(std::string_view) {
  if (const StrokeFont* font = selectedStrokeFont()) return int(scaled(font->orgToCap - font->orgToDec, strokeScale().y));
  return kCell * bitmapSize();
}

void outTextXY(int x, int y, std::string_view text) { drawText(absX(x), absY(y), text); }

void outText(std::string_view text) {
  drawText(absX(gState.cpX), absY(gState.cpY), text);
  if (gState.text.direction == horizDir && gState.text.horiz == leftText) gState.cpX += textWidth(text);
}

}  // namespace gfx
