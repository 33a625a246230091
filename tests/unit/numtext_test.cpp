/*
 * Checks the conversion of numbers to text and back: fixed-point, scientific and integer output,
 * and the parsing of reals and integers. Tables pin the exact text or error code, while two tests
 * feed formatted text to the parser to show that the pair agree to the digits printed. The parsers
 * return 0 for success or a position in the text, and write the value through their second
 * argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/numtext.h"

namespace {

// The width is a minimum: shorter text is padded on the left, longer text is never cut, so
// 123456.789 at width 3 gives all of "123456.8".
struct FixedCase {
  double value;
  int width, decimals;
  const char* text;
};

// Halves round away from zero, judged on the decimal digits and not on the binary value: 2.675 is
// stored slightly below itself, yet must give "2.68".
TEST(NumTextFixed, WidthDecimalsAndRounding) {
  const FixedCase cases[] = {
      {0.25, 6, 4, "0.2500"},      {12.345, 6, 4, "12.3450"},  {0.125, 0, 2, "0.13"},
      {-0.125, 0, 2, "-0.13"},     {2.5, 0, 0, "3"},           {-0.5, 0, 0, "-1"},
      {0.5, 0, 0, "1"},            {1.5, 0, 0, "2"},           {0.05, 0, 1, "0.1"},
      {0.004, 0, 2, "0.00"},       {0.005, 0, 2, "0.01"},      {2.675, 0, 2, "2.68"},
      {0.285, 0, 2, "0.29"},       {9.995, 0, 2, "10.00"},     {99.96, 5, 1, "100.0"},
      {123456.789, 3, 1, "123456.8"}, {-1234.5, 8, 1, " -1234.5"}, {0, 8, 4, "  0.0000"},
      {3, 5, 0, "    3"},         {1e-20, 0, 3, "0.000"},     {0.0006, 0, 3, "0.001"},
      {1e20, 0, 0, "100000000000000000000"}, {0.1 + 0.2, 0, 4, "0.3000"},
      {-7.25, 6, 4, "-7.2500"},    {1.0 / 3, 10, 4, "    0.3333"},
  };
  for (const FixedCase& c : cases)
    EXPECT_EQ(numtext::fixed(c.value, c.width, c.decimals), c.text)
        << c.value << ":" << c.width << ":" << c.decimals;
}

TEST(NumTextFixed, ZeroAfterRoundingHasNoSign) {
  EXPECT_EQ(numtext::fixed(-0.0, 5, 1), "  0.0");
  EXPECT_EQ(numtext::fixed(-0.001, 6, 2), "  0.00");
  EXPECT_EQ(numtext::fixed(-0.4, 0, 0), "0");
  EXPECT_EQ(numtext::fixed(-0.006, 0, 2), "-0.01");
}

// Covers -2 to 2 in steps of 0.0001. The texts are compared, not the reals, since most of these
// steps have no exact binary form.
TEST(NumTextFixed, TypedValuesComeBackWithFourDecimals) {
  for (int i = -20000; i <= 20000; ++i) {
    const std::string typed = numtext::fixed(i / 10000.0, 0, 4);
    double v = 0;
    ASSERT_EQ(numtext::parseReal(typed, v), 0) << typed;
    ASSERT_EQ(numtext::fixed(v, 0, 4), typed);
  }
}

// Here the width also sets the precision: width minus 7 decimals, held between 1 and 10. Width 10
// gives 3, width 0 still gives 1, and width 20 gives 10 with padding in front.
struct ScientificCase {
  double value;
  int width;
  const char* text;
};

TEST(NumTextScientific, DataFileForms) {
  const ScientificCase cases[] = {
      {0.5, 10, " 5.000E-01"},          {0.5, 17, " 5.0000000000E-01"},
      {-0.5, 10, "-5.000E-01"},         {0, 10, " 0.000E+00"},
      {-0.0, 10, " 0.000E+00"},         {0, 17, " 0.0000000000E+00"},
      {444.333222111, 17, " 4.4433322211E+02"}, {0.25, 10, " 2.500E-01"},
      {9.9995, 10, " 1.000E+01"},       {9.99949, 10, " 9.999E+00"},
      {-9.99951, 10, "-1.000E+01"},     {0.00012345, 10, " 1.235E-04"},
      {1.7e38, 17, " 1.7000000000E+38"}, {2.9e-39, 10, " 2.900E-39"},
      {1.25e-5, 9, " 1.25E-05"},        {0.5, 7, " 5.0E-01"},
      {0.5, 0, " 5.0E-01"},             {0.5, 20, "    5.0000000000E-01"},
      {1e100, 10, " 1.000E+100"},       {1234.5, 10, " 1.235E+03"},
      {1, 10, " 1.000E+00"},            {998, 17, " 9.9800000000E+02"},
  };
  for (const ScientificCase& c : cases) EXPECT_EQ(numtext::scientific(c.value, c.width), c.text) << c.value;
}

// The tolerances are half a unit of the last decimal, 3 at width 10 and 10 at width 17, relative
// to a mantissa of at least 1.
TEST(NumTextScientific, ReadsBackToTheFormsPrecision) {
  const double values[] = {0.123456, 1.0 / 3, -2.5e-7, 12345.678, 1e-30};
  for (double v : values) {
    double back = 0;
    ASSERT_EQ(numtext::parseReal(numtext::scientific(v, 10), back), 0);
    EXPECT_NEAR(back, v, std::fabs(v) * 5e-4) << v;
    ASSERT_EQ(numtext::parseReal(numtext::scientific(v, 17), back), 0);
    EXPECT_NEAR(back, v, std::fabs(v) * 5e-11) << v;
  }
  // 0.123456 is written as 1.235E-01, so four decimals survive the trip.
  double back = 0;
  ASSERT_EQ(numtext::parseReal(numtext::scientific(0.123456, 10), back), 0);
  EXPECT_EQ(numtext::fixed(back, 0, 4), "0.1235");
}

// The names are padded to the width like numbers, and the decimals play no part.
TEST(NumTextOther, NonFiniteValuesAreNamedNotCrashed) {
  EXPECT_EQ(numtext::fixed(std::numeric_limits<double>::quiet_NaN(), 5, 2), "  NAN");
  EXPECT_EQ(numtext::fixed(-std::numeric_limits<double>::infinity(), 0, 2), "-INF");
  EXPECT_EQ(numtext::scientific(std::numeric_limits<double>::infinity(), 10), "       INF");
}

TEST(NumTextOther, Integers) {
  EXPECT_EQ(numtext::integer(25), "25");
  EXPECT_EQ(numtext::integer(-3), "-3");
  EXPECT_EQ(numtext::integer(7, 3), "  7");
  EXPECT_EQ(numtext::integer(12345, 3), "12345");
  EXPECT_EQ(numtext::integer(0, 0), "0");
}

// A nonzero code is the position, from 1, of the character that stopped the parse, or one past the
// end when the text breaks off: "12a" gives 3, "1E+" gives 4.
struct ParseCase {
  const char* text;
  int code;
  double value;
};

// Blanks are accepted in front but not behind. An exponent too small yields zero without error,
// while one too large is reported at the last character.
TEST(NumTextParse, RealsWithTheRunTimeSyntax) {
  const ParseCase cases[] = {
      {"0.25", 0, 0.25},   {"  12.5", 0, 12.5},  {"\t3", 0, 3},       {"-1.5", 0, -1.5},
      {"+2", 0, 2},        {".5", 0, 0.5},       {"5.", 0, 5},        {"-.5", 0, -0.5},
      {"1E3", 0, 1000},    {"1e-2", 0, 0.01},    {"2.5E+01", 0, 25},  {" 5.000E-01", 0, 0.5},
      {"007", 0, 7},       {"1E-400", 0, 0},     {"", 1, 0},          {"   ", 4, 0},
      {"12 ", 3, 0},       {"1..2", 3, 0},       {"1.2.5", 4, 0},     {"abc", 1, 0},
      {"-", 2, 0},         {".", 2, 0},          {"-.", 3, 0},        {"1E", 3, 0},
      {"1E+", 4, 0},       {"12a", 3, 0},        {"--1", 2, 0},       {"0.1--", 4, 0},
      {"1E400", 5, 0},     {"1,5", 2, 0},        {"1 2", 2, 0},
  };
  for (const ParseCase& c : cases) {
    // Starting from 99 shows that a refused text sets the value to zero and does not leave it
    // alone.
    double v = 99;
    EXPECT_EQ(numtext::parseReal(c.text, v), c.code) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(v, c.value) << '"' << c.text << '"';
  }
}

// The limits are those of 32 bits, whatever the size of long. Overflow is reported at the digit
// that passes the limit: twenty nines stop at the tenth, because nine of them still fit.
TEST(NumTextParse, IntegersInTheLongRange) {
  struct Case {
    const char* text;
    int code;
    long value;
  };
  const Case cases[] = {
      {"25", 0, 25},        {" -3", 0, -3},     {"+7", 0, 7},
      {"2147483647", 0, 2147483647L}, {"-2147483648", 0, -2147483648L},
      {"2147483648", 10, 0}, {"-2147483649", 11, 0}, {"99999999999999999999", 10, 0},
      {"", 1, 0},           {"-", 2, 0},        {"12 ", 3, 0},
      {"1.0", 2, 0},        {"x", 1, 0},        {"1E2", 2, 0},
  };
  for (const Case& c : cases) {
    long v = 99;
    EXPECT_EQ(numtext::parseInteger(c.text, v), c.code) << '"' << c.text << '"';
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
  }
}

}  // namespace
