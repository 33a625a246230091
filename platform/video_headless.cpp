// The headless backend: no display at all, for tests and automation. The
// pages stay in the graphics library's memory, where key script shots
// read them; there is nothing to show and no event to wait for.
#include <chrono>
#include <thread>

#include "platform/video.h"

namespace video::headless_backend {

bool open(std::string&) { return true; }
void close() {}
void refresh() {}
// Only real-time waits come here (the virtual clock never waits).
void idle(int maxMs) { std::this_thread::sleep_for(std::chrono::milliseconds(maxMs)); }

}  // namespace video::headless_backend
