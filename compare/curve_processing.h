// The statistics menu's processing of the object curve, and the
// comparison of the processed curve with the raw one.
#pragma once
#include <optional>

#include "state/curve_processing_request.h"
#include "state/workspace_state.h"

// The processed copy of a transient curve (points 1..count; comments kept
// where the points are, none after interpolation); nothing when the curve
// cannot be processed so (fewer than 2 points, or no time span to spread a
// grid over).
std::optional<PointTable> processedCurve(const PointTable& curve, const CurveProcessing& p);

// Shows the processed object curve in the comparison window beside the
// raw one, then asks whether to keep it: Enter (or "y") keeps it as the
// object curve, any other key puts the raw curve back exactly.
void compareProcessedCurve(const CurveProcessing& p);
