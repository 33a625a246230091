#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>

#include "platform/video.h"

namespace pcclock {

namespace {

using Steady = std::chrono::steady_clock;

const Steady::time_point gStart = Steady::now();
const auto gStartWall = std::chrono::system_clock::now();
std::int64_t gVirtualMs = 0;
std::optional<bool> gVirtualChosen;

}  // namespace

bool isVirtual() {
  if (gVirtualChosen) return *gVirtualChosen;
  return video::selectedBackend() == video::Backend::headless;
}

void useVirtualClock(bool isVirtualClock) { gVirtualChosen = isVirtualClock; }

std::int64_t nowMs() {
  if (isVirtual()) return gVirtualMs;
  return std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - gStart).count();
}

void advanceMs(int ms) {
  if (ms <= 0) return;
  if (isVirtual())
    gVirtualMs += ms;
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace {

struct WallStart {
  std::time_t second = 0;
  std::int64_t ms = 0;  // the part of that second already gone
};

// The host's date and time when the clock started, or the moment
// VELKANT_TIME names ("YYYY-MM-DD HH:MM:SS", local time), so that a scripted
// run sees the same clock every time. The time of day then moves on with
// the program's clock: in real time with a window, virtually headless.
const WallStart& wallStart() {
  static const WallStart start = [] {
    if (const char* text = std::getenv("VELKANT_TIME")) {
      std::tm t{};
      if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                      &t.tm_sec) == 6) {
        t.tm_year -= 1900;
        t.tm_mon -= 1;
        t.tm_isdst = -1;
        const std::time_t chosen = std::mktime(&t);
        if (chosen != std::time_t(-1)) return WallStart{chosen, 0};
      }
    }
    const std::time_t second = std::chrono::system_clock::to_time_t(gStartWall);
    const auto gone = gStartWall - std::chrono::system_clock::from_time_t(second);
    return WallStart{second, std::chrono::duration_cast<std::chrono::milliseconds>(gone).count()};
  }();
  return start;
}

std::tm localNow(int& milliseconds) {
  const WallStart& start = wallStart();
  const std::int64_t ms = nowMs() + start.ms;
  milliseconds = int(ms % 1000);
  const std::time_t seconds = start.second + std::time_t(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

}  // namespace

TimeOfDay timeOfDay() {
  int ms = 0;
  const std::tm local = localNow(ms);
  return {local.tm_hour, local.tm_min, local.tm_sec, ms / 10};
}

Date today() {
  int ms = 0;
  const std::tm local = localNow(ms);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

}  // namespace pcclock
