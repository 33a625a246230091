#include "files/two_column_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/numtext.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The fields of a line; a field in double quotes may hold separators, and
// a doubled quote inside it stands for one. Blanks between fields are one
// separator however many there are, but two commas (or semicolons) with
// nothing between them, or one before the first field, stand for an empty
// field: a missing value must not move the next one into its column. In a
// line that holds a semicolon the commas are decimal ones ("0,5;1,25"), as
// spreadsheets of a Russian locale write them.
std::vector<std::string> fieldsOf(std::string_view line) {
  const bool decimalComma = line.find(';') != std::string_view::npos;
  const auto isDelimiter = [decimalComma](char c) { return c == ';' || (c == ',' && !decimalComma); };
  std::vector<std::string> fields;
  std::size_t i = 0;
  bool fieldDue = true;  // at the start of the line, or after a comma
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i >= line.size()) break;
    if (isDelimiter(line[i])) {
      if (fieldDue) fields.emplace_back();
      fieldDue = true;
      ++i;
      continue;
    }
    std::string field;
    if (line[i] == '"') {
      for (++i; i < line.size(); ++i) {
        if (line[i] != '"') {
          field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
      // Blanks inside the quotes around a number are not part of it.
      while (!field.empty() && field.front() == ' ') field.erase(field.begin());
      while (!field.empty() && field.back() == ' ') field.pop_back();
    }
    while (i < line.size() && !isBlank(line[i]) && !isDelimiter(line[i])) field += line[i++];
    if (decimalComma) std::replace(field.begin(), field.end(), ',', '.');
    fields.push_back(std::move(field));
    fieldDue = false;
  }
  return fields;
}

std::string_view trimmed(std::string_view row) {
  if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
  while (!row.empty() && (row.front() == ' ' || row.front() == '\t')) row.remove_prefix(1);
  while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.remove_suffix(1);
  return row;
}

bool number(const std::string& text, Real& value) { return numtext::parseReal(text, value) == 0; }

ReadReport failAt(ReadReport report, ReadFailure failure, int line, std::string reason) {
  report.failure = failure;
  report.line = line;
  report.reason = std::move(reason);
  return report;
}

}  // namespace

int rowStride(int rows) { return std::max(1, (rows + kMaxPoints - 1) / kMaxPoints); }

ReadReport readCurveText(std::string_view text, DataFileContent& content, LongCurve keep, EveryRow* every) {
  ReadReport report;
  // Spreadsheets put a UTF-8 byte order mark before the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  content.kPower = 1;
  content.result = ResultBlock{};
  content.hasResult = false;
  int line = 0, rows = 0;
  Real lastTime = 0;
  std::vector<Real> times, values;  // every row, when the whole span is kept
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    const std::string_view row = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (row.empty() || row.front() == '#' || row == "\x1a") continue;
    const std::vector<std::string> f = fieldsOf(row);
    Real t = 0, y = 0;
    const bool startsWithNumber = !f.empty() && number(f[0], t);
    if (rows == 0 && !startsWithNumber) continue;  // a heading
    if (f.size() != 2 || !startsWithNumber || !number(f[1], y))
      return failAt(report, ReadFailure::damaged, line, "expected two numbers t, y");
    if (!writableValue(t) || !writableValue(y))
      return failAt(report, ReadFailure::damaged, line, "a value beyond the range of a real");
    if (rows > 0 && !(t > lastTime))
      return failAt(report, ReadFailure::damaged, line, "times not ascending");
    lastTime = t;
    ++rows;
    if (keep == LongCurve::wholeSpan) {
      times.push_back(t);
      values.push_back(y);
    }
    if (rows <= kMaxPoints) {
      content.abscissa[std::size_t(rows)] = t;
      content.ordinate[std::size_t(rows)] = y;
      content.comment[std::size_t(rows)].reset();
      report.pointsRead = rows;
    }
  }
  if (rows == 0)
    return failAt(report, ReadFailure::notDataFile, 1,
                  "neither a data file (line 2 is not \"Created by programm MIRTAN\") nor two columns of numbers");
  report.countRead = true;
  report.declaredCount = rows;
  content.count = std::min(rows, kMaxPoints);
  if (keep == LongCurve::wholeSpan && rows > kMaxPoints) {
    const std::size_t stride = std::size_t(rowStride(rows));
    content.count = 0;
    for (std::size_t k = 0; k < times.size(); k += stride) {
      ++content.count;
      content.abscissa[std::size_t(content.count)] = times[k];
      content.ordinate[std::size_t(content.count)] = values[k];
    }
    report.pointsRead = content.count;
    if (every) {
      every->t = std::move(times);
      every->y = std::move(values);
    }
  }
  return report;
}
