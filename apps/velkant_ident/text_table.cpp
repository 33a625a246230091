// The table of velkant-ident.
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

#include "apps/velkant_ident/rows_output.h"
#include "ident/method_table.h"
#include "platform/cp866.h"

namespace {

constexpr std::size_t kMaxWidth = 120;
constexpr std::size_t kNameWidth = 31;
constexpr std::size_t kFitWidth = 8;
// Lines that run on are indented under the parameters while they leave
// this much room, else by a few blanks.
constexpr std::size_t kLeastRoom = 24, kRunOnIndent = 4;
constexpr std::size_t kNarrowest = 40;

std::size_t gWidth = kMaxWidth;  // the line the table fills

// The shortest %g form: an exponent without its "+" and leading zeros
// ("8e9", "1.2e-5"), so that a curve logged in milliseconds or millivolts
// keeps its digits within the width.
std::string number(Real v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  const std::string_view text = buf;
  const std::size_t e = text.find('e');
  if (e == std::string_view::npos) return std::string(text);
  std::string_view exponent = text.substr(e + 1);
  const bool negative = exponent.front() == '-';
  exponent.remove_prefix(1);
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  return std::string(text.substr(0, e + 1)) + (negative ? "-" : "") + std::string(exponent);
}

std::string padded(std::string s, std::size_t width, bool right) {
  if (s.size() < width) s.insert(right ? 0 : s.size(), width - s.size(), ' ');
  return s;
}

std::string fitText(const ModelFit& fit) { return fit.points > 0 ? number(fit.rms, 3) : "-"; }

// "K=... tau=..." for the fields of the form.
std::string parameters(const IdentResult& r, Real K, int digits) {
  std::string s;
  const auto real = [&](std::string_view name, Real v) {
    if (!s.empty()) s += ' ';
    s += std::string(name) + "=" + number(v, digits);
  };
  const auto order = [&](std::string_view name, int v) {
    if (!s.empty()) s += ' ';
    s += std::string(name) + "=" + std::to_string(v);
  };
  real("K", K);
  real("tau", r.tau);
  if (r.form == 0) {
    real("T", r.T1);
    order("n", r.n);
  } else if (r.form == 2) {
    real("T1", r.T1);
    real("T2", r.T2);
    order("n", r.n);
  } else {
    order("m", r.m);
    order("n", r.n);
    real("B0", r.B0);
    real("B1", r.B1);
    real("A0", r.A0);
    real("A1", r.A1);
    real("A2", r.A2);
    real("A3", r.A3);
  }
  return s;
}

// A field of a line, padded to its column's width when more follows.
struct Field {
  std::string text;
  std::size_t width = 0;
};

// The fields in their columns, one blank apart, as lines of at most gWidth
// characters (a field longer than that alone on a line): a line breaks
// between fields, and those after the first `leadCount` run on under the
// first of them when the lead fits.
std::string laidOut(const std::vector<Field>& fields, std::size_t leadCount) {
  std::size_t leadWidth = 0;
  for (std::size_t i = 0; i < std::min(leadCount, fields.size()); ++i)
    leadWidth += (i > 0 ? 1 : 0) + std::max(fields[i].width, fields[i].text.size());
  if (leadCount > 0 && leadCount < fields.size()) leadWidth += 1;
  const std::size_t indent = leadCount > 0 && leadWidth + kLeastRoom <= gWidth ? leadWidth : kRunOnIndent;
  std::string text, line;
  std::size_t padTo = 0;  // where the next field may start on the line
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Field& f = fields[i];
    const std::size_t start = i == 0 ? 0 : padTo + 1;
    if (i > 0 && start + f.text.size() > gWidth && line.find_first_not_of(' ') != std::string::npos) {
      text += line + "\n";
      line.assign(i >= leadCount ? indent : kRunOnIndent, ' ');
    } else if (i > 0) {
      line.resize(padTo, ' ');
      line += ' ';
    }
    line += f.text;
    padTo = line.size() + (f.width > f.text.size() ? f.width - f.text.size() : 0);
  }
  return text + line;
}

std::vector<Field> words(std::string_view text) {
  std::vector<Field> out;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t to = std::min(text.find(' ', from), text.size());
    if (to > from) out.push_back({std::string(text.substr(from, to - from)), 0});
    from = to + 1;
  }
  return out;
}

std::vector<Field> rowStart(const CurveRun& run, int method) {
  std::string name = cp866::toUtf8(methodName(run.kind, method));
  return {{padded(std::to_string(method), 3, true), 3}, {std::move(name), kNameWidth}};
}

}  // namespace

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

void setTableWidth(std::size_t columns) { gWidth = columns == 0 ? kMaxWidth : std::clamp(columns, kNarrowest, kMaxWidth); }

std::string tableHeading(const CurveRun& run, bool refined) {
  std::vector<Field> first{{run.file + ":", 0}, {std::string(run.kind == kTransient ? "transient," : "frequency,"), 0},
                           {std::to_string(run.count) + " points,", 0}, {"K(power) " + number(run.kPower, 6), 0}};
  std::string heading = laidOut(first, 0);
  // On a line of its own, so that a long file name leaves it within the width.
  if (!run.smoothing.empty()) {
    std::vector<Field> note = words("smoothed (" + run.smoothing + "), fits to the raw points");
    note.front().text.insert(0, 2, ' ');
    heading += "\n" + laidOut(note, 0);
  }
  std::vector<Field> columns{{" No", 3}, {"Method", kNameWidth}, {"F", 1}, {"RMS", kFitWidth}};
  if (refined) columns.push_back({"refined", kFitWidth});
  columns.push_back({"parameters", 0});
  return heading + "\n" + laidOut(columns, columns.size() - 1);
}

std::string tableRow(const CurveRun& run, const MethodRow& row, bool refined) {
  std::vector<Field> fields = rowStart(run, row.method);
  if (!row.identified()) {
    fields.push_back({"failed:", 0});
    for (Field& w : words(failureMeaning(row.result.failure))) fields.push_back(std::move(w));
    return laidOut(fields, 3);
  }
  const IdentResult& r = row.finalResult();
  fields.push_back({std::to_string(r.form), 1});
  fields.push_back({fitText(row.fit), kFitWidth});
  if (refined) fields.push_back({row.refined ? fitText(row.refinedFit) : "-", kFitWidth});
  const std::size_t leadCount = fields.size();
  std::size_t leadWidth = 0;
  for (const Field& f : fields) leadWidth += std::max(f.width, f.text.size()) + 1;
  // Fewer digits when the parameters would not fit the widest line; a
  // narrower one breaks them between fields.
  std::string params;
  for (int digits = 5; digits >= 1; --digits) {
    params = parameters(r, rowGain(run, row), digits);
    if (leadWidth + params.size() <= kMaxWidth) break;
  }
  for (Field& w : words(params)) fields.push_back(std::move(w));
  return laidOut(fields, leadCount);
}