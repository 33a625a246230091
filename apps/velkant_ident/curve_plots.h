// A picture of a curve and its best models, drawn as the comparison window
// draws its slots: the measured points in slot 1's colour, the five best
// models by fit in the colours of slots 2 to 6, a legend of method names
// and fits under the plot.
#pragma once
#include <string>

#include "apps/velkant_ident/curve_runs.h"
#include "apps/velkant_ident/output_files.h"

// Writes DIR/NAME.png; the path written, "" (the reason written) when it
// could not.
std::string writeCurvePlot(const std::string& dir, const CurveRun& run, RunFileNames& names);
