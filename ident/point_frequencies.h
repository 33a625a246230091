// The frequencies of a frequency response's points, read from their "w="
// comments, and the "w=" comments written to the model's points.
#pragma once
#include <optional>

#include "platform/heap.h"
#include "state/workspace_state.h"

// The frequency of each point, indexed like the point table.
struct FrequencyArray {
  RealArray w{};
  heap::Block block;
};
// Nothing when a comment holds no readable "w=" (message 33 was shown).
std::optional<FrequencyArray> readPointFrequencies(int count);
void labelModelFrequencies(FrequencyArray& frequencies, int modelCount);
