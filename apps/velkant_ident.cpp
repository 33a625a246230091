// velkant-ident: the identification methods of velkant run from the
// command line on data files (or two columns of t and y), one row or JSON
// object per method. The curve is prepared as the methods menu prepares
// it, every number comes from the program's own numerics, and no screen,
// key or message box is ever used.
//
//   velkant-ident [options] FILE...
//
// Exit status: 0 every file was read, 1 a file could not be read (or a
// model file not written), 2 bad arguments.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "files/data_file_format.h"
#include "ident/ident_batch.h"
#include "ident/ident_types.h"
#include "ident/methods_menu.h"
#include "ident/model_bank.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/numtext.h"
#include "screen/message_box.h"
#include "workspace/curve_store.h"
#include "workspace/normalisation_math.h"

namespace {

constexpr std::string_view kUsage =
    "usage: velkant-ident [options] FILE...\n"
    "Runs the identification methods of velkant on data files (or text files\n"
    "of two columns t, y) and prints one row per method.\n"
    "  --method N[,N...]  only these methods of the menu (repeatable)\n"
    "  --kind K           transient or frequency (default: frequency when every\n"
    "                     point comment holds \"w=\", else transient)\n"
    "  --mode M           integration by step (0) or by precision (1)\n"
    "  --step X           the step (mode 0) or the precision (mode 1)\n"
    "  --end X            end of identification time\n"
    "  --order X          assumed order (level to form)\n"
    "  --wbegin X, --wend X, --wstep X   frequency range of the model response\n"
    "  --json             one JSON object per line and run\n"
    "  --models DIR       write each identified model as a data file into DIR\n";

// An empty optional means the option was not given, so applySettings leaves that default alone. An
// empty `methods` stands for every method of the curve's kind. The values are parsed once and then
// read unchanged for each file.
struct Options {
  std::vector<int> methods;
  int kind = 0;  // 0: from the curve
  std::optional<int> mode;
  std::optional<Real> step, endTime, order, wBegin, wEnd, wStep;
  bool json = false;
  std::string modelsDir;  // code page 866
  std::vector<std::string> files;  // as given (UTF-8)
};

void errorLine(const std::string& text) {
  std::fputs(("velkant-ident: " + text + "\n").c_str(), stderr);
}

// ---- arguments --------------------------------------------------------

bool parseNumber(std::string_view text, Real& value) { return numtext::parseReal(text, value) == 0; }

// Takes one number off the front of `text` per pass and appends it, so a repeated --method adds to
// the list and duplicates stay in it. For "2,5" the comma is at 1: 2 is stored and `text` becomes
// "5", then 5 is stored and `text` is empty. The upper limit is the transient count because the
// curve's kind is not known yet; identifyCurve checks each number again against the kind it finds.
bool parseMethods(std::string_view text, std::vector<int>& methods) {
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    long n = 0;
    if (numtext::parseInteger(text.substr(0, comma), n) != 0 || n < 1 || n > methodCount(kTransient)) return false;
    methods.push_back(int(n));
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return !methods.empty();
}

// Reads the arguments; false (the reason written) when they are wrong.
bool parseArguments(int argc, char** argv, Options& o) {
  // Moves the loop's own `i` onto the value, so the value is not examined as an option afterwards:
  // in "--end -5" the -5 is the value although it starts with a dash. A missing value is reported
  // here, so callers just return false.
  const auto needsValue = [&](int& i, std::string_view name) -> std::optional<std::string_view> {
    if (i + 1 >= argc) {
      errorLine(std::string(name) + " needs a value");
      return std::nullopt;
    }
    return std::string_view(argv[++i]);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Stores into the optional only after a successful parse. An empty `v` was already reported by
    // needsValue, so only an unreadable number gets a message here.
    const auto real = [&](std::optional<Real>& into) {
      const auto v = needsValue(i, a);
      Real x = 0;
      if (!v || !parseNumber(*v, x)) {
        if (v) errorLine(std::string(a) + ": not a number: " + std::string(*v));
        return false;
      }
      into = x;
      return true;
    };
    if (a == "--json") {
      o.json = true;
    } else if (a == "--help" || a == "-h") {
      // Arguments are taken left to right, so help ends the program with status 0 unless an
      // earlier argument was already refused. It happens before startWithoutScreen has set
      // anything up.
      con::write(kUsage);
      con::flush();
      std::exit(0);
    } else if (a == "--method") {
      const auto v = needsValue(i, a);
      if (!v) return false;
      if (!parseMethods(*v, o.methods)) {
        errorLine("--method: not a list of method numbers 1..19: " + std::string(*v));
        return false;
      }
    } else if (a == "--kind") {
      const auto v = needsValue(i, a);
      if (!v) return false;
      if (*v == "transient") o.kind = kTransient;
      else if (*v == "frequency") o.kind = kFrequency;
      else {
        errorLine("--kind: transient or frequency, not " + std::string(*v));
        return false;
      }
    } else if (a == "--mode") {
      const auto v = needsValue(i, a);
      if (!v) return false;
      if (*v != "0" && *v != "1") {
        errorLine("--mode: 0 or 1, not " + std::string(*v));
        return false;
      }
      o.mode = *v == "1" ? 1 : 0;
    } else if (a == "--step") {
      if (!real(o.step)) return false;
    } else if (a == "--end") {
      if (!real(o.endTime)) return false;
    } else if (a == "--order") {
      if (!real(o.order)) return false;
    } else if (a == "--wbegin") {
      if (!real(o.wBegin)) return false;
    } else if (a == "--wend") {
      if (!real(o.wEnd)) return false;
    } else if (a == "--wstep") {
      if (!real(o.wStep)) return false;
    } else if (a == "--models") {
      const auto v = needsValue(i, a);
      if (!v) return false;
      o.modelsDir = cp866::fromUtf8(*v);
    } else if (a.size() > 1 && a[0] == '-') {
      errorLine("unknown option " + std::string(a));
      return false;
    } else {
      // A lone "-" and an empty argument also land here as file names, since the option test above
      // wants a dash and at least one more character.
      o.files.emplace_back(a);
    }
  }
  if (o.files.empty()) {
    errorLine("no file given");
    return false;
  }
  return true;
}

// ---- reading a curve ---------------------------------------------------

struct Curve {
  std::unique_ptr<DataFileContent> content = std::make_unique<DataFileContent>();
  bool dataFile = false;
};

// The fields of a line: commas, semicolons, blanks and tabs separate them.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  // A run of separators counts as one, so "1, ,2" gives the two fields "1" and "2". A comma always
  // separates: "0,5;1,2" gives four fields, which readTwoColumns refuses. The fields are views
  // into `line` and hold only while its text lives.
  std::vector<std::string_view> fields;
  const auto isSeparator = [](char c) { return c == ',' || c == ';' || c == ' ' || c == '\t'; };
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isSeparator(line[i])) ++i;
    if (i > start) fields.push_back(line.substr(start, i - start));
  }
  return fields;
}

