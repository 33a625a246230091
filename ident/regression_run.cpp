/*
 * Tries each transient method on the object curve and ranks the models. runRegression copies the
 * workspace, puts the normalised curve into it, and for each method resets the settings, runs it
 * and lets scoreRow read the model from the shared result and model curve. What the caller needs
 * is held in RegressionRun, because the workspace is put back on return.
 */
#include "ident/regression_run.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "numerics/fit_percent.h"
#include "ident/ident_batch.h"
#include "ident/method_table.h"
#include "numerics/model_refinement.h"
#include "workspace/normalisation_math.h"

namespace {

// Everything a method run writes, kept to be put back afterwards.
struct KeptWorkspace {
  PointTable table;
  Real kPower;
  ScaleRange scale;
  IdentResult result;
  IdentSettings settings;
  ModelCurve model;
  std::string caption;

  // Copying here and restoring in the destructor covers every way out of the function that holds
  // the object.
  KeptWorkspace()
      : table(ws().pointTable), kPower(ws().KPower), scale(ws().CurrentScale), result(identResult()),
        settings(identSettings()), model(ws().modelCurve), caption(resultCaption()) {}
  ~KeptWorkspace() {
    WorkspaceState& s = ws();
    s.pointTable = table;
    s.KPower = kPower;
    s.CurrentScale = scale;
    identResult() = result;
    identSettings() = settings;
    s.modelCurve = model;
    resultCaption() = caption;
  }
  KeptWorkspace(const KeptWorkspace&) = delete;
  KeptWorkspace& operator=(const KeptWorkspace&) = delete;
};

RegressionRefusal refusalOf(StepRefusal r) {
  switch (r) {
    case StepRefusal::none: return RegressionRefusal::noMethodSuits;
    case StepRefusal::tooFewPoints: return RegressionRefusal::tooFewPoints;
    case StepRefusal::notMonotone: return RegressionRefusal::notMonotone;
    case StepRefusal::notStepResponse: break;
  }
  return RegressionRefusal::notStepResponse;
}

// The method's model, and the model least squares refines from it when
// that fits the points better (its exact response against the method's
// simulated one, as velkant-ident keeps it) and simulates as the window
// will show it.
RegressionRow scoreRow(int method, const RegressionRun& run, std::span<const Real> t, std::span<const Real> y,
                       Real ownZero) {
  RegressionRow row;
  row.method = method;
  row.classical = identResult();
  // Measured before simulateResult below overwrites the model curve.
  const ModelFit fit = transientFitAt(t, y, ws().modelCurve);
  row.classicalScore = {fitPercent(y, fit.rms), fit.rms};
  row.refined = row.classical;
  row.refinedScore = row.classicalScore;
  const RefinedModel found = refineModel(row.classical, t, y, std::nullopt, ownZero);
  // Negated so that a NaN also keeps the method's model. The refined model must beat both its own
  // starting point and the method's simulated response: 0.010 against 0.020 and 0.008 is refused.
  if (!(found.rms < found.startRms && found.rms < fit.rms)) return row;
  if (simulateResult(found.result, run.settings, ws().modelCurve) != kIdentOk) return row;
  row.refined = found.result;
  row.moved = true;
  row.gain = found.gain;
  row.zero = found.offset;
  const Real rms = exactFitRms(found.result, found.gain, t, y, found.offset);
  row.refinedScore = {fitPercent(y, rms), rms};
  return row;
}

}  // namespace

IdentSettings regressionSettings() {
  const IdentSettings now = identSettings();
  const Real step = now.integrationMode == 0 ? now.integrationStep : now.precision;
  const PointTable& t = ws().pointTable;
  const Real lastTime = t.count > 0 ? t.abscissa[std::size_t(t.count)] : 0;
  // An end time of 8 for a curve whose last point is at 10 fails here and brings in the defaults.
  if (now.endTime >= lastTime && now.endTime > 0 && step > 0 && std::isfinite(now.endTime) && std::isfinite(step))
    return now;
  // This writes to the shared settings, so the outcome is copied and the settings in force are put
  // back.
  setTransientDefaults(t.count);
  IdentSettings defaults = identSettings();
  identSettings() = now;
  return defaults;
}

RegressionRun runRegression(ProgressReport& progress) {
  RegressionRun run;
  WorkspaceState& s = ws();
  const int count = s.pointTable.count;
  if (s.CurveKind != kTransient) {
    run.refusal = RegressionRefusal::notStepResponse;
    return run;
  }
  if (count < 4) {
    run.refusal = RegressionRefusal::tooFewPoints;
    return run;
  }
  const KeptWorkspace kept;
  run.settings = regressionSettings();
  run.curve = s.pointTable;
  run.kPower = s.KPower;
  run.scale = s.CurrentScale;
  // The methods menu normalises a curve that is not normalised yet.
  if (run.kPower == 1)
    run.normalised = normaliseCurve(run.curve, count, s.DrawMode, kTransient, run.kPower, run.scale) ==
                     NormaliseOutcome::normalised;
  // The methods work on the workspace's curve, while the fits below use the run's own copy, which
  // stays as it is here.
  s.pointTable = run.curve;
  s.KPower = run.kPower;
  const std::size_t n = std::size_t(count);
  // Points are numbered from 1, so the spans skip element 0: t[0] is point 1.
  const std::span<const Real> t(run.curve.abscissa.data() + 1, n), y(run.curve.ordinate.data() + 1, n);
  // The output before the step, where the curve was normalised from its
  // first value: the zero of the measured values, as velkant-ident holds it.
  const Real ownZero = run.normalised && s.DrawMode == 0 ? -run.curve.ordinate[0] / run.kPower : 0;

  const int methods = methodCount(kTransient);
  RealArray noFrequencies{};
  progress.open();
  progress.step(0, methods);
  for (int method = 1; method <= methods; ++method) {
    // A method may leave changed settings behind, which would alter the next one's run.
    identSettings() = run.settings;
    runMenuMethod(kTransient, method, noFrequencies, noProgress());
    if (identResult().failure == kIdentOk) run.rows.push_back(scoreRow(method, run, t, y, ownZero));
    progress.step(method, methods);
  }
  progress.close();
  // Stable, so methods with an equal fit stay in menu order.
  std::stable_sort(run.rows.begin(), run.rows.end(), [](const RegressionRow& a, const RegressionRow& b) {
    return a.refinedScore.percent > b.refinedScore.percent;
  });
  if (run.rows.empty()) {
    // A factor still at 1 with no normalisation done means the curve never became usable;
    // stepRefusal is not asked then.
    const bool usable = run.kPower != 1 || run.normalised;
    run.refusal = usable ? refusalOf(stepRefusal(t, y)) : RegressionRefusal::notStepResponse;
  }
  return run;
}
