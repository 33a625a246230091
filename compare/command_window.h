// The comparison window: six curves over one plot, the transfer function
// of the selected slot, and the commands on slots.
#pragma once

void commandWindow();
void drawCommandKeyBar(int variant);
void showSlotGain(int slot);
