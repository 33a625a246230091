/*
 * Draws the title panel in graphics mode and writes the farewell on the console. titlePanel paints
 * and returns to its caller, while exitScreen leaves graphics and ends the process. Texts marked
 * _cp hold one byte per character, so their sizes count characters; the English credit is plain
 * ASCII and needs no mark.
 */
#include "shell/title_screens.h"

#include <array>
#include <string_view>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screen/message_box.h"
#include "screen/popup.h"
#include "state/overlay_entries.h"
#include "shell/startup.h"
#include "state/workspace_state.h"
#include "workspace/workspace_loop.h"

namespace {

// Our credit texts.
constexpr std::string_view kCreditLeft = "Идентификация объектов"_cp;
constexpr std::string_view kCreditRight = "GNU GPL версии 2 и выше"_cp;
constexpr std::string_view kAuthorsEnglish = "The VELKANT developers: identification of control plants";
constexpr std::string_view kAuthorsRussian = "Разработчики ВЕЛКАНТ: идентификация объектов управления"_cp;
constexpr std::string_view kMakersNotice =
    "   ВЕЛКАНТ - свободная программа (GNU GPL версии 2 или более поздней)."_cp;

// The farewell box: three blanks, 69 characters of box, six blanks.
constexpr std::array<std::string_view, 5> kFarewell = {
    "   ╔═══════════════════════════════════════════════════════════════════╗      "_cp,
    "   ║ Спасибо за внимание !. Приятно было пообщаться с умным человеком. ║      "_cp,
    "   ║ Желаю  дальнейших  успехов  в  \"разгрызании\"  гранита  науки  и   ║      "_cp,
    "   ║ надеюсь это не последняя наша с вами встреча.                     ║      "_cp,
    "   ╚═══════════════════════════════════════════════════════════════════╝      "_cp,
};
// One byte is one column here: 3 + 69 + 6 = 78, so an edit that changes the width of a line fails
// to compile.
static_assert(kFarewell[0].size() == 78 && kFarewell[1].size() == 78 &&
              kFarewell[2].size() == 78 && kFarewell[3].size() == 78 &&
              kFarewell[4].size() == 78);

}  // namespace

void titlePanel() {
  // The guard stands before selectWholeScreen, so that it keeps the caller's viewport and not the
  // whole screen.
  ViewportGuard keep;
  selectWholeScreen();
  drawPanel({20, 290, 630, 340}, {10, 280, 620, 330}, 7, {15, 285, 615, 325}, 9);

  gfx::setTextStyle(rustFontId(), gfx::horizDir, 3);
  // Multiplier and divisor for each axis: the letters come out 3/2 as wide and 2/3 as high as the
  // font's own.
  gfx::setUserCharSize(3, 2, 2, 3);
  gfx::setColor(4);
  gfx::outTextXY(211, 283, "ВЕЛКАНТ"_cp);

  gfx::setTextStyle(gfx::smallFont, gfx::horizDir, 5);
  gfx::setColor(14);
  gfx::outTextXY(20, 290, kCreditLeft);
  gfx::outTextXY(420, 290, kCreditRight);

  gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
  gfx::setColor(1);
  gfx::outTextXY(20, 310, pickLanguage(kAuthorsEnglish, kAuthorsRussian));
}

void exitScreen() {
  // The offer has to come before closeGraph, while there is still a graphics page to ask on.
  offerToSaveCurve();
  gfx::closeGraph();
  con::clrScr();
  con::textBackground(1);
  con::textColor(7);
  for (int i = 0; i < 10; ++i) con::writeLn();
  con::writeLn(kMakersNotice);
  con::writeLn();
  con::textColor(15);
  for (std::string_view line : kFarewell) con::writeLn(line);
  // Without the flush, text still buffered would not be seen during the two-second pause.
  con::flush();
  kbd::delayMs(2000);
  endProgram(0);
}
