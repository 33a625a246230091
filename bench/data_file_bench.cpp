// Data files and batch identification: saving and loading a 998-point
// curve with comments through the dialogs (headless, keys from a script),
// the text alone both ways, and every transient method on a 500-point
// curve as velkant-ident runs them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <unistd.h>

#include "bench/headless.h"
#include "files/data_file_dialogs.h"
#include "files/data_file_format.h"
#include "ident/ident_batch.h"
#include "ident/methods_menu.h"
#include "ident/method_table.h"
#include "ident/model_bank.h"
#include "platform/keyboard.h"
#include "screen/message_box.h"
#include "state/ident_state.h"
#include "state/workspace_state.h"
#include "workspace/normalisation_math.h"

namespace {

namespace fs = std::filesystem;

// The program's state with a curve of n points of 1 - e^(-t/2)(1 + t/2 +
// t^2/8) (three lags), every point with a comment.
void startWith(int n, bool comments) {
  startWithoutScreen("bench");
  ws().axisNames = AxisNames{"X", "t"};
  PointTable& t = ws().pointTable;
  for (int i = 1; i <= n; ++i) {
    const Real time = 30.0 * (i - 1) / (n - 1), x = time / 2;
    t.abscissa[std::size_t(i)] = time;
    t.ordinate[std::size_t(i)] = 1 - std::exp(-x) * (1 + x + x * x / 2);
    if (comments) t.comment[std::size_t(i)] = makeComment("point " + std::to_string(i) + " of the curve");
  }
  t.count = std::int16_t(n);
}

// A scratch directory made current, with a Velkant.cfg naming CURVE.DAT.
struct ScratchDir {
  fs::path previous = fs::current_path();
  fs::path dir = fs::temp_directory_path() / ("velkant_bench_" + std::to_string(::getpid()));
  ScratchDir() {
    fs::create_directories(dir);
    fs::current_path(dir);
    std::ofstream(dir / "Velkant.cfg", std::ios::binary) << "\r\n\\CURVE\r\n.DAT\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
  }
  ~ScratchDir() {
    fs::current_path(previous);
    fs::remove_all(dir);
  }
};

}  // namespace

static void BM_SaveDataFileDialog998(benchmark::State& state) {
  useHeadlessVideo();
  startWith(kMaxPoints, true);
  ScratchDir scratch;
  std::ofstream(scratch.dir / "CURVE.DAT") << "old";
  const PointTable& t = ws().pointTable;
  for (auto _ : state) {
    kbd::useScript("{Enter}y{Enter}", "bench");  // accept, overwrite, close " Ok! "
    saveDataFile(t.ordinate, t.abscissa, t.comment, t.count, 1, 1);
  }
  if (ws().FileOpFailed != 0) state.SkipWithError("the save failed");
}
BENCHMARK(BM_SaveDataFileDialog998)->Unit(benchmark::kMillisecond);

static void BM_LoadDataFileDialog998(benchmark::State& state) {
  useHeadlessVideo();
  startWith(kMaxPoints, true);
  ScratchDir scratch;
  const PointTable& t = ws().pointTable;
  std::ofstream(scratch.dir / "CURVE.DAT", std::ios::binary)
      << dataFileText(CurveView{t.ordinate, t.abscissa, t.comment}, t.count, 1, ws().axisNames, ResultBlock{});
  auto ordinate = std::make_unique<RealArray>(), abscissa = std::make_unique<RealArray>();
  CommentArray& comments = ws().modelCurve.comment;
  for (auto _ : state) {
    std::int16_t count = 0;
    Real K = 1;
    kbd::useScript("{Enter}", "bench");
    loadDataFile(0, *ordinate, *abscissa, comments, count, K, 3);
    benchmark::DoNotOptimize(count);
  }
  if (ws().FileOpFailed != 0) state.SkipWithError("the load failed");
}
BENCHMARK(BM_LoadDataFileDialog998)->Unit(benchmark::kMillisecond);

static void BM_DataFileText998(benchmark::State& state) {
  useHeadlessVideo();
  startWith(kMaxPoints, true);
  const PointTable& t = ws().pointTable;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        dataFileText(CurveView{t.ordinate, t.abscissa, t.comment}, t.count, 1, ws().axisNames, ResultBlock{}));
}
BENCHMARK(BM_DataFileText998)->Unit(benchmark::kMillisecond);

static void BM_ReadDataFile998(benchmark::State& state) {
  useHeadlessVideo();
  startWith(kMaxPoints, true);
  const PointTable& t = ws().pointTable;
  const std::string text =
      dataFileText(CurveView{t.ordinate, t.abscissa, t.comment}, t.count, 1, ws().axisNames, ResultBlock{});
  auto content = std::make_unique<DataFileContent>();
  for (auto _ : state) benchmark::DoNotOptimize(readDataFile(text, *content).pointsRead);
}
BENCHMARK(BM_ReadDataFile998)->Unit(benchmark::kMillisecond);

// What velkant-ident does for one curve: normalise, then each of the 19
// transient methods with the dialog's defaults and the fit of its model.
static void BM_IdentAllTransientMethods500(benchmark::State& state) {
  useHeadlessVideo();
  startWith(500, false);
  WorkspaceState& s = ws();
  normaliseCurve(s.pointTable, s.pointTable.count, 0, kTransient, s.KPower, s.CurrentScale);
  RealArray frequencies{};
  kbd::useScript("", "bench");  // nothing may wait for a key
  const std::size_t n = std::size_t(s.pointTable.count);
  const std::span<const Real> times(s.pointTable.abscissa.data() + 1, n), values(s.pointTable.ordinate.data() + 1, n);
  for (auto _ : state) {
    Real fits = 0;
    for (int method = 1; method <= methodCount(kTransient); ++method) {
      setTransientDefaults(s.pointTable.count);
      runMenuMethod(kTransient, method, frequencies, noProgress());
      if (identResult().failure == 0) fits += transientFitAt(times, values, s.modelCurve).rms;
    }
    benchmark::DoNotOptimize(fits);
  }
}
BENCHMARK(BM_IdentAllTransientMethods500)->Unit(benchmark::kMillisecond);
