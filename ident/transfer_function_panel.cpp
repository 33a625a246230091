/*
 * Draws a bank slot's transfer function as a typeset formula in a framed box, with its parameters
 * listed on the left. showTransferFunction paints the frame, picks a drawing routine by the slot's
 * form and restores the caller's viewport at the end. Each routine lays a fraction bar, then
 * passes batches of text items to drawItems, which sets one style per batch and fetches numbers
 * through fieldText. The text style is graphics state carried from batch to batch, so the order of
 * the batches matters.
 */
#include "ident/transfer_function_panel.h"

#include <initializer_list>
#include <string_view>

#include "numerics/ident_types.h"
#include "platform/build_kind.h"
#include "platform/graphics.h"
#include "platform/numtext.h"
#include "screen/popup.h"
#include "state/ident_state.h"

namespace {

// What a text item of the panel shows: a literal, or a field of the slot.
enum class Field { none, K, T1, T2, tau, n, m, A0, A1, A2, A3, B0, B1 };

// Coordinates count from the panel's own corner, not the screen's. When field is set, text is
// ignored and the slot's number is drawn instead.
struct Item {
  int x, y;
  std::string_view text;
  Field field = Field::none;
};

// Characters are scaled by mx/dx across and my/dy down, so 4, 10, 4, 10 gives 0.4 of the font's
// normal size both ways.
struct Style {
  int font, size;  // size < 0: keep the font, change the user size only
  int mx, dx, my, dy;
};

void applyStyle(const Style& s) {
  if (s.size >= 0) gfx::setTextStyle(s.font, gfx::horizDir, s.size);
  gfx::setUserCharSize(s.mx, s.dx, s.my, s.dy);
}

// Slots count from 1, the bank's array from 0. The caller must have checked the slot, since slot 0
// would wrap to a huge index.
std::string fieldText(int slot, Field f) {
  const ModelBank& b = modelBank();
  const std::size_t i = std::size_t(slot - 1);
  switch (f) {
    case Field::K: return panelNumber(b.slot[i].K);
    case Field::T1: return panelNumber(b.slot[i].T1);
    case Field::T2: return panelNumber(b.slot[i].T2);
    case Field::tau: return panelNumber(b.slot[i].tau);
    case Field::A0: return panelNumber(b.slot[i].A0);
    case Field::A1: return panelNumber(b.slot[i].A1);
    case Field::A2: return panelNumber(b.slot[i].A2);
    case Field::A3: return panelNumber(b.slot[i].A3);
    case Field::B0: return panelNumber(b.slot[i].B0);
    case Field::B1: return panelNumber(b.slot[i].B1);
    case Field::n: return numtext::integer(b.slot[i].n);
    case Field::m: return numtext::integer(b.slot[i].m);
    case Field::none: break;
  }
  return {};
}

void drawItems(int slot, const Style& style, std::initializer_list<Item> items) {
  applyStyle(style);
  for (const Item& it : items)
    gfx::outTextXY(it.x, it.y, it.field == Field::none ? std::string(it.text) : fieldText(slot, it.field));
}

void fractionBar(int x1, int x2) {
  gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
  gfx::line(x1, 24, x2, 24);
}

constexpr Style kLabels{gfx::smallFont, 2, 1, 1, 10, 9};

// Form 0 reads K e^(-tau p) / (T1 p + 1)^n. Exponents and indices are separate small strings
// placed around the large ones, so moving a large string means moving its small ones too.
void drawForm0(int slot) {
  fractionBar(225, 300);
  drawItems(slot, kLabels,
            {{5, 0, "K  ="}, {30, 1, "", Field::K}, {5, 10, "T  ="}, {30, 10, "", Field::T1},
             {5, 20, "tau="}, {30, 20, "", Field::tau}, {5, 28, "n  ="}, {30, 28, "", Field::n}});
  drawItems(slot, {gfx::triplexFont, 1, 4, 10, 4, 10},
            {{160, 15, "W     ="}, {213, 15, "K"}, {250, 8, "e"}, {230, 23, "(T p + 1)"}});
  drawItems(slot, {gfx::smallFont, 3, 7, 6, 7, 6},
            {{254, 5, "-tau p "}, {293, 20, "n"}, {240, 28, "1"}, {170, 24, "(ident)"}});
  // The size of -1 keeps the small font set by the batch above and changes only the scale, so this
  // batch must follow one that selects that font.
  drawItems(slot, {0, -1, 2, 2, 2, 3}, {{14, 16, "1"}});
}

void drawForm1(int slot) {
  fractionBar(215, 360);
  drawItems(slot, {gfx::triplexFont, 1, 4, 12, 4, 10},
            {{185, 15, "W ="},
             {205, 15, "K"},
             {220, 8, "(B  p + ... + B  p + B  ) e "},
             {220, 23, "A  p + ... + A  p + A "}});
  drawItems(slot, {gfx::smallFont, 3, 7, 7, 7, 6},
            {{353, 5, "-tau "}, {230, 28, "n"}, {231, 13, "m"}, {295, 28, "1"}, {296, 13, "1"},
             {335, 28, "0"}, {336, 13, "0"}});
  drawItems(slot, kLabels,
            {{5, 0, "A  ="},    {30, 1, "", Field::A0},   {5, 10, "A  ="},  {30, 10, "", Field::A1},
             {5, 20, "A  ="},   {30, 20, "", Field::A2},  {5, 28, "A  ="},  {30, 28, "", Field::A3},
             {75, 0, "B  ="},   {100, 1, "", Field::B0},  {75, 10, "B  ="}, {100, 10, "", Field::B1},
             {75, 20, "tau="},  {100, 20, "", Field::tau}, {75, 28, "K  ="}, {100, 28, "", Field::K},
             {140, 10, "m ="},  {160, 10, "", Field::m},  {140, 25, "n ="}, {160, 25, "", Field::n}});
  drawItems(slot, {0, -1, 6, 10, 9, 12},
            {{14, 6, "0"}, {14, 16, "1"}, {14, 26, "2"}, {14, 33, "3"}, {85, 6, "0"}, {85, 16, "1"}});
}

// Form 2 has the lag T1 once and the lag T2 to the power n, so the exponent at x = 360 stands
// after the second bracket only.
void drawForm2(int slot) {
  fractionBar(225, 370);
  drawItems(slot, kLabels,
            {{5, 0, "T  ="}, {30, 1, "", Field::T1}, {5, 10, "T  ="}, {30, 10, "", Field::T2},
             {5, 20, "tau="}, {30, 20, "", Field::tau}, {5, 28, "n  ="}, {30, 28, "", Field::n},
             {80, 0, "K ="}, {100, 0, "", Field::K}});
  drawItems(slot, {gfx::triplexFont, 1, 4, 10, 4, 10},
            {{160, 15, "W     ="}, {213, 15, "K"}, {250, 8, "e"}, {230, 23, "(T p + 1) (T p + 1 )"}});
  drawItems(slot, {gfx::smallFont, 3, 7, 6, 7, 6},
            {{254, 5, "-tau p "}, {360, 20, "n"}, {240, 28, "1"}, {302, 28, "2"}, {170, 24, "(ident)"}});
  drawItems(slot, {0, -1, 2, 2, 2, 3}, {{14, 6, "1"}, {14, 16, "2"}});
}

}  // namespace

