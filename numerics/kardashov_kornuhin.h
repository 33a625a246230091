// The Kardashov-Kornuhin method: identifies a plant from points F = P + jQ
// of its measured frequency response. The number of quadrants q the
// response passes (clockwise, one at a time) gives the order of the model
//   W(p) = e^(-tau*p) / (A3*p^3 + A2*p^2 + A1*p + 1)      (form 1, B0 = 1)
// for q = 1..3; for q >= 4 the response also holds a pure delay, found
// together with the coefficients from two neighbouring points. The model's
// frequency response then goes into the model curve.
#pragma once
#include <cstdint>

#include "progress.h"
#include "real.h"

// The arguments of the frequency method, in the order the methods menu
// hands them over. assumedOrder is one more than that list: the order of
// the model when the response passes four quadrants or more ("Level to
// forme" of the frequency dialog).
struct FrequencyArgs {
  const RealArray& abscissa;   // Re of the measured points 1..count
  const RealArray& ordinate;   // Im of the measured points
  const RealArray& frequency;  // w of each point, read from the comments
  int count;
  Real wBegin, wEnd, wStep;  // range and step of the model response
  Real assumedOrder;
  std::int16_t& form;
  std::int16_t& failure;
  // Receives the frequencies of the model points 1..modelCount + 1; the
  // menu passes the same array as `frequency` (it is read first).
  RealArray& modelFrequency;
  RealArray& modelOrdinate;   // Im of the model response
  RealArray& modelAbscissa;   // Re of the model response
  std::int16_t& modelCount;
  ProgressReport& progress = noProgress();  // of the model's response
};

// Writes m = 0 and B1 = 0 first (the numerator is 1), then the identified
// tau, n, B0 = 1, A0 = 1, A1..A3 (as far as the order needs them) and
// form = 1. failure := 3 when the curve does not suit the method (amplitude
// growing while the frequency does not, a quadrant passed against the
// turn, no pair of points giving a model), 2 when the model response
// cannot be computed. Fields already written stay on failure.
void identifyKardashovKornuhin(const FrequencyArgs& a, Real& tau, std::int16_t& n, Real& B0,
                               Real& A0, Real& A1, Real& A2, Real& A3, std::int16_t& m,
                               Real& B1);
