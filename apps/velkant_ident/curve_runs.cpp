#include "apps/velkant_ident/curve_runs.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "apps/velkant_ident/rows_output.h"
#include "numerics/exact_step_response.h"
#include "ident/method_table.h"
#include "numerics/model_frequency_response.h"
#include "numerics/model_refinement.h"
#include "state/ident_state.h"
#include "workspace/normalisation_math.h"

namespace {

// A frequency response when the first point's comment holds its "w="
// frequency: a file whose later comments lack one is then refused for that
// point, not taken for a step response whose times do not ascend.
int kindOf(const Options& o, int count) {
  if (o.kind != 0) return o.kind;
  RealArray w{};
  int bad = 0;
  return count > 0 && (readCommentFrequencies(count, w, bad) || bad > 1) ? kFrequency : kTransient;
}

std::string smoothingLabel(const Options& o) {
  switch (o.smoothing) {
    case SmoothingKind::isotonic: return "isotonic";
    case SmoothingKind::median: return "median of " + std::to_string(o.window);
    case SmoothingKind::mean: return "mean of " + std::to_string(o.window);
    case SmoothingKind::none: break;
  }
  return {};
}

// Every file starts from the same settings, whatever files came before it
// in the run: a frequency response's defaults leave the time settings as
// they are, and would otherwise show the previous curve's.
void applySettings(const Options& o, int kind, int count) {
  IdentSettings& st = identSettings();
  st = IdentSettings{};
  if (kind == kTransient) setTransientDefaults(count);
  else setFrequencyDefaults();
  if (o.mode) st.integrationMode = std::int16_t(*o.mode);
  if (o.step) (st.integrationMode == 0 ? st.integrationStep : st.precision) = *o.step;
  if (o.endTime) st.endTime = *o.endTime;
  if (o.order) st.assumedOrder = *o.order;
  if (o.wBegin) st.wBegin = *o.wBegin;
  if (o.wEnd) st.wEnd = *o.wEnd;
  if (o.wStep) st.wStep = *o.wStep;
  st.legacyForms = o.legacy;
}

ModelPoints pointsOf(const ModelCurve& m, Real gain, const RealArray* frequencies) {
  ModelPoints p;
  for (int i = 1; i <= m.count && i < kTableSize; ++i) {
    const std::size_t k = std::size_t(i);
    p.x.push_back(m.abscissa[k]);
    p.y.push_back(gain * m.ordinate[k]);
    if (frequencies) p.w.push_back((*frequencies)[k]);
  }
  return p;
}

// The fit of a model's exact step response, gain included.
ModelFit exactFit(const IdentResult& model, Real gain, Real offset, const CurveRun& run) {
  std::vector<Real> response(run.t.size());
  ModelFit fit;
  if (!exactStepResponse(model, gain, run.t, response)) return fit;
  Real sum = 0;
  for (std::size_t i = 0; i < run.t.size(); ++i) {
    const Real d = run.y[i] - offset - response[i];
    sum += d * d;
    fit.max = std::fmax(fit.max, std::fabs(d));
  }
  fit.points = int(run.t.size());
  fit.rms = std::sqrt(sum / fit.points);
  return fit;
}

// The refined model in place of the method's when the refinement prefers
// it, over a zero level refined with it. Its fit is that of the transfer
// function itself (its exact response); its points are simulated as the
// method's own were, for the model file and the picture.
void refineRow(const CurveRun& run, MethodRow& row) {
  row.refined = true;
  row.refinedResult = row.result;
  row.refinedK = run.kPower;
  row.refinedFit = row.fit;
  row.refinedModel = row.model;
  const RefinedModel found = refineModel(row.result, run.t, run.y, run.zeroLevel, run.ownZero);
  if (!found.moved) return;
  ModelCurve& m = ws().modelCurve;
  if (simulateResult(found.result, row.settings, m) != kIdentOk) return;
  row.refinedResult = found.result;
  row.refinedK = run.kPower * found.gain;
  row.refinedOffset = found.offset;
  row.refinedZeroFitted = found.zeroFitted;
  row.refinedFit = exactFit(found.result, found.gain, found.offset, run);
  row.refinedModel = pointsOf(m, found.gain, nullptr);
}

// The same for a frequency response, against the points at their
// frequencies; the refined model's response is computed over the
// settings' range as the frequency method computes it.
void refineFrequencyRow(const PointTable& t, const RealArray& w, MethodRow& row) {
  row.refined = true;
  row.refinedResult = row.result;
  row.refinedFit = row.fit;
  row.refinedModel = row.model;
  const std::size_t n = std::size_t(t.count);
  const RefinedFrequencyModel found = refineFrequencyModel(row.result, {w.data() + 1, n}, {t.abscissa.data() + 1, n},
                                                           {t.ordinate.data() + 1, n});
  if (!(found.rms < found.startRms && found.rms < row.fit.rms)) return;
  const IdentResult& r = found.result;
  const CoeffArray A{r.A0, r.A1, r.A2, r.A3};
  std::int16_t failure = kIdentOk;
  RealArray frequencies{};
  ModelCurve& m = ws().modelCurve;
  simulateFrequencyResponse(r.n, A, r.tau, row.settings.wBegin, row.settings.wEnd, row.settings.wStep, failure,
                            frequencies, m.abscissa, m.ordinate, m.count, noProgress());
  if (failure != kIdentOk) return;
  row.refinedResult = r;
  row.refinedK *= found.gain;
  row.refinedFit = ModelFit{found.rms, found.largest, int(n)};
  row.refinedModel = pointsOf(m, found.gain, &frequencies);
  for (Real& x : row.refinedModel.x) x *= found.gain;
}

}  // namespace

