// The frequency response of an identified form-1 model,
// W(jw) = e^(-jw*tau) / D(jw) with D(p) = A[n]*p^n + ... + A[1]*p + A[0],
// at equally spaced frequencies, for drawing the model's hodograph beside
// the measured one. The gain K is not applied: like the object curve, the
// response is normalised.
#pragma once
#include <cstdint>

#include "shared_numerics.h"

// The frequency range is first brought into bounds: wBegin not below 0,
// wEnd not above 500, and the step adjusted so that the range holds 50 to
// 990 steps (the arguments are copies; the settings are not changed).
// Writes points 1..M into modelAbscissa (Re) and modelOrdinate (Im), M into
// modelCount and the frequencies of points 1..M+1 into frequency. Reports
// its progress while it works.
//
// failure := 2 (nothing written to the model) when the order is outside
// 0..15, the range is empty or reversed (also after the clamping), the step
// is not in (0, 100), A[n]*wEnd^k reaches 1e31 for some k <= n, or the model
// has a pole on the imaginary axis at one of the frequencies. Otherwise
// failure is left as it was.
void simulateFrequencyResponse(int n, const CoeffArray& A, Real tau, Real wBegin, Real wEnd,
                               Real wStep, std::int16_t& failure, RealArray& frequency,
                               RealArray& modelAbscissa, RealArray& modelOrdinate,
                               std::int16_t& modelCount, ProgressReport& progress);
