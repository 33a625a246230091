/*
 * Runs a modal popup that turns arrow keys into a moving highlight until Enter or Esc ends it. The
 * loop keeps the current item, and drawItem paints one row at a time in the popup's viewport.
 * Enter prepares the shared workspace state, takes the popup down and calls the overlay's command
 * window; Esc leaves that state alone.
 */
#include "compare/statistics_menu.h"

#include <array>
#include <string_view>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screen/clock_panel.h"
#include "screen/popup.h"
#include "screen/screen_frame.h"
#include "state/overlay_entries.h"
#include "state/workspace_state.h"

namespace {

constexpr int kItems = 3;
constexpr std::array<std::string_view, kItems> kEnglish = {"Filtration", "Sglagivanie", "Interpolacia"};
constexpr std::array<std::string_view, kItems> kRussian = {"Фильтрация"_cp, "Сглаживание"_cp,
                                                            "Интерполяция"_cp};

// On opening only the highlighted item gets a bar; the others are written
// on the blue body.
void drawItem(int item, bool highlighted, bool withBar = true) {
  // Items count from 1, rows from 0: item 3 has its bar at y 20 to 30 and its text at 21.
  const int y = 10 * (item - 1);
  if (withBar) {
    gfx::setFillStyle(gfx::solidFill, highlighted ? 12 : 1);
    gfx::bar(0, y, highlighted ? 125 : 170, y + 10);
  }
  gfx::setColor(highlighted ? 14 : 15);
  gfx::outTextXY(1, y + 1, pickLanguage(kEnglish[std::size_t(item - 1)], kRussian[std::size_t(item - 1)]));
}

}  // namespace

void statisticsMenu() {
  ViewportGuard keep;
  SavedRegion under =
      openPopupWindow({{105, 25, 250, 80}, {100, 20, 245, 75}, 1, {105, 25, 240, 70}, 15, 125, 215, 130, 21, 15,
                       pickLanguage(" Statition", "Статистика"_cp)},
                      {110, 35, 235, 65});
  int item = 1;
  for (int i = 1; i <= kItems; ++i) drawItem(i, i == item, i == item);
  for (;;) {
    const int key = kbd::readCommandKey();
    if (clockKeyHandled(key)) continue;
    if (key == kbd::Up || key == kbd::Down) {
      // The old row loses its highlight before item changes; Up from 1 wraps to 3, Down from 3 to
      // 1.
      drawItem(item, false);
      if (key == kbd::Up) item = item == 1 ? kItems : item - 1;
      else item = item == kItems ? 1 : item + 1;
      drawItem(item, true);
    } else if (key == kbd::kEnter) {
      // Every item opens the same window, on the transient range.
      WorkspaceState& s = ws();
      s.CurrentScale = s.SavedScale[kTransient];
      // Screen and viewport go back before the window runs, or it would start inside the popup's
      // small viewport.
      restoreRegion(under);
      keep.restore();
      s.modelCurve.count = s.pointTable.count;
      // With no window installed the call is skipped, but the frame is still redrawn.
      if (const auto window = overlay().commandWindow) window();
      drawScreenFrame();
      return;
    } else if (key == kbd::kEsc) {
      restoreRegion(under);
      return;
    }
  }
}
