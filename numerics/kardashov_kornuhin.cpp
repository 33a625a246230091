#include "kardashov_kornuhin.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "model_frequency_response.h"

namespace {

constexpr Real kPi = std::numbers::pi;

// Working copies of the measured response, points 1..N.
struct Response {
  RealArray P{}, Q{}, w{};
  int N = 0;
};

// The pair of neighbouring points a model is fitted to.
struct Pair {
  Real P1, Q1, w1;
  Real P2, Q2, w2;
};

// The result fields a pair writes, each as soon as its formula gives it,
// so that a pair that fails half way leaves what it had computed.
struct Written {
  Real& tau;
  std::int16_t& n;
  Real& A1;
  Real& A2;
  Real& A3;
};

enum class PairOutcome { accepted, skipped, refused };

// Stores a value unless it overflowed: such a pair makes no model.
bool put(Real& field, Real value) {
  if (!std::isfinite(value)) return false;
  field = value;
  return true;
}

// The entry test: it refuses a curve only when all six conditions hold
// together, which lets practically every curve pass.
bool refusedOnEntry(const Response& r, Real wBegin, Real wEnd) {
  return r.N < 6 && r.Q[1] != 0 && r.P[1] != 1 && wBegin < r.w[1] && r.w[1] < 0 &&
         wEnd > r.w[r.N];
}

// |F| must not grow from one point to the next unless the frequency grows.
bool amplitudeGrowsWithoutFrequency(const Response& r) {
  for (int i = 1; i < r.N; ++i) {
    const Real mod2 = r.P[i] * r.P[i] + r.Q[i] * r.Q[i];
    const Real nextMod2 = r.P[i + 1] * r.P[i + 1] + r.Q[i + 1] * r.Q[i + 1];
    if (nextMod2 > mod2 && r.w[i + 1] <= r.w[i]) return true;
  }
  return false;
}

// The number of quadrants visited, the response turning clockwise one
// quadrant at a time: IV -> III -> II -> I -> IV ... An axis crossed
// anywhere else than into the next quadrant makes the curve unsuitable.
std::optional<int> countQuadrants(const Response& r) {
  int q = 1;
  for (int i = 1; i < r.N; ++i) {
    const Real Pa = r.P[i], Qa = r.Q[i], Pb = r.P[i + 1], Qb = r.Q[i + 1];
    struct Passage {
      bool crosses, sideHolds;
    };
    const Passage passages[] = {
        {Pa > 0 && Pb <= 0, Qa <= 0 && Qb < 0},  // fourth into third
        {Qa < 0 && Qb >= 0, Pa <= 0 && Pb < 0},  // third into second
        {Pa < 0 && Pb >= 0, Qa >= 0 && Qb > 0},  // second into first
        {Qa > 0 && Qb <= 0, Pa >= 0 && Pb > 0},  // first into fourth
    };
    for (const Passage& p : passages) {
      if (!p.crosses) continue;
      if (!p.sideHolds) return std::nullopt;
      ++q;
    }
  }
  return q;
}

// A point off both axes at a positive frequency.
bool usablePoint(const Response& r, int i) { return r.w[i] > 0 && r.P[i] != 0 && r.Q[i] != 0; }

// q = 1..3: the response 1/D(jw) with D = 1 - A2*w^2 + j*(A1*w - A3*w^3),
// solved for the coefficients at the two points. A2 comes from point 1
// alone; a third order with both points at one frequency is refused.
PairOutcome fitWithoutDelay(int q, const Pair& p, const Written& out) {
  const auto [P1, Q1, w1, P2, Q2, w2] = p;
  if (q == 1) {
    if (!put(out.A1, -Q2 / (P2 * w2))) return PairOutcome::skipped;
    out.n = 1;
    return PairOutcome::accepted;
  }
  if (!put(out.A2, (P1 * P1 - P1 + Q1 * Q1) / (Q1 * Q1 * w1 * w1 + P1 * P1 * w1 * w1)))
    return PairOutcome::skipped;
  const Real A2 = out.A2;
  if (q == 2) {
    if (!put(out.A1, (-Q2 + Q2 * w2 * w2 * A2) / (P2 * w2))) return PairOutcome::skipped;
    out.n = 2;
    return PairOutcome::accepted;
  }
  const Real D3 = P2 * w2 * w2 * w2 * P1 * w1 - P1 * w1 * w1 * w1 * P2 * w2;
  if (D3 == 0) return PairOutcome::refused;
  if (!put(out.A3,
           ((-Q1 + Q1 * w1 * w1 * A2) * P2 * w2 - (-Q2 + Q2 * w2 * w2 * A2) * P1 * w1) / D3))
    return PairOutcome::skipped;
  if (!put(out.A1, (-Q2 + Q2 * w2 * w2 * A2 + P2 * w2 * w2 * w2 * out.A3) / (P2 * w2)))
    return PairOutcome::skipped;
  out.n = 3;
  return PairOutcome::accepted;
}

// The delay of a real root z of the delay equation, z = cos^2(w1*theta).
std::optional<Real> delayOfRealRoot(Real z, Real w1) {
  if (z >= 0 && std::sqrt(z) <= 1) {
    const Real root = std::sqrt(z);
    return root == 0 ? kPi / (2 * w1) : std::atan(std::sqrt(1 - z) / root) / w1;
  }
  if (z < 0 && std::sqrt(-z) <= 1) {
    const Real root = std::sqrt(1 - z);
    return root == 0 ? kPi / (2 * w1) : std::atan(std::sqrt(-z) / root) / w1;
  }
  return std::nullopt;
}

// The delay that the pair admits, from the quadratic a*z^2 + b*z + c = 0
// built from the two points' amplitudes and phases; of two real
// candidates the smaller delay is taken. (With c = a + 4 the roots'
// product is 1 + 4/a and a*z^2 + b*z + c is 4*y^2 + 4 at z = -1, so at
// most one root lies in -1..1; complex roots need a > 0 and then have a
// square root whose real part exceeds 1. One real root always decides.)
std::optional<Real> findDelay(const Pair& p) {
  const auto [P1, Q1, w1, P2, Q2, w2] = p;
  const Real S1 = P1 * P1 + Q1 * Q1;
  const Real S2 = P2 * P2 + Q2 * Q2;
  const Real alpha1 = w2 * w2 * P1 * S2;
  const Real beta1 = -w2 * w2 * Q1 * S2;
  const Real alpha2 = w1 * w1 * P2 * S1;
  const Real beta2 = -w1 * w1 * Q2 * S1;
  const Real x = alpha1 / alpha2;
  const Real y = beta1 / beta2;
  const Real a = (y - x) * (x + y);
  const Real b = -2 * (x * x + y * y);
  const Real c = a + 4;
  const Real d = b * b - 4 * a * c;
  // DEPARTURE: two points of equal phase (|x| = |y|) leave no quadratic
  // to solve; the pair is passed over instead of dividing by zero.
  if (a == 0) return std::nullopt;

  if (d >= 0) {
    const std::optional<Real> theta1 = delayOfRealRoot((-b - std::sqrt(d)) / (2 * a), w1);
    const std::optional<Real> theta2 = delayOfRealRoot((-b + std::sqrt(d)) / (2 * a), w1);
    if (theta1 && theta2) return std::min(std::abs(*theta1), std::abs(*theta2));
    if (theta1) return std::abs(*theta1);
    if (theta2) return std::abs(*theta2);
    return std::nullopt;
  }

  // Complex roots: modulus rho, half the angle psi/2 of the root.
  const Real rho = std::sqrt((b / (2 * a)) * (b / (2 * a)) - d / ((2 * a) * (2 * a)));
  const Real g = (-b / (2 * a)) / rho;
  // |g| <= 1 for complex roots; rounding may step a hair beyond.
  const Real psi = g == 0 ? kPi / 2 : std::atan(std::sqrt(std::max(Real(0), 1 - g * g)) / g);
  const Real halfCos = std::cos(psi / 2);
  const Real r = std::sqrt(rho) * halfCos;
  if (r > 1) return std::nullopt;
  if (r == 0) return kPi / (2 * w1);
  return std::abs(std::atan(std::sqrt(std::max(Real(0), 1 - rho * halfCos * halfCos)) / r) / w1);
}

// q >= 4: the delay first, then the coefficients of the given order from
//   F*D(jw) = e^(-jw*tau),  D(jw) = 1 - A2*w^2 + j*(A1*w - A3*w^3),
// whose real part at both points and imaginary part at point 1 are solved
// for A1..A3. A pair that admits no delay, or whose coefficients have a
// zero divisor, is passed over.
PairOutcome fitWithDelay(int order, const Pair& p, const Written& out) {
  const std::optional<Real> delay = findDelay(p);
  if (!delay || !put(out.tau, *delay)) return PairOutcome::skipped;
  const Real tau = out.tau;
  const auto [P1, Q1, w1, P2, Q2, w2] = p;
  const Real c1 = std::cos(w1 * tau);
  const Real s1 = std::sin(w1 * tau);
  const Real c2 = std::cos(w2 * tau);
  const Real E1 = P1 * w1 / Q1 - P2 * w2 / Q2;
  if (E1 == 0) return PairOutcome::skipped;
  const Real E2 = w1 * w1 - w2 * w2;
  const Real E3 = -P1 * w1;
  const Real E4 = -Q1 * w1 * w1;
  const Real E5 = P1 * w1 * w1 * w1;
  const Real E6 = Q2 / (P2 * w2);
  const Real E7 = E2 / E1 - Q2 * w2 / P2;
  const Real E8 = (P1 - c1) / (Q1 * w1) - (P2 - c2) / (Q2 * w2);
  const Real E9 = s1 + Q1;
  const Real E10 = (P2 - c2) / (P2 * w2 * w2) - E8 / E1;
  if (E6 == 0) return PairOutcome::skipped;

  bool stored = false;
  if (order == 1) {
    stored = put(out.A1, E10 / E6);
  } else if (order == 2) {
    stored = put(out.A1, E10 / E6) && put(out.A2, E8 / E1);
  } else {
    const Real Den = E5 - E2 * E4 / E1 - E7 * E3 / E6;
    if (Den == 0) return PairOutcome::skipped;
    // DEPARTURE: the real parts at the two points give E8 = A2*E1 - A3*E2,
    // hence A2 = (E8 + A3*E2)/E1, the form E7 and Den are built on.
    // Subtracting A3*E2 instead would leave A2 wrong even for an exact
    // delay, while A1 and A3 came out right.
    stored = put(out.A3, (E9 - E10 * E3 / E6 + E8 * E4 / E1) / Den) &&
             put(out.A2, (E8 + out.A3 * E2) / E1) && put(out.A1, (E10 - out.A3 * E7) / E6);
  }
  if (!stored) return PairOutcome::skipped;
  out.n = static_cast<std::int16_t>(order);
  return PairOutcome::accepted;
}

// DEPARTURE: the order past three quadrants is the dialog's "Level to
// forme", rounded half away from zero and kept to 1..3, not whatever order
// an earlier identification left.
int orderOfAssumed(Real assumedOrder) {
  const Real rounded = std::round(assumedOrder);
  if (!(rounded >= 1)) return 1;  // also a value that is not a number
  return rounded >= 3 ? 3 : static_cast<int>(rounded);
}

}  // namespace

