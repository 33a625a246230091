// The pocket calculator's keys: numbers typed and cut, left-to-right
// evaluation without precedence, results after Enter, a new calculation
// after a result, division by zero, clearing, texts that are no numbers.
#include "screen/calculator.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct KeyCase {
  const char* name;
  std::string keys;  // "\r" is Enter
  std::string shown;
  // The accumulator after the last key, which may differ from the display: 2+3, Enter, 4 shows 4
  // while acc is back at 0.
  Real acc;
};

class CalculatorKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(CalculatorKeys, DisplayAndResult) {
  const KeyCase& c = GetParam();
  CalculatorState s;
  std::string shown = "0";
  // A key that returns no text leaves the previous one standing.
  for (char ch : c.keys)
    if (const auto text = calculatorKey(s, static_cast<unsigned char>(ch))) shown = *text;
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(s.acc, c.acc);
}

// Enter and a second operator both apply the pending operation to acc: in 2+3*4 the * makes 5 and
// Enter 5*4 = 20. After a result an operator starts from an empty first number, taken as 0, so
// 2+3, Enter, +1, Enter gives 1 and not 6. Results are right-aligned in 15 places; 99999999
// squared has 16 digits and loses its last on the display only.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CalculatorKeys,
    ::testing::Values(
        KeyCase{"SumShownInFifteenOfSixteen", "2+3\r", "        5.00000", 5},
        KeyCase{"NoPrecedence", "2+3*4\r", "       20.00000", 20},
        KeyCase{"EachOperatorAppliesThePendingOne", "2+3*", "        5.00000", 5},
        KeyCase{"OperatorKeepsTheFirstNumberShown", "12+", "12", 12},
        KeyCase{"SecondNumberShownAsTyped", "12+34", "34", 12},
        KeyCase{"Negative", "5-7\r", "       -2.00000", -2},
        KeyCase{"Fraction", "1/8\r", "        0.12500", 0.125},
        KeyCase{"DigitAfterResultStartsANewNumber", "2+3\r4", "4", 0},
        KeyCase{"NewCalculationAfterResult", "2+3\r4+1\r", "        5.00000", 5},
        KeyCase{"OperatorAfterResultTakesTheEmptyFirstNumber", "2+3\r+1\r", "        1.00000", 1},
        KeyCase{"DivisionByZeroKeepsTheResult", "8/0\r", "        8.00000", 8},
        KeyCase{"EnterAloneAfterANumber", "7\r", "7", 7},
        KeyCase{"FirstNumberCutAtFifteen", "1234567890123456789", "123456789012345", 0},
        KeyCase{"SecondNumberCutAtFifteen", "1+1234567890123456789", "123456789012345", 1},
        KeyCase{"ResultCutToFifteen", "99999999*99999999\r", "999999980000000", 9999999800000001.0},
        KeyCase{"CapitalCClears", "5+6C", "0", 0},
        KeyCase{"SmallCClearsAndStartsAfresh", "5+6c2*3\r", "        6.00000", 6},
        KeyCase{"NotANumberCountsAsZero", "1.2.3+1\r", "        1.00000", 1},
        KeyCase{"OtherKeysNothing", "7x=;H", "7", 0},
        KeyCase{"EnterFirstOnEmpty", "\r\r", "0", 0}),
    CaseName());

// C empties the first number but leaves op at the 3 that * set and operand at 1.
TEST(CalculatorKeys, ClearingKeepsThePendingOperation) {
  CalculatorState s;
  for (char ch : std::string("4*C")) calculatorKey(s, ch);
  EXPECT_EQ(s.op, 3);
  EXPECT_EQ(s.operand, 1);
  EXPECT_TRUE(s.first.empty());
}

}  // namespace
