#include "ident/exact_step_response.h"

#include <cmath>

#include <Eigen/Dense>
#include <unsupported/Eigen/MatrixFunctions>

namespace {

constexpr int kMaxOrder = 15;

// x' = A x + b u, y = c x + d u with u = 1 from time 0.
struct StateSpace {
  Eigen::MatrixXd A;
  Eigen::VectorXd b, c;
  Real d = 0;
};

// Form 2: a lag T1 followed by n lags T2, each state the output of one lag.
bool chainRealisation(const IdentResult& r, StateSpace& s) {
  if (r.n < 1 || r.n > kMaxOrder || !(r.T1 > 0) || !(r.T2 > 0)) return false;
  const int order = r.n + 1;
  s.A = Eigen::MatrixXd::Zero(order, order);
  s.b = Eigen::VectorXd::Zero(order);
  s.c = Eigen::VectorXd::Zero(order);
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
// and denominator order n, in controllable canonical form.
bool companionRealisation(const IdentResult& r, StateSpace& s) {
  if (r.n < 1 || r.n > 3 || r.m < 0 || r.m > 1 || r.m > r.n) return false;
  const Real a[4] = {1, r.A1, r.A2, r.A3};
  const Real lead = a[r.n];
  if (lead == 0 || !std::isfinite(lead)) return false;
  const int n = r.n;
  s.A = Eigen::MatrixXd::Zero(n, n);
  s.b = Eigen::VectorXd::Zero(n);
  s.c = Eigen::VectorXd::Zero(n);
  for (int i = 0; i + 1 < n; ++i) s.A(i, i + 1) = 1;
  for (int j = 0; j < n; ++j) s.A(n - 1, j) = -a[j] / lead;
  s.b(n - 1) = 1;
  const Real beta0 = r.B0 / lead, beta1 = r.m == 1 ? r.B1 / lead : 0;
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
class Stepper {
 public:
  explicit Stepper(const StateSpace& s) : s_(s), n_(int(s.A.rows())) {}
  void advance(Eigen::VectorXd& x, Real h) {
    // Measured times on a uniform grid differ in their last digits: such
    // steps share one exponential.
    if (!(std::fabs(h - h_) <= 1e-9 * h)) {
      Eigen::MatrixXd M = Eigen::MatrixXd::Zero(n_ + 1, n_ + 1);
      M.topLeftCorner(n_, n_) = s_.A * h;
      M.topRightCorner(n_, 1) = s_.b * h;
      const Eigen::MatrixXd E = M.exp();
      phi_ = E.topLeftCorner(n_, n_);
      gamma_ = E.topRightCorner(n_, 1);
      h_ = h;
    }
    x = phi_ * x + gamma_;
  }

 private:
  const StateSpace& s_;
  int n_;
  Real h_ = std::nan("");
  Eigen::MatrixXd phi_;
  Eigen::VectorXd gamma_;
};

bool stateSpaceResponse(const StateSpace& s, Real gain, Real tau, std::span<const Real> t, std::span<Real> out) {
  Stepper stepper(s);
  Eigen::VectorXd x = Eigen::VectorXd::Zero(s.A.rows());
  Real at = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const Real since = t[i] - tau;
    if (since <= 0) {
      out[i] = 0;
      continue;
    }
    stepper.advance(x, since - at);
    at = since;
    out[i] = gain * (s.c.dot(x) + s.d);
    if (!std::isfinite(out[i])) {
      for (std::size_t j = i; j < t.size(); ++j) out[j] = 0;
      return false;
    }
  }
  return true;
}

}  // namespace

Real lagChainStep(int n, Real x) {
  if (x <= 0) return 0;
  Real term = 1, sum = 1;
  for (int k = 1; k < n; ++k) {
    term *= x / k;
    sum += term;
  }
  return 1 - std::exp(-x) * sum;
}

Real lagChainImpulse(int n, Real x) {
  if (x <= 0) return 0;
  return std::exp((n - 1) * std::log(x) - x - std::lgamma(Real(n)));
}

bool exactStepResponse(const IdentResult& r, Real gain, std::span<const Real> t, std::span<Real> out) {
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0;
  const Real tau = r.tau;
  if (r.form == 0) {
    if (r.n < 1 || r.n > kMaxOrder || !(r.T1 > 0)) return false;
    for (std::size_t i = 0; i < t.size(); ++i) out[i] = gain * lagChainStep(r.n, (t[i] - tau) / r.T1);
    return true;
  }
  StateSpace s;
  if (!(r.form == 2 ? chainRealisation(r, s) : companionRealisation(r, s))) return false;
  return stateSpaceResponse(s, gain, tau, t, out);
}
