// Broida's methods: a first-order lag with delay (form 0, order 1), from
// the times of 28 % and 40 % (variant 1) or from the inflection tangent
// (variant 2, the modified method).
#pragma once
#include "shared_numerics.h"

// Each writes failure, form and, on success or on a negative delay, tau
// and T1; on success also ModelCurve. Neither writes n.
void identifyBroida1(const MethodArgs& a, Real& tau, Real& T1);
void identifyBroida2(const MethodArgs& a, Real& tau, Real& T1);
