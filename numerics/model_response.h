// The two responses of a model, at gain 1 as the methods' curves are
// normalised: its step response, integrated as a method's model is, and
// its frequency response W(jw).
#pragma once
#include <cstdint>

#include "model.h"
#include "progress.h"
#include "real.h"

// Where a response goes: points 1..count.
struct ResponsePoints {
  RealArray& abscissa;  // t, or Re
  RealArray& ordinate;  // y, or Im
  std::int16_t& count;
};

// The step response of form 0, 1 or 2 into points 1..count, the first of
// them (0, 0), the delay after it. kIdentOk, or kSimulationRefused (the
// count then untouched) when the model cannot be simulated.
int stepResponse(const Model& model, const Integration& how, const ResponsePoints& out, ProgressReport& progress);

// The frequency response of a form-1 model's denominator and delay into
// points 1..count, the frequencies of points 1..count + 1 into
// `frequency`. kIdentOk, or kNoFrequencyResponse (nothing written).
int frequencyResponse(const Model& model, const FrequencyGrid& grid, const ResponsePoints& out,
                      RealArray& frequency, ProgressReport& progress);
