#include "model_refinement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>

#include "exact_step_response.h"
#include "refinement_structures.h"

namespace {

// A search ends once it has evaluated the residuals this many times at
// its start and its trial steps. Each step it takes is preceded by a
// Jacobian: in closed form for a lag chain, else one more evaluation for
// each parameter moved (the residuals where the step begins are known).
// With at most 7 parameters a search therefore evaluates the model at
// most 60 + 59 * 7 + 1 times, the last for its fit where it ends.
constexpr int kMaxEvaluations = 60;
// The residual of a point where the model cannot be evaluated: far worse
// than any model that can.
constexpr Real kUnusable = 10;
// Time constants stay within these powers of e of the curve's last time:
// a lag far below the sampling step is no lag, and far above it no step.
constexpr Real kMinLogTime = -12, kMaxLogTime = 12;

// Which fields of a result a search moves. Times are in units of the
// curve's last time, so that every parameter is of order 1. The delay is
// free during a search (a negative one shifts the response to the left,
// which keeps the sum of squares smooth at 0); a search that ends below 0
// is run again with the delay held at 0. The zero level is fitted unless
// the caller knows it.
struct Family {
  IdentResult shape;  // form, m, n, B0 and the fields that are kept
  Real timeScale = 1;
  bool delayHeld = false;
  std::optional<Real> zeroLevel;  // held here when known
  // Parameter 0 is the gain factor; then the zero level and the delay
  // where they move; then the form's own.
  int offsetAt() const { return zeroLevel ? -1 : 1; }
  int delayAt() const { return delayHeld ? -1 : zeroLevel ? 1 : 2; }
  int first() const { return 1 + (zeroLevel ? 0 : 1) + (delayHeld ? 0 : 1); }
  int size() const { return first() + ownParameters(shape); }
  Real offset(const Eigen::VectorXd& p) const { return zeroLevel ? *zeroLevel : p(1); }
};

Eigen::VectorXd encode(const Family& f, const IdentResult& r, Real gain) {
  const Real ts = f.timeScale;
  Eigen::VectorXd p(f.size());
  p(0) = gain;
  if (f.offsetAt() >= 0) p(f.offsetAt()) = 0;
  if (f.delayAt() >= 0) p(f.delayAt()) = r.tau / ts;
  int k = f.first();
  if (r.form == 0 || r.form == 2) {
    p(k++) = std::log(r.T1 / ts);
    if (r.form == 2) p(k) = std::log(r.T2 / ts);
    return p;
  }
  if (r.m == 1) p(k++) = r.B1 / ts;
  const Real A[4] = {r.A0, r.A1, r.A2, r.A3};
  for (int s = 1; s <= r.n; ++s) p(k++) = A[s] / std::pow(ts, s);
  return p;
}

Real timeOf(Real logValue, Real ts) { return std::exp(std::clamp(logValue, kMinLogTime, kMaxLogTime)) * ts; }

IdentResult decode(const Family& f, const Eigen::VectorXd& p) {
  const Real ts = f.timeScale;
  IdentResult r = f.shape;
  r.failure = kIdentOk;
  r.tau = f.delayHeld ? 0 : p(f.delayAt()) * ts;
  int k = f.first();
  if (r.form == 0 || r.form == 2) {
    r.T1 = timeOf(p(k++), ts);
    if (r.form == 2) r.T2 = timeOf(p(k), ts);
    return r;
  }
  if (r.m == 1) r.B1 = p(k++) * ts;
  Real* A[4] = {&r.A0, &r.A1, &r.A2, &r.A3};
  for (int s = 1; s <= r.n; ++s) *A[s] = p(k++) * std::pow(ts, s);
  return r;
}

struct Residuals : Eigen::DenseFunctor<Real> {
  Residuals(const Family& f, std::span<const Real> t, std::span<const Real> y)
      : Eigen::DenseFunctor<Real>(f.size(), int(t.size())), family(f), t(t), y(y), model(t.size()) {}

  int operator()(const Eigen::VectorXd& p, Eigen::VectorXd& r) const {
    ++evaluations;
    unitStepResponse(decode(family, p), t, unit);
    residualsAt(p, unit, r);
    return 0;
  }

  // The residuals at p from the model's response at gain 1 there.
  void residualsAt(const Eigen::VectorXd& p, const UnitStepResponse& u, Eigen::VectorXd& r) const {
    const bool ok = scaledStepResponse(u, p(0), model);
    for (std::size_t i = 0; i < t.size(); ++i) r(Eigen::Index(i)) = ok ? family.offset(p) + model[i] - y[i] : kUnusable;
    remember(p, r, ok);
  }

