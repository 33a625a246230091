// velkant-ident: the identification methods of velkant run from the
// command line on data files (or two columns of t and y), one row or JSON
// object per method. The curve is prepared as the methods menu prepares
// it, every number comes from the program's own numerics, and no screen,
// key or message box is ever used.
//
//   velkant-ident [options] [--] FILE...
//
// Exit status: 0 every file was read and identified and every output
// written, 1 a file could not be read or used, no method identified it,
// or an output was not written, 2 bad arguments.
// With several files and processors the files are shared out over worker
// processes (--jobs); the output is what one process writes.
#include <algorithm>
#include <optional>

#include "apps/velkant_ident/curve_input.h"
#include "apps/velkant_ident/curve_plots.h"
#include "apps/velkant_ident/curve_runs.h"
#include "apps/velkant_ident/file_workers.h"
#include "apps/velkant_ident/options.h"
#include "apps/velkant_ident/output_files.h"
#include "apps/velkant_ident/rows_output.h"
#include "numerics/ident_types.h"
#include "ident/model_bank.h"
#include "platform/console.h"
#include "platform/host_services.h"
#include "platform/worker_processes.h"
#include "state/ident_state.h"
#include "state/workspace_state.h"

namespace {

// The batch tool starts none of the stand-in PC: no key source, no heap
// budget (VELKANT_HEAP is the program's; the heap keeps its default, from
// which only the workspace's curve and the pictures' slots take), no
// message table. Only the workspace state that holds the curve.
void startWithoutScreen() {
  initCurveStore();
  ws().Language = kEnglish;
  clearBank();
  identResult().form = -1;
}

// Prints the curve's rows (or only the best) and writes its model files;
// false when a model file could not be written.
bool reportCurve(const Options& o, const CurveRun& run, RunFileNames& names) {
  std::vector<const MethodRow*> shown;
  if (o.best) {
    const int best = run.best();
    if (best >= 0) shown.push_back(&run.rows[std::size_t(best)]);
  } else {
    for (const MethodRow& r : run.rows) shown.push_back(&r);
  }
  bool written = true;
  if (!o.json) con::writeUtf8(tableHeading(run, o.refine) + "\n");
  for (const MethodRow* row : shown) {
    std::string modelFile;
    if (row->identified() && !o.modelsDir.empty()) {
      modelFile = writeModelFile(o.modelsDir, run, *row, names);
      written = !modelFile.empty() && written;
    }
    if (o.json) {
      con::writeUtf8(jsonRow(run, *row, modelFile) + "\n");
    } else {
      con::writeUtf8(tableRow(run, *row, o.refine) + "\n");
      if (!modelFile.empty()) con::writeUtf8("    model written to " + modelFile + "\n");
    }
  }
  return written;
}

// One file through the run: read, identified, reported, its files
// written; 1 when something of it failed, else 0.
int runFile(const Options& o, const std::string& file, RunFileNames& names) {
  InputCurve curve;
  if (!readInputCurve(file, curve)) return 1;
  int status = 0;
  std::string curveFile, plotFile;
  if (!o.curvesDir.empty() && (curveFile = writeCurveFile(o.curvesDir, file, *curve.content, names)).empty()) status = 1;
  CurveRun run;
  if (!identifyCurve(o, file, curve, run)) return 1;
  if (!reportCurve(o, run, names)) status = 1;
  if (const std::string why = whyNoMethodIdentified(run); !why.empty()) {
    errorLine(file + ": no method identified the curve: " + why);
    status = 1;
  }
  if (!o.plotDir.empty() && (plotFile = writeCurvePlot(o.plotDir, run, names)).empty()) status = 1;
  // The names the files got, which a clash may have numbered.
  if (!o.json && !curveFile.empty()) con::writeUtf8("    curve written to " + curveFile + "\n");
  if (!o.json && !plotFile.empty()) con::writeUtf8("    picture written to " + plotFile + "\n");
  return status;
}

// The files in this process, one after another, until the output fails.
int runHere(const Options& o) {
  RunFileNames names(o.files);
  int status = 0;
  for (const std::string& file : o.files) {
    status = std::max(status, runFile(o, file, names));
    if (con::outputFailed()) break;
  }
  return status;
}

// The files shared out over worker processes, their output passed on in
// the order of the files; nullopt when no worker could be started.
std::optional<int> runInWorkers(const Options& o, int jobs) {
  int workerCount = 1;
  // Names that links make one file may fall to two workers: one process.
  for (const std::string* dir : {&o.modelsDir, &o.curvesDir, &o.plotDir})
    if (!dir->empty() && host::directoryMayAlias(*dir)) return std::nullopt;
  const NamedOutputs outputs{!o.modelsDir.empty(), !o.curvesDir.empty() || !o.plotDir.empty()};
  const std::vector<int> workerOf = workerOfFiles(o.files, outputs, jobs, workerCount);
  if (workerCount < 2) return std::nullopt;
  RunFileNames names(o.files);  // each worker's own copy, as one process has it
  int status = 0;
  const bool ran = workers::run(
      workerCount, workerOf, [&](int k) { return runFile(o, o.files[std::size_t(k)], names); },
      [&](int k, const workers::PieceResult& r) {
        con::writeErrorUtf8(r.err);
        con::writeUtf8(r.out);
        if (r.lost) errorLine(o.files[std::size_t(k)] + ": not done: " + r.why);
        status = std::max(status, r.lost ? 1 : r.status);
        return !con::outputFailed();
      });
  if (!ran) return std::nullopt;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  con::keepRunningWithoutReader();
  Options o;
  switch (parseArguments(argc, argv, o)) {
    case ParseOutcome::help:
      printUsage();
      return con::outputFailed() ? 1 : 0;
    case ParseOutcome::wrong:
      con::errorLineUtf8("see velkant-ident --help");
      return 2;
    case ParseOutcome::run:
      break;
  }
  startWithoutScreen();
  setTableWidth(con::outputColumns());  // before workers, whose output is no terminal
  const int jobs = o.jobs > 0 ? o.jobs : workers::available();
  std::optional<int> status;
  if (jobs > 1 && o.files.size() > 1) status = runInWorkers(o, jobs);
  if (!status) status = runHere(o);
  if (con::outputFailed()) {
    errorLine("the output cannot be written (a full disk, or the reader of the pipe has gone)");
    return 1;
  }
  return *status;
}
