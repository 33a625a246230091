// Simoyu's method of areas: the area moments F1, F2, F3 of the normalised
// step response give 1/(F3·p³ + F2·p² + F1·p + 1), or, when F3 is
// negative, (B1·p + 1)/(A2·p² + A1·p + 1).
#pragma once
#include <cstdint>

#include "shared_numerics.h"

// Sets failure, tau, and on success form 1, m, B0, B1, n, A0..A3 and
// ModelCurve.
void identifySimoyu(const MethodArgs& a, Real& tau, std::int16_t& m, Real& B0, Real& B1,
                    std::int16_t& n, Real& A0, Real& A1, Real& A2, Real& A3);
