#include "exact_step_response.h"

#include <cmath>

#include <Eigen/Dense>
#include <unsupported/Eigen/MatrixFunctions>

namespace {

constexpr int kMaxOrder = 15;
// Steps that differ by less than this part of themselves are one step.
constexpr Real kSameStep = 1e-6;
// Beyond this many time constants a lag has settled: e^-x is below the
// smallest double, and computing it only takes the slow path of exp.
constexpr Real kSettled = 700;
// The largest partial-fraction term of form 2 computed in closed form.
constexpr Real kLargestTerm = 1e4;

// Matrices of at most the largest order and the input's extra row, held
// without allocation.
constexpr int kMaxStates = kMaxOrder + 2;
using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic, 0, kMaxStates, kMaxStates>;
using Vector = Eigen::Matrix<Real, Eigen::Dynamic, 1, 0, kMaxStates, 1>;
// Realisations of this order or less are stepped with matrices of their
// own size, which Eigen multiplies and factors without loops over sizes.
constexpr int kFixedStates = 4;

// x' = A x + b u, y = c x + d u with u = 1 from time 0, the time counted
// in units of timeUnit.
struct StateSpace {
  Matrix A;
  Vector b, c;
  Real d = 0;
  Real timeUnit = 1;
};

// Form 2: a lag T1 followed by n lags T2, each state the output of one lag.
bool chainRealisation(const IdentResult& r, StateSpace& s) {
  if (r.n < 1 || r.n > kMaxOrder || !(r.T1 > 0) || !(r.T2 > 0)) return false;
  const int order = r.n + 1;
  s.A = Matrix::Zero(order, order);
  s.b = Vector::Zero(order);
  s.c = Vector::Zero(order);
  for (int i = 0; i < order; ++i) {
    const Real T = i == 0 ? r.T1 : r.T2;
    s.A(i, i) = -1 / T;
    if (i > 0) s.A(i, i - 1) = 1 / T;
  }
  s.b(0) = 1 / r.T1;
  s.c(order - 1) = 1;
  return true;
}

// Form 1: (B1 p + B0) / (A3 p^3 + A2 p^2 + A1 p + 1) of numerator order m
// and denominator order n, in controllable canonical form. Time is counted
// in units of |An|^(1/n), which makes the leading coefficient 1 in size:
// the same plant logged in milliseconds or in hours then gives the same
// well-scaled matrix, where the coefficients' powers of the unit would
// leave entries from 1 to 1e18 and the exponential without precision.
bool companionRealisation(const IdentResult& r, StateSpace& s) {
  if (r.n < 1 || r.n > 3 || r.m < 0 || r.m > 1 || r.m > r.n) return false;
  const int n = r.n;
  const Real given[4] = {1, r.A1, r.A2, r.A3};
  if (given[n] == 0 || !std::isfinite(given[n])) return false;
  const Real unit = std::pow(std::fabs(given[n]), 1.0 / n);
  if (!(unit > 0) || !std::isfinite(unit)) return false;
  Real a[4];
  for (int j = 0; j <= n; ++j) a[j] = given[j] / std::pow(unit, j);
  const Real lead = a[n];
  s.timeUnit = unit;
  s.A = Matrix::Zero(n, n);
  s.b = Vector::Zero(n);
  s.c = Vector::Zero(n);
  for (int i = 0; i + 1 < n; ++i) s.A(i, i + 1) = 1;
  for (int j = 0; j < n; ++j) s.A(n - 1, j) = -a[j] / lead;
  s.b(n - 1) = 1;
  const Real beta0 = r.B0 / lead, beta1 = r.m == 1 ? r.B1 / unit / lead : 0;
  if (n > 1) {
    s.c(0) = beta0;
    s.c(1) = beta1;
  } else {
    s.d = beta1;
    s.c(0) = beta0 - beta1 * a[0] / lead;
  }
  return true;
}

// The state after a time h from x with u = 1: the exponential of the
// matrix [A b; 0 0] h gives the transition and the step's input term.
// N is the number of states, or Eigen::Dynamic for any up to the largest.
template <int N>
class Stepper {
 public:
  static constexpr bool kAnySize = N == Eigen::Dynamic;
  static constexpr int kWithInput = kAnySize ? Eigen::Dynamic : N + 1;
  static constexpr int kMost = kAnySize ? kMaxStates : N, kMostWithInput = kAnySize ? kMaxStates : N + 1;
  using States = Eigen::Matrix<Real, N, N, 0, kMost, kMost>;
  using StateVector = Eigen::Matrix<Real, N, 1, 0, kMost, 1>;
  using WithInput = Eigen::Matrix<Real, kWithInput, kWithInput, 0, kMostWithInput, kMostWithInput>;

