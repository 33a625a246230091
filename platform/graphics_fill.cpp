// Filled areas: the fill style, bars and three-dimensional bars. Fills
// always overwrite (copy mode), whatever the write mode.
#include <algorithm>

#include "platform/graphics_internal.h"

namespace gfx {

using namespace detail;

namespace {
constexpr int kLastFillPattern = 12;  // the user pattern; 2..11 are 8x8 hatches

// Empty fill paints the background; every other pattern is drawn solid in
// the fill colour (the program uses only empty and solid fills).
std::uint8_t fillColourNow() {
  return gState.fillPattern == emptyFill ? 0 : std::uint8_t(gState.fillColour);
}
}  // namespace

void setFillStyle(int pattern, int colour) {
  if (pattern < emptyFill || pattern > kLastFillPattern || colour < 0 || colour > 15) return fail(grError);
  gState.fillPattern = pattern;
  gState.fillColour = colour;
}

void bar(int left, int top, int right, int bottom) {
  fillRect(absX(left), absY(top), absX(right), absY(bottom), fillColourNow(), clipRect());
}

// The front face filled like bar and outlined; with depth > 0 the right
// face (the slanted lower edge and the back edge at right + depth), with
// top3d the top face (two slanted edges and the back edge). The back face
// lies depth pixels right and depth pixels up (45 degrees). The outline
// uses the drawing colour and line style, in copy mode.
void bar3d(int left, int top, int right, int bottom, int depth, bool top3d) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  bar(left, top, right, bottom);
  const int savedMode = gState.writeMode;
  gState.writeMode = copyPut;
  rectangle(left, top, right, bottom);
  if (depth > 0) {
    const Coord l = absX(left), t = absY(top), r = absX(right), b = absY(bottom), d = depth;
    const LinePen pen = currentPen();
    const ClipRect clip = clipRect();
    strokeLine(r, b, r + d, b - d, pen, clip);
    strokeLine(r + d, b - d, r + d, t - d, pen, clip);
    if (top3d) {
      strokeLine(l, t, l + d, t - d, pen, clip);
      strokeLine(l + d, t - d, r + d, t - d, pen, clip);
      strokeLine(r, t, r + d, t - d, pen, clip);
    }
  }
  gState.writeMode = savedMode;
}

}  // namespace gfx