  // The search asks for the Jacobian where it has just evaluated the
  // residuals (the start, or the step it has just taken), and the fit is
  // then wanted where it ended: the last residuals are kept for both.
  void remember(const Eigen::VectorXd& p, const Eigen::VectorXd& r, bool ok) const {
    lastAt = p;
    last = r;
    lastUsable = ok;
  }
  bool evaluatedAt(const Eigen::VectorXd& p) const { return lastAt.size() == p.size() && lastAt == p; }
  // The root mean square of the residuals at p, as exactFitRms gives it.
  Real rmsAt(const Eigen::VectorXd& p) const {
    if (!evaluatedAt(p)) {
      Eigen::VectorXd r(values());
      (*this)(p, r);
    }
    if (!lastUsable) return std::numeric_limits<Real>::infinity();
    Real sum = 0;
    for (Eigen::Index i = 0; i < last.size(); ++i) sum += last(i) * last(i);
    return std::sqrt(sum / Real(last.size()));
  }
  // A lag chain's derivatives in closed form: with x = (t - tau) / T the
  // response is gain * P(n, x), P's derivative the chain's impulse
  // response; the others by forward differences, each step a small
  // fraction of the parameter. A step in the gain or the zero level
  // leaves the model's response at gain 1 as it is: those residuals come
  // from the one already computed.
  int df(const Eigen::VectorXd& p, Eigen::MatrixXd& J) const {
    if (family.shape.form == 0) {
      lagChainJacobian(p, J);
      return 0;
    }
    Eigen::VectorXd base(values()), moved(values());
    if (evaluatedAt(p)) base = last;
    else (*this)(p, base);
    const bool usable = lastUsable;
    const UnitStepResponse atP = unit;
    for (Eigen::Index j = 0; j < p.size(); ++j) {
      Eigen::VectorXd q = p;
      const Real h = 1e-7 * std::fmax(std::fabs(p(j)), 1e-2);
      q(j) += h;
      if (j == 0 || j == family.offsetAt()) residualsAt(q, atP, moved);
      else (*this)(q, moved);
      J.col(j) = (moved - base) / h;
    }
    remember(p, base, usable);
    unit = atP;
    return 0;
  }

  void lagChainJacobian(const Eigen::VectorXd& p, Eigen::MatrixXd& J) const {
    ++evaluations;
    const IdentResult r = decode(family, p);
    const Real ts = family.timeScale;
    const int logT = family.first();
    const Real logGammaN = std::lgamma(Real(r.n));
    for (std::size_t i = 0; i < t.size(); ++i) {
      const Eigen::Index row = Eigen::Index(i);
      const Real x = (t[i] - r.tau) / r.T1;
      const Real slope = p(0) * lagChainImpulse(r.n, x, logGammaN);
      J(row, 0) = lagChainStep(r.n, x);
      if (family.offsetAt() >= 0) J(row, family.offsetAt()) = 1;
      if (family.delayAt() >= 0) J(row, family.delayAt()) = -slope * ts / r.T1;
      J(row, logT) = -slope * x;
    }
  }

  const Family& family;
  std::span<const Real> t, y;
  mutable std::vector<Real> model;
  mutable UnitStepResponse unit;  // of the last evaluation
  mutable int evaluations = 0;
  mutable Eigen::VectorXd lastAt, last;
  mutable bool lastUsable = false;
};

struct SearchOutcome {
  IdentResult result;
  Real gain = 1;
  Real offset = 0;
  Real rms = std::numeric_limits<Real>::infinity();
};

SearchOutcome searchOnce(const Family& family, const IdentResult& start, Real gain, std::span<const Real> t,
                         std::span<const Real> y, int& evaluations) {
  Residuals residuals(family, t, y);
  Eigen::LevenbergMarquardt<Residuals> lm(residuals);
  lm.setMaxfev(kMaxEvaluations);
  lm.setXtol(1e-8);
  lm.setFtol(1e-10);
  Eigen::VectorXd p = encode(family, start, gain);
  lm.minimize(p);
  SearchOutcome out;
  out.result = decode(family, p);
  out.gain = p(0);
  out.offset = family.offset(p);
  out.rms = residuals.rmsAt(p);
  evaluations += residuals.evaluations;
  return out;
}

// Searches already made on the curve last refined, by start and zero
// level: methods often hand over the same model (and the orders next to
// one another's), and a search depends on nothing else, so it is made
// once. The curve is kept whole and compared, so that a new one, even
// at the same address, empties the record.
class SearchRecord {
 public:
  const SearchOutcome* find(const IdentResult& start, Real gain, std::span<const Real> t, std::span<const Real> y,
                            std::optional<Real> zeroLevel, int& evaluations) {
    if (!sameCurve(t, y)) {
      t_.assign(t.begin(), t.end());
      y_.assign(y.begin(), y.end());
      made_.clear();
      return nullptr;
    }
    for (const Made& m : made_)
      if (sameBits(m.start, start) && ::sameBits(m.gain, gain) && sameZero(m.zeroLevel, zeroLevel)) {
        evaluations += m.evaluations;
        return &m.outcome;
      }
    return nullptr;
  }
  void add(const IdentResult& start, Real gain, std::optional<Real> zeroLevel, const SearchOutcome& outcome,
           int evaluations) {
    if (made_.size() >= kMostRecorded) made_.erase(made_.begin());
    made_.push_back({start, gain, zeroLevel, outcome, evaluations});
  }

