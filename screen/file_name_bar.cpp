/*
 * Paints the file-name bar. The drawing overloads put it on the whole screen and give the caller's
 * viewport back, but colour and fill style stay changed.
 */
#include "screen/file_name_bar.h"

#include "platform/graphics.h"
#include "screen/popup.h"
#include "state/workspace_state.h"

void paintFileNameBar(std::string_view text, int textColour) {
  gfx::setFillStyle(gfx::solidFill, 7);
  gfx::bar(1, 1, 200, 10);
  gfx::setColor(textColour);
  gfx::outTextXY(2, 2, text);
}

void drawFileNameBar(std::string_view text) {
  ViewportGuard keep;
  selectWholeScreen();
  paintFileNameBar(text, 0);
}

void drawFileNameBar() { drawFileNameBar(ws().CurrentFileName); }
