// Sequential integration: the denominator 1 + A1·p + A2·p² + A3·p³ of a
// model with unit numerator, taken from successive areas of the normalised
// step response.
#pragma once
#include <cstdint>

#include "shared_numerics.h"

// Sets failure, and on success form 1, n (1..3), A0..A3 and ModelCurve.
void sequentialIntegrationMethod(const MethodArgs& a, Real& tau, std::int16_t& n, Real& A0,
                                 Real& A1, Real& A2, Real& A3);