 private:
  static constexpr std::size_t kMostRecorded = 1024;
  struct Made {
    IdentResult start;
    Real gain;
    std::optional<Real> zeroLevel;
    SearchOutcome outcome;
    int evaluations;
  };
  static bool sameBits(const IdentResult& a, const IdentResult& b) {
    return ::sameBits(static_cast<const Model&>(a), b) && a.failure == b.failure;
  }
  static bool sameZero(std::optional<Real> a, std::optional<Real> b) {
    return a.has_value() == b.has_value() && (!a || ::sameBits(*a, *b));
  }
  bool sameCurve(std::span<const Real> t, std::span<const Real> y) const {
    return t.size() == t_.size() && y.size() == y_.size() &&
           std::memcmp(t.data(), t_.data(), t.size() * sizeof(Real)) == 0 &&
           std::memcmp(y.data(), y_.data(), y.size() * sizeof(Real)) == 0;
  }
  std::vector<Real> t_, y_;
  std::vector<Made> made_;
};

SearchOutcome searchAnew(const IdentResult& start, Real gain, std::span<const Real> t, std::span<const Real> y,
                         std::optional<Real> zeroLevel, int& evaluations) {
  Family family{start, t.back() > 0 ? t.back() : 1, false, zeroLevel};
  SearchOutcome out = searchOnce(family, start, gain, t, y, evaluations);
  if (out.result.tau >= 0) return out;
  // Held at 0, from where the free search ended and from the start.
  family.delayHeld = true;
  IdentResult from = out.result;
  from.tau = 0;
  const SearchOutcome ended = searchOnce(family, from, out.gain, t, y, evaluations);
  from = start;
  from.tau = 0;
  const SearchOutcome started = searchOnce(family, from, gain, t, y, evaluations);
  return started.rms < ended.rms ? started : ended;
}

SearchOutcome search(const IdentResult& start, Real gain, std::span<const Real> t, std::span<const Real> y,
                     std::optional<Real> zeroLevel, int& evaluations) {
  static SearchRecord record;
  if (const SearchOutcome* made = record.find(start, gain, t, y, zeroLevel, evaluations)) return *made;
  int spent = 0;
  const SearchOutcome out = searchAnew(start, gain, t, y, zeroLevel, spent);
  record.add(start, gain, zeroLevel, out, spent);
  evaluations += spent;
  return out;
}

// A start the search can move from: time constants above 0, a ratio's
// denominator stable.
IdentResult usableStart(IdentResult r, Real timeScale) {
  const Real smallest = 1e-3 * timeScale;
  if (r.form == 0 || r.form == 2) r.T1 = std::isfinite(r.T1) && r.T1 > smallest ? r.T1 : smallest;
  if (r.form == 2) r.T2 = std::isfinite(r.T2) && r.T2 > smallest ? r.T2 : smallest;
  if (!std::isfinite(r.tau) || r.tau < 0) r.tau = 0;
  return stabilisedRatio(r, timeScale);
}

// The method's structure and those tried beside it, in the order searched:
// a chain at its own order and every other, a ratio at its own structure
// and every lower one, a lag and a lag chain at their own.
std::vector<SearchStart> structuresFrom(const IdentResult& from, std::span<const Real> t, std::span<const Real> y,
                                        Real zero, Real timeScale) {
  std::vector<SearchStart> starts{{from, 1}};
  if (from.form == 0) {
    const std::vector<SearchStart> chains = chainsOfTheCurve(t, y, zero, from.n);
    starts.insert(starts.end(), chains.begin(), chains.end());
  } else {
    for (const IdentResult& lower : lowerRatios(from, timeScale)) starts.push_back({lower, 1});
  }
  return starts;
}

}  // namespace

Real exactFitRms(const IdentResult& model, Real gain, std::span<const Real> t, std::span<const Real> y, Real offset) {
  std::vector<Real> response(t.size());
  if (t.empty() || !exactStepResponse(model, gain, t, response)) return std::numeric_limits<Real>::infinity();
  Real sum = 0;
  for (std::size_t i = 0; i < t.size(); ++i) sum += (offset + response[i] - y[i]) * (offset + response[i] - y[i]);
  return std::sqrt(sum / Real(t.size()));
}

