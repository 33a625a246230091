// The run time's number texts, as the program's original run time wrote
// and read them. Reals are rounded from their first 15 significant
// decimal digits, so a value typed in decimal prints as typed (2.675 with
// two decimals gives 2.68), ties going away from zero.
#pragma once
#include <string>
#include <string_view>

namespace numtext {

// Fixed notation right-justified in `width`, exactly `decimals` digits
// after the point (none and no point when 0), '-' before the digits,
// rounded half away from zero; a field too small grows. A value that
// rounds to zero prints without '-'.
std::string fixed(double value, int width, int decimals);
// Scientific form right-justified in `width`: sign slot (blank or '-'),
// one digit, '.', width - 7 digits (1..10), 'E', sign, two digits.
// width 17 gives " 4.4433322211E+02", width 10 gives " 5.000E-01";
// widths below 8 act as 8. An exponent beyond 99 gets three digits.
std::string scientific(double value, int width);
// An integer right-justified in width (0: no padding).
std::string integer(long value, int width = 0);
// Reads a real: leading blanks and tabs skipped, then the whole rest must
// be a number (sign, digits with an optional point, ".5" and "5." both
// taken, optional exponent "E" or "e" with sign and digits). Returns 0,
// or the 1-based position of the offending character (one past the end
// when the text stops short; the last character when the number is out
// of range). On failure `value` is 0.
int parseReal(std::string_view text, double& value);
// The same for integers (sign and decimal digits) in the run time's long
// integer range, -2147483648..2147483647; the caller checks any narrower
// range.
int parseInteger(std::string_view text, long& value);

}  // namespace numtext
