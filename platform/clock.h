// The program's clock. With a window it is real time; headless it is
// virtual: delays and script waits advance it without sleeping, so a
// scripted run takes no longer than its computing.
#pragma once
#include <cstdint>

namespace pcclock {

// Milliseconds since the clock started.
std::int64_t nowMs();
void advanceMs(int ms);  // sleeps with a window, only counts headless
bool isVirtual();
// Chooses the kind of clock instead of the video backend (tests).
void useVirtualClock(bool isVirtualClock);

struct TimeOfDay { int hour, minute, second, hundredths; };
struct Date { int year, month, day, weekday; };  // weekday 0 = Sunday
// From the host's clock, in either kind.
TimeOfDay timeOfDay();
Date today();

}  // namespace pcclock
