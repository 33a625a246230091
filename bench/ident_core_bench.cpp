// The identification core: the simulation of a 15th-order model over about
// a thousand steps, and Strejc's and Broida's methods on a 998-point curve
// including the simulation of their model.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/headless.h"
#include "numerics/broida.h"
#include "numerics/strejc.h"
#include "platform/heap.h"
#include "state/workspace_state.h"

namespace {

// With `mode` 0 the last argument is the fixed step, with 1 it is the precision for step control.
// X, Y, `count` and `failure` live outside the loop, so each pass reuses the same arrays, and the
// counter and the refusal check after it read what the passes left.
void simulateOrder15(benchmark::State& state, int mode, Real stepOrPrecision) {
  heap::reset(400 * 1024);
  const Real endTime = 60;
  RealArray X{}, Y{};
  int count = 0;
  std::int16_t failure = 0;
  for (auto _ : state) {
    simulateModel({0, 1, 0, 15, CoeffArray{}, CoeffArray{}, 0}, {std::int16_t(mode), endTime, stepOrPrecision},
                  failure, {X, Y, count}, noProgress());
    benchmark::DoNotOptimize(Y.data());
  }
  state.counters["points"] = count;
  if (failure != 0) state.SkipWithError("simulation refused");
}

void BM_SimulateOrder15FixedStep(benchmark::State& state) {
  useHeadlessVideo();
  // 996 steps of about 0.0602 cover the end time of 60, which keeps the count just below the 998
  // points of a full curve.
  simulateOrder15(state, 0, 60.0 / 996);
}
BENCHMARK(BM_SimulateOrder15FixedStep)->Unit(benchmark::kMicrosecond);

void BM_SimulateOrder15StepControl(benchmark::State& state) {
  useHeadlessVideo();
  simulateOrder15(state, 1, 1e-7);
}
BENCHMARK(BM_SimulateOrder15StepControl)->Unit(benchmark::kMicrosecond);

// A 4th-order lag with T = 1 and delay 0.5, at points 1..998 up to t = 20,
// identified with the dialog's defaults (fixed step t/count).
struct MethodBench {
  PointTable curve;
  ModelCurve model;
  IdentResult result;
  MethodBench() {
    heap::reset(400 * 1024);
    curve.count = kMaxPoints;
    // Points are numbered from 1, so `i - 1` puts the first at t = 0 and the last, 997/997 of the
    // way, at t = 20.
    for (int i = 1; i <= kMaxPoints; ++i) {
      const Real t = 20.0 * (i - 1) / (kMaxPoints - 1);
      // Held at 0 during the delay, which makes the ordinate exactly 1 - 1 * 1 = 0 up to t = 0.5.
      const Real x = t > 0.5 ? t - 0.5 : 0;
      curve.abscissa[i] = t;
      // Step response of four equal unit lags; at t = 4.5, x = 4 and the value is 1 - 0.0183 *
      // 23.67, about 0.567.
      curve.ordinate[i] = 1 - std::exp(-x) * (1 + x + x * x / 2 + x * x * x / 6);
    }
  }
  MethodArgs args() {
    const Real last = curve.abscissa[curve.count];
    // The step comes to 20 / 998, about 0.02.
    return MethodArgs{curve.abscissa, curve.ordinate, curve.count, 0,
                      last,           last / curve.count, result.form, result.failure,
                      model.abscissa, model.ordinate,     model.count};
  }
  // Call after the timing loop: it reads the model count and failure code that the method left in
  // this object.
  void report(benchmark::State& state) const {
    state.counters["points"] = model.count;
    if (result.failure != 0) state.SkipWithError("method refused the curve");
  }
};

void BM_Strejc998(benchmark::State& state) {
  useHeadlessVideo();
  MethodBench b;
  for (auto _ : state) identifyStrejc(b.args(), b.result.tau, b.result.n, b.result.T1);
  b.report(state);
}
BENCHMARK(BM_Strejc998)->Unit(benchmark::kMicrosecond);

void BM_Broida1_998(benchmark::State& state) {
  useHeadlessVideo();
  MethodBench b;
  for (auto _ : state) identifyBroida1(b.args(), b.result.tau, b.result.T1);
  b.report(state);
}
BENCHMARK(BM_Broida1_998)->Unit(benchmark::kMicrosecond);

void BM_Broida2_998(benchmark::State& state) {
  useHeadlessVideo();
  MethodBench b;
  for (auto _ : state) identifyBroida2(b.args(), b.result.tau, b.result.T1);
  b.report(state);
}
BENCHMARK(BM_Broida2_998)->Unit(benchmark::kMicrosecond);

}  // namespace