std::string panelNumber(Real value) { return numtext::fixed(value, 6, 4).substr(0, 6); }

void showTransferFunction(int slot) {
  const gfx::ViewPort caller = gfx::getViewSettings();
  selectWholeScreen();
  gfx::setViewPort(220, 300, 630, 349, true);
  gfx::setFillStyle(gfx::solidFill, 2);
  gfx::bar(0, 0, 410, 49);
  gfx::setColor(4);
  gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
  gfx::rectangle(0, 0, 410, 49);
  gfx::outTextXY(150, 2, pickLanguage(" Tranzaction form:", "Передаточная функция :"_cp));
  gfx::setColor(15);
  // A slot outside 1..kBankSlots gets -1 and takes the same path as a stored negative form: the
  // frame stays empty and the bank is not read.
  const int form = slot >= 1 && slot <= kBankSlots ? modelBank().slot[std::size_t(slot - 1)].form : -1;
  if (form >= 0) {
    if (form == 0) drawForm0(slot);
    else if (form == 1) drawForm1(slot);
    else if (form == 2) drawForm2(slot);
    gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
    if (overlaidBuild()) {
      gfx::setColor(9);
      gfx::outTextXY(200, 40, modelBank().slotCaption[std::size_t(slot - 1)]);
    }
    selectWholeScreen();
  }
  gfx::setViewPort(caller.left, caller.top, caller.right, caller.bottom, caller.clip);
}
