// Smoothing of a noisy measured curve before identification: the closest
// monotone sequence in least squares (isotonic regression), or a
// centred median or mean over a window of points (shorter at the ends).
#pragma once
#include <span>

#include "real.h"

enum class SmoothingKind { none, isotonic, median, mean };

// Replaces y by the non-decreasing sequence nearest to it in least squares
// (pool adjacent violators: each run that falls is replaced by its mean).
void isotonicRegression(std::span<Real> y);
// The nearer in least squares of the non-decreasing and the non-increasing
// sequence: a falling step response (a cooling, a negative gain) stays a
// step instead of pooling into its mean. This is what isotonic smoothing
// does.
void monotoneRegression(std::span<Real> y);
// Replaces each value by the median (mean) of the `window` values centred
// on it; at the ends the window is cut to the points there are. A window
// of 1 changes nothing.
void medianSmoothing(std::span<Real> y, int window);
void meanSmoothing(std::span<Real> y, int window);

void smoothCurve(SmoothingKind kind, int window, std::span<Real> y);
