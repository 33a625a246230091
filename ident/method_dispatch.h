// Runs a method of the menu on the object curve with the current settings,
// writing IdentResult and ModelCurve, and applies the menu's post-step.
#pragma once
#include "numerics/progress.h"
#include "state/workspace_state.h"

void runTransientMethod(int number, ProgressReport& progress);
// The frequency method; `frequencies` holds the point frequencies on entry
// and the model's frequencies afterwards.
void runFrequencyMethod(RealArray& frequencies, ProgressReport& progress);
