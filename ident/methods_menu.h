// The door to identification: the methods menu with its parameter dialogs,
// the frequencies of a frequency response read from the point comments,
// and the "w=" comments of the model's points.
#pragma once
#include <optional>
#include <string_view>

#include "platform/heap.h"
#include "state/workspace_state.h"

inline constexpr int kDialogOk = 4;
inline constexpr int kTransientDialogEsc = 5;
inline constexpr int kFrequencyDialogEsc = 6;

void methodsMenu(int kind);
int transientParamsDialog(int count);
int frequencyParamsDialog();
// A one-line field over the screen rectangle for a non-negative real.
Real paramField(int x1, int y1, int x2, int y2, Real value);

// The frequency of each point, indexed like the point table.
struct FrequencyArray {
  RealArray w{};
  heap::Block block;
};
// Nothing when a comment holds no readable "w=" (message 33 was shown).
std::optional<FrequencyArray> readPointFrequencies(int count);
void labelModelFrequencies(FrequencyArray& frequencies, int modelCount);

// The menu texts of the current language: 19 transient methods, or 1.
std::string_view methodName(int kind, int number);
int methodCount(int kind);
