/*
 * Holds the six curves and draws them over one common scale. Storing a curve also records its
 * extremes, widenScaleToSlots merges those of the filled slots into CurrentScale, and drawing then
 * uses that scale. After a new curve the calls therefore go store, widen, draw. The slots are
 * static and keep their contents until releaseSlots.
 */
#include "compare/curve_slots.h"

#include <algorithm>

#include "platform/graphics.h"
#include "screen/popup.h"
#include "workspace/plot.h"

namespace {

std::array<CurveSlot, kSlotCount> gSlots;

// Two value arrays of six-byte reals and the comment references.
constexpr std::size_t kSlotBytes = 2 * kTableSize * 6 + kTableSize * 4;

// Both ends of a segment must pass, x from 1 to 419 and y from 1 to 234; otherwise the segment is
// dropped whole, not clipped.
bool insideSlotBox(const PixelPoint& p) { return p.x > 0 && p.x < 420 && p.y > 0 && p.y <= 234; }

}  // namespace

CurveSlot& curveSlot(int slot) { return gSlots[std::size_t(slot - 1)]; }

void storeSlotCurve(int count, int slot, Real K, const RealArray& ordinate, const RealArray& abscissa,
                    const CommentArray& comment) {
  CurveSlot& s = curveSlot(slot);
  // Clears all entries, not just those up to the new count, so a shorter curve keeps no comments
  // of the longer one before it.
  for (CommentRef& c : s.comment) c.reset();
  // A slot that is stored again keeps its block. The block only accounts for the memory; the
  // values live in the slot's own arrays.
  if (!s.storage) {
    s.storage = heap::allocate(kSlotBytes);
    if (!s.storage) endWithNotMemory();
  }
  s.filled = true;
  s.count = std::int16_t(count);
  s.slotColour = kSlotColours[std::size_t(slot - 1)];
  s.K = K;
  // Starting from 0 keeps 0 inside the range: ordinates from 3 to 7 give ordMin 0 and ordMax 7.
  s.ordMax = s.absMax = s.ordMin = s.absMin = 0;
  for (int i = 1; i <= count && i < kTableSize; ++i) {
    s.ordinate[i] = ordinate[i];
    s.abscissa[i] = abscissa[i];
    s.comment[i] = comment[i];
    s.ordMax = std::max(s.ordMax, ordinate[i]);
    s.absMax = std::max(s.absMax, abscissa[i]);
    s.ordMin = std::min(s.ordMin, ordinate[i]);
    s.absMin = std::min(s.absMin, abscissa[i]);
  }
  showMemoryReport();
}

void widenScaleToSlots() {
  // The range only ever grows here; replacing a wide curve with a narrow one does not shrink it.
  ScaleRange& r = ws().CurrentScale;
  for (const CurveSlot& s : gSlots) {
    if (!s.filled) continue;
    r.ordMax = std::max(r.ordMax, s.ordMax);
    r.absMax = std::max(r.absMax, s.absMax);
    r.ordMin = std::min(r.ordMin, s.ordMin);
    r.absMin = std::min(r.absMin, s.absMin);
  }
}

void drawSlotCurves() {
  ViewportGuard keep;
  selectWholeScreen();
  selectPlotViewport();
  drawScaleLine();
  computePlotMapping();
  drawPlotFrame();
  const int mode = ws().DrawMode;
  for (const CurveSlot& s : gSlots) {
    if (!s.filled || s.count == 0) continue;
    // A curve of n points gives n - 1 segments, so a single point draws nothing.
    for (int j = 1; j < s.count; ++j) {
      const PixelPoint a = valueToPixel(s.abscissa[j], s.ordinate[j]);
      const PixelPoint b = valueToPixel(s.abscissa[j + 1], s.ordinate[j + 1]);
      if (!insideSlotBox(a) || !insideSlotBox(b)) continue;
      gfx::setColor(s.slotColour);
      gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
      if (mode == 1) plotCircle(b, 2);
      else plotLine(a, b);
      drawCallout(j, a.x, a.y, s.comment, s.slotColour);
    }
  }
  selectWholeScreen();
}

void releaseSlots() {
  for (CurveSlot& s : gSlots) {
    if (!s.filled) continue;
    for (CommentRef& c : s.comment) c.reset();
    s.storage.release();
    s.filled = false;
    s.count = 0;
    s.slotName.clear();
  }
}
