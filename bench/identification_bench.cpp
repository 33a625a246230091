// F6 in the workspace to the drawn comparison window, headless: the methods
// menu, Enter on Strejc, Ok! in the dialog, the method with its simulation,
// and the window opened (and closed with Esc) on a 998-point curve.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <unistd.h>

#include "bench/headless.h"
#include "ident/methods_menu.h"
#include "state/workspace_state.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "shell/startup.h"

static void BM_MethodsMenuToComparisonWindow(benchmark::State& state) {
  useHeadlessVideo();
  if (chdir(VELKANT_RUN_DIR) != 0) state.SkipWithError("no run directory");
  heap::reset(heap::budgetFromEnvironment().value_or(heap::kDefaultBudget));
  initGraphics();
  initWorkspace();
  PointTable& t = ws().pointTable;
  t.count = 998;
  for (int i = 1; i <= t.count; ++i) {
    t.abscissa[i] = 0.02 * i;
    t.ordinate[i] = 1 - std::exp(-t.abscissa[i] / 3);
  }
  ws().KPower = 1.0001;  // already normalised: every pass runs the same way
  for (auto _ : state) {
    kbd::useScript("{Enter}{Up}{Enter}{Esc}", "bench");
    methodsMenu(kTransient);
  }
}
BENCHMARK(BM_MethodsMenuToComparisonWindow)->Unit(benchmark::kMillisecond);
