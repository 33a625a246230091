/*
 * Smooths or resamples a copy of the object's curve, shows it beside the raw one in the comparison
 * window and asks which to keep. processedCurve does the computing and leaves its input alone;
 * compareProcessedCurve puts the result into the workspace for the window to read, and puts the
 * raw curve back if the user declines.
 */
#include "compare/curve_processing.h"

#include <algorithm>
#include <array>
#include <span>

#include "compare/command_window.h"
#include "numerics/curve_resampling.h"
#include "numerics/curve_smoothing.h"
#include "files/data_file_question.h"
#include "screen/message_box.h"

namespace {

// The label of slot 1, which holds the processed curve.
LanguagePair processedLabel(CurveProcessingKind kind) {
  // Interpolation leaves the switch for the shared return below, so a value not listed gets a
  // label too.
  switch (kind) {
    case CurveProcessingKind::filter: return {"Filtered", "Фильтр"_cp};
    case CurveProcessingKind::isotonic: return {"Monotone", "Монотон"_cp};
    case CurveProcessingKind::movingAverage: return {"Average", "Среднее"_cp};
    case CurveProcessingKind::interpolation: break;
  }
  return {"Interp.", "Интерп."_cp};
}

}  // namespace

std::optional<PointTable> processedCurve(const PointTable& curve, const CurveProcessing& p) {
  const int n = curve.count;
  if (n < 2) return std::nullopt;
  PointTable out = curve;
  // The table counts from 1, so the span skips element 0. The smoothing kinds work in place
  // through it; times, count and comments stay as they were.
  const std::span<Real> y(out.ordinate.data() + 1, std::size_t(n));
  switch (p.kind) {
    case CurveProcessingKind::filter: medianSmoothing(y, p.window); break;
    case CurveProcessingKind::isotonic: monotoneRegression(y); break;
    case CurveProcessingKind::movingAverage: meanSmoothing(y, p.window); break;
    case CurveProcessingKind::interpolation: {
      const SampledCurve grid = resampleOntoGrid({curve.abscissa.data() + 1, std::size_t(n)}, y,
                                                 std::clamp(p.points, 0, kMaxPoints));
      if (grid.t.empty()) return std::nullopt;
      // The new points no longer match the old indices, so the comments are dropped.
      for (CommentRef& c : out.comment) c.reset();
      out.count = std::int16_t(grid.t.size());
      std::copy(grid.t.begin(), grid.t.end(), out.abscissa.begin() + 1);
      std::copy(grid.y.begin(), grid.y.end(), out.ordinate.begin() + 1);
      // Keeps the current point inside a shorter table: with current 80 and 50 grid points it
      // becomes 50.
      out.current = std::min(out.current, out.count);
      break;
    }
  }
  return out;
}

void compareProcessedCurve(const CurveProcessing& p) {
  WorkspaceState& s = ws();
  const PointTable raw = s.pointTable;
  std::optional<PointTable> processed = processedCurve(raw, p);
  // openWindow stores the model in slot 2 with this count, so it follows the raw curve even when
  // interpolation changes the object's.
  s.modelCurve.count = raw.count;
  if (!processed) {
    commandWindow();
    return;
  }
  // The window fills slot 1 from pointTable, hence the swap before it opens; the entry for slot 1
  // below brings only a label. raw must live until the window returns, as slot 3 is filled through
  // a pointer to it.
  s.pointTable = *processed;
  const std::array<ExtraSlotCurve, 2> extra = {{{1, pickLanguage(processedLabel(p.kind)), nullptr},
                                                {3, pickLanguage("Raw", "Исходная"_cp), &raw}}};
  commandWindowWith(extra);
  const bool keep = askYesNo(messageText(0), pickLanguage("KEEP PROCESSED CURVE? <Enter>-YES, <Esc>-NO",
                                                          "Оставить обработанную кривую? <Enter>-да, <Esc>-нет"_cp));
  if (!keep) s.pointTable = raw;
}
