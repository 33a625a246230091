// The step response of an identified transfer function W(p) = B(p)/A(p),
// its delay added afterwards. The model is realised with n states,
//   x_i' = x_{i-1} + B[i-1]*u - A[i-1]*y   (x_0 = 0, A[0] = 1),
//   y    = (x_n + B[n]*u) / A[n],
// and integrated by a two-stage, second-order, L-stable linearly implicit
// scheme: two backward Euler sub-steps of length gamma*h, gamma = 1 - sqrt(2)/2,
// with the state pushed on by sqrt(2) times the first sub-step's change
// between them. Fixed step, or step control to a relative precision.
#include <cmath>
#include <numbers>

#include "shared_numerics.h"

namespace {

constexpr Real kSqrt2 = std::numbers::sqrt2;
constexpr Real kGamma = 1 - kSqrt2 / 2;
// Beyond this the model is unstable or badly scaled.
constexpr Real kOutputLimit = 1'000'000;
// Points 1..997 at most, one more for the delay, and one for the move of
// the whole curve to 1..count: the arrays end at 999.
constexpr int kLastStoredPoint = kTableSize - 3;

// W[1..n+1] of a sub-step of length g; they depend only on g and A.
struct SubStepWeights {
  Real g = 0;
  std::array<Real, 18> W{};
};

SubStepWeights weightsFor(Real g, int n, const CoeffArray& A) {
  SubStepWeights w;
  w.g = g;
  w.W[1] = g;
  for (int i = 2; i <= n; ++i) w.W[i] = g * (w.W[i - 1] + A[i - 1]);
  w.W[n + 1] = w.W[n] + A[n];
  return w;
}

// Backward Euler on the realisation with u = 1, solved for y first.
Real subStep(const SubStepWeights& w, ModelState& x, int n, const CoeffArray& B) {
  const Real g = w.g;
  for (int i = 1; i <= n; ++i) x[i] += g * B[i - 1];
  Real y = B[n];
  for (int i = 2; i <= n; ++i) x[i] += g * x[i - 1];
  y = (y + x[n]) / w.W[n + 1];
  for (int i = 1; i <= n; ++i) x[i] -= w.W[i] * y;
  return y;
}

// One time step of length h = g / gamma, in place; returns the output.
Real timeStep(const SubStepWeights& w, ModelState& x, int n, const CoeffArray& B) {
  const ModelState S = x;
  subStep(w, x, n, B);
  for (int i = 1; i <= n; ++i) x[i] += kSqrt2 * (x[i] - S[i]);
  return subStep(w, x, n, B);
}

bool outputInRange(Real y) { return std::abs(y) <= kOutputLimit; }  // false for NaN too

// An output beyond the limit is still stored at its point before the
// simulation gives up; one that is not a finite number is not.
void keepDivergedOutput(RealArray& modelY, int j, Real y) {
  if (std::isfinite(y)) modelY[j] = y;
}

// The denominator and numerator of the form; n becomes the order simulated.
void buildModel(int form, Real T1, Real T2, int& n, const CoeffArray& Agiven,
                const CoeffArray& Bgiven, CoeffArray& A, CoeffArray& B) {
  A = {};
  B = {};
  if (form == 0 || form == 2) {
    // (T p + 1)^n with T = T1 (form 0) or T2 (form 2).
    const Real T = form == 0 ? T1 : T2;
    for (int s = 0; s <= n; ++s) A[s] = BinomialTable[n][s] * std::pow(T, s);
    B[0] = 1;
    if (form == 2) {
      // Times (T1 p + 1).
      A[n + 1] = A[n] * T1;
      for (int s = n; s >= 1; --s) A[s] += T1 * A[s - 1];
      ++n;
    }
    return;
  }
  A = Agiven;
  B = Bgiven;
}

// Step control: the step h and the weights of h and of 2h.
struct ControlledStep {
  ControlledStep(int order, const CoeffArray& a, Real h0) : n(order), A(a) { set(h0); }
  int n;
  const CoeffArray& A;
  Real h = 0;
  SubStepWeights single, twice;
  void set(Real newH) {
    h = newH;
    single = weightsFor(kGamma * h, n, A);
    twice = weightsFor(kGamma * 2 * h, n, A);
  }
};

int progressSteps(Real endTime, Real h) { return static_cast<int>(std::lround(endTime / h)); }

}  // namespace

