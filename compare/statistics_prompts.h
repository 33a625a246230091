// What a statistics item asks before it processes the object curve: the
// median filter's window, the kind of smoothing (and the moving average's
// window), or the points of the interpolation grid. Esc at any of them
// leaves the item to open the comparison window as it always did.
#pragma once
#include <optional>

#include "state/curve_processing_request.h"

// Item 1 filtration, 2 smoothing, 3 interpolation. Nothing on Esc, or when
// the object curve is no transient curve of 2 points or more.
std::optional<CurveProcessing> askCurveProcessing(int item);
