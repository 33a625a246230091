// The clock panel of the overlaid build: the date, the time of day and the
// time since start-up over the memory report's place, ticking every second
// until a key is waiting. The key is left for the screen that called it.
#pragma once

// The time of day at which the workspace was set up; the panel counts from it.
void takeStartTime();
// Key code 25 (Ctrl+Y) in the screens that offer the clock.
inline constexpr int kClockKey = 25;
void showClock();
// The calling screen's handling of a key it read: true when it was the
// clock key of the overlaid build and the clock has been shown.
bool clockKeyHandled(int key);
