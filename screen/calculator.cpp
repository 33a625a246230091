/*
 * Runs a four-operation calculator in which an operator is only remembered when typed and is
 * applied when the next operator or Enter arrives. calculatorKey does the arithmetic on the state
 * it is given and touches no screen, while calculator owns the popup, feeds it keys and draws the
 * text that comes back. When no text comes back, the display stays as it was.
 */
#include "screen/calculator.h"

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/numtext.h"
#include "screen/popup.h"

namespace {

constexpr std::size_t kMaxDigits = 15;

// A text that is not a number counts as 0.
Real valueOf(const std::string& text) {
  double v = 0;
  return numtext::parseReal(text, v) == 0 ? v : 0;
}

void append(std::string& text, int ch) {
  if (text.size() < kMaxDigits) text.push_back(char(ch));
}

int operatorOf(int ch) {
  switch (ch) {
    case '+': return 1;
    case '-': return 2;
    case '*': return 3;
    case '/': return 4;
    default: return 5;  // Enter
  }
}

void showText(const std::string& text) {
  gfx::clearViewPort();
  // The text ends at x = 130, because calculator sets right justification before the first call.
  gfx::moveTo(130, 1);
  gfx::outText(text);
}

}  // namespace

std::optional<std::string> calculatorKey(CalculatorState& s, int ch) {
  if ((ch >= '0' && ch <= '9') || ch == '.') {
    if (s.operand == 1) {
      if (s.acc != 0) {  // a new calculation starts after a result
        s.first.clear();
        s.acc = 0;
      }
      append(s.first, ch);
      return s.first;
    }
    append(s.second, ch);
    return s.second;
  }
  if (ch == '+' || ch == '-' || ch == '*' || ch == '/' || ch == kbd::kEnter) {
    std::optional<std::string> shown;
    // For 2+3*4 and Enter, + stores 2 in acc, * adds 3 and shows 5, and Enter multiplies by 4 and
    // shows 20.
    if (s.operand == 1) {
      s.acc = valueOf(s.first);
      s.operand = 2;
      s.second.clear();
    } else {
      const Real v = valueOf(s.second);
      switch (s.op) {
        case 1: s.acc += v; break;
        case 2: s.acc -= v; break;
        case 3: s.acc *= v; break;
        case 4:
          // A zero divisor leaves acc unchanged.
          if (v != 0) s.acc /= v;
          break;
        default: break;
      }
      s.second.clear();
      shown = numtext::fixed(s.acc, 16, 6).substr(0, 15);
      // This also covers a result of 0, which the acc test above cannot recognise: after 5-5 and
      // Enter, typing 7 starts a new number.
      s.first.clear();
    }
    s.op = operatorOf(ch);
    if (ch == kbd::kEnter) s.operand = 1;
    return shown;
  }
  if (ch == 'C' || ch == 'c') {
    s.acc = 0;
    s.first.clear();
    s.second.clear();
    s.operand = 1;
    return std::string("0");
  }
  return std::nullopt;
}

void calculator() {
  showMemoryReport();
  ViewportGuard keep;
  selectWholeScreen();
  SavedRegion under = saveRegion(250, 200, 400, 250);
  showMemoryReport();
  // The frame is the display's.
  drawPanel({255, 205, 400, 250}, {250, 200, 395, 245}, 1, {254, 204, 391, 216}, 14);
  gfx::setColor(15);
  gfx::setViewPort(255, 205, 390, 215, true);
  gfx::clearViewPort();
  gfx::setTextJustify(gfx::rightText, gfx::topText);
  showText("0");
  CalculatorState state;
  // The 0 before an extended key's code is dropped; the code then counts
  // as the character it equals (F9, 67, is "C").
  for (int ch = kbd::readKey(); ch != kbd::kEsc; ch = kbd::readKey()) {
    if (ch == 0) continue;
    if (const auto text = calculatorKey(state, ch)) showText(*text);
  }
  gfx::setTextJustify(gfx::leftText, gfx::topText);
  restoreRegion(under);
  keep.restore();
  showMemoryReport();
}
