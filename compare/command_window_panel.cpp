/*
 * Draws the parts of the slot panel that follow the selection or a slot's name. All x values come
 * from slotColumn and are relative to the panel's viewport, which each drawing function selects
 * under a guard, so callers keep their own viewport.
 */
#include "compare/command_window_panel.h"

#include "compare/curve_slots.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screen/popup.h"

void selectSlotPanel() { gfx::setViewPort(220, 260, 635, 300, true); }

void drawSelectionFrame(int slot, int colour) {
  ViewportGuard keep;
  selectSlotPanel();
  const int x = slotColumn(slot);
  gfx::setColor(colour);
  gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
  gfx::rectangle(x - 1, 29, x + 61, 36);
}

void moveSelection(int& current, int key) {
  drawSelectionFrame(current, 8);
  if (key == kbd::Left) current = current == 1 ? kSlotCount : current - 1;
  else current = current == kSlotCount ? 1 : current + 1;
}

void writeSlotLabel(int slot, std::string_view text) {
  ViewportGuard keep;
  selectSlotPanel();
  gfx::setColor(curveSlot(slot).slotColour);
  gfx::outTextXY(slotColumn(slot), 20, text);
}

void replaceSlotLabel(int slot, std::string_view text) {
  {
    ViewportGuard keep;
    selectSlotPanel();
    const int x = slotColumn(slot);
    gfx::setFillStyle(gfx::solidFill, 8);
    // The 68 pixels are the column spacing: slot 2 is cleared from x = 73 to 141, where slot 3
    // begins.
    gfx::bar(x, 20, x + 68, 28);
  }
  writeSlotLabel(slot, text);
}