int ownParameters(const IdentResult& r) { return r.form == 0 ? 1 : r.form == 2 ? 2 : r.m + r.n; }

Real informationCriterion(Real rms, int points, int parameters) {
  constexpr Real kFinest = 1e-15;
  const Real n = points;
  return 2 * n * std::log(std::fmax(rms, kFinest)) + parameters * std::log(n);
}

RefinedModel refineModel(const IdentResult& start, std::span<const Real> t, std::span<const Real> y,
                         std::optional<Real> zeroLevel, std::optional<Real> ownZero) {
  RefinedModel out;
  out.result = start;
  out.offset = zeroLevel.value_or(0);
  out.startRms = exactFitRms(start, 1, t, y, out.offset);
  out.rms = out.startRms;
  if (t.size() < 4 || !(start.form >= 0 && start.form <= 2)) return out;
  const Real timeScale = t.back() > 0 ? t.back() : 1;
  // Every fit is compared by the criterion, its own parameters and a
  // fitted zero level counted: the gain and the delay all share. The
  // start stands only when it can: a growing model gives way to any
  // stable one. A fit replaces the one before only when it is closer by
  // more than the searches' tolerance: the same model written as a ratio
  // stays in the form of its lags.
  constexpr Real kCloser = 2e-6;
  const int points = int(t.size());
  const Real longest = std::exp(kMaxLogTime) * timeScale;
  Real bestScore = stableDenominator(start, longest) ? informationCriterion(out.startRms, points, ownParameters(start))
                                                     : std::numeric_limits<Real>::infinity();
  struct Scored {
    SearchOutcome outcome;
    Real score;
  };
  std::vector<Scored> scored;
  const auto consider = [&](const SearchOutcome& found, bool zeroFitted) {
    if (!std::isfinite(found.rms) || !stableDenominator(found.result, longest)) return;
    const Real score = informationCriterion(found.rms, points, ownParameters(found.result) + (zeroFitted ? 1 : 0));
    scored.push_back({found, score});
    if (!(score < bestScore - points * kCloser)) return;
    bestScore = score;
    out.result = found.result;
    out.gain = found.gain;
    out.offset = found.offset;
    out.rms = found.rms;
    out.zeroFitted = zeroFitted;
    out.moved = true;
  };
  // The structures are searched over the zero level known, else over the
  // curve's own zero, else with the zero level fitted.
  const std::optional<Real> held = zeroLevel ? zeroLevel : ownZero;
  const Real zero = held.value_or(0);
  // The method's structure and its neighbours first, a chain's orders
  // upwards until three in a row fit worse than the best below them (a
  // step's fit only worsens from there); then each fit of one or two lags
  // once more with a zero, and of two or three as a ratio whose lags may
  // come apart, from where it ended.
  constexpr int kWorseOrders = 3;
  std::vector<SearchOutcome> fitted;
  Real bestChain = std::numeric_limits<Real>::infinity();
  int bestOrder = 0;
  for (const SearchStart& s : structuresFrom(usableStart(start, timeScale), t, y, zero, timeScale)) {
    const bool chain = s.model.form == 0;
    if (chain && bestOrder > 0 && s.model.n > bestOrder + kWorseOrders) continue;
    fitted.push_back(search(s.model, s.gain, t, y, held, out.evaluations));
    consider(fitted.back(), !held);
    if (chain && fitted.back().rms < bestChain) {
      bestChain = fitted.back().rms;
      bestOrder = s.model.n;
    }
  }
  std::vector<SearchStart> more = leadLagsOfTheCurve(t, y, zero);
  for (const SearchOutcome& f : fitted) {
    if (!std::isfinite(f.rms)) continue;
    for (const IdentResult& s : withZero(f.result)) more.push_back({s, f.gain});
    if (const std::optional<IdentResult> ratio = asRatio(f.result)) more.push_back({*ratio, f.gain});
  }
  for (const SearchStart& s : more) consider(search(s.model, s.gain, t, y, held, out.evaluations), !held);
  // Over the curve's own zero, the structures that fitted best once more
  // with the zero level fitted, from where they ended: a baseline that
  // is really elsewhere may change which of them fits best.
  if (!zeroLevel && ownZero) {
    constexpr std::size_t kRefitted = 3;
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score < b.score; });
    scored.resize(std::min(scored.size(), kRefitted));
    const std::vector<Scored> best = scored;
    for (const Scored& b : best)
      consider(search(usableStart(b.outcome.result, timeScale), b.outcome.gain, t, y, std::nullopt, out.evaluations),
               true);
  }
  if (const std::optional<IdentResult> lags = asTwoLags(out.result)) out.result = *lags;
  return out;
}