// Two columns of t and y, separated by commas, semicolons or blanks; lines
// that do not start with numbers are headings while no point was read.
bool readTwoColumns(std::string_view text, DataFileContent& c, int& badLine, std::string& reason) {
  int line = 0;
  int rows = 0;
  while (!text.empty()) {
    // Blank lines, # lines and headings count too, so the number in an error message is the line's
    // real place in the file.
    ++line;
    const std::size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
    while (!row.empty() && (row.front() == ' ' || row.front() == '\t')) row.remove_prefix(1);
    while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.remove_suffix(1);
    if (row.empty() || row.front() == '#') continue;
    const std::vector<std::string_view> f = fieldsOf(row);
    Real t = 0, y = 0;
    const bool numbers = f.size() == 2 && parseNumber(f[0], t) && parseNumber(f[1], y);
    if (!numbers) {
      // Until a point is read, "t;y" is skipped because its first field is no number, while "0
      // abc" or "0 1 2" is an error: a line that starts with a number is taken for data. After the
      // first point, a line without exactly two numbers ends the reading.
      if (rows == 0 && !(f.size() >= 1 && parseNumber(f[0], t))) continue;  // a heading
      badLine = line;
      reason = "expected two numbers t, y";
      return false;
    }
    ++rows;
    // Rows beyond the table are still parsed and counted but not stored, so a bad one still fails
    // the file and the warning below can give the full total.
    if (rows > kMaxPoints) continue;
    // Points are numbered from 1 here and in the point table; element 0 is not a point of the
    // curve.
    c.abscissa[std::size_t(rows)] = t;
    c.ordinate[std::size_t(rows)] = y;
  }
  if (rows == 0) {
    badLine = line;
    reason = "neither a data file (line 2 is not \"Created by programm MIRTAN\") nor two columns of numbers";
    return false;
  }
  if (rows > kMaxPoints) errorLine("only the first 998 of " + std::to_string(rows) + " points are used");
  c.count = std::min(rows, kMaxPoints);
  return true;
}

