/*
 * Paints the name and the tag beside it into the same corner of both graphics pages, so they are
 * there whichever page is shown. The active page comes second in the loop, so it is active again
 * at the end.
 */
#include "workspace/program_banner.h"

#include <string_view>

#include "platform/cp866.h"
#include "platform/graphics.h"
#include "screen/popup.h"
#include "state/workspace_state.h"

namespace {
constexpr std::string_view kBannerTag = " GPL-2+ 2026";
}  // namespace

void programBanner() {
  ViewportGuard keep;
  selectWholeScreen();
  const int active = gfx::activePage();
  const std::string_view name = pickLanguage("VELKANT", "ВЕЛКАНТ"_cp);
  for (int page : {1 - active, active}) {
    gfx::setActivePage(page);
    gfx::setFillStyle(gfx::solidFill, 8);
    gfx::bar(7, 336, 215, 346);
    gfx::setFillStyle(gfx::solidFill, 1);
    gfx::bar(3, 333, 211, 343);
    gfx::setColor(12);
    gfx::outTextXY(10, 334, name);
    gfx::setColor(15);
    gfx::outTextXY(10 + gfx::textWidth(name), 334, kBannerTag);
  }
}
