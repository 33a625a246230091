/*
 * Maps curve values to pixels of the plot viewport and draws the frame, the curve, its callouts
 * and the crosshair there, with a scale line above. computePlotMapping derives a scale and an
 * origin for each axis from CurrentScale and stores them in plotMapping; valueToPixel and the
 * frame read them there, so it has to run again after the range changes. drawObjectPlot keeps that
 * order: viewport, mapping, frame, points. Point pixels are computed wide, and the drawing helpers
 * drop those that do not fit 16 bits.
 */
#include "workspace/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/build_kind.h"
#include "platform/graphics.h"
#include "platform/numtext.h"
#include "screen/popup.h"

namespace {

constexpr long kWideLimit = 2147483647L;
constexpr long kAdapterLimit = 32767;

// The limits are tested before lround, whose result is unspecified for NaN or a value outside
// long. A value of 1e12 gives 2147483647, which fitsAdapter then rejects.
long roundWide(double v) {
  if (!(v == v)) return kWideLimit;  // NaN: far outside
  if (v >= double(kWideLimit)) return kWideLimit;
  if (v <= -double(kWideLimit)) return -kWideLimit;
  return std::lround(v);
}

int roundInt(double v) { return int(std::lround(v)); }

bool fitsAdapter(long v) { return v >= -kAdapterLimit && v <= kAdapterLimit; }

// One axis of the mapping: scale in pixels per unit and the pixel of 0.
// A collapsed range is mapped as 0..1, so nothing is divided by zero.
void mapAxis(Real lo, Real hi, int pixLo, int pixHi, bool reversed, Real& scale, std::int16_t& origin) {
  const int span = pixHi - pixLo;
  Real width = lo <= 0 ? hi + std::fabs(lo) : hi - lo;
  // The negated test also catches NaN, which a plain width <= 0 would let through.
  if (!(width > 0) || !std::isfinite(width)) {
    lo = 0;
    hi = 1;
    width = 1;
  }
  scale = span / width;
  double pixel = 0;
  // For the ordinate, pixels 10 to 225, the range -1..1 gives scale 107.5 and puts 0 at 225 -
  // 107.5 = 117.5, rounded to 118. The range 1..2 takes the other branch: scale 215 and 0 at 10 +
  // 2 * 215 = 440, below the plot, so 2 lands on 10 and 1 on 225.
  if (lo <= 0) pixel = reversed ? pixHi - std::fabs(lo) * scale : pixLo + std::fabs(lo) * scale;
  else pixel = reversed ? pixLo + hi * scale : pixHi - hi * scale;
  // DEPARTURE: a range far from 0 puts the pixel of 0 beyond 16 bits; it is
  // held at the end of the range instead of wrapping round into the plot.
  origin = std::int16_t(std::lround(std::clamp(pixel, -32767.0, 32767.0)));
}

void labelAt(double x, double y, const std::string& text) {
  gfx::outTextXY(roundInt(x), roundInt(y), text);
}

}  // namespace

void selectPlotViewport() { gfx::setViewPort(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom, true); }

// The axes keep a margin inside the 420 by 235 viewport: 10 pixels above and below, 20 on the
// left, 25 on the right. The ordinate is reversed because pixel rows count downwards.
void computePlotMapping() {
  const ScaleRange& r = ws().CurrentScale;
  PlotMapping& m = ws().plotMapping;
  mapAxis(r.ordMin, r.ordMax, 10, 225, true, m.ordScale, m.originY);
  mapAxis(r.absMin, r.absMax, 20, 395, false, m.absScale, m.originX);
}

// Uses the mapping stored last, not the current range. With abscissas 0..10 the scale is 37.5 and
// the origin 20, so 4 lands on column 170.
PixelPoint valueToPixel(Real abscissa, Real ordinate) {
  const PlotMapping& m = ws().plotMapping;
  return {roundWide(abscissa * m.absScale + m.originX), roundWide(m.originY - ordinate * m.ordScale)};
}

bool insidePlotBox(const PixelPoint& p) { return p.x > 0 && p.x < 420 && p.y > 0 && p.y < 235; }

void plotLine(const PixelPoint& a, const PixelPoint& b) {
  if (fitsAdapter(a.x) && fitsAdapter(a.y) && fitsAdapter(b.x) && fitsAdapter(b.y))
    gfx::line(int(a.x), int(a.y), int(b.x), int(b.y));
}

void plotCircle(const PixelPoint& p, int radius) {
  if (fitsAdapter(p.x) && fitsAdapter(p.y)) gfx::circle(int(p.x), int(p.y), radius);
}

