// Speed of printing, headless: the dump of the whole plot (30 bands of 420
// columns, the program's own time without the status dialogue) to a file
// on LPT1 (target under 5 ms), and velkant-escp's work on that dump: the
// stream read, drawn on A4 paper at 240 dpi and written as a PNG (target
// under 50 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "bench/full_curve.h"
#include "platform/dos_files.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/host_services.h"
#include "platform/png_writer.h"
#include "print/escp_page.h"
#include "print/graphics_dump.h"
#include "shell/startup.h"
#include "state/workspace_state.h"
#include "workspace/plot.h"

namespace {

namespace fs = std::filesystem;

constexpr DumpArea kPlot{1, 420, 1, 235, 7, 7};

std::string scratch(const char* name) {
  return (fs::temp_directory_path() / (std::string("velkant_bench_") + std::to_string(::getpid()) + name)).string();
}

// The workspace's plot of the full curve, its viewport selected.
void drawPlot(benchmark::State& state) {
  const PointTable& t = fullCurve(state);
  drawObjectPlot(t.count, t.count, t.ordinate, t.abscissa, 0, t.comment);
  gfx::setViewPort(210, 15, 630, 250, true);
}

void BM_PlotDumpToFile(benchmark::State& state) {
  drawPlot(state);
  gfx::Image plot;
  gfx::getImage(0, 0, 420, 235, plot);
  const std::string lpt = scratch("_lpt1.prn");
  setenv("VELKANT_LPT1", lpt.c_str(), 1);
  for (auto _ : state) {
    state.PauseTiming();
    gfx::putImage(0, 0, plot, gfx::putCopy);  // the dump left the background white
    fs::remove(lpt);
    state.ResumeTiming();
    sendDump(kPlot, {}, 13);
  }
  benchmark::DoNotOptimize(fs::file_size(lpt));
  fs::remove(lpt);
  unsetenv("VELKANT_LPT1");
}
BENCHMARK(BM_PlotDumpToFile)->Unit(benchmark::kMillisecond);

void BM_PreviewOfPlotDump(benchmark::State& state) {
  drawPlot(state);
  const std::string lpt = scratch("_lpt1.prn"), picture = scratch("_page.png");
  setenv("VELKANT_LPT1", lpt.c_str(), 1);
  fs::remove(lpt);
  sendDump(kPlot, {}, 13);
  host::printerClose();
  unsetenv("VELKANT_LPT1");
  for (auto _ : state) {
    const std::optional<std::vector<std::uint8_t>> bytes = dos::readWholeFile(lpt);
    const escp::Rendering r = escp::render(*bytes, 240);
    if (!r.ok || !png::writeIndexed(picture, r.page.ink, r.page.width, r.page.height, {0xFFFFFF, 0x000000}))
      state.SkipWithError("no picture");
  }
  fs::remove(lpt);
  fs::remove(picture);
}
BENCHMARK(BM_PreviewOfPlotDump)->Unit(benchmark::kMillisecond);

}  // namespace
