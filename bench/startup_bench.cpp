// Start-up to the drawn main menu, headless: the fonts, the workspace state
// and the message table, the screen frame, the title panel and the menu bar.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

#include "bench/headless.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "screen/screen_frame.h"
#include "shell/startup.h"
#include "shell/title_screens.h"
#include "workspace/workspace_loop.h"

static void BM_StartUpToMainMenu(benchmark::State& state) {
  useHeadlessVideo();
  if (chdir(VELKANT_RUN_DIR) != 0) state.SkipWithError("no run directory");
  for (auto _ : state) {
    heap::reset(heap::budgetFromEnvironment().value_or(heap::kDefaultBudget));
    initGraphics();
    initWorkspace();
    drawScreenFrame();
    titlePanel();
    drawMainMenuBar();
    benchmark::DoNotOptimize(gfx::getPixel(30, 15));
    gfx::closeGraph();
  }
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond);
