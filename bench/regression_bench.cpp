// Regression analysis (main-menu item 3) in process on a 998-point step
// response of a three-lag chain with a delay, 2 e^(-0.5p) / (1.5p + 1)^3,
// not yet normalised: all 19 methods with their simulations, every model
// refined by least squares, the ranking; the progress window drawn as the
// program draws it. Target: under 200 ms.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/full_curve.h"
#include "ident/regression_run.h"
#include "screen/progress_window.h"

namespace {

void chainCurve(PointTable& t, bool nudged) {
  for (int i = 1; i <= t.count; ++i) {
    const Real time = 20.0 * i / t.count, x = (time - 0.5) / 1.5;
    t.abscissa[i] = time;
    t.ordinate[i] = x <= 0 ? 0 : 2 * (1 - std::exp(-x) * (1 + x + x * x / 2));
  }
  // Refinement does not repeat a search on the same points: the runs take
  // turns with a curve whose last point is one unit in the last place higher.
  if (nudged) t.ordinate[t.count] = std::nextafter(t.ordinate[t.count], 3.0);
}

void BM_RegressionAnalysis998(benchmark::State& state) {
  PointTable& t = fullCurve(state);
  std::size_t turn = 0, rows = 0;
  for (auto _ : state) {
    chainCurve(t, turn++ % 2 == 1);
    ProgressWindow progress({150, 150, 450, 190});
    const RegressionRun run = runRegression(progress);
    rows = run.rows.size();
    benchmark::DoNotOptimize(run.rows.data());
  }
  state.counters["models"] = double(rows);
}

}  // namespace

BENCHMARK(BM_RegressionAnalysis998)->Unit(benchmark::kMillisecond);
