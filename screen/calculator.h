// The pocket calculator: four operations on reals, strictly left to right
// (no precedence), in a small popup over the screen.
#pragma once
#include <optional>
#include <string>

#include "numerics/real.h"

struct CalculatorState {
  Real acc = 0;     // the running result
  int operand = 1;  // 1 the first number of a calculation, 2 the one after an operator
  int op = 5;       // pending: 1 add, 2 subtract, 3 multiply, 4 divide, 5 none
  std::string first, second;
};

// One character typed; the text the display shows afterwards, when it
// changes.
std::optional<std::string> calculatorKey(CalculatorState& s, int ch);

// The popup: reads characters until Esc; changes nothing outside itself.
void calculator();
