/*
 * Draws shadowed windows over the screen and puts back what was under them. Saving charges the
 * heap and restoring frees the charge, so overlapping windows must close in the reverse order of
 * opening. The progress indicator keeps one such window in gProgress from opening to closing, and
 * its steps draw in the viewport that opening leaves selected.
 */
#include "screen/popup.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/host_services.h"
#include "platform/numtext.h"
#include "state/language.h"

void selectWholeScreen() { gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true); }

// The order matters: the body covers all of the shadow but the strip that sticks out, and the
// frame goes over the body.
void drawPanel(const Rect& shadow, const Rect& body, int bodyColour, const Rect& frame, int frameColour) {
  gfx::setFillStyle(gfx::solidFill, 8);
  gfx::bar(shadow.x1, shadow.y1, shadow.x2, shadow.y2);
  gfx::setFillStyle(gfx::solidFill, bodyColour);
  gfx::bar(body.x1, body.y1, body.x2, body.y2);
  gfx::setColor(frameColour);
  gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
  gfx::rectangle(frame.x1, frame.y1, frame.x2, frame.y2);
}

void drawPopup(const PopupLook& l) {
  drawPanel(l.shadow, l.body, l.bodyColour, l.frame, l.frameColour);
  gfx::setColor(l.bodyColour);
  gfx::line(l.gapX1, l.frame.y1, l.gapX2, l.frame.y1);
  gfx::setColor(l.titleColour);
  gfx::outTextXY(l.titleX, l.titleY, l.title);
}

SavedRegion saveRegion(int x1, int y1, int x2, int y2) {
  ViewportGuard keep;
  selectWholeScreen();
  SavedRegion r;
  r.x1 = x1;
  r.y1 = y1;
  r.x2 = x2;
  r.y2 = y2;
  const unsigned size = gfx::imageSize(x1, y1, x2, y2);
  if (heap::maxAvail() < size) endWithNotMemory();
  r.block = heap::allocate(size);
  if (!r.block) endWithNotMemory();
  gfx::getImage(x1, y1, x2, y2, r.image);
  return r;
}

void restoreRegion(SavedRegion& region) {
  ViewportGuard keep;
  selectWholeScreen();
  gfx::putImage(region.x1, region.y1, region.image, gfx::putCopy);
  region.image = gfx::Image{};
  region.block.release();
}

namespace {
struct ProgressWindow {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  SavedRegion region;
  gfx::ViewPort caller;
};
std::optional<ProgressWindow> gProgress;
}  // namespace

void openProgress(int x1, int y1, int x2, int y2) {
  ProgressWindow p;
  p.x1 = x1;
  p.y1 = y1;
  p.x2 = x2;
  p.y2 = y2;
  p.caller = gfx::getViewSettings();
  selectWholeScreen();
  p.region = saveRegion(x1, y1, x2, y2);
  // For a window from 100 to 500, h is 197.5 rounded to 198: the title and its gap start at 263
  // and the gap ends at 337.
  const int h = static_cast<int>(std::lround((x2 - x1 - 5) / 2.0));
  drawPopup({{x1 + 5, y1 + 5, x2, y2}, {x1, y1, x2 - 5, y2 - 5}, 1, {x1 + 5, y1 + 5, x2 - 10, y2 - 10}, 15,
             x1 + h - 35, x2 - h + 35, x1 + h - 35, y1 + 2, 15,
             pickLanguage(" Progress", " Процесс"_cp)});
  gfx::setViewPort(x1 + 7, y1 + 10, x2 - 12, y2 - 15, true);
  gProgress = std::move(p);
}

void stepProgress(int i, int n) {
  if (!gProgress) return;
  // Step 0 empties the window and needs no total, so it comes before the test of n that guards the
  // division below.
  if (i == 0) {
    gfx::clearViewPort();
    return;
  }
  if (n <= 0) return;
  const ProgressWindow& p = *gProgress;
  // The viewport is x2 - x1 - 19 wide, 381 for a window from 100 to 500. With n = 10, step 1 fills
  // 0 to 38 and step 2 fills 38 to 76; a step paints only its own slice, so a skipped one leaves a
  // gap.
  const double s = double(p.x2 - p.x1 - 19) / n;
  gfx::setFillStyle(gfx::solidFill, 7);
  gfx::bar(static_cast<int>(std::lround((i - 1) * s)), 0, static_cast<int>(std::lround(i * s)),
           p.y2 - p.y1 - 25);
}

void closeProgress() {
  if (!gProgress) return;
  ProgressWindow& p = *gProgress;
  selectWholeScreen();
  restoreRegion(p.region);
  gfx::setViewPort(p.caller.left, p.caller.top, p.caller.right, p.caller.bottom, true);
  // This comes last because p refers to the value inside gProgress.
  gProgress.reset();
}

void showMemoryReport() {
  ViewportGuard keep;
  selectWholeScreen();
  gfx::setFillStyle(gfx::solidFill, 7);
  gfx::bar(1, 310, 200, 330);
  gfx::setColor(15);
  auto kb = [](std::size_t bytes) { return std::lround(double(bytes) / 1024.0); };
  gfx::outTextXY(2, 311, numtext::integer(kb(heap::memAvail())) + "Kb - of mem avaible ");
  gfx::outTextXY(2, 321, numtext::integer(kb(heap::maxAvail())) + "Kb - may be used  ");
}

SavedRegion openPopupWindow(const PopupLook& look, const Rect& view) {
  selectWholeScreen();
  // The saved rectangle runs from the body's top left to the shadow's bottom right, so the shadow
  // must lie below and to the right of the body.
  SavedRegion under = saveRegion(look.body.x1, look.body.y1, look.shadow.x2, look.shadow.y2);
  drawPopup(look);
  gfx::setViewPort(view.x1, view.y1, view.x2, view.y2, true);
  return under;
}
