// Shared by the benchmarks that need a full workspace: the start-up state
// with the stroked fonts, headless, and a rising step response of 998
// points over t = 0..1 that fills the plot.
#pragma once
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "bench/headless.h"
#include "platform/heap.h"
#include "shell/startup.h"
#include "state/workspace_state.h"

inline PointTable& fullCurve(benchmark::State& state) {
  useHeadlessVideo();
  if (chdir(VELKANT_RUN_DIR) != 0) state.SkipWithError("no run directory");
  heap::reset(heap::kDefaultBudget);
  initGraphics();
  initWorkspace();
  WorkspaceState& s = ws();
  s.axisNames = {"X", "t"};
  s.CurrentScale = {0, 2, 0, 1};
  PointTable& t = s.pointTable;
  t.count = kMaxPoints;
  for (int i = 1; i <= t.count; ++i) {
    t.abscissa[i] = i / 1000.0;
    t.ordinate[i] = 1 - 1 / (1 + t.abscissa[i] * 5);
  }
  return t;
}