void identifyKardashovKornuhin(const FrequencyArgs& a, Real& tau, std::int16_t& n, Real& B0,
                               Real& A0, Real& A1, Real& A2, Real& A3, std::int16_t& m,
                               Real& B1) {
  a.failure = kIdentOk;
  // DEPARTURE: the numerator of the model is 1; no earlier result's m and
  // B1 are left to be shown with it.
  m = 0;
  B1 = 0;
  // More points than a table holds would read beyond the arrays.
  if (a.count < 0 || a.count > kMaxPoints) {
    a.failure = kMethodUnsuitable;
    return;
  }
  Response r;
  r.P = a.abscissa;
  r.Q = a.ordinate;
  r.w = a.frequency;
  r.N = a.count;

  if (refusedOnEntry(r, a.wBegin, a.wEnd) || amplitudeGrowsWithoutFrequency(r)) {
    a.failure = kMethodUnsuitable;
    return;
  }
  const std::optional<int> q = countQuadrants(r);
  if (!q) {
    a.failure = kMethodUnsuitable;
    return;
  }

  // Point 1, usually the one at w = 0, never opens a pair.
  const int order = orderOfAssumed(a.assumedOrder);
  const Written out{tau, n, A1, A2, A3};
  bool accepted = false;
  for (int i = 2; i <= r.N - 1 && !accepted; ++i) {
    if (!usablePoint(r, i) || !usablePoint(r, i + 1)) continue;
    const Pair pair{r.P[i], r.Q[i], r.w[i], r.P[i + 1], r.Q[i + 1], r.w[i + 1]};
    A0 = 1;
    B0 = 1;
    tau = 0;
    const PairOutcome outcome =
        *q <= 3 ? fitWithoutDelay(*q, pair, out) : fitWithDelay(order, pair, out);
    if (outcome == PairOutcome::refused) {
      a.failure = kMethodUnsuitable;
      return;
    }
    // DEPARTURE: only an accepted pair counts as found. A delay without
    // coefficients, or coefficients that overflowed, make no model; the
    // search goes on, and fails when no pair is left.
    accepted = outcome == PairOutcome::accepted;
  }
  if (!accepted) {
    a.failure = kMethodUnsuitable;
    return;
  }
  // DEPARTURE: the coefficients above the order are 0. Left as an earlier
  // result wrote them, they would be shown and saved with this model,
  // though the model's response never uses them.
  if (n < 3) A3 = 0;
  if (n < 2) A2 = 0;

  CoeffArray A{};
  A[0] = 1;
  A[1] = A1;
  A[2] = A2;
  A[3] = A3;
  a.form = 1;
  simulateFrequencyResponse(n, A, tau, a.wBegin, a.wEnd, a.wStep, a.failure, a.modelFrequency,
                            a.modelAbscissa, a.modelOrdinate, a.modelCount, a.progress);
}
