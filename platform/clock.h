// The program's clock. With a window it is real time; headless it is
// virtual: delays and script waits advance it without sleeping.
#pragma once
#include <cstdint>

namespace pcclock {

std::int64_t nowMs();
void advanceMs(int ms);  // sleeps with a window, only counts headless
bool isVirtual();

struct TimeOfDay { int hour, minute, second, hundredths; };
struct Date { int year, month, day, weekday; };  // weekday 0 = Sunday
TimeOfDay timeOfDay();
Date today();

}  // namespace pcclock
