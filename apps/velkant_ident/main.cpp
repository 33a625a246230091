// velkant-ident: the identification methods of velkant run from the
// command line on data files (or two columns of t and y), one row or JSON
// object per method. The curve is prepared as the methods menu prepares
// it, every number comes from the program's own numerics, and no screen,
// key or message box is ever used.
//
//   velkant-ident [options] [--] FILE...
//
// Exit status: 0 every file was read and every output written, 1 a file
// could not be read or used, or an output not written, 2 bad arguments.
#include <optional>

#include "apps/velkant_ident/curve_input.h"
#include "apps/velkant_ident/curve_plots.h"
#include "apps/velkant_ident/curve_runs.h"
#include "apps/velkant_ident/options.h"
#include "apps/velkant_ident/output_files.h"
#include "apps/velkant_ident/rows_output.h"
#include "ident/ident_types.h"
#include "ident/model_bank.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/host_services.h"
#include "platform/keyboard.h"
#include "screen/message_box.h"
#include "workspace/curve_store.h"

namespace {

void startWithoutScreen() {
  // Nothing here waits for a person: a key asked for ends the run.
  kbd::useScript("", "velkant-ident");
  const std::optional<std::size_t> budget = heap::budgetFromEnvironment();
  if (!budget) host::endProcess(2);  // the reason is on stderr
  heap::reset(*budget);
  allocateMessageTable();
  initCurveStore();
  ws().Language = kEnglish;
  buildMessageTable();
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
    else errorLine(run.file + ": no method identified the curve");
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

}  // namespace

int main(int argc, char** argv) {
  Options o;
  switch (parseArguments(argc, argv, o)) {
    case ParseOutcome::help:
      printUsage(false);
      return con::outputFailed() ? 1 : 0;
    case ParseOutcome::wrong:
      printUsage(true);
      return 2;
    case ParseOutcome::run:
      break;
  }
  startWithoutScreen();
  RunFileNames names;
  int status = 0;
  for (const std::string& file : o.files) {
    InputCurve curve;
    if (!readInputCurve(file, curve)) {
      status = 1;
      continue;
    }
    if (!o.curvesDir.empty() && !writeCurveFile(o.curvesDir, file, *curve.content, names)) status = 1;
    CurveRun run;
    if (!identifyCurve(o, file, curve, run)) {
      status = 1;
      continue;
    }
    if (!reportCurve(o, run, names)) status = 1;
    if (!o.plotDir.empty() && !writeCurvePlot(o.plotDir, run, names)) status = 1;
    if (con::outputFailed()) break;
  }
  if (con::outputFailed()) {
    errorLine("the output cannot be written");
    return 1;
  }
  return status;
}
