// The six curve slots of the comparison window: slot 1 the object curve,
// slot 2 the model, slots 3..6 further curves.
#pragma once
#include <array>
#include <string>

#include "platform/heap.h"
#include "state/workspace_state.h"

inline constexpr int kSlotCount = 6;
inline constexpr std::array<int, kSlotCount> kSlotColours = {0, 4, 1, 14, 5, 6};

struct CurveSlot {
  bool filled = false;
  RealArray ordinate{}, abscissa{};
  CommentArray comment{};
  std::int16_t count = 0;
  int slotColour = 0;
  Real K = 1;
  Real ordMax = 0, absMax = 0, ordMin = 0, absMin = 0;
  std::string slotName;
  heap::Block storage;
};

// Slot 1..6.
CurveSlot& curveSlot(int slot);
inline int slotColumn(int slot) { return 5 + 68 * (slot - 1); }

void storeSlotCurve(int count, int slot, Real K, const RealArray& ordinate, const RealArray& abscissa,
                    const CommentArray& comment);
void widenScaleToSlots();
void drawSlotCurves();
void releaseSlots();
