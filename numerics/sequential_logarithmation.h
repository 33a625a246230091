// Sequential logarithmation: the remainder 1 − y(t) of the normalised step
// response is peeled into at most two decaying exponentials; their time
// constants multiply out into a denominator 1 + A1·p + A2·p².
#pragma once
#include <cstdint>

#include "shared_numerics.h"

// Sets failure, and on success form 1, n (1 or 2), A0..A3 and ModelCurve.
void sequentialLogarithmationMethod(const MethodArgs& a, Real& tau, std::int16_t& n, Real& A0,
                                    Real& A1, Real& A2, Real& A3);