void implicitStep(Real gamma, Real h, const ModelState& Xin, int n, const CoeffArray& A,
                  const CoeffArray& B, Real& y, ModelState& Xout) {
  ModelState x = Xin;
  y = timeStep(weightsFor(gamma * h, n, A), x, n, B);
  Xout = x;
}

void simulateModel(const TransferFunction& f, const Integration& how, std::int16_t& failure,
                   const SimulatedPoints& out, ProgressReport& progress) {
  const int mode = how.mode;
  const Real endTime = how.endTime, stepOrPrecision = how.stepOrPrecision, tau = f.tau;
  int n = f.n;
  RealArray& modelX = out.X;
  RealArray& modelY = out.Y;
  int& modelCount = out.count;
  // Orders above 15 have no binomial row. DEPARTURE: order 0 has none
  // either and no realisation; an end time that is not positive would fix
  // the step at 0 or below and never end, and a delay that is not a number
  // would spoil every time: all of them are refused like order 16.
  if (n > kMaxModelOrder || n < 1 || !(endTime > 0) || !std::isfinite(endTime) ||
      !std::isfinite(tau)) {
    failure = kSimulationRefused;
    return;
  }
  CoeffArray a{}, b{};
  buildModel(f.form, f.T1, f.T2, n, f.A, f.B, a, b);

  ModelState x{};
  modelX[0] = 0;
  modelY[0] = 0;
  int j = 1;
  Real t = 0;
  progress.open();
  const Real hMin = endTime / 996;
  const Real hMax = endTime / 48;

  if (mode == 0) {
    Real h = stepOrPrecision;
    if (!(h >= hMin)) h = hMin;
    if (h > hMax) h = hMax;
    const SubStepWeights w = weightsFor(kGamma * h, n, a);
    while (t <= endTime && j <= kLastStoredPoint) {
      const Real y = timeStep(w, x, n, b);
      if (!outputInRange(y)) {
        keepDivergedOutput(modelY, j, y);
        failure = kSimulationRefused;
        progress.close();
        return;
      }
      modelY[j] = y;
      modelX[j] = j * h;
      ++j;
      t += h;
      progress.step(j, progressSteps(endTime, h));
    }
  } else {
    const Real eps = stepOrPrecision;
    ControlledStep step(n, a, endTime / 498);
    while (t <= endTime && j <= kLastStoredPoint) {
      ModelState candidate;
      Real y2 = 0;
      Real r = 0;
      for (;;) {
        // One step of 2h against one of h from the same state.
        ModelState doubled = x;
        const Real y1 = timeStep(step.twice, doubled, n, b);
        candidate = x;
        y2 = timeStep(step.single, candidate, n, b);
        if (!outputInRange(y2)) {
          modelX[j] = modelX[j - 1] + step.h;
          keepDivergedOutput(modelY, j, y2);
          failure = kSimulationRefused;
          progress.close();
          return;
        }
        const Real e = (y1 - y2) / 3;
        const Real change = y2 - modelY[j - 1];
        r = change == 0 ? eps : std::abs(e / change);
        if (r > eps && step.h / 2 >= hMin) {
          step.set(step.h / 2);
          continue;
        }
        break;
      }
      modelX[j] = modelX[j - 1] + step.h;
      modelY[j] = y2;
      if (r < eps / 4 && 2 * step.h <= hMax) step.set(2 * step.h);
      ++j;
      t += step.h;
      progress.step(j, progressSteps(endTime, step.h));
      x = candidate;
    }
  }
  progress.close();
  modelCount = j - 1;

  // The delay: the response starts at (tau, 0) after the point (0, 0).
  if (tau != 0) {
    ++modelCount;
    for (int i = modelCount; i >= 1; --i) {
      modelX[i] = modelX[i - 1] + tau;
      modelY[i] = modelY[i - 1];
    }
  }
}
