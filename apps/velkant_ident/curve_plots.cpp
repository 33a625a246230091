#include "apps/velkant_ident/curve_plots.h"

#include <cmath>
#include <cstdio>

#include "apps/velkant_ident/options.h"
#include "compare/curve_slots.h"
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

void storePoints(int slot, const std::vector<Real>& x, const std::vector<Real>& y, Real K) {
  auto ordinate = std::make_unique<RealArray>();
  auto abscissa = std::make_unique<RealArray>();
  auto comments = std::make_unique<CommentArray>();
  const int count = int(std::min<std::size_t>(x.size(), kMaxPoints));
  for (int i = 1; i <= count; ++i) {
    (*abscissa)[std::size_t(i)] = x[std::size_t(i - 1)];
    (*ordinate)[std::size_t(i)] = y[std::size_t(i - 1)];
  }
  storeSlotCurve(count, slot, K, *ordinate, *abscissa, *comments);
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

// The workspace's frame, and in its view window what the picture shows.
void drawFrame(const CurveRun& run) {
  drawWorkspaceFrame();
  gfx::setFillStyle(gfx::solidFill, 2);
  gfx::bar(16, 61, 199, 299);
  gfx::setColor(15);
  const std::string lines[] = {
      "velkant-ident",
      cp866::fromUtf8(baseNameOf(run.file)).substr(0, 22),
      std::string(run.kind == kTransient ? "transient, " : "frequency, ") + std::to_string(run.count) + " points",
      "K(power) " + gainText(run.kPower),
      run.smoothing.empty() ? std::string() : "smoothed: " + run.smoothing,
  };
  int y = 70;
  for (const std::string& line : lines) {
    gfx::outTextXY(24, y, line);
    y += 12;
  }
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

bool writeCurvePlot(const std::string& dir, const CurveRun& run, RunFileNames& names) {
  gfx::graphDefaults();
  WorkspaceState& s = ws();
  s.axisNames = run.kind == kTransient ? AxisNames{"X", "t"} : AxisNames{"Im", "Re"};
  // The scale grows from the origin to what the curves hold, so that a
  // curve of a few milliseconds or of small values fills the plot.
  s.CurrentScale = ScaleRange{0, 0, 0, 0};
  drawFrame(run);

  releaseSlots();
  storePoints(1, run.t, run.y, run.kPower);
  const std::vector<const MethodRow*> best = run.byFit();
  const int shown = std::min<int>(kModelsShown, int(best.size()));
  for (int i = 0; i < shown; ++i) {
    const MethodRow& row = *best[std::size_t(i)];
    const ModelPoints& m = row.finalModel();
    std::vector<Real> y = m.y;
    if (row.refined)
      for (Real& v : y) v += row.refinedOffset;
    storePoints(i + 2, m.x, y, rowGain(run, row));
  }
  widenScaleToSlots();
  drawSlotCurves();
  drawOnTop(shown > 0);
  // The slots report memory as they are filled; a picture has no use for it.
  gfx::setFillStyle(gfx::solidFill, 9);
  gfx::bar(1, 306, 208, 340);

  gfx::setFillStyle(gfx::solidFill, 8);
  gfx::bar(kLegendLeft, kLegendTop, kLegendRight, kLegendBottom);
  gfx::setColor(15);
  gfx::rectangle(kLegendLeft, kLegendTop, kLegendRight, kLegendBottom);
  legendLine(0, kSlotColours[0], "measured points" + std::string(run.smoothing.empty() ? "" : " (raw points)"));
  for (int i = 0; i < shown; ++i) {
    const MethodRow& r = *best[std::size_t(i)];
    std::string text = std::to_string(r.method) + " " + std::string(methodName(run.kind, r.method));
    text = text.substr(0, 34);
    text.resize(35, ' ');
    legendLine(i + 1, kSlotColours[std::size_t(i + 1)], text + rms(r.finalFit()));
  }
  releaseSlots();

  // Encoded here and written as the other files are, so that a failure
  // says why (the disk is full, the directory does not exist...).
  const std::string path = names.claim(dir, baseNameOf(run.file), ".png");
  std::string bytes;
  if (png::encode(bytes, gfx::pagePixels(0), gfx::kWidth, gfx::kHeight, png::kStandardPalette))
    return writeOutputFile(path, bytes);
  errorLine(path + ": the picture cannot be encoded");
  return false;
}
