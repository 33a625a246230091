/*
 * Takes a file to a curve ready for identification in three steps whose order matters: its bytes
 * are parsed into an InputCurve, that content is copied into the shared workspace, and the
 * workspace's point table is checked. The check reads the points from the workspace, not from the
 * InputCurve passed to it, so placeInWorkspace must have run for the same curve first.
 */
#include "apps/velkant_ident/curve_input.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "apps/velkant_ident/options.h"
#include "files/two_column_text.h"
#include "ident/ident_batch.h"
#include "numerics/ident_types.h"
#include "platform/cp866.h"
#include "platform/host_services.h"

namespace {

// A data file's point i is on line 7 + i.
constexpr int kLinesBeforePoints = 7;

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

}  // namespace

bool readInputCurve(const std::string& file, InputCurve& curve) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  if (!host::readHostFile(file, bytes, reason)) {
    errorLine(file + ": cannot be read: " + reason);
    return false;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const ReadReport report = readDataFile(text, *curve.content);
  if (report.failure == ReadFailure::none) {
    curve.dataFile = true;
    // Too many points is only a notice: the file still counts as read.
    if (report.declaredCount > kMaxPoints)
      errorLine(file + ": only the first 998 of " + std::to_string(report.declaredCount) + " points are used");
    return true;
  }
  // Only damage ends the attempt here; any other failure leads on to the two-column reader.
  if (report.failure == ReadFailure::damaged) {
    errorLine(where(file, report.line) + cp866::toUtf8(report.reason));
    return false;
  }
  *curve.content = DataFileContent{};
  const ReadReport columns = readCurveText(text, *curve.content, LongCurve::wholeSpan, &curve.rows);
  if (columns.failure != ReadFailure::none) {
    errorLine(where(file, columns.line) + columns.reason);
    return false;
  }
  if (columns.declaredCount > kMaxPoints)
    errorLine(file + ": " + std::to_string(columns.declaredCount) + " points, one in " +
              std::to_string(rowStride(columns.declaredCount)) + " of them for the methods (a curve holds at most 998), all of them for the fits");
  return true;
}

void placeInWorkspace(const DataFileContent& c) {
  WorkspaceState& s = ws();
  PointTable& t = s.pointTable;
  // All are reset because the loop below sets only the comments present; a "w=" left from the
  // previous file would otherwise pass for this curve's.
  for (CommentRef& r : t.comment) r.reset();
  for (int i = 1; i <= c.count; ++i) {
    const std::size_t k = std::size_t(i);
    t.ordinate[k] = c.ordinate[k];
    t.abscissa[k] = c.abscissa[k];
    if (c.comment[k]) t.comment[k] = makeComment(*c.comment[k]);
  }
  // Points start at 1. identifyCurve may read ordinate[0] as the origin after normalising, so no
  // old value may stay there.
  t.ordinate[0] = 0;
  t.abscissa[0] = 0;
  t.count = std::int16_t(c.count);
  // identifyCurve normalises only when this is 1.
  s.KPower = c.kPower;
}

bool usableCurve(const std::string& file, const InputCurve& curve, int kind) {
  const PointTable& t = ws().pointTable;
  if (t.count < 4) {
    errorLine(file + ": " + std::to_string(t.count) + " points, at least 4 are needed");
    return false;
  }
  if (kind == kFrequency) {
    RealArray w{};
    int bad = 0;
    if (readCommentFrequencies(t.count, w, bad)) return true;
    errorLine((curve.dataFile ? where(file, kLinesBeforePoints + bad) : file + ": ") + "point " + std::to_string(bad) +
              " has no readable \"w=\" frequency in its comment");
    return false;
  }
  // Two columns are refused on reading when their times do not ascend.
  if (!curve.dataFile) return true;
  for (int i = 2; i <= t.count; ++i) {
    if (t.abscissa[std::size_t(i)] > t.abscissa[std::size_t(i - 1)]) continue;
    errorLine(where(file, kLinesBeforePoints + i) + "point " + std::to_string(i) + ": times not ascending");
    return false;
  }
  return true;
}