  explicit Stepper(const StateSpace& s)
      : A_(s.A), b_(s.b), n_(int(s.A.rows())), phi_(States::Zero(n_, n_)), gamma_(StateVector::Zero(n_)),
        full_(WithInput::Zero(n_ + 1, n_ + 1)), norm_(augmented(1).cwiseAbs().colwise().sum().maxCoeff()) {}
  // Advances x by about h and returns the time it advanced: measured
  // times on a uniform grid differ in their last digits, and such steps
  // share one exponential. The caller counts time by what was returned,
  // so the difference never adds up.
  Real advance(StateVector& x, Real h) {
    if (!(std::fabs(h - h_) <= kSameStep * h)) {
      const WithInput E = exponential(h);
      phi_ = E.topLeftCorner(n_, n_);
      gamma_ = E.topRightCorner(n_, 1);
      h_ = h;
    }
    next_.noalias() = phi_ * x;
    x = next_ + gamma_;
    return h_;
  }

 private:
  // e^(M h) for M = [A b; 0 0]. Steps that differ from the last one
  // computed in full by a small d take its exponential times e^(M d), whose
  // series ends within the rounding after a few terms; e^(M h) itself
  // is computed in full (Pade, scaling and squaring) for the others.
  WithInput exponential(Real h) {
    const Real d = h - fullStep_;
    if (std::fabs(d) * norm_ <= kSeriesReach) {
      WithInput Md = augmented(d), term = Md, series = WithInput::Identity(n_ + 1, n_ + 1) + Md;
      for (int k = 2; k <= kSeriesTerms; ++k) {
        term = (term * Md) / Real(k);
        series += term;
      }
      return full_ * series;
    }
    full_ = augmented(h).exp();
    fullStep_ = h;
    return full_;
  }
  WithInput augmented(Real h) const {
    WithInput M = WithInput::Zero(n_ + 1, n_ + 1);
    M.topLeftCorner(n_, n_) = A_ * h;
    M.topRightCorner(n_, 1) = b_ * h;
    return M;
  }
  // With |M d| at most 1e-5 the fifth term is below 1e-27 of the first.
  static constexpr Real kSeriesReach = 1e-5;
  static constexpr int kSeriesTerms = 4;

  States A_;
  StateVector b_;
  int n_;
  Real h_ = std::nan("");
  States phi_;
  StateVector gamma_, next_;
  // The last exponential computed in full, its step and the 1-norm of M.
  WithInput full_;
  Real fullStep_ = std::nan("");
  Real norm_ = 0;
};

// The realisation's response at gain 1: points before the delay held at
// 0, the stepping stopped (usable false) where it is no longer finite.
template <int N>
bool stateSpaceResponse(const StateSpace& s, Real tau, std::span<const Real> t, UnitStepResponse& u) {
  Stepper<N> stepper(s);
  typename Stepper<N>::StateVector x = Stepper<N>::StateVector::Zero(s.A.rows());
  const typename Stepper<N>::StateVector c = s.c;
  Real at = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const Real since = (t[i] - tau) / s.timeUnit;
    u.held[i] = since <= 0;
    if (u.held[i]) continue;
    at += stepper.advance(x, since - at);
    u.values[i] = c.dot(x) + s.d;
    if (!std::isfinite(u.values[i])) {
      u.values[i] = 0;
      u.usableUpTo = i;
      return false;
    }
  }
  return true;
}

// The realisation stepped with matrices of its own size where it is small.
template <int N = 1>
bool realisationResponse(const StateSpace& s, Real tau, std::span<const Real> t, UnitStepResponse& u) {
  if constexpr (N > kFixedStates) {
    return stateSpaceResponse<Eigen::Dynamic>(s, tau, t, u);
  } else {
    if (s.A.rows() == N) return stateSpaceResponse<N>(s, tau, t, u);
    return realisationResponse<N + 1>(s, tau, t, u);
  }
}

