// Speed of A-B=C in the comparison window on two full curves (998 points
// each, sampled at different times), headless: the common grid, the
// progress window, slot C stored and labelled, and all three curves drawn
// again (target under 2 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <unistd.h>

#include "bench/headless.h"
#include "compare/curve_arithmetic_command.h"
#include "compare/curve_slots.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "shell/startup.h"
#include "state/workspace_state.h"

namespace {

void fillSlot(int slot, Real end, Real T) {
  RealArray ordinate{}, abscissa{};
  const CommentArray comments{};
  for (int i = 1; i <= kMaxPoints; ++i) {
    abscissa[i] = end * (i - 1) / (kMaxPoints - 1);
    ordinate[i] = 1 - std::exp(-abscissa[i] / T);
  }
  storeSlotCurve(kMaxPoints, slot, 1, ordinate, abscissa, comments);
}

void BM_DifferenceOf998PointCurvesDrawn(benchmark::State& state) {
  useHeadlessVideo();
  if (chdir(VELKANT_RUN_DIR) != 0) state.SkipWithError("no run directory");
  heap::reset(heap::kDefaultBudget);
  initGraphics();
  initWorkspace();
  ws().CurrentScale = {0, 12, 0, 1};
  releaseSlots();
  fillSlot(1, 10, 2);    // the object
  fillSlot(2, 12, 2.5);  // the model, over a longer span
  for (auto _ : state) {
    combineSlots(kDifference, 1, 2, 3);
    benchmark::DoNotOptimize(curveSlot(3).count);
  }
  if (curveSlot(3).count != kMaxPoints) state.SkipWithError("slot 3 does not hold the difference");
  releaseSlots();
}
BENCHMARK(BM_DifferenceOf998PointCurvesDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
