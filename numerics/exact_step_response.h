// The step response of a result's transfer function computed exactly (no
// integration step): a closed form for a lag chain (form 0), the matrix
// exponential of a state-space realisation for forms 1 and 2. Used where a
// model is evaluated many times, as least squares does; the program's own
// simulation (simulateModel) stays what the comparison window shows.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "ident_types.h"

// The response to a unit step of gain * W(p) e^(-tau p), W the result's
// transfer function without its gain (the form's fields; form 1 with
// A0 taken as 1), at the ascending times t; a negative tau shifts the
// response to the left. False (out holds zeros from
// the failing point) when the model cannot be evaluated: an order outside
// 1..15, a time constant not above 0, a leading coefficient of 0 or a
// response that is no longer a finite number.
bool exactStepResponse(const IdentResult& model, Real gain, std::span<const Real> t, std::span<Real> out);

// The same response kept at gain 1, from which it is had at any gain
// without computing the model again (as least squares wants it when only
// the gain moves), exactly as exactStepResponse gives it.
struct UnitStepResponse {
  std::vector<Real> values;        // at gain 1
  std::vector<std::uint8_t> held;  // 1: 0 at any gain (before the delay)
  std::size_t usableUpTo = 0;      // values before this point are usable
  bool usable = false;             // the model could be evaluated
  bool checked = false;            // a gain that makes a value infinite is refused
};
bool unitStepResponse(const IdentResult& model, std::span<const Real> t, UnitStepResponse& u);
bool scaledStepResponse(const UnitStepResponse& u, Real gain, std::span<Real> out);

// 1 - e^(-x) (1 + x + ... + x^(n-1)/(n-1)!): the step response of
// 1/(p + 1)^n at time x >= 0, and its derivative x^(n-1) e^(-x)/(n-1)!.
Real lagChainStep(int n, Real x);
Real lagChainImpulse(int n, Real x);
// The same with ln (n-1)! = lgamma(n) given, for many points of one chain.
Real lagChainImpulse(int n, Real x, Real logGammaN);