// Expects the viewport selected and plotMapping up to date. The grid runs ten divisions from the
// axis along the longer half, then as many as fit on the shorter one.
void drawPlotFrame() {
  const ScaleRange& r = ws().CurrentScale;
  const PlotMapping& m = ws().plotMapping;
  const AxisNames& names = ws().axisNames;
  gfx::setFillStyle(gfx::solidFill, 7);
  gfx::bar(1, 1, 429, 235);
  gfx::setColor(15);
  gfx::setLineStyle(gfx::solidLine, 0, gfx::thickWidth);
  gfx::line(20, m.originY, 395, m.originY);
  gfx::line(m.originX, 10, m.originX, 225);
  gfx::setColor(12);
  gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
  gfx::outTextXY(385, m.originY - 10, names.abscissaName);
  gfx::outTextXY(m.originX + 5, 2, names.ordinateName);
  gfx::setTextStyle(gfx::smallFont, gfx::horizDir, 4);
  gfx::setUserCharSize(4, 5, 3, 3);
  gfx::setColor(1);
  gfx::outTextXY(m.originX - 10, m.originY + 2, "0");

  // One grid division is a tenth of the longer half of each axis.
  const double dy = std::fabs(r.ordMin) <= r.ordMax ? std::abs(m.originY - 10) / 10.0
                                                     : std::abs(225 - m.originY) / 10.0;
  // Example: abscissas -2..8 put 0 at column 95, so dx is (395 - 95) / 10 = 30 pixels, worth 0.8
  // each. The left side then gets lines at 65 and 35, labelled -0.8 and -1.6.
  const double dx = std::fabs(r.absMin) <= r.absMax ? std::abs(m.originX - 395) / 10.0
                                                     : std::abs(m.originX - 20) / 10.0;
  gfx::setLineStyle(gfx::dottedLine, 0, gfx::normWidth);

  auto vertical = [&](double x, double label) {
    gfx::line(roundInt(x), 225, roundInt(x), 10);
    labelAt(x - 5, m.originY, numtext::fixed(label, 3, 1));
  };
  if (std::fabs(r.absMin) <= r.absMax) {
    for (int i = 1; i <= 10; ++i) vertical(m.originX + i * dx, i * r.absMax / 10);
    // A division of 0 pixels would keep this loop from ever ending, hence dx > 0.
    for (int j = 1; dx > 0 && m.originX - j * dx >= 20; ++j) vertical(m.originX - j * dx, -j * r.absMax / 10);
  } else {
    for (int i = 1; i <= 10; ++i) vertical(m.originX - i * dx, i * r.absMin / 10);
    for (int j = 1; dx > 0 && m.originX + j * dx <= 395; ++j)
      vertical(m.originX + j * dx, j * std::fabs(r.absMin) / 10);
  }

  auto horizontal = [&](double y, double label, int labelDy) {
    gfx::line(20, roundInt(y), 395, roundInt(y));
    gfx::outTextXY(m.originX - 15, roundInt(y) + labelDy, numtext::fixed(label, 4, 2));
  };
  if (std::fabs(r.ordMin) <= r.ordMax) {
    for (int i = 1; i <= 10; ++i) horizontal(m.originY - i * dy, i * r.ordMax / 10, -5);
    for (int j = 1; dy > 0 && m.originY + j * dy <= 225; ++j)
      horizontal(m.originY + j * dy, -j * r.ordMax / 10, -5);
  } else {
    for (int i = 1; i <= 10; ++i) horizontal(m.originY + i * dy, i * r.ordMin / 10, 0);
    for (int j = 1; dy > 0 && m.originY - j * dy >= 10; ++j)
      horizontal(m.originY - j * dy, j * std::fabs(r.ordMin) / 10, 0);
  }
  gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
}

void drawPlotPoints(int n, int k, const RealArray& ordinates, const RealArray& abscissas, int mode,
                    const CommentArray& comments) {
  for (int i = 1; i <= n; ++i) {
    // With k = n + 1, the new point, nothing is marked, as the loop ends at n. The marker changes
    // colour and line style, so both are set again below.
    if (i == k) drawPointMarker(n, k, ordinates, abscissas);
    const PixelPoint p = valueToPixel(abscissas[i], ordinates[i]);
    // For point 1 this reads index 0, but the result is used only from point 2 on.
    const PixelPoint prev = valueToPixel(abscissas[i - 1], ordinates[i - 1]);
    gfx::setColor(0);
    gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
    if (mode == 1 || (i == 1 && insidePlotBox(p))) {
      plotCircle(p, 2);
      drawCallout(i, p.x, p.y, comments, 15);
    } else if (i > 1 && insidePlotBox(prev) && insidePlotBox(p)) {
      plotLine(prev, p);
      drawCallout(i, p.x, p.y, comments, 15);
    }
  }
}

