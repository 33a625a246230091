// Outlined shapes: rectangles and circles.
#include <algorithm>

#include "platform/graphics_internal.h"

namespace gfx {

using namespace detail;

// The four sides share no pixel, so an XOR rectangle toggles each corner
// once: the top side runs the full width, the right side starts one row
// down, the bottom side one column in, the left side stops one row short
// at both ends. (Thick sides do overlap at the corners.)
void rectangle(int left, int top, int right, int bottom) {
  Coord l = absX(left), t = absY(top), r = absX(right), b = absY(bottom);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const LinePen pen = currentPen();
  const ClipRect clip = clipRect();
  if (l == r || t == b) return strokeLine(l, t, r, b, pen, clip);
  strokeLine(l, t, r, t, pen, clip);
  strokeLine(r, t + 1, r, b, pen, clip);
  strokeLine(r - 1, b, l, b, pen, clip);
  if (b - 1 >= t + 1) strokeLine(l, b - 1, l, t + 1, pen, clip);
}

namespace {

// Pixels are not square at 640x350: the adapter's aspect ratio is
// 7750/10000 (x to y), so a round circle is r wide and r * 0.775 tall.
constexpr int kAspectX = 7750, kAspectY = 10000;
// Radii are 16-bit on the adapter; anything larger draws nothing.
constexpr int kMaxRadius = 32767;

// The vertical radius r * 7750 / 10000, rounded half away from zero
// (r >= 0 here): 2 -> 2 (1.55), 10 -> 8 (7.75), 20 -> 16 (15.5).
Coord verticalRadius(int r) { return (Coord(r) * kAspectX + kAspectY / 2) / kAspectY; }

void plotQuadrants(Page& p, const ClipRect& clip, Coord cx, Coord cy, Coord x, Coord y, std::uint8_t colour) {
  for (Coord px : {cx + x, cx - x}) {
    for (Coord py : {cy + y, cy - y}) {
      plot(p, clip, px, py, colour, copyPut);
      if (y == 0) break;
    }
    if (x == 0) break;
  }
}

}  // namespace

// Midpoint ellipse with radii r and verticalRadius(r), in integers (the
// decision terms are kept four times their value to avoid halves). Always
// thin and in copy mode, whatever the line settings.
void circle(int x, int y, int radius) {
  if (radius <= 0 || radius > kMaxRadius) return;
  const Coord cx = absX(x), cy = absY(y);
  const Coord rx = radius, ry = verticalRadius(radius);
  const Coord rx2 = rx * rx, ry2 = ry * ry;
  const std::uint8_t colour = std::uint8_t(gState.colour);
  const ClipRect clip = clipRect();
  Page& p = activePixels();

  Coord px = 0, py = 2 * rx2 * ry;
  Coord cx0 = 0, cy0 = ry;
  Coord d = 4 * ry2 - 4 * rx2 * ry + rx2;
  while (px < py) {
    plotQuadrants(p, clip, cx, cy, cx0, cy0, colour);
    ++cx0;
    px += 2 * ry2;
    if (d < 0) {
      d += 4 * (ry2 + px);
    } else {
      --cy0;
      py -= 2 * rx2;
      d += 4 * (ry2 + px - py);
    }
  }
  d = ry2 * (2 * cx0 + 1) * (2 * cx0 + 1) + 4 * rx2 * (cy0 - 1) * (cy0 - 1) - 4 * rx2 * ry2;
  while (cy0 >= 0) {
    plotQuadrants(p, clip, cx, cy, cx0, cy0, colour);
    --cy0;
    py -= 2 * rx2;
    if (d > 0) {
      d += 4 * (rx2 - py);
    } else {
      ++cx0;
      px += 2 * ry2;
      d += 4 * (rx2 - py + px);
    }
  }
  touched();
}

}  // namespace gfx
