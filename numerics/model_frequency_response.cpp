#include "model_frequency_response.h"

#include <climits>
#include <cmath>


namespace {

constexpr Real kMaxFrequency = 500;
constexpr Real kMinSteps = 50;
constexpr Real kMaxSteps = 990;
constexpr Real kMaxStep = 100;
constexpr Real kOverflowBound = 1e31;

// D(jw) = U + jV. Both parts by Horner's rule in w^2 from the highest
// coefficient of their parity:
//   U = A[0] - A[2]*w^2 + A[4]*w^4 - ...,   V = A[1]*w - A[3]*w^3 + ...
struct Complex {
  Real re = 0, im = 0;
};

Complex denominatorAt(int n, const CoeffArray& A, Real w) {
  const int kRe = n % 2 == 0 ? n : n - 1;
  const int kIm = n % 2 == 0 ? n - 1 : n;
  Real acc = A[kRe];
  for (int j = kRe; j >= 2; j -= 2) acc = A[j - 2] - w * acc * w;
  const Real U = acc;
  Real V = 0;
  if (n > 0) {
    acc = A[kIm];
    for (int j = kIm; j >= 3; j -= 2) acc = A[j - 2] - w * acc * w;
    V = w * acc;
  }
  return {U, V};
}

// The leading coefficient times wEnd^k stays below 1e31 for k = 1..n.
bool leadingTermBounded(int n, const CoeffArray& A, Real wEnd) {
  Real c = A[n];
  for (int k = 1; k <= n; ++k) {
    c *= wEnd;
    if (c >= kOverflowBound) return false;
  }
  return true;
}

}  // namespace

void simulateFrequencyResponse(int n, const CoeffArray& A, Real tau, Real wBegin, Real wEnd,
                               Real wStep, std::int16_t& failure, RealArray& frequency,
                               RealArray& modelAbscissa, RealArray& modelOrdinate,
                               std::int16_t& modelCount, ProgressReport& progress) {
  auto refuse = [&failure] { failure = kNoFrequencyResponse; };
  // DEPARTURE: a negative order would read below A[0].
  if (n > kMaxModelOrder || n < 0) return refuse();
  if (wBegin > wEnd || !(wEnd > 0)) return refuse();
  if (wBegin < 0) wBegin = 0;
  if (wEnd > kMaxFrequency) wEnd = kMaxFrequency;
  // DEPARTURE: an empty range would make the step 0 and divide by it; a
  // range starting above the clamped end would run the frequencies
  // backwards.
  if (!(wBegin < wEnd)) return refuse();
  if (!(wStep > 0) || wStep >= kMaxStep) return refuse();

  const Real range = wEnd - wBegin;
  if (range / wStep < kMinSteps) wStep = range / kMinSteps;
  if (range / wStep > kMaxSteps) wStep = range / kMaxSteps;
  // A range too narrow for the reals leaves no step at all.
  if (!(wStep > 0)) return refuse();
  if (!leadingTermBounded(n, A, wEnd)) return refuse();

  const int M = static_cast<int>(std::lround(range / wStep));
  // A narrow range far from 0 makes wEnd/wStep larger than an int holds.
  const Real total = std::round(wEnd / wStep);
  const int progressTotal = total < INT_MAX ? static_cast<int>(total) : INT_MAX;
  // DEPARTURE: the points are kept here until every one of them proved
  // finite, so a refused response leaves the model curve as it was.
  RealArray re{}, im{}, w{};
  bool finite = true;
  progress.open();
  w[1] = wBegin;
  for (int i = 1; i <= M && finite; ++i) {
    const Real omega = w[i];
    const Complex D = denominatorAt(n, A, omega);
    const Real mod2 = D.re * D.re + D.im * D.im;
    Real pRe = D.re / mod2;
    Real pIm = -D.im / mod2;
    if (tau != 0) {
      // The delay turns the point clockwise by omega*tau.
      const Real c = std::cos(omega * tau);
      const Real s = std::sin(omega * tau);
      const Real turnedRe = pRe * c + pIm * s;
      const Real turnedIm = pIm * c - pRe * s;
      pRe = turnedRe;
      pIm = turnedIm;
    }
    // A pole on the imaginary axis at this frequency (mod2 = 0) or an
    // overflow leaves no point to draw.
    finite = std::isfinite(pRe) && std::isfinite(pIm);
    re[i] = pRe;
    im[i] = pIm;
    w[i + 1] = i * wStep + wBegin;
    progress.step(i + 1, progressTotal);
  }
  progress.close();
  if (!finite) return refuse();

  for (int i = 1; i <= M; ++i) {
    modelAbscissa[i] = re[i];
    modelOrdinate[i] = im[i];
  }
  for (int i = 1; i <= M + 1; ++i) frequency[i] = w[i];
  modelCount = static_cast<std::int16_t>(M);
}
