// The command line of velkant-ident.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "numerics/curve_smoothing.h"
#include "state/workspace_state.h"

struct Options {
  std::vector<int> methods;
  int kind = 0;  // 0: from the curve
  std::optional<int> mode;
  std::optional<Real> step, endTime, order, wBegin, wEnd, wStep;
  bool json = false;
  bool refine = false;
  bool best = false;
  bool legacy = false;  // the methods' legacy forms (IdentSettings.legacyForms)
  std::optional<Real> zeroLevel;  // the output before the step, file units
  SmoothingKind smoothing = SmoothingKind::none;
  int window = 1;  // points of a median or mean window
  int jobs = 0;    // files done at a time in worker processes; 0: one per processor
  // Host paths, used as they are.
  std::string modelsDir, plotDir, curvesDir;
  std::vector<std::string> files;
};

enum class ParseOutcome { run, help, wrong };

// Reads the arguments; `wrong` with the reason written to stderr.
ParseOutcome parseArguments(int argc, char** argv, Options& o);
// The usage text on standard output (--help).
void printUsage();

// "velkant-ident: " and the text, a line on stderr.
void errorLine(const std::string& text);
