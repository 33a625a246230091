// Regression analysis of the object curve: every transient method of the
// menu runs on it with the identification settings, each model that comes
// out is refined by least squares within its family, and the models are
// ranked by how closely they follow the measured points. The workspace is
// left exactly as it was; applying a chosen model is the caller's step.
#pragma once
#include <vector>

#include "numerics/ident_types.h"
#include "numerics/progress.h"
#include "state/ident_state.h"
#include "numerics/step_refusal.h"
#include "state/workspace_state.h"

// How closely a model follows the points: the share of their variation it
// explains, in percent, and the root mean square of the differences.
struct ModelScore {
  Real percent = 0;
  Real rms = 0;
};

struct RegressionRow {
  int method = 0;          // its number in the methods menu
  IdentResult classical;   // as the method left it, at the curve's gain
  ModelScore classicalScore;  // of its simulated response
  // The model refined within its family: the method's own when least
  // squares found nothing closer. Its response over the normalised points
  // is zero + gain * the transfer function's step response.
  IdentResult refined;
  bool moved = false;  // least squares replaced the method's model
  Real gain = 1;
  Real zero = 0;
  ModelScore refinedScore;  // of its exact response
};

// Why nothing came out, when nothing did.
enum class RegressionRefusal { none, tooFewPoints, notMonotone, notStepResponse, noMethodSuits };

struct RegressionRun {
  RegressionRefusal refusal = RegressionRefusal::none;
  IdentSettings settings;     // as every method received them
  bool normalised = false;    // the run normalised the curve first, as F6 does
  PointTable curve;           // the object curve as the methods saw it
  Real kPower = 1;            // its normalisation factor
  ScaleRange scale;           // the plot range its normalisation left
  std::vector<RegressionRow> rows;  // best refined fit first
};

// The settings the methods run with: the identification settings in force
// when they can serve this curve (a step above 0, an end time above 0 and
// not before its last point), else those the transient dialog opens with
// for it.
IdentSettings regressionSettings();

// Runs the analysis on the transient object curve, the progress opened
// and stepped after each of the methods (the methods themselves report
// nowhere). A curve of a frequency response, or of fewer than 4 points,
// runs no method and opens no progress.
RegressionRun runRegression(ProgressReport& progress = noProgress());
