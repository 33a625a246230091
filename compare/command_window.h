// The comparison window: six curves over one plot, the transfer function
// of the selected slot, and the commands on slots.
#pragma once
#include <span>
#include <string_view>

#include "state/workspace_state.h"

void commandWindow();
// The window with further curves besides the object and the model: each
// stored into its slot under its label (a slot without a curve only gets
// the label).
struct ExtraSlotCurve {
  int slot = 3;
  std::string_view label;
  const PointTable* curve = nullptr;
};
void commandWindowWith(std::span<const ExtraSlotCurve> extra);
void drawCommandKeyBar(int variant);
void showSlotGain(int slot);
