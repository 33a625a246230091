#include "compare/statistics_prompts.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/graphics.h"
#include "screen/entry_fields.h"
#include "screen/message_box.h"
#include "screen/popup.h"
#include "screen/popup_menu.h"
#include "state/workspace_state.h"

namespace {

constexpr int kErrorInput = 2;
constexpr int kDefaultWindow = 5;
constexpr int kLargestWindow = 99;

// A window under the statistics menu in the menu's colours: blue body,
// white frame, the item's name in the gap of the frame's top edge.
PopupLook promptLook(const Rect& body, std::string_view title) {
  const int titleX = body.x1 + 20;
  return {{body.x1 + 5, body.y1 + 5, body.x2 + 5, body.y2 + 5}, body, 1,
          {body.x1 + 5, body.y1 + 5, body.x2 - 5, body.y2 - 5}, 15, titleX - 2,
          titleX + 8 * int(title.size()) + 1, titleX, body.y1 + 2, 15, title};
}

// A whole number from lowest to highest typed into a numeric field after
// the label; the field opens on `initial`. A value out of range shows
// message 2 and asks again; nothing on Esc.
std::optional<int> askWholeNumber(std::string_view title, std::string_view label, int initial, int lowest,
                                  int highest) {
  ViewportGuard keep;
  constexpr Rect body{100, 85, 365, 120};
  SavedRegion under = openPopupWindow(promptLook(body, title), {0, 0, gfx::kMaxX, gfx::kMaxY});
  gfx::setColor(15);
  gfx::outTextXY(112, 100, label);
  std::optional<int> chosen;
  for (;;) {
    Real typed = std::numeric_limits<Real>::quiet_NaN();
    numericField(276, 98, 356, 109, Real(initial), typed);
    if (std::isnan(typed)) break;
    if (typed >= lowest && typed <= highest) {
      chosen = int(std::lround(typed));
      break;
    }
    // A text that is not a number is 0, and the field has said so.
    if (typed != 0) showMessage(kErrorInput);
  }
  restoreRegion(under);
  return chosen;
}

std::optional<int> askWindow(std::string_view title, const LanguagePair& label) {
  return askWholeNumber(title, pickLanguage(label), kDefaultWindow, 1, kLargestWindow);
}

// Isotonic regression or a moving average.
std::optional<CurveProcessing> askSmoothing(std::string_view title) {
  ViewportGuard keep;
  constexpr Rect body{100, 85, 290, 122};
  SavedRegion under = openPopupWindow(promptLook(body, title), {110, 96, 280, 116});
  const std::array<std::string_view, 2> texts = {pickLanguage("Isotonic", "Изотоническая"_cp),
                                                 pickLanguage("Moving average", "Скользящее среднее"_cp)};
  const PopupMenuItems menu{texts, 1, 170, 1};
  int item = 1;
  drawPopupMenu(menu, item);
  std::optional<CurveProcessing> chosen;
  while (!chosen && choosePopupMenuItem(menu, item) != 0) {
    if (item == 1) {
      chosen = CurveProcessing{CurveProcessingKind::isotonic};
    } else if (const auto window = askWindow(title, {"Average window:", "Окно среднего:"_cp})) {
      chosen = CurveProcessing{CurveProcessingKind::movingAverage, *window};
    }
  }
  restoreRegion(under);
  return chosen;
}

}  // namespace

std::optional<CurveProcessing> askCurveProcessing(int item) {
  const WorkspaceState& s = ws();
  if (s.CurveKind != kTransient || s.pointTable.count < 2) return std::nullopt;
  switch (item) {
    case 1: {
      const auto window = askWindow(pickLanguage(" Filtration ", " Фильтрация "_cp),
                                    {"Median window:", "Окно медианы:"_cp});
      if (window) return CurveProcessing{CurveProcessingKind::filter, *window};
      return std::nullopt;
    }
    case 2:
      return askSmoothing(pickLanguage(" Sglagivanie ", " Сглаживание "_cp));
    case 3: {
      const auto points = askWholeNumber(pickLanguage(" Interpolacia ", " Интерполяция "_cp),
                                         pickLanguage("Points of grid:", "Число точек:"_cp), s.pointTable.count, 2,
                                         kMaxPoints);
      if (points) return CurveProcessing{CurveProcessingKind::interpolation, kDefaultWindow, *points};
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}
