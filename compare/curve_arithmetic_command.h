// F8 (A-B=C) and Ctrl+F8 (A+B=C) of the comparison window: the user picks
// curve A, curve B and the slot of curve C in the slot panel, and slot C
// receives the difference or the sum.
#pragma once
#include "numerics/curve_arithmetic.h"  // kDifference, kSum

// The three choices, each a slot 1..6, 0 while not chosen.
struct SlotChoice {
  int A = 0, B = 0, C = 0;
  int step = 0;  // 1 A, 2 B, 3 C
};

// One choice: moves `current` with Left and Right until Enter; an empty
// slot is refused as A or B with message 26 and the same letter asked
// again. Esc clears the three choices, ends the choosing (step 3) and
// gives false.
bool selectSlotFor(SlotChoice& choice, int mode, int& current);
// Slot C := A - B (kDifference) or A + B (kSum) on their common grid,
// labelled and drawn with the others; slot C is left as it was when the
// two give no grid.
void combineSlots(int mode, int A, int B, int C);
// The whole command (mode kDifference or kSum); `current` is the window's
// selected slot.
void arithmeticCommand(int mode, int& current);
