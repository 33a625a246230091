// Naslin, Rotach, Orman, Troshin and Troshin's nomogram methods on a
// 998-point step response, each including the simulation of its model
// (fixed step, about a thousand points).
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <functional>

#include "bench/headless.h"
#include "numerics/naslin.h"
#include "numerics/orman.h"
#include "numerics/rotach.h"
#include "numerics/troshin.h"
#include "numerics/troshin_nomogram.h"
#include "platform/heap.h"
#include "state/workspace_state.h"

namespace {

// 1/((p + 1)(2p + 1)²) after a delay of 1.5, by partial fractions.
Real plantResponse(Real t) {
  const Real s = t - 1.5;
  if (s <= 0) return 0;
  const Real a = 1, b = 0.5, ba = b - a;
  return 1 - b * b / (ba * ba) * std::exp(-a * s) +
         (-a * (a - 2 * b) / (ba * ba) + a * b / ba * s) * std::exp(-b * s);
}

// 1/((2p + 1)(p + 1)), no delay: the family of Orman's table.
Real twoLagResponse(Real t) {
  if (t <= 0) return 0;
  return 1 - (2 * std::exp(-t / 2) - std::exp(-t)) / (2 - 1);
}

// A piecewise-linear response whose Naslin-1 readings lie in its table
// (t5 = 1, t95 = 9 after a dead time of 2; 28.5 % at 5 and 54 % at 7).
Real naslin1Response(Real t) {
  static constexpr std::array<std::pair<Real, Real>, 7> points = {
      {{0, 0}, {2, 0}, {3, 0.05}, {5, 0.285}, {7, 0.54}, {11, 0.95}, {12, 1}}};
  for (std::size_t i = 1; i < points.size(); ++i) {
    const auto [t1, y1] = points[i];
    const auto [t0, y0] = points[i - 1];
    if (t <= t1) return y0 + (y1 - y0) * (t - t0) / (t1 - t0);
  }
  return 1;
}

// A step response at points 1..998 up to tEnd, normalised, with the
// dialog's defaults for end time and step.
struct BenchCurve {
  PointTable curve;
  ModelCurve model;
  IdentResult result;
  Real assumedOrder = 3;

  BenchCurve(Real (*response)(Real), Real tEnd) {
    heap::reset(400 * 1024);
    const int count = kMaxPoints;
    for (int i = 1; i <= count; ++i) {
      const Real t = tEnd * (i - 1) / (count - 1);
      curve.abscissa[i] = t;
      curve.ordinate[i] = response(t);
    }
    for (int i = 1; i <= count; ++i) curve.ordinate[i] /= curve.ordinate[count];
    curve.count = count;
  }
  MethodArgs args() {
    const Real endTime = curve.abscissa[curve.count];
    return MethodArgs{curve.abscissa, curve.ordinate, curve.count, 0, endTime,
                      endTime / curve.count, result.form, result.failure,
                      model.abscissa, model.ordinate, model.count};
  }
};

void runMethod(benchmark::State& state, const std::function<void(BenchCurve&)>& method,
               Real (*response)(Real) = plantResponse, Real tEnd = 30) {
  BenchCurve b(response, tEnd);
  for (auto _ : state) {
    b.assumedOrder = 3;
    method(b);
    benchmark::DoNotOptimize(b.model.ordinate.data());
  }
  if (b.result.failure != 0) state.SkipWithError("the method refused the curve");
  state.counters["model points"] = b.model.count;
}

void BM_Naslin2(benchmark::State& state) {
  useHeadlessVideo();
  runMethod(state, [](BenchCurve& b) {
    identifyNaslin2(b.args(), b.result.tau, b.result.n, b.result.T1);
  });
}
void BM_Rotach(benchmark::State& state) {
  useHeadlessVideo();
  runMethod(state, [](BenchCurve& b) {
    rotachMethod(b.args(), b.result.tau, b.result.n, b.result.T1, b.result.T2);
  });
}
void BM_Orman(benchmark::State& state) {
  useHeadlessVideo();
  const int variant = static_cast<int>(state.range(0));
  runMethod(
      state,
      [variant](BenchCurve& b) {
        ormanMethod(variant, b.args(), b.result.tau, b.result.T1, b.result.T2);
      },
      twoLagResponse, 30);
}
void BM_Troshin(benchmark::State& state) {
  useHeadlessVideo();
  const int variant = static_cast<int>(state.range(0));
  runMethod(state, [variant](BenchCurve& b) {
    troshinMethod(variant, b.args(), b.result.tau, b.assumedOrder, b.result.T1);
  });
}
void BM_TroshinNomogram(benchmark::State& state) {
  useHeadlessVideo();
  const int variant = static_cast<int>(state.range(0));
  runMethod(state, [variant](BenchCurve& b) {
    troshinNomogramMethod(variant, b.args(), b.result.tau, b.assumedOrder, b.result.T1);
  });
}

void BM_Naslin1(benchmark::State& state) {
  useHeadlessVideo();
  runMethod(
      state,
      [](BenchCurve& b) { identifyNaslin1(b.args(), b.result.tau, b.result.n, b.result.T1); },
      naslin1Response, 12);
}

}  // namespace

BENCHMARK(BM_Naslin1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Naslin2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rotach)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Orman)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Troshin)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TroshinNomogram)->DenseRange(1, 2)->Unit(benchmark::kMicrosecond);
