/*
 * Turns the command line into the Options the rest of the program runs on, and holds the usage
 * text and the form of its error lines. The arguments are read once, left to right; each option
 * takes its value from the argument after it, and whatever is no option is collected as an input
 * file. List and smoothing values go to their own parsers, which only say yes or no, while the
 * reason is written where the option is handled. Reading stops at the first wrong argument or at a
 * request for help. Conditions that concern several options are tested after the last argument,
 * since options may come in any order.
 */
#include "apps/velkant_ident/options.h"

#include <string_view>

#include "numerics/ident_types.h"
#include "ident/method_table.h"
#include "platform/console.h"
#include "platform/numtext.h"

namespace {

// The limits and defaults told here are kept by the code below and elsewhere, so a change to an
// option has to be made in both places.
constexpr std::string_view kUsage =
    "usage: velkant-ident [options] [--] FILE...\n"
    "Runs the identification methods of velkant on data files (or text files\n"
    "of two columns t, y, CSV included) and prints one row per method.\n"
    "  --method N[,N...]  only these methods of the menu (repeatable)\n"
    "  --kind K           transient or frequency (default: frequency when the\n"
    "                     first point's comment holds \"w=\", else transient)\n"
    "  --mode M           integration by step (0) or by precision (1)\n"
    "  --step X           the step (mode 0) or the precision (mode 1)\n"
    "  --end X            end of identification time\n"
    "  --order X          assumed order (level to form)\n"
    "  --wbegin X, --wend X, --wstep X   frequency range of the model response\n"
    "  --refine           refine each step-response model by least squares\n"
    "  --best             only the best row by fit (refined models: by fit and\n"
    "                     the number of their parameters)\n"
    "  --zero X           with --refine: the output before the step, in the\n"
    "                     file's units; refined models start from it\n"
    "  --smooth KIND      smooth a step response first: isotonic, median:N or\n"
    "                     mean:N (a window of N points); fits are to the raw data\n"
    "  --legacy           the methods in their legacy forms, faults included, as\n"
    "                     the DOS program computes them (for comparing with it)\n"
    "  --json             one JSON object per line and run\n"
    "  --models DIR       write each identified model as a data file into DIR\n"
    "  --plot DIR         write a picture of each curve and its best models\n"
    "  --curves DIR       write each curve as read as a data file into DIR\n"
    "  --jobs N           work on N files at a time, each in a process of its\n"
    "                     own (default: one per processor); the output is the same\n"
    "  --                 the arguments after it are files\n"
    "Exit status: 0 done, 1 a file could not be read, identified or written, 2 bad arguments.\n";

// More worker processes than this would only crowd the machine.
constexpr long kMaxJobs = 1024;

// Appends to the list, so a repeated --method adds to the earlier ones, in the order given and
// with duplicates kept. Numbers are checked against the transient table, whatever --kind says. On
// false, numbers before the bad one are already in the list; the caller then ends the parse.
bool parseMethods(std::string_view text, std::vector<int>& methods) {
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    long n = 0;
    // Without a comma the count is npos and substr takes all that is left.
    if (numtext::parseInteger(text.substr(0, comma), n) != 0 || n < 1 || n > methodCount(kTransient)) return false;
    methods.push_back(int(n));
    // Drops the number just read and its comma: "3,5" leaves "5", and after that an empty text,
    // which ends the loop.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return !methods.empty();
}

// Takes "isotonic" alone, or a kind and a window such as "median:5". The window is left untouched
// for isotonic.
bool parseSmoothing(std::string_view text, Options& o) {
  if (text == "isotonic") {
    o.smoothing = SmoothingKind::isotonic;
    return true;
  }
  const std::size_t colon = text.find(':');
  const std::string_view kind = text.substr(0, colon);
  long n = 0;
  // The test for a missing colon has to come first: npos + 1 wraps to 0, and the number would be
  // read from the start of the text.
  if (colon == std::string_view::npos || numtext::parseInteger(text.substr(colon + 1), n) != 0 || n < 1 ||
      n > kMaxPoints)
    return false;
  if (kind == "median") o.smoothing = SmoothingKind::median;
  else if (kind == "mean") o.smoothing = SmoothingKind::mean;
  else return false;
  // Reached only when both the number and the kind were accepted.
  o.window = int(n);
  return true;
}

}  // namespace

void errorLine(const std::string& text) { con::errorLineUtf8("velkant-ident: " + text); }

void printUsage() { con::writeUtf8(kUsage); }

