// The run time's number texts, as the program's original run time wrote
// and read them.
#pragma once
#include <string>
#include <string_view>

namespace numtext {

// Fixed notation right-justified in `width`, exactly `decimals` digits
// after the point (none and no point when 0), '-' before the digits,
// rounded half away from zero; a field too small grows.
std::string fixed(double value, int width, int decimals);
// Scientific form right-justified in `width`: sign slot (blank or '-'),
// one digit, '.', width - 7 digits (1..10), 'E', sign, two digits.
// width 17 gives " 4.4433322211E+02", width 10 gives " 5.000E-01".
std::string scientific(double value, int width);
// An integer right-justified in width (0: no padding).
std::string integer(long value, int width = 0);
// Reads a real: leading blanks skipped, then the whole rest must be a
// number (sign, digits, optional point and digits, optional exponent).
// On failure `value` is 0 and the result is the 1-based position of the
// offending character.
int parseReal(std::string_view text, double& value);
// The same for integers.
int parseInteger(std::string_view text, long& value);

}  // namespace numtext
