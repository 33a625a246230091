// The arithmetic of F4: bringing the object curve to the range 0..1 (the
// factor kept in KPower) and back again, without the screen. The
// workspace shows the message and the banner; tools call it directly.
#pragma once
#include "state/workspace_state.h"

enum class NormaliseOutcome { normalised, restored, badData };

// Normalises points 1..n of the curve in place when kPower is 1, else
// restores them; mode is DrawMode (0: from the first value to the last,
// 1: by the largest value), kind the CurveKind. Adjusts the plot range r.
// badData (nothing changed): fewer than 4 points, values that cannot be
// normalised, or a gain or values the result would have that a data file
// cannot hold (message 4 of the workspace).
NormaliseOutcome normaliseCurve(PointTable& t, int n, int mode, int kind, Real& kPower, ScaleRange& r);