// Fills o in place, so options not given keep the values it came with, and after a wrong argument
// it is only partly filled. The reason for a wrong outcome has already been written when this
// returns.
ParseOutcome parseArguments(int argc, char** argv, Options& o) {
  bool filesOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // An empty argument and a lone "-" count as files too, as does everything after "--", a second
    // "--" included.
    if (filesOnly || a.size() <= 1 || a[0] != '-') {
      o.files.emplace_back(a);
      continue;
    }
    // Takes the next argument whatever it looks like, so "--zero -5" works, and moves i past it so
    // that the loop does not read it again as an option or a file.
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        errorLine(std::string(a) + " needs a value");
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    // The target is set only after the whole value was read as a number; an optional left empty
    // means the option was not given.
    const auto real = [&](std::optional<Real>& into) {
      const auto v = value();
      Real x = 0;
      if (!v) return false;
      if (numtext::parseReal(*v, x) != 0) {
        errorLine(std::string(a) + ": not a number: " + std::string(*v));
        return false;
      }
      into = x;
      return true;
    };
    // An empty name (an unset shell variable, say) would ask for nothing.
    const auto directory = [&](std::string& into) {
      // A missing value was already reported by value(), so only an empty one is reported here;
      // both make the option fail.
      const auto v = value();
      if (v && v->empty()) errorLine(std::string(a) + ": an empty directory name");
      if (v) into = std::string(*v);
      return v && !v->empty();
    };
    // A branch that clears ok must write its own reason, because the check after the chain returns
    // without a message.
    bool ok = true;
    if (a == "--") filesOnly = true;
    else if (a == "--json") o.json = true;
    else if (a == "--refine") o.refine = true;
    else if (a == "--best") o.best = true;
    else if (a == "--legacy") o.legacy = true;
    else if (a == "--help" || a == "-h") return ParseOutcome::help;
    else if (a == "--method") {
      const auto v = value();
      ok = v && parseMethods(*v, o.methods);
      // Testing v first keeps a missing value from being reported twice; the options below do the
      // same.
      if (v && !ok) errorLine("--method: not a list of method numbers 1..19: " + std::string(*v));
    } else if (a == "--kind") {
      const auto v = value();
      ok = v && (*v == "transient" || *v == "frequency");
      if (ok) o.kind = *v == "transient" ? kTransient : kFrequency;
      else if (v) errorLine("--kind: transient or frequency, not " + std::string(*v));
    } else if (a == "--mode") {
      const auto v = value();
      ok = v && (*v == "0" || *v == "1");
      if (ok) o.mode = *v == "1" ? 1 : 0;
      else if (v) errorLine("--mode: 0 or 1, not " + std::string(*v));
    } else if (a == "--smooth") {
      const auto v = value();
      ok = v && parseSmoothing(*v, o);
      if (v && !ok) errorLine("--smooth: isotonic, median:N or mean:N (N from 1 to 998), not " + std::string(*v));
    } else if (a == "--jobs") {
      const auto v = value();
      long n = 0;
      // 0 is refused because main takes a jobs value that is not above 0 as one process per
      // processor.
      ok = v && numtext::parseInteger(*v, n) == 0 && n >= 1 && n <= kMaxJobs;
      if (ok) o.jobs = int(n);
      else if (v) errorLine("--jobs: a number of processes from 1 to " + std::to_string(kMaxJobs) + ", not " + std::string(*v));
    } else if (a == "--step") ok = real(o.step);
    else if (a == "--end") ok = real(o.endTime);
    else if (a == "--order") ok = real(o.order);
    else if (a == "--wbegin") ok = real(o.wBegin);
    else if (a == "--wend") ok = real(o.wEnd);
    else if (a == "--wstep") ok = real(o.wStep);
    else if (a == "--zero") ok = real(o.zeroLevel);
    else if (a == "--models") ok = directory(o.modelsDir);
    else if (a == "--plot") ok = directory(o.plotDir);
    else if (a == "--curves") ok = directory(o.curvesDir);
    else {
      errorLine("unknown option " + std::string(a));
      ok = false;
    }
    if (!ok) return ParseOutcome::wrong;
  }
  if (o.files.empty()) {
    errorLine("no file given");
    return ParseOutcome::wrong;
  }
  // Only a notice: the run goes on. It waits until here because --refine may come after --zero.
  if (o.zeroLevel && !o.refine) errorLine("--zero: only refined models start from it, and --refine is not given");
  return ParseOutcome::run;
}
