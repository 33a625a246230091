#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <thread>

#include "platform/video.h"

namespace pcclock {

namespace {

using Steady = std::chrono::steady_clock;

const Steady::time_point gStart = Steady::now();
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

TimeOfDay timeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceSecond = now - std::chrono::system_clock::from_time_t(seconds);
  const int hundredths = int(std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10);
  return {local.tm_hour, local.tm_min, local.tm_sec, hundredths < 0 ? 0 : hundredths > 99 ? 99 : hundredths};
}

Date today() {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

}  // namespace pcclock