// sum plus, over k = 1..n, w_k times the step response of 1/(p + 1)^k at
// x, with w_1 = weight and each next w the one before divided by
// `divisor`: the terms share e^(-x) and the partial sums of its series,
// so the whole chain takes one exponential. Each term is what
// lagChainStep(k, x) gives.
Real addLagChainSteps(Real sum, int n, Real x, Real weight, Real divisor) {
  if (x <= 0) return sum;
  if (x > kSettled) {
    for (int k = 1; k <= n; ++k, weight /= divisor) sum += weight;
    return sum;
  }
  const Real decay = std::exp(-x);
  Real term = 1, series = 1;
  for (int k = 1; k <= n; ++k, weight /= divisor) {
    if (k > 1) {
      term *= x / (k - 1);
      series += term;
    }
    sum += weight * (1 - decay * series);
  }
  return sum;
}

// Form 2 by partial fractions: with rho = T1 / (T1 - T2),
//   1/((T1 p + 1)(T2 p + 1)^n) = rho^n/(T1 p + 1) + sum over k = 1..n of
//   (1 - rho) rho^(n-k)/(T2 p + 1)^k,
// each term's step response a lag chain's. The terms grow as rho^n when
// T1 and T2 come close, and cancel: false then, and for time constants
// not above 0, so that the realisation takes over.
bool twoLagClosedForm(const IdentResult& r, Real tau, std::span<const Real> t, UnitStepResponse& u) {
  if (r.n < 1 || r.n > kMaxOrder || !(r.T1 > 0) || !(r.T2 > 0) || r.T1 == r.T2) return false;
  const Real rho = r.T1 / (r.T1 - r.T2);
  const Real lead = std::pow(rho, r.n);
  if (!(std::fabs(lead) * r.n < kLargestTerm)) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const Real since = t[i] - tau;
    u.held[i] = since <= 0;
    if (u.held[i]) continue;
    const Real y = since / r.T1 > kSettled ? lead : lead * -std::expm1(-since / r.T1);
    // (1 - rho) rho^(n-1), the weight of k = 1; each next k's is 1/rho of it.
    u.values[i] = addLagChainSteps(y, r.n, since / r.T2, (1 - rho) * lead / rho, rho);
  }
  return true;
}

// The values at gain 1 and how far they go; false when the model cannot
// be evaluated.
bool unitResponse(const IdentResult& r, std::span<const Real> t, UnitStepResponse& u) {
  // Every point up to usableUpTo is written below, held or not.
  u.values.resize(t.size());
  u.held.resize(t.size());
  u.usableUpTo = 0;
  u.checked = false;
  const Real tau = r.tau;
  if (r.form == 0) {
    if (r.n < 1 || r.n > kMaxOrder || !(r.T1 > 0)) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
      u.values[i] = lagChainStep(r.n, (t[i] - tau) / r.T1);
      u.held[i] = 0;
    }
    u.usableUpTo = t.size();
    return true;
  }
  if (r.form == 2 && twoLagClosedForm(r, tau, t, u)) {
    u.usableUpTo = t.size();
    return true;
  }
  StateSpace s;
  if (!(r.form == 2 ? chainRealisation(r, s) : companionRealisation(r, s))) return false;
  u.checked = true;
  u.usableUpTo = t.size();
  return realisationResponse(s, tau, t, u);
}

}  // namespace

Real lagChainStep(int n, Real x) {
  if (x <= 0) return 0;
  if (x > kSettled) return 1;
  Real term = 1, sum = 1;
  for (int k = 1; k < n; ++k) {
    term *= x / k;
    sum += term;
  }
  return 1 - std::exp(-x) * sum;
}

Real lagChainImpulse(int n, Real x) { return lagChainImpulse(n, x, std::lgamma(Real(n))); }

Real lagChainImpulse(int n, Real x, Real logGammaN) {
  if (x <= 0 || x > kSettled) return 0;
  return std::exp((n - 1) * std::log(x) - x - logGammaN);
}

bool unitStepResponse(const IdentResult& r, std::span<const Real> t, UnitStepResponse& u) {
  u.usable = unitResponse(r, t, u);
  return u.usable;
}

bool scaledStepResponse(const UnitStepResponse& u, Real gain, std::span<Real> out) {
  bool finite = true;
  std::size_t i = 0;
  for (; i < u.usableUpTo; ++i) {
    out[i] = u.held[i] ? 0 : gain * u.values[i];
    if (u.checked && !std::isfinite(out[i])) {
      finite = false;
      break;
    }
  }
  for (; i < out.size(); ++i) out[i] = 0;
  return u.usable && finite;
}

bool exactStepResponse(const IdentResult& r, Real gain, std::span<const Real> t, std::span<Real> out) {
  UnitStepResponse u;
  unitStepResponse(r, t, u);
  return scaledStepResponse(u, gain, out);
}
