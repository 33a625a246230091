// The JSON rows of velkant-ident: the method's result, its fit and model
// as before, "refined" where refinement ran, "modelFile" where a model
// file was written.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "apps/velkant_ident/rows_output.h"
#include "ident/method_table.h"
#include "platform/cp866.h"

namespace {

// The shortest text that reads back as the same double (0.1, not
// 0.10000000000000001): exact, and far quicker to write than 17 digits.
std::string jsonReal(Real v) {
  // JSON has no infinity or NaN, so they become null here, before std::to_chars could write them
  // as "inf" or "nan".
  if (!std::isfinite(v)) return "null";
  char buf[32];
  // The longest shortest form of a double takes 24 characters, as in -2.2250738585072014e-308, so
  // 32 are enough. No terminating zero is written: the text ends at written.ptr.
  const std::to_chars_result written = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, written.ptr);
}

// A size above 1 means a value already follows the bracket, so the comma goes before each value
// but the first.
std::string jsonArray(std::initializer_list<Real> values) {
  std::string s(1, '[');
  for (const Real v : values) {
    if (s.size() > 1) s.push_back(',');
    s.append(jsonReal(v));
  }
  s.push_back(']');
  return s;
}

// The length of the UTF-8 sequence starting at s[i], 0 when it is not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // The lead byte tells the length: 0xD0 >> 5 is 6, so two bytes. A continuation byte such as 0xA0
  // matches no case and gives 0.
  const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  // A sequence cut off by the end of the text counts as none, which also keeps s[i + k] below in
  // range.
  if (n == 0 || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return 0;
  return n;
}

// A JSON string; a byte that is no part of UTF-8 (a host file name may
// hold one) becomes U+FFFD.
std::string jsonString(std::string_view s) {
  std::string out = "\"";
  // The loop header does not advance i, so every branch must, by at least one byte.
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = utf8Length(s, i);
    if (n == 0) {
      out += "\\ufffd";
      ++i;
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += s[i++];
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out + "\"";
}

// With no points compared, rms and max say nothing, so both are null whatever they hold.
std::string fitObject(const ModelFit& fit) {
  const bool none = fit.points == 0;
  return "{\"rms\":" + (none ? std::string("null") : jsonReal(fit.rms)) +
         ",\"max\":" + (none ? std::string("null") : jsonReal(fit.max)) + "}";
}

// The members come without braces, so that "result" and "refined" can each put their own members
// around them.
std::string resultFields(const IdentResult& r) {
  return "\"form\":" + std::to_string(r.form) + ",\"m\":" + std::to_string(r.m) + ",\"n\":" + std::to_string(r.n) +
         ",\"B0\":" + jsonReal(r.B0) + ",\"B1\":" + jsonReal(r.B1) + ",\"A0\":" + jsonReal(r.A0) +
         ",\"A1\":" + jsonReal(r.A1) + ",\"A2\":" + jsonReal(r.A2) + ",\"A3\":" + jsonReal(r.A3) +
         ",\"tau\":" + jsonReal(r.tau) + ",\"T1\":" + jsonReal(r.T1) + ",\"T2\":" + jsonReal(r.T2);
}

}  // namespace

// Each part after the first brings its own leading comma, so an optional part can be left out
// without harming the JSON around it. The caller adds the line end.
std::string jsonRow(const CurveRun& run, const MethodRow& row, const std::string& modelFile) {
  const IdentResult& r = row.result;
  const IdentSettings& st = row.settings;
  std::string j = "{\"file\":" + jsonString(run.file) + ",\"kind\":\"" +
                  (run.kind == kTransient ? "transient" : "frequency") + "\",\"kpower\":" + jsonReal(run.kPower) +
                  ",\"method\":" + std::to_string(row.method) + ",\"name\":" +
                  jsonString(cp866::toUtf8(methodName(run.kind, row.method)));
  j += ",\"settings\":{\"integrationMode\":" + std::to_string(st.integrationMode) +
       ",\"step\":" + jsonReal(st.integration().stepOrPrecision) +
       ",\"endTime\":" + jsonReal(st.endTime) + ",\"assumedOrder\":" + jsonReal(st.assumedOrder) +
       ",\"wBegin\":" + jsonReal(st.wBegin) + ",\"wEnd\":" + jsonReal(st.wEnd) + ",\"wStep\":" + jsonReal(st.wStep) + "}";
  // "assumedOrder" stands in two places: under "settings" as handed to the method, here as the
  // method left it.
  j += ",\"result\":{\"failure\":" + std::to_string(r.failure) + "," + resultFields(r) +
       ",\"assumedOrder\":" + jsonReal(row.assumedOrderAfter) + "}";
  j += ",\"fit\":" + fitObject(row.fit) + ",\"model\":[";
  const ModelPoints& m = row.model;
  for (std::size_t i = 0; i < m.x.size(); ++i) {
    if (i > 0) j += ',';
    if (run.kind == kTransient) j += jsonArray({m.x[i], m.y[i]});
    else j += jsonArray({m.x[i], m.y[i], m.w[i]});
  }
  j += "]";
  if (!run.smoothing.empty()) j += ",\"smoothing\":" + jsonString(run.smoothing);
  if (run.kind == kTransient) j += ",\"origin\":" + jsonReal(run.origin);
  // The refined offset is in normalised units and is taken back to the file's: origin 20, kPower
  // 50 and offset 0.02 give 20 + 0.02 * 50 = 21.
  if (row.refined)
    j += ",\"refined\":{\"K\":" + jsonReal(row.refinedK) +
         (run.kind == kTransient ? ",\"origin\":" + jsonReal(run.origin + row.refinedOffset * run.kPower) +
                                       ",\"zeroFitted\":" + (row.refinedZeroFitted ? "true" : "false")
                                 : "") +
         "," +
         resultFields(row.refinedResult) +
         ",\"fit\":" + fitObject(row.refinedFit) + "}";
  // An empty name means no model file for this row, and the key is then absent, not empty.
  if (!modelFile.empty()) j += ",\"modelFile\":" + jsonString(modelFile);
  return j + "}";
}
