// A model of the plant: one of the three forms with its parameters and its
// gain K, each with the delay tau:
//   form 0  K e^(-tau p) / (T1 p + 1)^n
//   form 1  K e^(-tau p) (B0 + B1 p) / (A0 + A1 p + A2 p^2 + A3 p^3),
//           m the numerator's order (0 or 1), n the denominator's (1..3)
//   form 2  K e^(-tau p) / ((T1 p + 1) (T2 p + 1)^n)
// form -1 is no model. The methods leave K to the caller (the
// normalisation's gain); the model bank and the data file hold it.
#pragma once
#include <cstdint>

#include "real.h"

struct Model {
  std::int16_t form = -1;
  std::int16_t m = 0, n = 0;
  Real B0 = 0, B1 = 0;
  Real A0 = 0, A1 = 0, A2 = 0, A3 = 0;
  Real tau = 0, T1 = 0, T2 = 0;
  Real K = 0;
};

// How a step response is integrated.
struct Integration {
  std::int16_t mode = 0;  // 0 fixed step, 1 step control
  Real endTime = 0;
  Real stepOrPrecision = 0;  // the step (mode 0) or the relative precision (mode 1)
};

// The frequencies of a frequency response: from begin to end by step
// (brought into bounds as model_frequency_response.h says).
struct FrequencyGrid {
  Real begin = 0, end = 1, step = 0.1;
};

// The same value, or model, to the last bit (a NaN equal to itself, 0
// unequal to -0).
bool sameBits(Real a, Real b);
bool sameBits(const Model& a, const Model& b);
