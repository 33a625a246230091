// The clock panel of the overlaid build: the date line, the time of day and
// the time since start-up at their places, ticking on the program's clock
// past an hour, the screen under it put back, and the key that closes it
// left for the caller. In the single-file build key 25 is no clock key.
#include <string>

#include "compare/statistics_menu.h"
#include "files/help_sections.h"
#include "files/help_viewer.h"
#include "platform/build_kind.h"
#include "platform/clock.h"
#include "screen/clock_panel.h"
#include "shell/startup.h"
#include "support/case_name.h"
#include "support/overlaid_build.h"
#include "tests/screen/screen_fixture.h"
#include "workspace/scale_normalise.h"

namespace screen_test {
namespace {

std::string two(int n) { return std::string{char('0' + n / 10 % 10), char('0' + n % 10)}; }
// Whole minutes: two digits at least, more once there are a hundred.
std::string minutes(int n) { return n < 100 ? two(n) : std::to_string(n); }
int secondOf(const pcclock::TimeOfDay& t) { return (t.hour * 60 + t.minute) * 60 + t.second; }

class ClockPanelTest : public ScreenTest {
 protected:
  AsOverlaidBuild overlaid_;
};

// The panel as it must look at the time of day `now`, counted from `start`.
::testing::AssertionResult panelShows(Pixels p, const pcclock::Date& d, int start, int now) {
  static const char* const kDays[] = {"Воскресенье", "Понедельник", "Вторник", "Среда",
                                      "Четверг",     "Пятница",     "Суббота"};
  static const char* const kMonths[] = {"",     "января",  "февраля",  "марта",   "апреля", "мая",   "июня",
                                        "июля", "августа", "сентября", "октября", "ноября", "декабря"};
  const std::string date = cp866::fromUtf8(std::string(kDays[d.weekday]) + "-" + std::to_string(d.day) +
                                           kMonths[d.month] + " " + std::to_string(d.year));
  const int since = now - start;
  Expected e(1, 310, 200, 330, 7);
  e.text(2, 311, date, 15);
  e.text(10, 321, two(now / 3600) + ":" + two(now / 60 % 60) + ":" + two(now % 60), 15);
  e.text(100, 321, minutes(since / 60) + ":" + two(since % 60), 15);
  return e.matches(p);
}

// How long the panel is left open before a key closes it.
struct OpenFor {
  const char* name;
  int waitMs;
};

class ClockLeftOpen : public ClockPanelTest, public ::testing::WithParamInterface<OpenFor> {};

TEST_P(ClockLeftOpen, TicksOnAndLeavesTheKeyToTheCaller) {
  patternPage();
  gfx::setViewPort(210, 15, 630, 250, false);
  const auto before = snapshot();
  takeStartTime();
  const int start = secondOf(pcclock::timeOfDay());
  play("{wait " + std::to_string(GetParam().waitMs) + "}" + shot("late") + "x");
  showClock();
  const int end = secondOf(pcclock::timeOfDay());
  const auto late = shotPixels("late");
  // The shot was taken within a tick of the end.
  EXPECT_TRUE(panelShows(late, pcclock::today(), start, end) || panelShows(late, pcclock::today(), start, end - 1))
      << panelShows(late, pcclock::today(), start, end);
  EXPECT_GE(end - start, GetParam().waitMs / 1000) << "minutes past 59 count on";
  EXPECT_TRUE(samePixels(before, page())) << "the screen under the panel is put back";
  EXPECT_TRUE(viewportIs(210, 15, 630, 250, false));
  EXPECT_EQ(kbd::readKey(), 'x') << "the key that closed the panel is the caller's";
}

// 61 minutes and a half; past a hundred minutes the time since start-up
// is wider than its bar, and each tick must still clear the digits before.
INSTANTIATE_TEST_SUITE_P(Times, ClockLeftOpen,
                         ::testing::Values(OpenFor{"PastAnHour", 3690500}, OpenFor{"PastAHundredMinutes", 6030500}),
                         CaseName());

TEST_F(ClockPanelTest, OnlyTheOverlaidBuildHasTheClockKey) {
  play("x");
  EXPECT_FALSE(clockKeyHandled('x'));
  EXPECT_TRUE(clockKeyHandled(kClockKey));
  EXPECT_EQ(kbd::readKey(), 'x');
  setRunningBuild(Build::singleFile);
  const auto before = snapshot();
  EXPECT_FALSE(clockKeyHandled(kClockKey));
  EXPECT_TRUE(samePixels(before, page())) << "nothing is drawn";
}

// The screens that offer the clock show it on key 25 over the place of the
// memory report and go on with their own keys after it.
struct ClockScreen {
  const char* name;
  void (*open)();
  const char* keysAfter;  // what the screen needs to return
};

class ClockFromScreens : public ClockPanelTest, public ::testing::WithParamInterface<ClockScreen> {};

TEST_P(ClockFromScreens, ShowsTheClockAndGoesOn) {
  ws().MainMenuItem = 1;
  play("{#25}" + shot("clock") + GetParam().keysAfter);
  GetParam().open();
  const auto clock = shotPixels("clock");
  EXPECT_TRUE(filled(clock, 150, 320, 200, 330, 7)) << "the panel's body";
  EXPECT_GT(shotCount(clock, 15, 10, 321, 74, 330), 20) << "the time of day";
  EXPECT_GT(shotCount(clock, 15, 100, 321, 140, 330), 20) << "the time since start-up";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ClockFromScreens,
    ::testing::Values(ClockScreen{"MainMenu", mainMenu, "{Right}{Right}{Enter}{Esc}"},  // item 3: no curve
                      ClockScreen{"StatisticsMenu", statisticsMenu, "{Esc}"},
                      ClockScreen{"ScaleDialog", scaleDialog, "{Esc}"},
                      ClockScreen{"HelpViewer", [] { helpViewer(help_section::kEditWindow); }, "{Esc}"}),
    CaseName());

}  // namespace
}  // namespace screen_test
