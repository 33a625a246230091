// A picture of a curve and its best models, drawn as the comparison window
// draws its slots, in the units of the file: the measured points in slot
// 1's colour, the five best models by fit in the colours of slots 2 to 6,
// a legend of method names and fits under the plot, every label within
// the picture.
#pragma once
#include <string>
#include <vector>

#include "apps/velkant_ident/curve_runs.h"
#include "apps/velkant_ident/output_files.h"

// Draws the picture on page 0: the measured points and the models in the
// units of the file, a legend that names a model drawn over another one as
// "same as" it. Returns the legend's lines.
std::vector<std::string> drawCurvePlot(const CurveRun& run);
// Draws and writes DIR/NAME.png; the path written, "" (the reason written) when it
// could not.
std::string writeCurvePlot(const std::string& dir, const CurveRun& run, RunFileNames& names);
