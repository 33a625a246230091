#include "apps/velkant_ident/curve_plots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "apps/velkant_ident/options.h"
#include "compare/curve_slots.h"
#include "files/two_column_text.h"
#include "ident/method_table.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/numtext.h"
#include "platform/png_encode.h"
#include "screen/popup.h"
#include "workspace/plot.h"
#include "workspace/view_window.h"

namespace {

constexpr int kModelsShown = kSlotCount - 1;
constexpr int kLegendLeft = 210, kLegendTop = 256, kLegendRight = 630, kLegendBottom = 349;
constexpr int kLegendRow = 12;
constexpr int kPlotInnerRight = 420;  // the plot's right edge, in its viewport

// How the normalised values the runs hold are drawn: put back into the
// units of the file (the gain and the zero level the normalisation took
// off; the gain in both parts for a frequency response), then divided by
// a power of a thousand per axis when the file's numbers are too long or
// too short for the plot's labels.
struct PictureUnits {
  Real xGain = 1, yGain = 1, origin = 0;
  Real xShown = 1, yShown = 1;  // a value drawn is the file's divided by these
  Real x(Real v) const { return v * xGain / xShown; }
  Real y(Real v, Real offset) const { return (origin + yGain * (v + offset)) / yShown; }
};

// The power of a thousand that brings the largest size into the labels'
// comfortable range [low, high); 1 when it is there or nothing is drawn.
Real thousandsFor(Real largest, Real low, Real high) {
  Real factor = 1;
  if (!(largest > 0) || !std::isfinite(largest)) return factor;
  while (largest / factor >= high && factor < 1e300) factor *= 1000;
  while (largest / factor < low && factor > 1e-300) factor /= 1000;
  return factor;
}

PictureUnits unitsOf(const CurveRun& run, const std::vector<const MethodRow*>& shown) {
  PictureUnits u;
  u.xGain = run.kind == kFrequency ? run.kPower : 1;
  u.yGain = run.kPower;
  u.origin = run.origin;
  Real xMost = 0, yMost = 0;
  const auto include = [&](const std::vector<Real>& x, const std::vector<Real>& y, Real offset) {
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
      xMost = std::max(xMost, std::fabs(u.x(x[i])));
      yMost = std::max(yMost, std::fabs(u.y(y[i], offset)));
    }
  };
  include(run.t, run.y, 0);
  for (const MethodRow* row : shown)
    include(row->finalModel().x, row->finalModel().y, row->refined ? row->refinedOffset : 0);
  // Labels of one decimal across and two up.
  u.xShown = thousandsFor(xMost, 0.1, 1000);
  u.yShown = thousandsFor(yMost, 0.01, 1000);
  return u;
}

void storePoints(int slot, const PictureUnits& u, const std::vector<Real>& x, const std::vector<Real>& y, Real offset,
                 Real K) {
  auto ordinate = std::make_unique<RealArray>();
  auto abscissa = std::make_unique<RealArray>();
  auto comments = std::make_unique<CommentArray>();
  // A long log is drawn from every stride-th of its rows.
  const std::size_t stride = std::size_t(rowStride(int(x.size())));
  int count = 0;
  for (std::size_t k = 0; k < x.size() && count < kMaxPoints; k += stride) {
    ++count;
    (*abscissa)[std::size_t(count)] = u.x(x[k]);
    (*ordinate)[std::size_t(count)] = u.y(y[k], offset);
  }
  storeSlotCurve(count, slot, K, *ordinate, *abscissa, *comments);
}

