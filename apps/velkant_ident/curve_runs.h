// One input curve through the methods asked for: the rows of results, each
// with its fit to the measured points and, with --refine, the refined
// model and its fit.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "apps/velkant_ident/curve_input.h"
#include "apps/velkant_ident/options.h"
#include "ident/ident_batch.h"
#include "numerics/ident_types.h"
#include "numerics/step_refusal.h"

// A model's response as the comparison window would hold it; frequencies
// (w) only for a frequency response.
struct ModelPoints {
  std::vector<Real> x, y, w;
};

struct MethodRow {
  int method = 0;
  IdentSettings settings;  // as handed to the method
  IdentResult result;      // as the method left it
  Real assumedOrderAfter = 0;  // the assumed order the method left
  ModelFit fit;
  ModelPoints model;
  bool refined = false;    // refinement ran
  IdentResult refinedResult;
  Real refinedK = 0;
  // The zero level refined with the model, in the normalised units: the
  // model drawn over the points is refinedOffset + the response.
  Real refinedOffset = 0;
  bool refinedZeroFitted = false;  // the zero level was fitted, not held
  ModelFit refinedFit;
  ModelPoints refinedModel;  // in the units of the measured points

  bool identified() const { return result.failure == kIdentOk; }
  // The model --models writes and --plot draws: the refined one when
  // refinement ran.
  const IdentResult& finalResult() const { return refined ? refinedResult : result; }
  const ModelFit& finalFit() const { return refined ? refinedFit : fit; }
  const ModelPoints& finalModel() const { return refined ? refinedModel : model; }
};

struct CurveRun {
  std::string file;
  int kind = 0;
  int count = 0;
  Real kPower = 1;
  // What normalisation took off the values before dividing them by
  // kPower: a model in the units of the file is origin + K * response.
  Real origin = 0;
  std::string smoothing;  // how the curve was smoothed, "" when not
  // The output before the step when the command line gives it, in the
  // normalised units: refined models start from it.
  std::optional<Real> zeroLevel;
  // The file's own zero in the normalised units: without --zero, refined
  // models are held there unless a fitted zero level earns its place.
  Real ownZero = 0;
  // The measured points as the fits see them: normalised, not smoothed,
  // every row of a log longer than the methods' 998 points.
  std::vector<Real> t, y;
  // Why the transient methods cannot take the values they see, as the
  // program's regression analysis tells it.
  StepRefusal stepRefusal = StepRefusal::none;
  std::vector<MethodRow> rows;
  // Index of the best identified row (least rank); -1 when none identified.
  int best() const;
  // By fit; a refined step-response model by fit and its parameters.
  Real rank(const MethodRow& row) const;
  // The identified rows, best fit first.
  std::vector<const MethodRow*> byFit() const;
};

// Identifies the curve (placed in the workspace) with the methods asked
// for; false with the reason written when it cannot be used.
bool identifyCurve(const Options& o, const std::string& file, const InputCurve& curve, CurveRun& run);

// The gain of a row's model: KPower, or the refined K.
Real rowGain(const CurveRun& run, const MethodRow& row);

// Why no method identified the curve: "not monotone: noisy? try --smooth
// isotonic" for a noisy step response refused as none, else the meaning of the failure most methods gave; empty when a
// method identified it or none ran.
std::string whyNoMethodIdentified(const CurveRun& run);
