// Straight lines: the line style (16-bit pattern, thickness 1 or 3), the
// write mode, the current position, and the one line rasteriser every
// outline and stroked character goes through.
#include <algorithm>
#include <cstdlib>

#include "platform/graphics_internal.h"

namespace gfx {
namespace detail {

LinePen currentPen() {
  LinePen pen;
  pen.colour = std::uint8_t(gState.colour);
  pen.pattern = gState.lineStyle == userBitLine ? gState.userPattern : kLinePatterns[std::size_t(gState.lineStyle)];
  pen.thickness = gState.thickness;
  pen.mode = gState.writeMode;
  return pen;
}

// Bresenham's line, both end points drawn. Step i runs along the major
// axis (x when the line is at least as wide as it is tall); the minor
// coordinate at step i is i * minor / major rounded, halves towards the
// end point. Pattern bit (15 - i mod 16) decides whether step i is drawn,
// so the pattern starts afresh at each line's first pixel. A thick line
// adds the two neighbours across the major axis. Only the steps whose
// major coordinate lies inside the clip are visited, so a line reaching
// far off the page costs no more than its visible part.
void strokeLine(Coord x1, Coord y1, Coord x2, Coord y2, const LinePen& pen, const ClipRect& clip) {
  if (clip.empty()) return;
  const Coord adx = std::llabs(x2 - x1), ady = std::llabs(y2 - y1);
  const bool xMajor = adx >= ady;
  const Coord steps = xMajor ? adx : ady;
  const Coord minorSpan = xMajor ? ady : adx;
  const Coord major0 = xMajor ? x1 : y1, minor0 = xMajor ? y1 : x1;
  const int majorDir = (xMajor ? x2 >= x1 : y2 >= y1) ? 1 : -1;
  const int minorDir = (xMajor ? y2 >= y1 : x2 >= x1) ? 1 : -1;
  const Coord lo = xMajor ? clip.left : clip.top, hi = xMajor ? clip.right : clip.bottom;

  const Coord first = std::max<Coord>(0, majorDir > 0 ? lo - major0 : major0 - hi);
  const Coord last = std::min<Coord>(steps, majorDir > 0 ? hi - major0 : major0 - lo);
  if (first > last) return;

  // minor offset q and remainder r of (2 * i * minorSpan + steps) / (2 * steps)
  const Coord twoSteps = 2 * std::max<Coord>(steps, 1);
  const __int128 num = __int128(2) * first * minorSpan + steps;
  Coord q = Coord(num / twoSteps), r = Coord(num % twoSteps);

  Page& p = activePixels();
  for (Coord i = first; i <= last; ++i) {
    if (pen.pattern & (0x8000u >> (i & 15))) {
      const Coord major = major0 + majorDir * i, minor = minor0 + minorDir * q;
      for (int side = pen.thickness == thickWidth ? -1 : 0; side <= (pen.thickness == thickWidth ? 1 : 0); ++side) {
        if (xMajor)
          plot(p, clip, major, minor + side, pen.colour, pen.mode);
        else
          plot(p, clip, minor + side, major, pen.colour, pen.mode);
      }
    }
    r += 2 * minorSpan;
    if (r >= twoSteps) {
      r -= twoSteps;
      ++q;
    }
  }
  touched();
}

}  // namespace detail

using namespace detail;

void setLineStyle(int style, std::uint16_t pattern, int thickness) {
  if (style < solidLine || style > userBitLine || (thickness != normWidth && thickness != thickWidth))
    return fail(grError);
  gState.lineStyle = style;
  if (style == userBitLine) gState.userPattern = pattern;
  gState.thickness = thickness;
}

void setWriteMode(int mode) {
  if (mode != copyPut && mode != xorPut) return fail(grError);
  gState.writeMode = mode;
}

void line(int x1, int y1, int x2, int y2) {
  strokeLine(absX(x1), absY(y1), absX(x2), absY(y2), currentPen(), clipRect());
}

}  // namespace gfx
