#include "apps/velkant_ident/output_files.h"

#include <cstdio>
#include <memory>

#include "apps/velkant_ident/options.h"
#include "ident/ident_types.h"
#include "platform/dos_files.h"
#include "platform/numtext.h"

namespace {

// The model's points (unit gain for a step response; the gain goes into
// the file's K), with "w=" comments for a frequency response.
struct ModelData {
  RealArray ordinate{}, abscissa{};
  CommentArray comment{};
  int count = 0;
};

std::unique_ptr<ModelData> modelData(const ModelPoints& p, Real gainDivisor) {
  auto d = std::make_unique<ModelData>();
  d->count = int(std::min<std::size_t>(p.x.size(), kMaxPoints));
  for (int i = 1; i <= d->count; ++i) {
    const std::size_t k = std::size_t(i);
    d->abscissa[k] = p.x[k - 1];
    d->ordinate[k] = p.y[k - 1] / gainDivisor;
    if (!p.w.empty()) d->comment[k] = makeComment("w=" + numtext::fixed(p.w[k - 1], 10, 4));
  }
  return d;
}

}  // namespace

std::string RunFileNames::claim(const std::string& dir, const std::string& base, const std::string& ext) {
  std::string name = base + ext;
  for (int n = 2; taken_.count(inDirectory(dir, name)) != 0; ++n) name = base + "-" + std::to_string(n) + ext;
  taken_.insert(inDirectory(dir, name));
  return inDirectory(dir, name);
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
  const std::string path = names.claim(dir, baseNameOf(run.file).substr(0, 5) + number, ".DAT");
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

bool writeCurveFile(const std::string& dir, const std::string& file, const DataFileContent& c, RunFileNames& names) {
  const std::string path = names.claim(dir, baseNameOf(file), ".DAT");
  auto comments = std::make_unique<CommentArray>();
  for (int i = 1; i <= c.count; ++i)
    if (c.comment[std::size_t(i)]) (*comments)[std::size_t(i)] = makeComment(*c.comment[std::size_t(i)]);
  const CurveView view{c.ordinate, c.abscissa, *comments};
  const bool frequency = c.count > 0 && (*comments)[1] != nullptr;
  const AxisNames axes = frequency ? AxisNames{"Im", "Re"} : AxisNames{"X", "t"};
  const ResultBlock block = c.hasResult ? c.result : ResultBlock{};
  return writeOutputFile(path, dataFileText(view, c.count, c.kPower, axes, block));
}
