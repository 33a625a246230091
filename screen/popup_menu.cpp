/*
 * Paints a popup's rows and runs its key loop, in coordinates of the viewport the caller has
 * selected. drawPopupMenu paints the list once; after that a move repaints just the row left and
 * the row entered. The 1-based item lives in the caller's variable.
 */
#include "screen/popup_menu.h"

#include "platform/graphics.h"
#include "platform/keyboard.h"

void drawPopupMenuItem(const PopupMenuItems& menu, int k, bool highlighted) {
  const int y = 10 * (k - 1);
  gfx::setFillStyle(gfx::solidFill, highlighted ? 12 : menu.bodyColour);
  gfx::bar(0, y, menu.barRight, y + 10);
  gfx::setColor(highlighted ? 14 : 15);
  gfx::outTextXY(menu.textX, y + 1, menu.texts[std::size_t(k - 1)]);
}

void drawPopupMenu(const PopupMenuItems& menu, int highlighted) {
  const int items = int(menu.texts.size());
  for (int k = 1; k <= items; ++k)
    if (k != highlighted) drawPopupMenuItem(menu, k, false);
  // Neighbouring bars share an edge: item 1 ends at y 10, where item 2 starts. Drawn last, the
  // highlight keeps both its edges.
  drawPopupMenuItem(menu, highlighted, true);
}

bool movePopupMenuHighlight(const PopupMenuItems& menu, int& item, int key) {
  if (key != kbd::Up && key != kbd::Down) return false;
  const int items = int(menu.texts.size());
  drawPopupMenuItem(menu, item, false);
  if (key == kbd::Up) item = item == 1 ? items : item - 1;
  else item = item == items ? 1 : item + 1;
  drawPopupMenuItem(menu, item, true);
  return true;
}

// Moves made before Esc stay in `item`, so callers must go by the result.
int choosePopupMenuItem(const PopupMenuItems& menu, int& item) {
  for (;;) {
    const int key = kbd::readCommandKey();
    if (movePopupMenuHighlight(menu, item, key)) continue;
    if (key == kbd::kEsc) return 0;
    if (key == kbd::kEnter) return item;
  }
}
