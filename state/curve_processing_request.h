// What the statistics menu asks for before it compares a processed curve:
// a median filter against spikes, smoothing into a monotone curve (or a
// moving average), or interpolation onto a uniform grid.
#pragma once

enum class CurveProcessingKind { filter, isotonic, movingAverage, interpolation };

struct CurveProcessing {
  CurveProcessingKind kind = CurveProcessingKind::filter;
  int window = 5;  // points of the median filter or the moving average
  int points = 0;  // of the uniform grid
};
