// Least squares on a frequency response: the complex differences between
// the model's W(jw) and the measured points, real and imaginary parts as
// two residuals each.
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>
#include <unsupported/Eigen/NumericalDiff>

#include "model_refinement.h"

namespace {

// The limit holds for one search; a refinement that searches again with the delay held may spend
// it twice.
constexpr int kMaxEvaluations = 60;
// Replaces a residual part that is not finite, so that the solver's sum of squares stays a number.
constexpr Real kUnusable = 10;

using Complex = std::complex<Real>;

// Parameters: 0 the gain factor, 1 the delay (unless held), then A1..An,
// each in units of the highest measured frequency's period.
struct Shape {
  // Supplies what decode leaves alone, A0 among it. With A0 fixed the gain is determinate; scaling
  // the gain and every coefficient together would not change the response.
  IdentResult start;
  Real timeScale = 1;
  bool delayHeld = false;
  // The index of A1 in the parameter vector: holding the delay removes its slot and moves the
  // coefficients down by one.
  int first() const { return delayHeld ? 1 : 2; }
  int size() const { return first() + start.n; }

  IdentResult decode(const Eigen::VectorXd& p) const {
    IdentResult r = start;
    r.failure = kIdentOk;
    r.tau = delayHeld ? 0 : p(1) * timeScale;
    Real* A[4] = {&r.A0, &r.A1, &r.A2, &r.A3};
    // As is divided by the scale to the power s in encode and multiplied back here. With a highest
    // frequency of 100 the scale is 0.01, and an A2 of 0.0003 is searched as 3.
    for (int s = 1; s <= r.n && s <= 3; ++s) *A[s] = p(first() + s - 1) * std::pow(timeScale, s);
    return r;
  }
  Eigen::VectorXd encode(const IdentResult& r, Real gain) const {
    Eigen::VectorXd p(size());
    p(0) = gain;
    if (!delayHeld) p(1) = r.tau / timeScale;
    const Real A[4] = {r.A0, r.A1, r.A2, r.A3};
    for (int s = 1; s <= r.n && s <= 3; ++s) p(first() + s - 1) = A[s] / std::pow(timeScale, s);
    return p;
  }
};

// gain * e^(-jw tau) / (A3 (jw)^3 + ... + A1 jw + A0).
Complex response(const IdentResult& r, Real gain, Real w) {
  const Real A[4] = {r.A0, r.A1, r.A2, r.A3};
  const Complex jw(0, w);
  Complex d = 0, power = 1;
  for (int s = 0; s <= r.n && s <= 3; ++s) {
    d += A[s] * power;
    power *= jw;
  }
  return gain * std::exp(-jw * r.tau) / d;
}

struct Points {
  std::span<const Real> w, re, im;
};

struct FrequencyResiduals : Eigen::DenseFunctor<Real> {
  FrequencyResiduals(const Shape& s, const Points& p)
      : Eigen::DenseFunctor<Real>(s.size(), int(2 * p.w.size())), shape(s), points(p) {}
  int operator()(const Eigen::VectorXd& p, Eigen::VectorXd& r) const {
    ++evaluations;
    const IdentResult model = shape.decode(p);
    for (std::size_t i = 0; i < points.w.size(); ++i) {
      const Complex d = response(model, p(0), points.w[i]) - Complex(points.re[i], points.im[i]);
      const bool usable = std::isfinite(d.real()) && std::isfinite(d.imag());
      r(Eigen::Index(2 * i)) = usable ? d.real() : kUnusable;
      r(Eigen::Index(2 * i + 1)) = usable ? d.imag() : kUnusable;
    }
    return 0;
  }
  // Held by reference, so the shape must outlive the functor and its copies.
  const Shape& shape;
  Points points;
  mutable int evaluations = 0;
};

struct Distance {
  // Infinity marks a model that cannot be evaluated, so it loses to any finite rms.
  Real rms = std::numeric_limits<Real>::infinity(), largest = 0;
};

Distance distance(const IdentResult& r, Real gain, const Points& p) {
  Distance d;
  Real sum = 0;
  for (std::size_t i = 0; i < p.w.size(); ++i) {
    const Real m = std::abs(response(r, gain, p.w[i]) - Complex(p.re[i], p.im[i]));
    if (!std::isfinite(m)) return Distance{};
    sum += m * m;
    d.largest = std::fmax(d.largest, m);
  }
  d.rms = p.w.empty() ? d.rms : std::sqrt(sum / Real(p.w.size()));
  return d;
}

struct Found {
  IdentResult result;
  Real gain = 1;
};

// Starts at gain 1 from the given coefficients. The residuals are built anew for each search, so
// the number of parameters follows delayHeld. The solver's status is not passed on; the caller
// judges the outcome by its distance.
Found searchOnce(const Shape& shape, const IdentResult& start, const Points& points, int& evaluations) {
  FrequencyResiduals residuals(shape, points);
  Eigen::NumericalDiff<FrequencyResiduals> differences(residuals);
  Eigen::LevenbergMarquardt<Eigen::NumericalDiff<FrequencyResiduals>> lm(differences);
  lm.setMaxfev(kMaxEvaluations);
  lm.setXtol(1e-8);
  lm.setFtol(1e-10);
  Eigen::VectorXd p = shape.encode(start, 1);
  lm.minimize(p);
  evaluations += residuals.evaluations;
  return {shape.decode(p), p(0)};
}

}  // namespace

// Measures the start first, searches from it, and replaces it only by a closer model. On an early
// return the start stands, with its own distances filled in.
RefinedFrequencyModel refineFrequencyModel(const IdentResult& start, std::span<const Real> w,
                                           std::span<const Real> re, std::span<const Real> im) {
  RefinedFrequencyModel out;
  out.result = start;
  const Points points{w, re, im};
  const Distance from = distance(start, 1, points);
  out.startRms = out.rms = from.rms;
  out.largest = from.largest;
  // Four points give eight residuals, enough for the at most five unknowns: gain, delay and
  // A1..A3.
  if (start.form != 1 || start.n < 1 || start.n > 3 || w.size() < 4) return out;
  Real highest = 0;
  for (const Real v : w) highest = std::fmax(highest, v);
  Shape shape{start, highest > 0 ? 1 / highest : 1};
  Found found = searchOnce(shape, start, points, out.evaluations);
  // A negative delay is not accepted: the search is repeated with the delay fixed at 0, beginning
  // from the coefficients just found.
  if (found.result.tau < 0) {
    shape.delayHeld = true;
    IdentResult held = found.result;
    held.tau = 0;
    found = searchOnce(shape, held, points, out.evaluations);
  }
  const Distance d = distance(found.result, found.gain, points);
  // The strict comparison keeps the start on a tie, and also when the search ends in a model whose
  // rms is infinite.
  if (d.rms < out.rms) {
    out.result = found.result;
    out.gain = found.gain;
    out.rms = d.rms;
    out.largest = d.largest;
  }
  return out;
}
