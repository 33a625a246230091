// The table of velkant-ident.
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "apps/velkant_ident/rows_output.h"
#include "ident/method_table.h"
#include "platform/cp866.h"

namespace {

constexpr std::size_t kMaxWidth = 120;
constexpr std::size_t kNameWidth = 31;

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

std::string rowStart(const CurveRun& run, int method) {
  std::string name = cp866::toUtf8(methodName(run.kind, method));
  return padded(std::to_string(method), 3, true) + " " + padded(std::move(name), kNameWidth, false);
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

std::string tableHeading(const CurveRun& run, bool refined) {
  std::string first = run.file + ": " + (run.kind == kTransient ? "transient" : "frequency") + ", " +
                      std::to_string(run.count) + " points, K(power) " + number(run.kPower, 6);
  // On a line of its own, so that a long file name leaves it within the width.
  if (!run.smoothing.empty()) first += "\n  smoothed (" + run.smoothing + "), fits to the raw points";
  std::string second = padded("No", 3, true) + " " + padded("Method", kNameWidth, false) + " F " +
                       padded("RMS", 9, false);
  if (refined) second += padded("refined", 9, false);
  return first + "\n" + second + "parameters";
}

std::string tableRow(const CurveRun& run, const MethodRow& row, bool refined) {
  const std::string start = rowStart(run, row.method);
  if (!row.identified()) return start + " failed: " + std::string(failureMeaning(row.result.failure));
  const IdentResult& r = row.finalResult();
  std::string fits = padded(fitText(row.fit), 9, false);
  if (refined) fits += padded(row.refined ? fitText(row.refinedFit) : "-", 9, false);
  const std::string lead = start + " " + std::to_string(r.form) + " " + fits;
  // Fewer digits when the parameters would not fit the width.
  std::string params;
  for (int digits = 5; digits >= 1; --digits) {
    params = parameters(r, rowGain(run, row), digits);
    if (lead.size() + params.size() <= kMaxWidth) break;
  }
  // Still too wide (magnitudes of hundreds of decades): the parameters
  // run on under their column on further lines.
  std::string text = lead, line;
  for (std::size_t from = 0; from < params.size();) {
    const std::size_t to = std::min(params.find(' ', from), params.size());
    const std::string_view word = std::string_view(params).substr(from, to - from);
    if (!line.empty() && lead.size() + line.size() + 1 + word.size() > kMaxWidth) {
      text += line + "\n" + std::string(lead.size(), ' ');
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    from = to + 1;
  }
  return text + line;
}
