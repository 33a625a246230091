// velkant-ident in process on a 500-point step response of a two-lag
// plant with a delay: all 19 methods with their simulations, then the same
// with every model refined by least squares, and one refinement alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "apps/velkant_ident/curve_runs.h"
#include "bench/headless.h"
#include "ident/model_refinement.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "screen/message_box.h"

namespace {

constexpr int kPoints = 500;

// 1.5 e^(-0.8p) / ((4p + 1)(p + 1)) up to t = 30.
Real plant(Real t) {
  const Real s = t - 0.8;
  if (s <= 0) return 0;
  return 1.5 * (1 - (4 * std::exp(-s / 4) - std::exp(-s)) / 3);
}

InputCurve benchCurve() {
  InputCurve c;
  c.dataFile = false;
  c.content->count = kPoints;
  for (int i = 1; i <= kPoints; ++i) {
    c.content->abscissa[std::size_t(i)] = 30.0 * i / kPoints;
    c.content->ordinate[std::size_t(i)] = plant(30.0 * i / kPoints);
  }
  return c;
}

void startBatch() {
  useHeadlessVideo();
  kbd::useScript("", "bench");
  heap::reset(heap::kDefaultBudget);
  allocateMessageTable();
  initCurveStore();
  ws().Language = kEnglish;
  buildMessageTable();
}

void identifyAll(benchmark::State& state, bool refine) {
  startBatch();
  const InputCurve curve = benchCurve();
  Options o;
  o.refine = refine;
  int identified = 0;
  for (auto _ : state) {
    CurveRun run;
    if (!identifyCurve(o, "bench", curve, run)) state.SkipWithError("the curve was refused");
    identified = 0;
    for (const MethodRow& r : run.rows) identified += r.identified() ? 1 : 0;
    benchmark::DoNotOptimize(run.rows.data());
  }
  state.counters["identified"] = identified;
}

void BM_AllMethods(benchmark::State& state) { identifyAll(state, false); }
void BM_AllMethodsRefined(benchmark::State& state) { identifyAll(state, true); }

// One lag chain refined from a start of twice its time constant, with
// its neighbouring orders.
void BM_RefineLagChain(benchmark::State& state) {
  std::vector<Real> t, y;
  for (int i = 1; i <= kPoints; ++i) {
    t.push_back(30.0 * i / kPoints);
    y.push_back(plant(t.back()) / 1.5);
  }
  IdentResult start;
  start.form = 0;
  start.n = 2;
  start.T1 = 5;
  start.tau = 0.3;
  for (auto _ : state) benchmark::DoNotOptimize(refineModel(start, t, y).rms);
}

}  // namespace

BENCHMARK(BM_AllMethods)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllMethodsRefined)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefineLagChain)->Unit(benchmark::kMicrosecond);