// Whether two drawn curves lie on one another: every point of each within
// a pixel and a half of the other's line.
double distanceToLine(const PixelPoint& p, const CurveSlot& s) {
  double best = 1e300;
  for (int j = 1; j <= s.count; ++j) {
    const PixelPoint a = valueToPixel(s.abscissa[j], s.ordinate[j]);
    const PixelPoint b = j < s.count ? valueToPixel(s.abscissa[j + 1], s.ordinate[j + 1]) : a;
    const double dx = double(b.x - a.x), dy = double(b.y - a.y), length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp((double(p.x - a.x) * dx + double(p.y - a.y) * dy) / length, 0.0, 1.0) : 0;
    best = std::min(best, std::hypot(double(p.x - a.x) - t * dx, double(p.y - a.y) - t * dy));
  }
  return best;
}

bool liesOn(const CurveSlot& a, const CurveSlot& b) {
  for (int j = 1; j <= a.count; ++j)
    if (distanceToLine(valueToPixel(a.abscissa[j], a.ordinate[j]), b) > 1.5) return false;
  return true;
}

bool coincide(int slotA, int slotB) {
  const CurveSlot& a = curveSlot(slotA);
  const CurveSlot& b = curveSlot(slotB);
  return a.count > 0 && b.count > 0 && liesOn(a, b) && liesOn(b, a);
}

std::string rms(const ModelFit& fit) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "RMS %.3g", fit.rms);
  return buf;
}

void legendLine(int row, int colour, const std::string& text866) {
  const int y = kLegendTop + 6 + row * kLegendRow;
  gfx::setFillStyle(gfx::solidFill, colour);
  gfx::bar(kLegendLeft + 6, y + 1, kLegendLeft + 30, y + 5);
  gfx::setColor(15);
  gfx::outTextXY(kLegendLeft + 38, y, text866);
}

// The gain as the panel has room for it: fixed, or in scientific form
// when four decimals would show too few digits or too many.
std::string gainText(Real K) {
  const Real size = std::fabs(K);
  if (size == 0 || (size >= 1e-3 && size < 1e6)) return numtext::fixed(K, 0, 4);
  const std::string text = numtext::scientific(K, 10);
  return text.front() == ' ' ? text.substr(1) : text;
}

// A power of ten as the panel names an axis's factor: "1E+03".
std::string factorText(Real factor) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "1E%+03d", int(std::lround(std::log10(factor))));
  return buf;
}

// The workspace's frame, and in place of its view window (whose point
// list a picture has no use for) what the picture shows.
void drawFrame(const CurveRun& run, const PictureUnits& u) {
  drawWorkspaceFrame();
  gfx::setFillStyle(gfx::solidFill, 2);
  gfx::bar(16, 16, 199, 299);
  gfx::setColor(15);
  const bool zeroShown = run.kind == kTransient && run.origin != 0;
  const std::string lines[] = {
      "velkant-ident",
      cp866::fromUtf8(baseNameOf(run.file)).substr(0, 22),
      std::string(run.kind == kTransient ? "transient, " : "frequency, ") + std::to_string(run.count) + " points",
      "in the file's units",
      "K(power) " + gainText(run.kPower),
      zeroShown ? "zero level " + gainText(run.origin) : std::string(),
      run.smoothing.empty() ? std::string() : "smoothed: " + run.smoothing.substr(0, 12),
      u.yShown == 1 ? std::string() : ws().axisNames.ordinateName + " axis: x " + factorText(u.yShown),
      u.xShown == 1 ? std::string() : ws().axisNames.abscissaName + " axis: x " + factorText(u.xShown),
  };
  int y = 24;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    gfx::outTextXY(24, y, line);
    y += 12;
  }
}