// Reads one file; false (the reason written) when it cannot be read.
bool readCurve(const std::string& file, Curve& curve) {
  const std::optional<std::vector<std::uint8_t>> bytes = dos::readWholeFile(cp866::fromUtf8(file));
  // The status is fetched right after the read, before another file operation can come between, so
  // the message names the error of this file.
  const int status = dos::ioResult();
  if (!bytes) {
    errorLine(file + ": cannot be read (DOS error " + std::to_string(status) + ")");
    return false;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  const ReadReport report = readDataFile(text, *curve.content);
  if (report.failure == ReadFailure::none) {
    curve.dataFile = true;
    if (report.declaredCount > kMaxPoints)
      errorLine(file + ": only the first 998 of " + std::to_string(report.declaredCount) + " points are used");
    return true;
  }
  // Damaged content is reported as such and not tried as columns. For the remaining failures the
  // content is replaced by a fresh one first, so that nothing readDataFile stored can mix with the
  // two-column points.
  if (report.failure == ReadFailure::damaged) {
    errorLine(file + ":" + std::to_string(report.line) + ": " + cp866::toUtf8(report.reason));
    return false;
  }
  *curve.content = DataFileContent{};
  int line = 0;
  std::string reason;
  if (readTwoColumns(text, *curve.content, line, reason)) return true;
  errorLine(file + ":" + std::to_string(line) + ": " + reason);
  return false;
}

// Puts the curve into the workspace's point table, as a load does.
void placeInWorkspace(const DataFileContent& c) {
  // The workspace is shared by all files of a run. The comments are therefore reset over the whole
  // table and not just up to the new count: after a curve of 50 points, one of 10 would otherwise
  // keep the labels of points 11 to 50. KPower is replaced as well, because identifyCurve decides
  // by it whether to normalise.
  WorkspaceState& s = ws();
  PointTable& t = s.pointTable;
  for (CommentRef& r : t.comment) r.reset();
  for (int i = 1; i <= c.count; ++i) {
    const std::size_t k = std::size_t(i);
    t.ordinate[k] = c.ordinate[k];
    t.abscissa[k] = c.abscissa[k];
    if (c.comment[k]) t.comment[k] = makeComment(*c.comment[k]);
  }
  t.ordinate[0] = 0;
  t.abscissa[0] = 0;
  t.count = std::int16_t(c.count);
  s.KPower = c.kPower;
}

// A kind given on the command line wins. Otherwise the comments in the workspace decide, so
// placeInWorkspace must have run for this curve. One unreadable "w=" makes the curve transient,
// and so does an empty curve; the frequencies read here are dropped and identifyCurve reads them
// again.
int kindOf(const Options& o, int count) {
  if (o.kind != 0) return o.kind;
  RealArray w{};
  int bad = 0;
  return count > 0 && readCommentFrequencies(count, w, bad) ? kFrequency : kTransient;
}

// ---- output ------------------------------------------------------------

std::string jsonReal(Real v) {
  // JSON has no notation for infinity or NaN, so they become null. Seventeen significant digits
  // are enough to read the same double back.
  if (!std::isfinite(v)) return "null";
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// A size above 1 means that something follows the opening bracket, so the comma goes before every
// value but the first. A value that is not finite still takes its place, as null.
std::string jsonArray(std::initializer_list<Real> values) {
  std::string s(1, '[');
  for (const Real v : values) {
    if (s.size() > 1) s.push_back(',');
    s.append(jsonReal(v));
  }
  s.push_back(']');
  return s;
}

std::string jsonString(std::string_view s) {
  std::string out = "\"";
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string shortReal(Real v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

// `right` puts the blanks in front, so numbers line up at their last digit: "No" in width 3
// becomes " No". Longer text is not cut and pushes the rest of its row along. The width counts
// bytes, which matches columns for single-byte text such as code page 866.
std::string padded(std::string s, std::size_t width, bool right = true) {
  if (s.size() < width) s.insert(right ? 0 : s.size(), width - s.size(), ' ');
  return s;
}

std::string_view failureMeaning(int failure) {
  switch (failure) {
    case kIdentOk: return "identified";
    case kNotStepResponse: return "not a normalised step response";
    case kNoFrequencyResponse: return "no model frequency response";
    case kMethodUnsuitable: return "method does not suit the curve";
    case kSimulationRefused: return "simulation refused";
    default: return "unknown";
  }
}

// `file` and `modelFrequencies` are references to variables of identifyCurve, so a Run may not
// outlive the pass of the method loop that built it. The result itself is not in here: the
// printers read it from the shared identResult().
struct Run {
  const std::string& file;
  int kind;
  int method;
  IdentSettings settings;   // as handed to the method
  ModelFit fit;
  const RealArray& modelFrequencies;
};

// The widths and the order of the columns are repeated in printTableRow; a change to one needs the
// same change in the other.
void printTableHeader(const std::string& file, int kind, int count, Real kPower) {
  con::writeLn(cp866::fromUtf8(file) + ": " + (kind == kTransient ? "transient" : "frequency") + ", " +
               std::to_string(count) + " points, K(power) " + shortReal(kPower));
  std::string h = padded("No", 3) + "  " + padded("Method", 32, false) + padded("Fail", 5) + "  " +
                  padded("Meaning", 31, false) + padded("Form", 5);
  for (std::string_view name : {"K", "tau", "T1", "T2"}) h += padded(std::string(name), 12);
  h += padded("n", 4) + padded("m", 4);
  for (std::string_view name : {"B0", "B1", "A0", "A1", "A2", "A3", "RMS", "Max"}) h += padded(std::string(name), 12);
  con::writeLn(h);
}

// Reads the shared result and KPower, so it must run before the next method overwrites them. A fit
// without points prints dashes, which keeps it apart from a perfect fit of 0.
void printTableRow(const Run& run) {
  const IdentResult& r = identResult();
  const Real K = ws().KPower;
  std::string row = padded(std::to_string(run.method), 3) + "  " +
                    padded(std::string(methodName(run.kind, run.method)), 32, false) +
                    padded(std::to_string(r.failure), 5) + "  " +
                    padded(std::string(failureMeaning(r.failure)), 31, false) + padded(std::to_string(r.form), 5);
  for (Real v : {K, r.tau, r.T1, r.T2}) row += padded(shortReal(v), 12);
  row += padded(std::to_string(r.n), 4) + padded(std::to_string(r.m), 4);
  for (Real v : {r.B0, r.B1, r.A0, r.A1, r.A2, r.A3}) row += padded(shortReal(v), 12);
  if (run.fit.points > 0) row += padded(shortReal(run.fit.rms), 12) + padded(shortReal(run.fit.max), 12);
  else row += padded("-", 12) + padded("-", 12);
  con::writeLn(row);
}

// "settings" shows what the method was given, from the copy in the Run, while the "assumedOrder"
// under "result" is read from the live settings after the method ran. The two can differ when a
// method changes the order.
void printJson(const Run& run) {
  const IdentResult& r = identResult();
  const IdentSettings& st = run.settings;
  const ModelCurve& m = ws().modelCurve;
  const bool noFit = run.fit.points == 0;
  std::string j = "{\"file\":" + jsonString(run.file) + ",\"kind\":\"" +
                  (run.kind == kTransient ? "transient" : "frequency") + "\",\"kpower\":" + jsonReal(ws().KPower) +
                  ",\"method\":" + std::to_string(run.method) + ",\"name\":" +
                  jsonString(cp866::toUtf8(methodName(run.kind, run.method)));
  // "step" holds the precision when the integration mode is not 0, matching the double meaning of
  // --step.
  j += ",\"settings\":{\"integrationMode\":" + std::to_string(st.integrationMode) +
       ",\"step\":" + jsonReal(st.integrationMode == 0 ? st.integrationStep : st.precision) +
       ",\"endTime\":" + jsonReal(st.endTime) + ",\"assumedOrder\":" + jsonReal(st.assumedOrder) +
       ",\"wBegin\":" + jsonReal(st.wBegin) + ",\"wEnd\":" + jsonReal(st.wEnd) + ",\"wStep\":" + jsonReal(st.wStep) + "}";
  j += ",\"result\":{\"failure\":" + std::to_string(r.failure) + ",\"form\":" + std::to_string(r.form) +
       ",\"m\":" + std::to_string(r.m) + ",\"n\":" + std::to_string(r.n) + ",\"B0\":" + jsonReal(r.B0) +
       ",\"B1\":" + jsonReal(r.B1) + ",\"A0\":" + jsonReal(r.A0) + ",\"A1\":" + jsonReal(r.A1) +
       ",\"A2\":" + jsonReal(r.A2) + ",\"A3\":" + jsonReal(r.A3) + ",\"tau\":" + jsonReal(r.tau) +
       ",\"T1\":" + jsonReal(r.T1) + ",\"T2\":" + jsonReal(r.T2) +
       ",\"assumedOrder\":" + jsonReal(identSettings().assumedOrder) + "}";
  j += ",\"fit\":{\"rms\":" + (noFit ? std::string("null") : jsonReal(run.fit.rms)) +
       ",\"max\":" + (noFit ? std::string("null") : jsonReal(run.fit.max)) + "},\"model\":[";
  // The model curve is listed only for a successful run; after a failure the array stays empty, so
  // no points of an earlier method can appear under this one.
  const int points = r.failure == kIdentOk ? m.count : 0;
  for (int i = 1; i <= points; ++i) {
    const std::size_t k = std::size_t(i);
    if (i > 1) j += ',';
    if (run.kind == kTransient) j += jsonArray({m.abscissa[k], m.ordinate[k]});
    else j += jsonArray({m.abscissa[k], m.ordinate[k], run.modelFrequencies[k]});
  }
  j += "]}";
  // Written straight to stdout and not through con, so the UTF-8 bytes go out as they are.
  std::fwrite(j.data(), 1, j.size(), stdout);
  std::fputc('\n', stdout);
}

// ---- models --------------------------------------------------------------

// NAME_NN.DAT: five characters of the curve file's name and the method
// number, an 8.3 name. Two curve files of the same first five characters
// (LAG3.DAT and LAG3.CSV) get four and a letter, so that no model of this
// run replaces another.
std::string modelFileName(const std::string& file, int method) {
  // The set lives as long as the program and so spans all curve files. Method 12 on FURNACE1 gives
  // FURNA_12.DAT. For FURNACE2 that name is taken, the letter A yields the same FURNA_12.DAT
  // again, and B gives FURNB_12.DAT. Five characters, the underscore and two digits fill the eight
  // an 8.3 name allows.
  static std::set<std::string> taken;
  const std::string name = dos::fsplit(cp866::fromUtf8(file)).name;
  char number[8];
  std::snprintf(number, sizeof number, "_%02d", method);
  std::string chosen = name.substr(0, 5) + number + ".DAT";
  for (char letter = 'A'; taken.count(chosen) != 0 && letter <= 'Z'; ++letter)
    chosen = name.substr(0, 4) + letter + number + ".DAT";
  taken.insert(chosen);
  return chosen;
}

// Writes the model of the last run as a data file with its transfer
// function, for F3 of the comparison window.
bool writeModelFile(const Options& o, const Run& run) {
  const ModelCurve& m = ws().modelCurve;
  const AxisNames names = run.kind == kTransient ? AxisNames{"X", "t"} : AxisNames{"Im", "Re"};
  const CurveView model{m.ordinate, m.abscissa, m.comment};
  const ResultBlock block = resultEntry(identResult(), ws().KPower);
  std::string path = o.modelsDir;
  if (!path.empty() && !dos::isSeparator(path.back())) path += '/';
  path += modelFileName(run.file, run.method);
  // Checked before the file is opened, so a model that cannot be written leaves no empty or
  // partial file behind.
  if (!writableCurve(model, m.count, ws().KPower, block)) {
    errorLine(cp866::toUtf8(path) + ": not written, the model holds a value beyond the range of a real");
    return false;
  }
  const std::string text = dataFileText(model, m.count, ws().KPower, names, block);
  dos::TextFile f;
  int status = f.openWrite(path);
  if (status == 0) status = f.write(text);
  // The file is closed even when the write failed, and the first error is the one kept: the close
  // status counts only if opening and writing went well. After a failed open there is nothing to
  // close.
  const int closed = f.isOpen() ? f.close() : 0;
  if (status == 0) status = closed;
  dos::ioResult();
  if (status != 0) errorLine(cp866::toUtf8(path) + ": cannot be written (DOS error " + std::to_string(status) + ")");
  return status == 0;
}

// ---- runs ----------------------------------------------------------------

void applySettings(const Options& o, int kind, int count) {
  IdentSettings& st = identSettings();
  // The defaults come first because they overwrite the settings, including what the previous
  // method may have left there. The mode must precede the step, since it selects the field --step
  // goes to: with --mode 1 --step 0.001 the precision becomes 0.001 and the integration step keeps
  // its default. The order of the options on the command line makes no difference.
  if (kind == kTransient) setTransientDefaults(count);
  else setFrequencyDefaults();
  if (o.mode) st.integrationMode = std::int16_t(*o.mode);
  if (o.step) (st.integrationMode == 0 ? st.integrationStep : st.precision) = *o.step;
  if (o.endTime) st.endTime = *o.endTime;
  if (o.order) st.assumedOrder = *o.order;
  if (o.wBegin) st.wBegin = *o.wBegin;
  if (o.wEnd) st.wEnd = *o.wEnd;
  if (o.wStep) st.wStep = *o.wStep;
}

// Identifies one curve with every method asked for; false when a model
// file could not be written.
bool identifyCurve(const Options& o, const std::string& file, const Curve& curve) {
  // The steps below depend on each other: the points must be in the workspace before the kind can
  // be read from their comments, and normalising needs the kind.
  placeInWorkspace(*curve.content);
  WorkspaceState& s = ws();
  PointTable& t = s.pointTable;
  const int kind = kindOf(o, t.count);
  s.CurveKind = std::int16_t(kind);
  if (t.count < 4) {
    errorLine(file + ": fewer than 4 points, nothing to identify");
    // True because the return value speaks of model files only; a curve that is too short does not
    // change the exit status.
    return true;
  }
  // The methods menu normalises a curve that is not normalised yet.
  if (s.KPower == 1 &&
      normaliseCurve(t, t.count, s.DrawMode, kind, s.KPower, s.CurrentScale) == NormaliseOutcome::badData)
    errorLine(file + ": the curve cannot be normalised; the methods get it as it is");
  RealArray pointFrequencies{};
  if (kind == kFrequency) {
    int bad = 0;
    // A kind found by kindOf rests on these same comments, so this chiefly catches --kind
    // frequency on a curve without them.
    if (!readCommentFrequencies(t.count, pointFrequencies, bad)) {
      errorLine(file + ": point " + std::to_string(bad) + " has no readable \"w=\" frequency");
      return true;
    }
  }
  std::vector<int> methods = o.methods;
  if (methods.empty())
    for (int n = 1; n <= methodCount(kind); ++n) methods.push_back(n);
  if (!o.json) printTableHeader(file, kind, t.count, s.KPower);
  bool written = true;
  for (const int method : methods) {
    // Method numbers were accepted up to the transient count, so one can be too high for a
    // frequency response. It is skipped and the other methods still run.
    if (method > methodCount(kind)) {
      errorLine(file + ": no method " + std::to_string(method) + " for a frequency response");
      continue;
    }
    // Repeated for each method, so every one starts from the same settings whatever the method
    // before it changed.
    applySettings(o, kind, t.count);
    const IdentSettings handedOver = identSettings();
    // The method works on its own copy. What it leaves there serves as the model's frequencies in
    // the labels and the JSON, while the curve's own frequencies stay intact for frequencyFit and
    // for the next method.
    RealArray frequencies = pointFrequencies;
    runMenuMethod(kind, method, frequencies);
    const IdentResult& r = identResult();
    ModelFit fit;
    if (r.failure == kIdentOk)
      fit = kind == kTransient ? transientFit(t, s.modelCurve) : frequencyFit(t, pointFrequencies, r);
    // The labels must be in place before writeModelFile, which hands the model's comments on to
    // the data file.
    if (r.failure == kIdentOk && kind == kFrequency) {
      FrequencyArray labels;
      labels.w = frequencies;
      labelModelFrequencies(labels, s.modelCurve.count);
    }
    const Run run{file, kind, method, handedOver, fit, frequencies};
    if (o.json) printJson(run);
    else printTableRow(run);
    // The call stands before `written` on purpose: the other way round, one failed model would
    // short-circuit the expression and no later model would be written.
    if (r.failure == kIdentOk && !o.modelsDir.empty()) written = writeModelFile(o, run) && written;
    // Releases the labels after each method, so they cannot stay on the points of the next model.
    for (CommentRef& c : s.modelCurve.comment) c.reset();
  }
  return written;
}

// Must run once before the first curve is placed. The heap is reset before the tables are set up,
// and the message table is allocated and the language chosen before its texts are built. The
// result form starts at -1, set before any method has run.
void startWithoutScreen() {
  // Nothing here waits for a person: a key asked for ends the run.
  kbd::useScript("", "velkant-ident");
  heap::reset(heap::budgetFromEnvironment());
  allocateMessageTable();
  initCurveStore();
  ws().Language = kEnglish;
  buildMessageTable();
  clearBank();
  identResult().form = -1;
}

}  // namespace

// The arguments are checked in full before anything is set up, so a wrong one stops the run before
// any file is read; the reason is already on stderr when the usage follows it. A failure in one
// file only sets the status to 1 and the remaining files are still processed, so a later success
// does not bring it back to 0.
int main(int argc, char** argv) {
  Options o;
  if (!parseArguments(argc, argv, o)) {
    std::fputs(std::string(kUsage).c_str(), stderr);
    return 2;
  }
  startWithoutScreen();
  int status = 0;
  for (const std::string& file : o.files) {
    // A new Curve for each file, so no points or comments of the file before are left in its
    // content.
    Curve curve;
    if (!readCurve(file, curve)) {
      status = 1;
      continue;
    }
    if (!identifyCurve(o, file, curve)) status = 1;
    con::flush();
  }
  con::flush();
  return status;
}