// A refined step-response model is a least-squares fit, and on noisy
// points one with more coefficients always fits a little closer by
// following the noise: such rows rank by the Bayesian information
// criterion over the measured points, with k the parameters moved (a
// fitted zero level among them; those all rows share left out), the
// others by fit.
Real CurveRun::rank(const MethodRow& r) const {
  const ModelFit& fit = r.finalFit();
  if (!(r.refined && kind == kTransient)) return fit.rms;
  return informationCriterion(fit.rms, fit.points, ownParameters(r.finalResult()) + (r.refinedZeroFitted ? 1 : 0));
}

int CurveRun::best() const {
  int at = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MethodRow& r = rows[i];
    if (!r.identified() || r.finalFit().points == 0) continue;
    if (at < 0 || rank(r) < rank(rows[std::size_t(at)])) at = int(i);
  }
  return at;
}

std::vector<const MethodRow*> CurveRun::byFit() const {
  std::vector<const MethodRow*> found;
  for (const MethodRow& r : rows)
    if (r.identified() && r.finalFit().points > 0) found.push_back(&r);
  std::stable_sort(found.begin(), found.end(),
                   [](const MethodRow* a, const MethodRow* b) { return a->finalFit().rms < b->finalFit().rms; });
  return found;
}

Real rowGain(const CurveRun& run, const MethodRow& row) { return row.refined ? row.refinedK : run.kPower; }

std::string whyNoMethodIdentified(const CurveRun& run) {
  if (run.rows.empty() || std::any_of(run.rows.begin(), run.rows.end(), [](const MethodRow& r) { return r.identified(); }))
    return {};
  const bool refusedAsNoStep = std::any_of(run.rows.begin(), run.rows.end(),
                                           [](const MethodRow& r) { return r.result.failure == kNotStepResponse; });
  if (run.kind == kTransient && refusedAsNoStep && run.stepRefusal == StepRefusal::notMonotone) return "not monotone: noisy? try --smooth isotonic";
  // The failure most methods gave.
  int most = run.rows.front().result.failure, mostCount = 0;
  for (const MethodRow& r : run.rows) {
    const int failure = r.result.failure;
    const auto count = std::count_if(run.rows.begin(), run.rows.end(),
                                     [failure](const MethodRow& o) { return o.result.failure == failure; });
    if (count > mostCount) {
      most = failure;
      mostCount = int(count);
    }
  }
  return std::string(failureMeaning(most));
}