// The range line over the plot in the program's form while it fits,
// else with shorter numbers.
void drawRangeLine(const PictureUnits& u) {
  const ScaleRange& drawn = ws().CurrentScale;
  const ScaleRange r{drawn.absMin * u.xShown, drawn.absMax * u.xShown, drawn.ordMin * u.yShown, drawn.ordMax * u.yShown};
  const AxisNames& names = ws().axisNames;
  gfx::setTextStyle(gfx::smallFont, gfx::horizDir, 4);
  const std::pair<std::string, Real> entries[] = {{names.ordinateName + "(max)=", r.ordMax},
                                                  {names.ordinateName + "(min)=", r.ordMin},
                                                  {names.abscissaName + "(max)=", r.absMax},
                                                  {names.abscissaName + "(min)=", r.absMin}};
  const auto valueText = [](Real v, int form) {
    if (form == 0) return numtext::fixed(v, 6, 3);
    char buf[32];
    std::snprintf(buf, sizeof buf, form == 1 ? "%.4g" : "%.3g", v);
    return std::string(buf);
  };
  int form = 0;
  for (; form < 2; ++form) {
    int width = 0;
    for (const auto& [label, value] : entries) width += gfx::textWidth(label + valueText(value, form) + " ");
    if (215 + width <= 629) break;
  }
  // The background and the frame drawn again where the workspace's own line ran
  // past its end, then the line in the form that fits.
  gfx::setFillStyle(gfx::solidFill, 9);
  gfx::bar(631, 1, 638, 14);
  gfx::setColor(15);
  gfx::line(631, 0, 639, 0);
  drawScaleLineOf(r, [&](Real v) { return valueText(v, form); });
}

// The label of the plot's rightmost grid line drawn again within the plot
// when its digits run past the plot's right edge.
void keepLastLabelInside() {
  const ScaleRange& r = ws().CurrentScale;
  const PlotMapping& m = ws().plotMapping;
  const double dx = std::fabs(r.absMin) <= r.absMax ? std::abs(m.originX - 395) / 10.0 : std::abs(m.originX - 20) / 10.0;
  double x = m.originX, value = 0;
  if (std::fabs(r.absMin) <= r.absMax) {
    x = m.originX + 10 * dx;
    value = r.absMax;
  } else {
    for (int j = 1; dx > 0 && m.originX + j * dx <= 395; ++j) {
      x = m.originX + j * dx;
      value = j * std::fabs(r.absMin) / 10;
    }
  }
  if (x <= m.originX) return;
  ViewportGuard keep;
  selectPlotViewport();
  gfx::setTextStyle(gfx::smallFont, gfx::horizDir, 4);
  gfx::setUserCharSize(4, 5, 3, 3);
  const std::string text = numtext::fixed(value, 3, 1);
  const int left = int(std::lround(x - 5)), width = gfx::textWidth(text), height = gfx::textHeight(text);
  const int right = kPlotInnerRight - 3;  // two blank pixels before the edge
  if (left + width <= right) {
    gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
    return;
  }
  // The label away, and the axis under it drawn again.
  gfx::setFillStyle(gfx::solidFill, 7);
  gfx::bar(left - 1, m.originY - 1, right + 1, m.originY + height + 1);
  gfx::setColor(15);
  gfx::setLineStyle(gfx::solidLine, 0, gfx::thickWidth);
  gfx::line(left - 1, m.originY, 395, m.originY);
  gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
  // Over the axis and its name when it would run into the label before it
  // (under the axis the plot ends).
  const std::string before = numtext::fixed(value * (1 - dx / (x - m.originX)), 3, 1);
  const int beforeEnd = int(std::lround(x - dx - 5)) + gfx::textWidth(before);
  constexpr int kAxisNameHeight = 10;  // the name at the axis's end, 8 rows high
  const int y = right - width <= beforeEnd + 2 ? m.originY - kAxisNameHeight - height - 1 : m.originY;
  gfx::setColor(1);
  gfx::outTextXY(right - width, y, text);
  gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
}

// The best model drawn again over the others, and the measured points as
// small circles over every line, so that neither hides under the rest.
void drawOnTop(bool withModel) {
  ViewportGuard keep;
  selectPlotViewport();
  gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
  if (withModel) {
    const CurveSlot& m = curveSlot(2);
    gfx::setColor(m.slotColour);
    for (int j = 1; j < m.count; ++j)
      plotLine(valueToPixel(m.abscissa[j], m.ordinate[j]), valueToPixel(m.abscissa[j + 1], m.ordinate[j + 1]));
  }
  const CurveSlot& o = curveSlot(1);
  gfx::setColor(o.slotColour);
  for (int j = 1; j <= o.count; ++j) {
    const PixelPoint p = valueToPixel(o.abscissa[j], o.ordinate[j]);
    if (insidePlotBox(p)) plotCircle(p, 1);
  }
}

}  // namespace

