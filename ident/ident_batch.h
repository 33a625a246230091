// Identification without the screen, for running the menu's methods on
// the object curve from a tool: the settings the parameter dialogs open
// with, the point frequencies in "w=" comments, one method run, and how
// close the model's response comes to the measured curve.
#pragma once
#include <span>
#include <string_view>

#include "numerics/ident_types.h"
#include "numerics/progress.h"
#include "state/workspace_state.h"

// The settings the transient parameter dialog opens with for a curve of
// `count` points: fixed step, the last time as end time and as count
// steps, order 1.
void setTransientDefaults(int count);
// Those of the frequency dialog: W from 0 to 1 by 0.1, order 1.
void setFrequencyDefaults();

// The frequency after "w=" in a point comment: the digits and points that
// follow it. False when there is none or it does not read as a number.
bool frequencyInComment(std::string_view comment, Real& w);
// The frequencies of points 1..count of the point table; false (badPoint
// the first point without one) when a point has none.
bool readCommentFrequencies(int count, RealArray& w, int& badPoint);

// Runs method `number` of the menu of `kind` on the object curve with the
// current settings, from an empty result: IdentResult and ModelCurve get
// what the method writes. For the frequency method `frequencies` holds the
// point frequencies on entry and the model's afterwards.
void runMenuMethod(int kind, int number, RealArray& frequencies, ProgressReport& progress);

// The distance between the measured curve and the model: root mean square
// and largest absolute value over the points compared (none: points 0).
struct ModelFit {
  Real rms = 0;
  Real max = 0;
  int points = 0;
};
// A transient model's response (ModelCurve, interpolated linearly) at the
// times t against the values y, the model's response multiplied by gain.
ModelFit transientFitAt(std::span<const Real> t, std::span<const Real> y, const ModelCurve& model, Real gain = 1);

// The step response of a result (form 0, 1 or 2) simulated as a method
// ends, with the settings given, into `model`; the failure code (4 when
// the simulation refuses it, the model then untouched).
int simulateResult(const IdentResult& result, const IdentSettings& settings, ModelCurve& model);
// The modulus of the difference between each measured point and the
// model's W(jw) at that point's frequency (form 1 as the frequency method
// leaves it); points above the frequencies the model response reaches are
// left out.
ModelFit frequencyFit(const PointTable& curve, const RealArray& w, const IdentResult& result);
