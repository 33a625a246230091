/*
 * Lets the user pick three slots in turn and stores the sum or difference of the first two curves
 * in the third. arithmeticCommand counts the steps, selectSlotFor runs the key loop of one step,
 * and combineSlots is reached only when all three choices are set. `current` is the window's own
 * selection, passed by reference, so it stays where the user last moved it, even after Esc.
 */
#include "compare/curve_arithmetic_command.h"

#include <array>
#include <string_view>

#include "compare/command_window.h"
#include "numerics/curve_arithmetic.h"
#include "compare/curve_slots.h"
#include "compare/command_window_panel.h"
#include "numerics/ident_types.h"
#include "ident/transfer_function_panel.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screen/message_box.h"
#include "screen/popup.h"
#include "screen/progress_window.h"
#include "state/ident_state.h"

namespace {

// The Latin A and B in both languages; the Cyrillic С in the Russian
// question for C.
constexpr std::array<LanguagePair, 3> kPrompts = {{
    {"Select A curve and press <Enter>", "Выбери кривую A и нажми <Enter>"_cp},
    {"Select B curve and press <Enter>", "Выбери кривую B и нажми <Enter>"_cp},
    {"Select color C curve and press <Enter>", "Выбери цвет кривой С и нажми <Enter>"_cp},
}};

// step must be 1 to 3, as step - 1 picks the prompt; mode changes only the formula on the left.
void drawPrompt(int step, int mode) {
  ViewportGuard keep;
  selectSlotPanel();
  gfx::setFillStyle(gfx::solidFill, 8);
  gfx::bar(8, 2, 400, 19);
  gfx::setFillStyle(gfx::solidFill, 14);
  gfx::bar(8, 5, 400, 15);
  gfx::setFillStyle(gfx::solidFill, 1);
  gfx::bar(8, 5, 98, 15);
  gfx::setColor(4);
  gfx::outTextXY(10, 6, mode == kSum ? " A + B = C" : " A - B = C");
  gfx::outTextXY(110, 6, pickLanguage(kPrompts[std::size_t(step - 1)]));
}

// Rows 4 to 16 cover the prompt's stripe at 5 to 15. The key texts come back only with
// drawCommandKeyBar(1) at the end of the command.
void clearPrompt() {
  ViewportGuard keep;
  selectSlotPanel();
  gfx::setFillStyle(gfx::solidFill, 8);
  gfx::bar(8, 4, 400, 16);
}

bool holdsCurve(int slot) {
  const CurveSlot& s = curveSlot(slot);
  // Both tests are needed: a slot may be marked filled and still have no points to compute with.
  return s.filled && s.count > 0;
}

}  // namespace

bool selectSlotFor(SlotChoice& choice, int mode, int& current) {
  for (;;) {
    drawPrompt(choice.step, mode);
    int key = 0;
    while (key != kbd::kEnter) {
      drawSelectionFrame(current, 15);
      showTransferFunction(current);
      key = kbd::readCommandKey();
      if (key == kbd::kEsc) {
        // The zeros are what make arithmeticCommand skip combineSlots.
        choice = SlotChoice{0, 0, 0, 3};
        clearPrompt();
        return false;
      }
      if (key == kbd::Left || key == kbd::Right) moveSelection(current, key);
    }
    // Step 3 takes any slot, empty or not, because C is only written to.
    if (choice.step == 3 || holdsCurve(current)) break;
    showMessage(26);
  }
  clearPrompt();
  return true;
}

void combineSlots(int mode, int A, int B, int C) {
  const CurveSlot& a = curveSlot(A);
  const CurveSlot& b = curveSlot(B);
  ProgressWindow progress(kArithmeticProgress);
  // The result is complete in r before slot C is stored, so C may be the same slot as A or B.
  // After the store, a or b may then refer to the new curve.
  const ArithmeticResult r = curveArithmetic(mode, {a.abscissa, a.ordinate, a.count},
                                             {b.abscissa, b.ordinate, b.count}, progress);
  if (!r.computed) return;
  const CommentArray noComments{};
  storeSlotCurve(r.count, C, ws().KPower, r.ordinate, r.abscissa, noComments);
  replaceSlotLabel(C, mode == kSum ? "A+B=C" : "A-B=C");
  widenScaleToSlots();
  drawSlotCurves();
  modelBank().slot[std::size_t(C - 1)].form = -1;  // a computed curve has no transfer function
}

void arithmeticCommand(int mode, int& current) {
  SlotChoice choice;
  do {
    // The step goes 0 to 1, 2, 3, and the loop ends once C is chosen at 3.
    ++choice.step;
    if (!selectSlotFor(choice, mode, current)) break;
    if (choice.step == 1) choice.A = current;
    else if (choice.step == 2) choice.B = current;
    else choice.C = current;
  } while (choice.step < 3);
  if (choice.A != 0 && choice.B != 0 && choice.C != 0) combineSlots(mode, choice.A, choice.B, choice.C);
  drawCommandKeyBar(1);
}
