// Speed of the workspace with a full curve (998 points), headless: the
// whole plot redrawn with frame, grid and labels (target well under 2 ms),
// and one point confirmed in the edit window, with its ordering, the list,
// the plot and the numbers (target under 3 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

#include "bench/full_curve.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "shell/startup.h"
#include "state/workspace_state.h"
#include "workspace/edit_window.h"
#include "workspace/plot.h"
#include "workspace/view_window.h"

namespace {

// The full curve with a comment in the middle.
PointTable& commentedCurve(benchmark::State& state) {
  PointTable& t = fullCurve(state);
  t.comment[500] = makeComment("*middle");
  return t;
}

void BM_PlotOf998Points(benchmark::State& state) {
  PointTable& t = commentedCurve(state);
  for (auto _ : state) {
    drawObjectPlot(t.count, t.count, t.ordinate, t.abscissa, 0, t.comment);
    benchmark::DoNotOptimize(gfx::getPixel(400, 100));
  }
}
BENCHMARK(BM_PlotOf998Points)->Unit(benchmark::kMillisecond);

// The worst ordering: point 1 gets a time beyond the last, so it moves up
// through all 997 others before list, plot and numbers are redrawn. Each
// round the times grow by a millionth, so the curve stays in the plot.
void BM_ConfirmPointIn998(benchmark::State& state) {
  PointTable& t = commentedCurve(state);
  selectEditArea();
  for (auto _ : state) {
    t.current = 1;
    t.abscissa[1] = t.abscissa[t.count] + 1e-6;
    editRowAction(3);
    benchmark::DoNotOptimize(t.abscissa[t.count]);
  }
}
BENCHMARK(BM_ConfirmPointIn998)->Unit(benchmark::kMillisecond);

}  // namespace
