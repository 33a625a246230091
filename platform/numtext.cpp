#include "platform/numtext.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace numtext {
namespace {

// The real's significant digits as the run time works from them.
constexpr int kSignificant = 15;

// value = 0.d1 d2 d3 ... x 10^(exponent + 1), i.e. d1 stands at 10^exponent.
struct Decimal {
  std::string digits;  // kSignificant digits, the first non-zero unless the value is 0
  int exponent = 0;
  bool negative = false;
};

// The C library's correctly rounded conversions serve both builds: the
// browser build's C++ library has no floating-point to_chars/from_chars.
// Nothing sets a locale, so the point is '.'.
Decimal decompose(double value) {
  Decimal d;
  d.negative = std::signbit(value);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", kSignificant - 1, std::fabs(value));  // d.ddde±xx
  const std::string_view s(buf);
  const std::size_t e = s.find('e');
  d.digits.push_back(s[0]);
  d.digits.append(s.substr(2, e - 2));
  d.exponent = std::atoi(buf + e + 1);
  return d;
}

// Adds one unit in the last place of a digit string; true when it grew a digit.
bool incrementDigits(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

// The first `keep` digits, rounded half away from zero at the next digit.
// Returns true when rounding carried into a new leading digit.
bool roundDigits(const std::string& digits, int keep, std::string& out) {
  if (keep <= 0) {
    out.clear();
    if (keep == 0 && digits[0] >= '5') {
      out = "1";
      return true;
    }
    return false;
  }
  const auto k = static_cast<std::size_t>(keep);
  if (k >= digits.size()) {
    out = digits + std::string(k - digits.size(), '0');
    return false;
  }
  out = digits.substr(0, k);
  return digits[k] >= '5' && incrementDigits(out);
}

std::string padLeft(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

bool allZero(std::string_view digits) { return digits.find_first_not_of('0') == std::string_view::npos; }

std::string nonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return i;
}

int position(std::size_t index) { return static_cast<int>(index) + 1; }

}  // namespace

std::string fixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return padLeft(nonFinite(value), width);
  if (decimals < 0) decimals = 0;
  const Decimal d = decompose(value);
  std::string units;  // the rounded value in units of 10^-decimals
  if (value != 0) roundDigits(d.digits, d.exponent + 1 + decimals, units);
  if (units.empty()) units = "0";
  const auto frac = static_cast<std::size_t>(decimals);
  if (units.size() < frac + 1) units.insert(0, frac + 1 - units.size(), '0');
  std::string text;
  if (d.negative && !allZero(units)) text = "-";
  text.append(units, 0, units.size() - frac);
  if (frac > 0) {
    text += '.';
    text.append(units, units.size() - frac, frac);
  }
  return padLeft(std::move(text), width);
}

std::string scientific(double value, int width) {
  if (!std::isfinite(value)) return padLeft(nonFinite(value), width);
  const int fraction = std::min(std::max(width, 8), 17) - 7;
  Decimal d = decompose(value);
  std::string mantissa;
  if (value == 0) {
    mantissa.assign(static_cast<std::size_t>(fraction) + 1, '0');
    d.exponent = 0;
  } else if (roundDigits(d.digits, fraction + 1, mantissa)) {
    mantissa.pop_back();  // 9.99..5 became 10.00..0: one more in the exponent
    ++d.exponent;
  }
  std::string text(1, d.negative && value != 0 ? '-' : ' ');
  text += mantissa[0];
  text += '.';
  text.append(mantissa, 1, std::string::npos);
  text += 'E';
  text += d.exponent < 0 ? '-' : '+';
  const std::string exponent = std::to_string(std::abs(d.exponent));
  if (exponent.size() < 2) text += '0';
  text += exponent;
  return padLeft(std::move(text), width);
}

std::string integer(long value, int width) { return padLeft(std::to_string(value), width); }

int parseReal(std::string_view text, double& value) {
  value = 0;
  std::size_t i = skipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t numberStart = i;
  std::size_t intDigits = 0, fracDigits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++intDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return position(i);
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i >= text.size() || !isDigit(text[i])) return position(i);
    while (i < text.size() && isDigit(text[i])) ++i;
  }
  if (i != text.size()) return position(i);
  // The syntax is checked above, so the C library reads exactly the
  // number's characters (strtod's hex and "inf" forms cannot reach it).
  const std::string number(text.substr(numberStart));
  errno = 0;
  double magnitude = std::strtod(number.c_str(), nullptr);
  // Too large is an error; too small is zero or a denormal.
  if (errno == ERANGE && std::isinf(magnitude)) return position(text.size() - 1);
  value = negative ? -magnitude : magnitude;
  return 0;
}

int parseInteger(std::string_view text, long& value) {
  value = 0;
  std::size_t i = skipBlanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || !isDigit(text[i])) return position(i);
  constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!isDigit(text[i])) return position(i);
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > kLimit + (negative ? 1 : 0)) return position(i);
  }
  value = static_cast<long>(negative ? -magnitude : magnitude);
  return 0;
}

}  // namespace numtext
