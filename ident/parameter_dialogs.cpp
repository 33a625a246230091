/*
 * Runs two modal dialogs that edit the shared identification settings in place. Each loads
 * defaults, saves the pixels under its window, then loops: paint the highlighted row, redraw the
 * texts, read a key, act on it. The loop ends once code is no longer 0; the pixels then go back
 * and the code is returned. Enter on a value row hands that value to paramField, which opens a
 * small field over it and returns the new or the unchanged number.
 */
#include "ident/parameter_dialogs.h"

#include <array>
#include <string>
#include <string_view>

#include "ident/ident_batch.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/numtext.h"
#include "screen/entry_fields.h"
#include "screen/popup.h"
#include "state/ident_state.h"
#include "state/language.h"

namespace {

std::string fixed64(Real v) { return numtext::fixed(v, 6, 4); }

// The frame of both parameter dialogs.
void drawDialogWindow() {
  drawPopup({{155, 185, 500, 260}, {150, 180, 495, 255}, 14, {155, 185, 490, 250}, 1, 175, 470,
             180, 182, 4,
             pickLanguage("   Input identification parametrs",
                          " Введите идентификационные параметры "_cp)});
}

// Both dialogs open over the whole screen: the memory report, the pixels
// under the window saved, the window drawn.
SavedRegion openDialogWindow() {
  selectWholeScreen();
  showMemoryReport();
  SavedRegion under = saveRegion(150, 180, 500, 260);
  drawDialogWindow();
  return under;
}

// The bar wipes the row's old text along with its colour, so labels and values must be drawn after
// it.
void paintRow(int y, int colour) {
  gfx::setFillStyle(gfx::solidFill, colour);
  gfx::bar(0, y, 325, y + 10);
}

void drawOkButton(int y, bool selected) {
  gfx::setFillStyle(gfx::solidFill, selected ? 12 : 15);
  gfx::bar(140, y + 1, 190, y + 10);
  gfx::setColor(1);
  gfx::outTextXY(156, y + 2, "Ok!");
}

void label(int y, std::string_view english, std::string_view russian) {
  gfx::setColor(2);
  gfx::outTextXY(1, y + 1, pickLanguage(english, russian));
}

void value(int x, int y, const std::string& text) {
  gfx::setColor(1);
  gfx::outTextXY(x, y + 1, text);
}

}  // namespace

// Edits a text copy of the number and converts it only on Enter; Esc returns the initial value.
// The cursor x is in pixels, 8 to a character, so x / 8 is the index of the character at the
// cursor. For 0.5 the text starts as "0.5000" with x = 48, just past its end.
Real paramField(int x1, int y1, int x2, int y2, Real initial) {
  // Puts the dialog's viewport back on return, since the dialog goes on drawing in its own
  // coordinates.
  ViewportGuard keep;
  selectWholeScreen();
  SavedRegion under = saveRegion(x1, y1, x2, y2);
  gfx::setViewPort(x1, y1, x2, y2, true);
  gfx::clearViewPort();
  std::string text = fixed64(initial).substr(0, 10);
  int x = 8 * int(text.size());
  Real result = initial;
  auto redraw = [&](int oldX) {
    gfx::setColor(0);
    gfx::outTextXY(oldX, 1, "_");
    gfx::setColor(15);
    gfx::outTextXY(1, 1, text);
    gfx::outTextXY(x, 1, "_");
  };
  // Removes the text by drawing it again in colour 0, so it has to run before the text changes.
  auto erase = [&] {
    gfx::setColor(0);
    gfx::outTextXY(1, 1, text);
  };
  gfx::setColor(15);
  gfx::outTextXY(1, 1, text);
  gfx::outTextXY(x, 1, "_");
  for (;;) {
    const int key = kbd::readCommandKey();
    const int oldX = x;
    if (key == kbd::kEsc) break;
    if (key == kbd::kEnter) {
      result = enteredNumber(text);
      break;
    }
    if (key == kbd::Left) {
      if (x > 0) x -= 8;
      redraw(oldX);
    } else if (key == kbd::Right) {
      if (x != 56) x += 8;
      redraw(oldX);
    } else if (key == kbd::Del) {
      erase();
      const std::size_t at = std::size_t(x / 8);
      if (at < text.size()) text.erase(at, 1);
      redraw(oldX);
    } else if ((key == '.' || key == '/' || (key >= '0' && key <= '9')) && x < 56) {
      erase();
      // Right can move the cursor beyond a shortened text; the insertion is then held to its end.
      // With "0.5" and x = 40 the digit goes in at index 3.
      const std::size_t at = std::min(std::size_t(x / 8), text.size());
      text.insert(text.begin() + std::ptrdiff_t(at), char(key));
      if (text.size() > 10) text.resize(10);
      x += 8;
      redraw(oldX);
    } else if (key == kbd::kBackspace && x > 0) {
      erase();
      // Backspace takes the character left of the cursor: at x = 48 in "0.5000" that is index 5,
      // and x drops to 40.
      const std::size_t at = std::size_t(x / 8 - 1);
      if (at < text.size()) text.erase(at, 1);
      x -= 8;
      redraw(oldX);
    }
  }
  selectWholeScreen();
  restoreRegion(under);
  return result;
}