void drawObjectPlot(int n, int k, const RealArray& ordinates, const RealArray& abscissas, int mode,
                    const CommentArray& comments) {
  ViewportGuard keep;
  selectPlotViewport();
  computePlotMapping();
  drawPlotFrame();
  drawPlotPoints(n, k, ordinates, abscissas, mode, comments);
}

// Drawn in XOR mode: a second call with the same point and mapping removes the marker and brings
// back what was under it. viewWindowOn relies on this to move the marker.
void drawPointMarker(int n, int k, const RealArray& ordinates, const RealArray& abscissas) {
  if (k > n || k < 0) return;
  ViewportGuard keep;
  selectPlotViewport();
  gfx::setWriteMode(gfx::xorPut);
  gfx::setColor(11);
  const PixelPoint c = valueToPixel(abscissas[k], ordinates[k]);
  const bool xIn = fitsAdapter(c.x), yIn = fitsAdapter(c.y);
  gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
  // When only one coordinate fits 16 bits, a single line across the plot shows it; when neither
  // fits, nothing is drawn.
  if (!xIn && yIn) {
    gfx::line(0, int(c.y), 420, int(c.y));
  } else if (xIn && !yIn) {
    gfx::line(int(c.x), 0, int(c.x), 235);
  } else if (xIn && yIn) {
    const int X = int(c.x), Y = int(c.y);
    gfx::rectangle(X - 10, Y - 10, X + 10, Y + 10);
    gfx::setLineStyle(gfx::centerLine, 0, gfx::normWidth);
    gfx::line(X, Y, 420, Y);
    gfx::line(X, Y, 0, Y);
    gfx::line(X, Y, X, 0);
    gfx::line(X, Y, X, 235);
  }
  // Left in XOR mode, later drawing would mix with the picture instead of covering it.
  gfx::setWriteMode(gfx::copyPut);
}

void drawCallout(int i, long x, long y, const CommentArray& comments, int colour) {
  const std::string_view text = commentText(comments[i]);
  // The place of the first star among the first four characters picks the direction: 0 up right, 1
  // up left, 2 down left, 3 down right. Looking at four characters only keeps the index inside
  // kDirections; without a star there the point gets no callout.
  const std::size_t star = text.substr(0, 4).find('*');
  if (star == std::string_view::npos) return;
  if (!fitsAdapter(x) || !fitsAdapter(y)) return;
  struct Direction { int dx1, dy1, dx2, dy2, tx, ty; };
  static constexpr Direction kDirections[4] = {
      {10, -10, 25, -10, 10, -20}, {-10, -10, -25, -10, -25, -20},
      {-10, 10, -25, 10, -25, 2},  {10, 10, 25, 10, 10, 2}};
  const Direction& d = kDirections[star];
  const int X = int(x), Y = int(y);
  gfx::setColor(colour);
  gfx::setTextStyle(gfx::smallFont, gfx::horizDir, 3);
  gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
  gfx::line(X, Y, X + d.dx1, Y + d.dy1);
  gfx::line(X + d.dx1, Y + d.dy1, X + d.dx2, Y + d.dy2);
  gfx::outTextXY(X + d.tx, Y + d.ty, numtext::integer(i, 3));
  gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
}

void drawScaleLineOf(const ScaleRange& r, const std::function<std::string(Real)>& valueText) {
  ViewportGuard keep;
  selectWholeScreen();
  const AxisNames& names = ws().axisNames;
  gfx::setFillStyle(gfx::solidFill, 8);
  gfx::bar(216, 3, 636, 13);
  gfx::setFillStyle(gfx::solidFill, 12);
  gfx::bar(210, 0, 630, 10);
  gfx::setTextStyle(gfx::smallFont, gfx::horizDir, 4);
  gfx::moveTo(215, 1);
  // The overlaid build writes the whole line in blue.
  const int valueColour = overlaidBuild() ? 1 : 15;
  // outText moves the current position on, so each entry starts where the one before it ended.
  auto entry = [&](const std::string& label, Real value) {
    gfx::setColor(1);
    gfx::outText(label);
    gfx::setColor(valueColour);
    gfx::outText(valueText(value));
    gfx::outText(" ");
  };
  entry(names.ordinateName + "(max)=", r.ordMax);
  entry(names.ordinateName + "(min)=", r.ordMin);
  entry(names.abscissaName + "(max)=", r.absMax);
  entry(names.abscissaName + "(min)=", r.absMin);
  gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
}

void drawScaleLine() {
  drawScaleLineOf(ws().CurrentScale, [](Real value) { return numtext::fixed(value, 6, 3); });
}
