#include "screen/clock_panel.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screen/popup.h"
#include "platform/build_kind.h"

namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {
    "Воскресенье"_cp, "Понедельник"_cp, "Вторник"_cp, "Среда"_cp,
    "Четверг"_cp,     "Пятница"_cp,     "Суббота"_cp};
constexpr std::array<std::string_view, 13> kMonths = {
    "",         "января"_cp, "февраля"_cp,  "марта"_cp,   "апреля"_cp,  "мая"_cp,     "июня"_cp,
    "июля"_cp,  "августа"_cp, "сентября"_cp, "октября"_cp, "ноября"_cp, "декабря"_cp};

constexpr int kSecondsPerDay = 24 * 60 * 60;
int gStartSecond = 0;

int secondOfDay(const pcclock::TimeOfDay& t) { return (t.hour * 60 + t.minute) * 60 + t.second; }

std::string twoDigits(int n) {
  return std::string{char('0' + n / 10 % 10), char('0' + n % 10)};
}

// MM:SS: whole minutes since the start time (past 59 if need be), and the
// seconds over. A run that passes midnight counts on from the day before.
std::string sinceStart(int nowSecond) {
  // DEPARTURE: a run that passes midnight counts on.
  const int elapsed = ((nowSecond - gStartSecond) % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
  const int minutes = elapsed / 60;
  return (minutes < 100 ? twoDigits(minutes) : std::to_string(minutes)) + ":" + twoDigits(elapsed % 60);
}

void drawTimes() {
  const pcclock::TimeOfDay now = pcclock::timeOfDay();
  gfx::bar(10, 320, 74, 330);
  gfx::outTextXY(10, 321, twoDigits(now.hour) + ":" + twoDigits(now.minute) + ":" + twoDigits(now.second));
  const std::string since = sinceStart(secondOfDay(now));
  // DEPARTURE: from a hundred minutes on the text is wider than its bar;
  // the bar grows with it, so that no digit of the tick before stays under
  // the last one.
  gfx::bar(100, 321, std::max(140, 100 + 8 * int(since.size()) - 1), 330);
  gfx::outTextXY(100, 321, since);
}

}  // namespace

void takeStartTime() { gStartSecond = secondOfDay(pcclock::timeOfDay()); }

void showClock() {
  const ViewportGuard viewport;
  const gfx::TextSettings text = gfx::getTextSettings();
  const int colour = gfx::getColor();
  selectWholeScreen();
  SavedRegion under = saveRegion(1, 310, 200, 330);
  gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
  gfx::setTextJustify(gfx::leftText, gfx::topText);
  gfx::setFillStyle(gfx::solidFill, 7);
  gfx::bar(1, 310, 200, 330);
  gfx::setColor(15);
  const pcclock::Date date = pcclock::today();
  gfx::outTextXY(2, 311, std::string(kWeekdays[date.weekday % 7]) + "-" + std::to_string(date.day) +
                             std::string(kMonths[date.month >= 1 && date.month <= 12 ? date.month : 0]) + " " +
                             std::to_string(date.year));
  // The times are drawn before the first look at the keyboard, then anew
  // whenever the second changes.
  for (int shownSecond = -1;;) {
    const int second = secondOfDay(pcclock::timeOfDay());
    if (second != shownSecond) {
      drawTimes();
      shownSecond = second;
    }
    if (kbd::keyPressed()) break;
    kbd::delayMs(50);
  }
  restoreRegion(under);
  gfx::setColor(colour);
  gfx::setTextStyle(text.font, text.direction, text.size);
  gfx::setTextJustify(text.horiz, text.vert);
}

bool clockKeyHandled(int key) {
  if (key != kClockKey || !overlaidBuild()) return false;
  showClock();
  return true;
}
