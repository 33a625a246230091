#include "apps/velkant_ident/output_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "apps/velkant_ident/options.h"
#include "ident/ident_batch.h"
#include "numerics/ident_types.h"
#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "platform/host_services.h"
#include "platform/numtext.h"

namespace {

// The model's points at unit gain (the gain goes into the file's K), with
// "w=" comments for a frequency response.
struct ModelData {
  RealArray ordinate{}, abscissa{};
  CommentArray comment{};
  int count = 0;
};

// A frequency as a "w=" comment reads it back: digits and a point right
// after the "=" (no blanks before them), and four significant digits
// however low the frequency of a slow plant.
std::string frequencyText(Real w) {
  int decimals = 4;
  if (w > 0 && w < 1) decimals = std::min(20, 3 - int(std::floor(std::log10(w))));
  return numtext::fixed(w, 0, decimals);
}

std::unique_ptr<ModelData> modelData(const ModelPoints& p, Real gainDivisor) {
  auto d = std::make_unique<ModelData>();
  d->count = int(std::min<std::size_t>(p.x.size(), kMaxPoints));
  for (int i = 1; i <= d->count; ++i) {
    const std::size_t k = std::size_t(i);
    // A frequency response carries the gain in both parts.
    d->abscissa[k] = p.w.empty() ? p.x[k - 1] : p.x[k - 1] / gainDivisor;
    d->ordinate[k] = p.y[k - 1] / gainDivisor;
    if (!p.w.empty()) d->comment[k] = makeComment("w=" + frequencyText(p.w[k - 1]));
  }
  return d;
}

// A data file holds four significant digits: the first point whose time
// rises above the one before in the curve but not in the file's text, 0
// when there is none.
int firstMergedTime(const DataFileContent& curve, std::string_view text) {
  auto written = std::make_unique<DataFileContent>();
  if (readDataFile(text, *written).failure != ReadFailure::none) return 0;
  for (int i = 2; i <= std::min(curve.count, written->count); ++i) {
    const std::size_t k = std::size_t(i);
    if (curve.abscissa[k] > curve.abscissa[k - 1] && !(written->abscissa[k] > written->abscissa[k - 1])) return i;
  }
  return 0;
}

// The first n characters of a host name (UTF-8), never half of one.
std::string firstCharacters(const std::string& name, int n) {
  std::size_t end = 0;
  for (int k = 0; k < n && end < name.size(); ++k) cp866::decodeUtf8(name, end);
  return name.substr(0, end);
}

}  // namespace

RunFileNames::RunFileNames(const std::vector<std::string>& inputs) {
  for (const std::string& file : inputs)
    for (std::string& id : host::fileIdentities(file)) taken_.insert(std::move(id));
}

std::string RunFileNames::claim(const std::string& dir, const std::string& base, const std::string& ext) {
  for (int n = 1;; ++n) {
    const std::string path = inDirectory(dir, n == 1 ? base + ext : base + "-" + std::to_string(n) + ext);
    const std::vector<std::string> ids = host::fileIdentities(path);
    if (std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return taken_.count(id) != 0; })) continue;
    taken_.insert(ids.begin(), ids.end());
    return path;
  }
}

std::string baseNameOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.rfind('/');
  std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

std::string inDirectory(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The DOS status of a failed write in plain words.
std::string writeFailure(int status) {
  switch (status) {
    case 3: return "the directory does not exist";
    case 5: return "no permission, or not a regular file";
    case 101: return "the disk is full";
    default: return "the write failed";
  }
}

bool writeOutputFile(const std::string& hostPath, std::string_view bytes) {
  const int status = dos::replaceFile(hostPath, bytes, {.hostName = true, .intoDevice = false, .quiet = true});
  if (status == 0) return true;
  errorLine(hostPath + ": cannot be written: " + writeFailure(status));
  return false;
}

std::string writeModelFile(const std::string& dir, const CurveRun& run, const MethodRow& row, RunFileNames& names) {
  char number[8];
  std::snprintf(number, sizeof number, "_%02d", row.method);
  const std::string path = names.claim(dir, firstCharacters(baseNameOf(run.file), 5) + number, ".DAT");
  const Real K = rowGain(run, row);
  // The refined model's points carry its gain relative to KPower.
  const std::unique_ptr<ModelData> m = modelData(row.finalModel(), row.refined ? K / run.kPower : 1);
  const AxisNames axes = run.kind == kTransient ? AxisNames{"X", "t"} : AxisNames{"Im", "Re"};
  const CurveView view{m->ordinate, m->abscissa, m->comment};
  const ResultBlock block = resultEntry(row.finalResult(), K);
  if (!writableCurve(view, m->count, K, block)) {
    errorLine(path + ": not written, the model holds a value beyond the range of a real");
    return {};
  }
  return writeOutputFile(path, dataFileText(view, m->count, K, axes, block)) ? path : std::string();
}

std::string writeCurveFile(const std::string& dir, const std::string& file, const DataFileContent& c,
                           RunFileNames& names) {
  const std::string path = names.claim(dir, baseNameOf(file), ".DAT");
  auto comments = std::make_unique<CommentArray>();
  for (int i = 1; i <= c.count; ++i)
    if (c.comment[std::size_t(i)]) (*comments)[std::size_t(i)] = makeComment(*c.comment[std::size_t(i)]);
  const CurveView view{c.ordinate, c.abscissa, *comments};
  // Labelled as the run reads it: a frequency response when the first
  // point carries its "w=" frequency, whatever other comments say.
  Real w = 0;
  const bool frequency = c.count > 0 && c.comment[1] && frequencyInComment(*c.comment[1], w);
  const AxisNames axes = frequency ? AxisNames{"Im", "Re"} : AxisNames{"X", "t"};
  const ResultBlock block = c.hasResult ? c.result : ResultBlock{};
  const std::string text = dataFileText(view, c.count, c.kPower, axes, block);
  if (!frequency) {
    const int merged = firstMergedTime(c, text);
    if (merged > 0) {
      errorLine(path + ": not written, a data file holds four digits and point " + std::to_string(merged) +
                " would take the time of the point before");
      return {};
    }
  }
  return writeOutputFile(path, text) ? path : std::string();
}
