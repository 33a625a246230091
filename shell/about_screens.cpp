/*
 * Runs the About popup and the credits panel. aboutMenu saves what its window covers, opens the
 * chosen topics over it until Esc, and only then restores the screen. creditsScreen puts back its
 * own rectangle and viewport, so the menu shows again beneath it without being redrawn.
 */
#include "shell/about_screens.h"

#include <array>
#include <string_view>

#include "files/help_sections.h"
#include "files/help_viewer.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screen/popup.h"
#include "screen/popup_menu.h"
#include "shell/startup.h"
#include "state/workspace_state.h"

namespace {

using Texts3 = std::array<std::string_view, 3>;
constexpr Texts3 kAboutEnglish = {"Programm and programers tiem", "Identification methods ",
                                  "Interface with ather programm"};
constexpr Texts3 kAboutRussian = {"Программе и разработчиках"_cp, "Методах идентификации"_cp,
                                  "Связи с другими программами"_cp};

// Our credits, in Russian whatever the language: three stroked lines over
// the name, then the bitmap lines at their rows.
constexpr std::string_view kStrokedCredit1 = "Идентификация объектов"_cp;
constexpr std::string_view kStrokedCredit2 = "по переходным и частотным характеристикам"_cp;
constexpr std::string_view kStrokedCredit3 = "Свободная программа"_cp;
constexpr std::string_view kStrokedName = "       ВЕЛКАНТ"_cp;

struct CreditLine {
  int y;
  std::string_view text;
};
// The rows are pixels inside the panel's viewport, which is 260 high and 425 wide: a text of more
// than 53 characters of 8 pixels is clipped.
constexpr std::array<CreditLine, 12> kCreditLines = {{
    {100, "ВЕЛКАНТ (латиницей VELKANT) - имя программы"_cp},
    {110, "Авторы: разработчики ВЕЛКАНТ"_cp},
    {120, "        (the VELKANT developers)"_cp},
    {150, "Методы идентификации и численные расчёты -"_cp},
    {160, "        разработчики ВЕЛКАНТ"_cp},
    {170, "Экраны, графика, файлы и печать -"_cp},
    {180, "        разработчики ВЕЛКАНТ"_cp},
    {190, "Справочные тексты - разработчики ВЕЛКАНТ"_cp},
    {200, "Руководство проектом - сообщество разработчиков"_cp},
    {220, "Лицензия: GNU GPL версии 2 или более поздней"_cp},
    {230, "Linux, 2026 год"_cp},
    {250, "Любая клавиша - справка, <Esc> - выход"_cp},
}};

}  // namespace

void aboutMenu() {
  ViewportGuard keep;
  const bool english = ws().Language == kEnglish;
  SavedRegion under = openPopupWindow({{25, 25, 300, 80}, {20, 20, 295, 75}, 1, {25, 25, 290, 70}, 15, 115, 195,
                                       english ? 135 : 120, 21, 15, english ? "About " : "Коротко о  "_cp},
                                      {30, 35, 285, 65});
  // Both arms are static arrays of one type, so the span never points at a temporary. The bar's
  // right edge, 255, is the width of the inner viewport, 285 - 30.
  const PopupMenuItems menu{english ? kAboutEnglish : kAboutRussian, 1, 255, 1};
  int item = 1;
  drawPopupMenu(menu, item);
  // The last choice stays in item, so the next round starts from it; Esc gives 0 and ends the
  // loop.
  while (choosePopupMenuItem(menu, item) != 0) {
    if (item == 1) creditsScreen();
    if (item == 2) helpViewer(help_section::kMethods);
    if (item == 3) helpViewer(help_section::kCompanions);
  }
  restoreRegion(under);
}

void creditsScreen() {
  ViewportGuard keep;
  selectWholeScreen();
  SavedRegion under = saveRegion(100, 20, 550, 300);
  drawPanel({105, 25, 550, 300}, {100, 20, 545, 295}, 9, {105, 25, 540, 290}, 15);
  gfx::setViewPort(110, 30, 535, 290, true);

  gfx::setTextStyle(rustFontId(), gfx::horizDir, 1);
  // The arguments are fractions of width and height: 1/2 by 1/2 here, 8/12 by 1/2 for the third
  // line, 6/5 by 1/1 for the name. The first three lines take colour 15 from the panel's frame.
  gfx::setUserCharSize(1, 2, 1, 2);
  gfx::outTextXY(0, 0, kStrokedCredit1);
  gfx::outTextXY(0, 15, kStrokedCredit2);
  gfx::setUserCharSize(8, 12, 1, 2);
  gfx::outTextXY(0, 40, kStrokedCredit3);
  gfx::setUserCharSize(6, 5, 1, 1);
  gfx::setColor(4);
  gfx::outTextXY(0, 60, kStrokedName);

  // Without this the stroked font would stay selected for the bitmap lines and for text drawn
  // after the panel.
  gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
  gfx::setColor(15);
  for (const CreditLine& line : kCreditLines) gfx::outTextXY(0, line.y, line.text);

  // The help opens while the panel is still up; the pixels under the panel go back after it
  // returns.
  if (kbd::readCommandKey() != kbd::kEsc) helpViewer(help_section::kProgram);
  restoreRegion(under);
}
