// Strejc's method: the inflection tangent of the step response and the
// ratio of its two times give an n-th order lag with delay (form 0).
#pragma once
#include <array>
#include <cstdint>

#include "shared_numerics.h"

// Indexed by the order n = 1..15 (entry 0 unused): the ratio of the delay
// time to the rise time of an n-th order lag, and of the delay time to the
// time constant.
extern const std::array<Real, 16> strejcRatio;
extern const std::array<Real, 16> strejcDelayRatio;

// Writes failure, form and, on success, tau, n, T1 and ModelCurve.
void identifyStrejc(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1);
