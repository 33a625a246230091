// The frequency method on a 998-point measured response, including the
// 990-point frequency response of its model (0..500 in steps of 500/990).
#include <benchmark/benchmark.h>

#include <complex>

#include "bench/headless.h"
#include "numerics/ident_types.h"
#include "numerics/kardashov_kornuhin.h"
#include "platform/heap.h"

namespace {

using Complex = std::complex<Real>;

struct FrequencyBench {
  RealArray P{}, Q{}, w{};
  IdentResult result;
  RealArray modelW{}, modelIm{}, modelRe{};
  std::int16_t modelCount = 0;

  // e^(-tau*p) / (a3*p^3 + a2*p^2 + a1*p + 1) sampled at 998 points, 0..wMax.
  FrequencyBench(Real a1, Real a2, Real a3, Real tau, Real wMax) {
    heap::reset(400 * 1024);
    for (int i = 1; i <= kMaxPoints; ++i) {
      const Real wi = wMax * (i - 1) / (kMaxPoints - 1);
      const Complex p(0, wi);
      const Complex F = std::exp(-p * tau) / (1.0 + a1 * p + a2 * p * p + a3 * p * p * p);
      P[i] = F.real();
      Q[i] = F.imag();
      w[i] = wi;
    }
  }
  void run() {
    const FrequencyArgs a{P, Q, w, kMaxPoints, 0, 1000, 0.1, 1, result.form, result.failure,
                          modelW, modelIm, modelRe, modelCount};
    identifyKardashovKornuhin(a, result.tau, result.n, result.B0, result.A0, result.A1,
                              result.A2, result.A3, result.m, result.B1);
  }
};

void measure(benchmark::State& state, FrequencyBench& bench) {
  for (auto _ : state) {
    bench.run();
    benchmark::DoNotOptimize(bench.modelRe.data());
  }
  state.counters["points"] = bench.modelCount;
  state.counters["order"] = bench.result.n;
  if (bench.result.failure != 0) state.SkipWithError("identification failed");
}

// Three equal lags: three quadrants, no delay.
void BM_KardashovKornuhinThirdOrder(benchmark::State& state) {
  useHeadlessVideo();
  FrequencyBench bench(3, 3, 1, 0, 5);
  measure(state, bench);
}
BENCHMARK(BM_KardashovKornuhinThirdOrder)->Unit(benchmark::kMicrosecond);

// A lag with a delay: the response winds through more than three
// quadrants, so the delay search runs and every model point is turned.
void BM_KardashovKornuhinWithDelay(benchmark::State& state) {
  useHeadlessVideo();
  FrequencyBench bench(1, 0, 0, 0.5, 10);
  measure(state, bench);
}
BENCHMARK(BM_KardashovKornuhinWithDelay)->Unit(benchmark::kMicrosecond);

}  // namespace
