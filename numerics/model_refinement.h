// Least-squares refinement of an identified model: starting from a
// method's result, the gain, the delay and the form's parameters, and
// with them the curve's zero level unless it is known, are moved to
// minimise the squared distance between the model's step response and
// the measured points (Levenberg-Marquardt). Besides the method's own
// structure the search tries
//   for a lag chain (form 0): the orders 1..15 upwards until three in a
//     row fit worse than the best below them, each from the delay and lag
//     that match the step's mean time and spread;
//   for a ratio (form 1): every structure m' <= m, n' <= n below its own;
//   for a model of one or two lags: the ratio with a zero B1 p + 1
//     (a lead-lag, m = 1 and n = 1 or 2) from the lags it fitted, and
//     for a step that overshoots, lead-lags made from the overshoot;
//   for a model of two or three lags: the ratio of m = 0 with the same
//     denominator, whose lags may come apart or become complex;
// and keeps the fit the Bayesian information criterion prefers, each
// parameter moved counted: a model with more parameters always follows
// the noise a little closer. Every ratio kept has a stable denominator.
// A curve recorded from its own zero (the output before the step read as
// 0) has its structures searched with the zero held there, and the three
// that fit best searched again with the zero level fitted, which is kept
// as a parameter only when it earns its place by the same criterion.
//   form 0: gain, tau, T1 for order n;
//   form 2: gain, tau, T1, T2 for order n;
//   form 1: gain, tau, B1 (when m is 1) and A1..An, with m, n and B0 kept.
// Time constants stay above 0 and the delay at 0 or more; each search
// stops after a bounded number of model evaluations, and the method's
// model is kept unless a fit is preferred to it by the criterion (or it
// is a ratio that grows, which gives way to any stable fit).
#pragma once
#include <optional>
#include <span>

#include "ident_types.h"

struct RefinedModel {
  IdentResult result;  // the refined fields; failure 0
  Real gain = 1;       // the factor on the start's gain
  Real offset = 0;     // the zero level under the model, in the curve's units
  Real rms = 0;        // of the exact response against the points
  Real startRms = 0;   // the same for the start
  int evaluations = 0; // of the model response, Jacobians included
  bool zeroFitted = false;  // the zero level was a parameter of the fit
  bool moved = false;       // a fit replaced the start
};

// The points t (ascending, at least 4) and y are the normalised curve;
// start is a successful result of form 0, 1 or 2 with unit gain. A known
// zero level (the output before the step, in the units of y) is held
// instead of fitted; the start's fit is then taken from it too. Without
// one, the curve's own zero (in the units of y), when given, is held or
// the zero level fitted, whichever the information criterion prefers.
RefinedModel refineModel(const IdentResult& start, std::span<const Real> t, std::span<const Real> y,
                         std::optional<Real> zeroLevel = std::nullopt, std::optional<Real> ownZero = std::nullopt);

// The Bayesian information criterion of a least-squares fit over the
// given number of points, the parameters it moved counted (those every
// compared fit shares may be left out): 2 N ln(rms) + k ln N, lower is
// better. A fit at the rounding of a double is no closer than that.
Real informationCriterion(Real rms, int points, int parameters);

// The parameters of a form that a refinement moves besides the gain, the
// delay and the zero level: form 0 its lag, form 2 its two lags, form 1
// B1 (when m is 1) and A1..An.
int ownParameters(const IdentResult& r);

// The root mean square distance between offset + gain * the model's exact
// step response and y; infinity when the model cannot be evaluated.
Real exactFitRms(const IdentResult& model, Real gain, std::span<const Real> t, std::span<const Real> y,
                 Real offset = 0);

// A frequency response's model (form 1 of the frequency method, W(jw) =
// e^(-jw tau) / D(jw), the gain not applied) refined against measured
// points re + j im at the frequencies w: the gain, the delay (held at 0
// when it would fall below) and A1..An move, A0 stays. The fit is the
// root mean square modulus of the differences, as the batch tool reports
// it for the method; `largest` the largest modulus.
struct RefinedFrequencyModel {
  IdentResult result;
  Real gain = 1;
  Real rms = 0, startRms = 0, largest = 0;
  int evaluations = 0;
};
RefinedFrequencyModel refineFrequencyModel(const IdentResult& start, std::span<const Real> w,
                                           std::span<const Real> re, std::span<const Real> im);
