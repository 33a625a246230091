// What the graphics library's own files share: the two pages, the drawing
// state, and the low-level pixel writers every primitive ends in. Not for
// use outside platform/graphics*.cpp.
//
// Coordinates here are absolute page coordinates held in 64 bits, so that
// adding the viewport origin to any int the program passes cannot
// overflow; only what lies inside a ClipRect ever reaches a page.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics.h"

namespace gfx {
struct StrokeFont;
}

namespace gfx::detail {

using Page = std::array<std::uint8_t, std::size_t(kWidth) * kHeight>;
using Coord = long long;

// The rectangle of a page drawing may touch, corners inclusive.
struct ClipRect {
  Coord left = 0, top = 0, right = kMaxX, bottom = kMaxY;
  bool contains(Coord x, Coord y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool empty() const { return left > right || top > bottom; }
};

// How a line is drawn: colour, 16-bit pattern (bit 15 on the first pixel),
// thickness 1 or 3, copy or XOR.
struct LinePen {
  std::uint8_t colour = 15;
  std::uint16_t pattern = 0xFFFF;
  int thickness = normWidth;
  int mode = copyPut;
};

struct DrawState {
  int activePage = 0;
  int visualPage = 0;
  ViewPort view{};
  int colour = 15;
  int bkColour = 0;
  int fillPattern = solidFill;
  int fillColour = 15;
  int lineStyle = solidLine;
  std::uint16_t userPattern = 0xFFFF;
  int thickness = normWidth;
  int writeMode = copyPut;
  int cpX = 0, cpY = 0;  // current position, viewport-relative
  TextSettings text{};
  int userMultX = 1, userDivX = 1, userMultY = 1, userDivY = 1;
  int result = grOk;
  std::uint64_t generation = 0;
};

extern DrawState gState;

// Why the video backend could not be opened (the text of grNotDetected).
extern std::string gDisplayReason;

Page& page(int number);
inline Page& activePixels() { return page(gState.activePage); }

// Records a failure for graphResult.
inline void fail(int code) { gState.result = code; }

// Marks that the visual page may show something new (the video backend
// presents only when this counter moved).
inline void touched() {
  if (gState.activePage == gState.visualPage) ++gState.generation;
}

inline Coord absX(int x) { return Coord(gState.view.left) + x; }
inline Coord absY(int y) { return Coord(gState.view.top) + y; }

// The whole page, or the viewport when clipping is on.
ClipRect clipRect();
// The viewport, whatever the clip flag (clearing, whole-character text).
ClipRect viewRect();
ClipRect intersect(const ClipRect& a, const ClipRect& b);

inline void plot(Page& p, const ClipRect& clip, Coord x, Coord y, std::uint8_t colour, int mode) {
  if (!clip.contains(x, y)) return;
  std::uint8_t& px = p[std::size_t(y) * kWidth + std::size_t(x)];
  px = mode == xorPut ? std::uint8_t(px ^ colour) : colour;
}

// Fills a rectangle (absolute, inclusive, any corner order) in copy mode.
void fillRect(Coord left, Coord top, Coord right, Coord bottom, std::uint8_t colour, const ClipRect& clip);

// A straight line with both end points, absolute coordinates.
void strokeLine(Coord x1, Coord y1, Coord x2, Coord y2, const LinePen& pen, const ClipRect& clip);

// The pen of line and rectangle: current colour, style, thickness
// and write mode.
LinePen currentPen();

// Font numbers the table has room for (0 the bitmap font .. 20), and the
// stroked font registered under a number (nullptr when none is).
bool fontNumberExists(int number);
const StrokeFont* strokeFont(int number);

}  // namespace gfx::detail