bool identifyCurve(const Options& o, const std::string& file, const InputCurve& curve, CurveRun& run) {
  placeInWorkspace(*curve.content);
  WorkspaceState& s = ws();
  PointTable& t = s.pointTable;
  const int kind = kindOf(o, t.count);
  s.CurveKind = std::int16_t(kind);
  if (!usableCurve(file, curve, kind)) return false;
  run.file = file;
  run.kind = kind;
  run.count = t.count;
  const std::size_t n = std::size_t(t.count);
  const std::span<Real> values(t.ordinate.data() + 1, n);
  const std::vector<Real> raw(values.begin(), values.end());
  if (o.smoothing != SmoothingKind::none) {
    if (kind == kTransient) {
      smoothCurve(o.smoothing, o.window, values);
      run.smoothing = smoothingLabel(o);
    } else {
      errorLine(file + ": smoothing is for step responses; the frequency response is used as it is");
    }
  }
  // The methods menu normalises a curve that is not normalised yet.
  bool normalisedHere = false;
  if (s.KPower == 1) {
    normalisedHere = normaliseCurve(t, t.count, s.DrawMode, kind, s.KPower, s.CurrentScale) ==
                     NormaliseOutcome::normalised;
    if (!normalisedHere) errorLine(file + ": the curve cannot be normalised; the methods get it as it is");
  }
  run.kPower = s.KPower;
  run.origin = normalisedHere && s.DrawMode == 0 ? t.ordinate[0] : 0;
  if (o.zeroLevel) run.zeroLevel = (*o.zeroLevel - run.origin) / run.kPower;
  run.ownZero = -run.origin / run.kPower;
  run.stepRefusal = stepRefusal(std::span<const Real>(t.abscissa.data() + 1, n), values);
  // Fits are to every measured point, normalised as the methods' were.
  const Real factor = normalisedHere ? s.KPower : 1;
  const bool everyRow = !curve.rows.t.empty();
  const std::span<const Real> times = everyRow ? std::span<const Real>(curve.rows.t)
                                               : std::span<const Real>(t.abscissa.data() + 1, n);
  const std::span<const Real> measured = everyRow ? std::span<const Real>(curve.rows.y) : std::span<const Real>(raw);
  run.t.assign(times.begin(), times.end());
  run.y.assign(values.begin(), values.end());
  if (everyRow || !run.smoothing.empty()) {
    run.y.resize(measured.size());
    for (std::size_t i = 0; i < measured.size(); ++i) run.y[i] = (measured[i] - run.origin) / factor;
  }

  RealArray pointFrequencies{};
  if (kind == kFrequency) {
    int bad = 0;
    readCommentFrequencies(t.count, pointFrequencies, bad);
  }
  std::vector<int> methods = o.methods;
  if (methods.empty())
    for (int m = 1; m <= methodCount(kind); ++m) methods.push_back(m);
  for (const int method : methods) {
    if (method > methodCount(kind)) {
      errorLine(file + ": no method " + std::to_string(method) + " for a frequency response");
      continue;
    }
    applySettings(o, kind, t.count);
    MethodRow row;
    row.method = method;
    row.settings = identSettings();
    RealArray frequencies = pointFrequencies;
    runMenuMethod(kind, method, frequencies, noProgress());
    row.result = identResult();
    row.assumedOrderAfter = identSettings().assumedOrder;
    if (row.identified()) {
      row.fit = kind == kTransient ? transientFitAt(run.t, run.y, s.modelCurve)
                                   : frequencyFit(t, pointFrequencies, row.result);
      row.model = pointsOf(s.modelCurve, 1, kind == kFrequency ? &frequencies : nullptr);
      if (o.refine && kind == kTransient) refineRow(run, row);
      if (o.refine && kind == kFrequency) {
        row.refinedK = run.kPower;
        refineFrequencyRow(t, pointFrequencies, row);
      }
    }
    for (CommentRef& c : s.modelCurve.comment) c.reset();
    run.rows.push_back(std::move(row));
  }
  return true;
}
