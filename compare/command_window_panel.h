// The slot panel of the comparison window, (220, 260)-(635, 300) of the
// screen: the key bar, the six colour bars with their labels and the
// frame around the selected one.
#pragma once
#include <string_view>

// The panel as the viewport, with clipping.
void selectSlotPanel();
// The frame around a slot's colour bar (15 selects, 12 browses, 8 erases).
void drawSelectionFrame(int slot, int colour);
// Left or Right: the frame erased and the selection moved one slot,
// wrapping between 1 and 6.
void moveSelection(int& current, int key);
// The label under a slot's colour bar, in the slot's colour.
void writeSlotLabel(int slot, std::string_view text);
// The old label cleared first.
void replaceSlotLabel(int slot, std::string_view text);