int transientParamsDialog(int count) {
  IdentSettings& st = identSettings();
  setTransientDefaults(count);
  ViewportGuard keep;
  SavedRegion under = openDialogWindow();
  gfx::setViewPort(160, 200, 485, 240, true);
  int row = 1;
  int code = 0;
  while (code == 0) {
    if (row <= 3) paintRow(10 * (row - 1), 12);
    label(0, "  Integration by", "Интегрирование по"_cp);
    gfx::setColor(1);
    gfx::outTextXY(145, 1, st.integrationMode == 0 ? pickLanguage("step with step=", "шагам с шагом ="_cp)
                                                   : pickLanguage("tochsti with t=", "точности с т-ю="_cp));
    value(268, 0, fixed64(st.integration().stepOrPrecision));
    label(10, "End of identification time      =", "Конечное время идентификации    ="_cp);
    value(268, 10, fixed64(st.endTime));
    label(20, "Level to forme                  =", "Предпологаемый порядок          ="_cp);
    value(268, 20, numtext::fixed(st.assumedOrder, 2, 0));
    drawOkButton(30, row == 4);

    const int key = kbd::readCommandKey();
    if (key == kbd::kTab && row == 1) {
      // Flips between 0, a step, and 1, a precision; Enter on row 1 then edits the other setting.
      st.integrationMode = std::int16_t(1 - st.integrationMode);
    } else if (key == kbd::Up || key == kbd::Down) {
      if (row <= 3) paintRow(10 * (row - 1), 14);
      if (key == kbd::Up) row = row == 1 ? 4 : row - 1;
      else row = row == 4 ? 1 : row + 1;
    } else if (key == kbd::kEnter) {
      if (row == 1) {
        Real& v = st.integrationMode == 1 ? st.precision : st.integrationStep;
        v = paramField(425, 200, 490, 210, v);
      } else if (row == 2) {
        // The field takes screen coordinates: the viewport's top at 200 plus 10 for each row
        // above.
        st.endTime = paramField(425, 210, 490, 220, st.endTime);
      } else if (row == 3) {
        st.assumedOrder = paramField(425, 220, 490, 230, st.assumedOrder);
      } else {
        code = kDialogOk;
      }
    } else if (key == kbd::kEsc) {
      // Values already taken with Enter stay in the settings; the returned code is what tells the
      // caller of Esc.
      code = kTransientDialogEsc;
    }
  }
  selectWholeScreen();
  restoreRegion(under);
  return code;
}

int frequencyParamsDialog() {
  IdentSettings& st = identSettings();
  setFrequencyDefaults();
  ViewportGuard keep;
  SavedRegion under = openDialogWindow();
  gfx::setViewPort(160, 190, 485, 240, true);
  // One value row: its texts, where the value is drawn within the viewport, the setting it edits
  // and the field's screen rectangle. The pointers lead straight into the shared settings, so an
  // edit shows on the next pass.
  struct Row {
    std::string_view english, russian;
    int valueX;
    Real* v;
    int x1, y1, x2, y2;
  };
  const std::array<Row, 4> rows = {{
      {"W(begin)     =", "W(начальное) ="_cp, 120, &st.wBegin, 275, 190, 400, 200},
      {"W(end)       =", "W(конечное)  ="_cp, 120, &st.wEnd, 275, 200, 400, 210},
      {"W(step)      =", "W(шага)      ="_cp, 120, &st.wStep, 275, 210, 400, 220},
      {"Level to forme         =", "Предпологаемый порядок ="_cp, 200, &st.assumedOrder, 360, 220, 430, 230},
  }};
  int row = 1;
  int code = 0;
  while (code == 0) {
    if (row <= 4) paintRow(10 * (row - 1), 12);
    for (int i = 0; i < 4; ++i) {
      const Row& r = rows[std::size_t(i)];
      label(10 * i, r.english, r.russian);
      // The order is shown without decimals here, while paramField opens it with four.
      value(r.valueX, 10 * i, i == 3 ? numtext::fixed(*r.v, 2, 0) : fixed64(*r.v));
    }
    drawOkButton(40, row == 5);
    const int key = kbd::readCommandKey();
    if (key == kbd::Up || key == kbd::Down) {
      if (row <= 4) paintRow(10 * (row - 1), 14);
      if (key == kbd::Up) row = row == 1 ? 5 : row - 1;
      else row = row == 5 ? 1 : row + 1;
    } else if (key == kbd::kEnter) {
      if (row == 5) {
        code = kDialogOk;
      } else {
        const Row& r = rows[std::size_t(row - 1)];
        *r.v = paramField(r.x1, r.y1, r.x2, r.y2, *r.v);
      }
    } else if (key == kbd::kEsc) {
      code = kFrequencyDialogEsc;
    }
  }
  selectWholeScreen();
  restoreRegion(under);
  return code;
}
