// Area method: an area under the normalised step response together with the
// inflection tangent gives the two time constants of
// K·e^(−tau·p)/((T1·p + 1)(T2·p + 1)) as the roots of a quadratic.
#pragma once
#include "shared_numerics.h"

// Sets failure, tau, T1, T2, and on success form 2 and ModelCurve.
void identifyArea(const MethodArgs& a, Real& tau, Real& T1, Real& T2);
