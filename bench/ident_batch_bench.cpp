// velkant-ident in process on a step response of a two-lag plant with a
// delay (500 points, and 998 as the program's curves hold, clean and with
// 2 % noise smoothed for the methods): all 19 methods with their
// simulations, then the same with every model refined by least squares,
// and one refinement alone; and a batch of 36 curves of lag chains,
// two-lag plants and lead-lags run as `--json --refine --best` runs them,
// in this process and shared out over worker processes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "apps/velkant_ident/curve_runs.h"
#include "apps/velkant_ident/rows_output.h"
#include "bench/headless.h"
#include "numerics/exact_step_response.h"
#include "numerics/model_refinement.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/worker_processes.h"
#include "screen/message_box.h"

namespace {

constexpr int kPoints = 500;

// 1.5 e^(-0.8p) / ((4p + 1)(p + 1)) up to t = 30.
Real plant(Real t) {
  const Real s = t - 0.8;
  if (s <= 0) return 0;
  return 1.5 * (1 - (4 * std::exp(-s / 4) - std::exp(-s)) / 3);
}

// The plant at `points` points up to t = 30, with Gaussian noise of
// `noisePercent` of the step.
InputCurve benchCurve(int points = kPoints, int noisePercent = 0) {
  std::mt19937 random(3);
  std::normal_distribution<Real> noise(0, 1.5 * noisePercent / 100.0);
  InputCurve c;
  c.dataFile = false;
  c.content->count = std::int16_t(points);
  for (int i = 1; i <= points; ++i) {
    c.content->abscissa[std::size_t(i)] = 30.0 * i / points;
    c.content->ordinate[std::size_t(i)] = plant(30.0 * i / points) + (noisePercent ? noise(random) : 0);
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

// Refinement does not repeat a search it has made on the same points, so
// the iterations take turns with a second curve, the first with its last
// point one unit in the last place higher: each finds the other's
// searches gone and does the whole work.
void identifyAll(benchmark::State& state, bool refine) {
  startBatch();
  const int points = int(state.range(0)), noisePercent = int(state.range(1));
  InputCurve curves[2] = {benchCurve(points, noisePercent), benchCurve(points, noisePercent)};
  Real& last = curves[1].content->ordinate[std::size_t(points)];
  last = std::nextafter(last, 2 * last);
  Options o;
  o.refine = refine;
  if (noisePercent > 0) o.smoothing = SmoothingKind::isotonic;
  int identified = 0;
  std::size_t turn = 0;
  for (auto _ : state) {
    CurveRun run;
    if (!identifyCurve(o, "bench", curves[turn++ % 2], run)) state.SkipWithError("the curve was refused");
    identified = 0;
    for (const MethodRow& r : run.rows) identified += r.identified() ? 1 : 0;
    benchmark::DoNotOptimize(run.rows.data());
  }
  state.counters["identified"] = identified;
}

void BM_AllMethods(benchmark::State& state) { identifyAll(state, false); }
void BM_AllMethodsRefined(benchmark::State& state) { identifyAll(state, true); }

// One lag chain refined from a start of twice its time constant, with
// its neighbouring orders; the curves take turns as above.
void BM_RefineLagChain(benchmark::State& state) {
  std::vector<Real> t, y[2];
  for (int i = 1; i <= kPoints; ++i) {
    t.push_back(30.0 * i / kPoints);
    y[0].push_back(plant(t.back()) / 1.5);
  }
  y[1] = y[0];
  y[1].back() = std::nextafter(y[1].back(), 2 * y[1].back());
  IdentResult start;
  start.form = 0;
  start.n = 2;
  start.T1 = 5;
  start.tau = 0.3;
  std::size_t turn = 0;
  for (auto _ : state) benchmark::DoNotOptimize(refineModel(start, t, y[turn++ % 2]).rms);
}

// 12 lag chains of orders 1..6, 12 two-lag plants and 12 lead-lags, each
// with a delay and a gain, 500 points up to 7 times the sum of its lags
// past the delay.
std::vector<InputCurve> batchCurves() {
  int k = 0;
  const auto uniform = [&k](Real lo, Real hi) { return lo + (hi - lo) * std::fmod(0.5 + 0.6180339887498949 * ++k, 1.0); };
  std::vector<InputCurve> curves;
  for (int i = 0; i < 36; ++i) {
    IdentResult plant;
    plant.B0 = 1;
    Real span = 0;
    if (i < 12) {
      plant.form = 0;
      plant.n = std::int16_t(1 + i % 6);
      plant.T1 = uniform(0.5, 3);
      span = plant.n * plant.T1;
    } else {
      const Real T1 = uniform(1, 5), T2 = uniform(0.1, 1.5);
      plant.form = 1;
      plant.n = 2;
      plant.A1 = T1 + T2;
      plant.A2 = T1 * T2;
      plant.m = i < 24 ? 0 : 1;
      plant.B1 = i < 24 ? 0 : uniform(0.1, 0.8) * T1;
      span = T1 + T2;
    }
    plant.tau = uniform(0, 2);
    const Real gain = uniform(0.5, 3), end = plant.tau + 7 * span;
    std::vector<Real> t(kPoints), y(kPoints);
    for (int j = 0; j < kPoints; ++j) t[std::size_t(j)] = end * (j + 1) / kPoints;
    exactStepResponse(plant, gain, t, y);
    InputCurve& c = curves.emplace_back();
    c.content->count = kPoints;
    for (int j = 0; j < kPoints; ++j) {
      c.content->abscissa[std::size_t(j + 1)] = t[std::size_t(j)];
      c.content->ordinate[std::size_t(j + 1)] = y[std::size_t(j)];
    }
  }
  return curves;
}

// The whole batch: every curve identified and refined, its best row put
// into its JSON line.
void BM_BatchRefinedBest(benchmark::State& state) {
  startBatch();
  const std::vector<InputCurve> curves = batchCurves();
  Options o;
  o.refine = o.best = o.json = true;
  std::size_t written = 0;
  int identified = 0;
  for (auto _ : state) {
    written = 0;
    identified = 0;
    for (const InputCurve& c : curves) {
      CurveRun run;
      if (!identifyCurve(o, "bench", c, run)) state.SkipWithError("a curve was refused");
      const int best = run.best();
      if (best < 0) continue;
      written += jsonRow(run, run.rows[std::size_t(best)], "").size();
      ++identified;
    }
  }
  state.counters["identified"] = identified;
  state.counters["bytes"] = Real(written);
}

// The same batch shared out over worker processes as --jobs shares files,
// each best row's JSON line written by its worker and passed on in order.
void BM_BatchRefinedBestInWorkers(benchmark::State& state) {
  startBatch();
  const std::vector<InputCurve> curves = batchCurves();
  Options o;
  o.refine = o.best = o.json = true;
  const int jobs = int(state.range(0));
  std::vector<int> workerOf(curves.size());
  for (std::size_t k = 0; k < curves.size(); ++k) workerOf[k] = int(k) % jobs;
  std::size_t written = 0;
  int identified = 0;
  for (auto _ : state) {
    written = 0;
    identified = 0;
    const bool ran = workers::run(
        jobs, workerOf,
        [&](int k) {
          CurveRun run;
          if (!identifyCurve(o, "bench", curves[std::size_t(k)], run)) return 1;
          const int best = run.best();
          if (best < 0) return 1;
          con::writeUtf8(jsonRow(run, run.rows[std::size_t(best)], "") + "\n");
          return 0;
        },
        [&](int, const workers::PieceResult& r) {
          written += r.out.size();
          identified += !r.lost && r.status == 0 ? 1 : 0;
          return true;
        });
    if (!ran) state.SkipWithError("no worker process started");
  }
  state.counters["identified"] = identified;
  state.counters["bytes"] = Real(written);
}

}  // namespace

BENCHMARK(BM_AllMethods)->ArgNames({"points", "noise"})->Args({kPoints, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllMethodsRefined)
    ->ArgNames({"points", "noise"})
    ->Args({kPoints, 0})
    ->Args({kMaxPoints, 0})
    ->Args({kMaxPoints, 2})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefineLagChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchRefinedBest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchRefinedBestInWorkers)->ArgName("jobs")->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