std::vector<std::string> drawCurvePlot(const CurveRun& run) {
  gfx::graphDefaults();
  WorkspaceState& s = ws();
  s.axisNames = run.kind == kTransient ? AxisNames{"X", "t"} : AxisNames{"Im", "Re"};
  // The scale grows from the origin to what the curves hold, so that a
  // curve of a few milliseconds or of small values fills the plot.
  s.CurrentScale = ScaleRange{0, 0, 0, 0};
  std::vector<const MethodRow*> best = run.byFit();
  const int shown = std::min<int>(kModelsShown, int(best.size()));
  best.resize(std::size_t(shown));
  const PictureUnits units = unitsOf(run, best);
  drawFrame(run, units);

  releaseSlots();
  storePoints(1, units, run.t, run.y, 0, run.kPower);
  for (int i = 0; i < shown; ++i) {
    const MethodRow& row = *best[std::size_t(i)];
    const ModelPoints& m = row.finalModel();
    storePoints(i + 2, units, m.x, m.y, row.refined ? row.refinedOffset : 0, rowGain(run, row));
  }
  widenScaleToSlots();
  drawSlotCurves();
  drawOnTop(shown > 0);
  drawRangeLine(units);
  keepLastLabelInside();
  // A model drawn under another one is named in the legend as the same.
  std::vector<int> sameAs(std::size_t(shown), -1);
  for (int i = 1; i < shown; ++i)
    for (int j = 0; j < i && sameAs[std::size_t(i)] < 0; ++j)
      if (sameAs[std::size_t(j)] < 0 && coincide(i + 2, j + 2)) sameAs[std::size_t(i)] = j;
  // The slots report memory as they are filled; a picture has no use for it.
  gfx::setFillStyle(gfx::solidFill, 9);
  gfx::bar(1, 306, 208, 340);

  gfx::setFillStyle(gfx::solidFill, 8);
  gfx::bar(kLegendLeft, kLegendTop, kLegendRight, kLegendBottom);
  gfx::setColor(15);
  gfx::rectangle(kLegendLeft, kLegendTop, kLegendRight, kLegendBottom);
  std::vector<std::string> legend{"measured points" + std::string(run.smoothing.empty() ? "" : " (raw points)")};
  legendLine(0, kSlotColours[0], legend.back());
  for (int i = 0; i < shown; ++i) {
    const MethodRow& r = *best[std::size_t(i)];
    std::string text = std::to_string(r.method) + " " + std::string(methodName(run.kind, r.method));
    const int same = sameAs[std::size_t(i)];
    const std::string note = same < 0 ? std::string() : " same as " + std::to_string(best[std::size_t(same)]->method);
    text = text.substr(0, 34 - note.size()) + note;
    text.resize(35, ' ');
    legend.push_back(text + rms(r.finalFit()));
    legendLine(i + 1, kSlotColours[std::size_t(i + 1)], legend.back());
  }
  releaseSlots();
  return legend;
}

std::string writeCurvePlot(const std::string& dir, const CurveRun& run, RunFileNames& names) {
  drawCurvePlot(run);

  // Encoded here and written as the other files are, so that a failure
  // says why (the disk is full, the directory does not exist...).
  const std::string path = names.claim(dir, baseNameOf(run.file), ".png");
  std::string bytes;
  if (png::encode(bytes, gfx::pagePixels(0), gfx::kWidth, gfx::kHeight, png::kStandardPalette))
    return writeOutputFile(path, bytes) ? path : std::string();
  errorLine(path + ": the picture cannot be encoded");
  return {};
}
