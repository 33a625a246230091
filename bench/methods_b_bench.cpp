// Sequential integration, sequential logarithmation, the nomogram, area
// and Simoyu methods on a 998-point curve, each including the simulation
// of its model.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/headless.h"
#include "numerics/area_method.h"
#include "numerics/nomogram.h"
#include "numerics/sequential_integration.h"
#include "numerics/sequential_logarithmation.h"
#include "numerics/simoyu.h"
#include "platform/heap.h"
#include "state/workspace_state.h"

namespace {

// 1/((2p + 1)(p + 1)) behind a delay of 0.5, at points 1..998 up to t = 25,
// identified with the dialog's defaults (fixed step t/count). Every one of
// the five methods accepts it.
struct TwoLagCurve {
  PointTable curve;
  ModelCurve model;
  IdentResult result;
  TwoLagCurve() {
    heap::reset(400 * 1024);
    curve.count = kMaxPoints;
    for (int i = 1; i <= kMaxPoints; ++i) {
      const Real t = 25.0 * (i - 1) / (kMaxPoints - 1);
      const Real x = t > 0.5 ? t - 0.5 : 0;
      curve.abscissa[i] = t;
      curve.ordinate[i] = 1 - 2 * std::exp(-x / 2) + std::exp(-x);
    }
  }
  MethodArgs args() {
    const Real last = curve.abscissa[curve.count];
    return MethodArgs{curve.abscissa, curve.ordinate, curve.count, 0,
                      last,           last / curve.count, result.form, result.failure,
                      model.abscissa, model.ordinate,     model.count};
  }
};

// Runs identify(args, result) on the curve, then reports the model size.
template <class Identify>
void benchMethod(benchmark::State& state, Identify identify) {
  TwoLagCurve b;
  for (auto _ : state) {
    identify(b.args(), b.result);
    benchmark::DoNotOptimize(b.model.ordinate.data());
  }
  state.counters["model points"] = b.model.count;
  if (b.result.failure != 0) state.SkipWithError("identification failed");
}

void BM_SequentialIntegration(benchmark::State& state) {
  useHeadlessVideo();
  benchMethod(state, [](const MethodArgs& a, IdentResult& r) {
    sequentialIntegrationMethod(a, r.tau, r.n, r.A0, r.A1, r.A2, r.A3);
  });
}
BENCHMARK(BM_SequentialIntegration)->Unit(benchmark::kMicrosecond);

void BM_SequentialLogarithmation(benchmark::State& state) {
  useHeadlessVideo();
  benchMethod(state, [](const MethodArgs& a, IdentResult& r) {
    sequentialLogarithmationMethod(a, r.tau, r.n, r.A0, r.A1, r.A2, r.A3);
  });
}
BENCHMARK(BM_SequentialLogarithmation)->Unit(benchmark::kMicrosecond);

void BM_Nomogram(benchmark::State& state) {
  useHeadlessVideo();
  benchMethod(state,
              [](const MethodArgs& a, IdentResult& r) { identifyNomogram(a, r.tau, r.T1, r.T2); });
}
BENCHMARK(BM_Nomogram)->Unit(benchmark::kMicrosecond);

void BM_Area(benchmark::State& state) {
  useHeadlessVideo();
  benchMethod(state,
              [](const MethodArgs& a, IdentResult& r) { identifyArea(a, r.tau, r.T1, r.T2); });
}
BENCHMARK(BM_Area)->Unit(benchmark::kMicrosecond);

void BM_Simoyu(benchmark::State& state) {
  useHeadlessVideo();
  benchMethod(state, [](const MethodArgs& a, IdentResult& r) {
    identifySimoyu(a, r.tau, r.m, r.B0, r.B1, r.n, r.A0, r.A1, r.A2, r.A3);
  });
}
BENCHMARK(BM_Simoyu)->Unit(benchmark::kMicrosecond);

}  // namespace
