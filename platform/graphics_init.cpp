// Adapter detection, start and end of graphics: the only part of the
// library that reaches the video backend. Kept apart so that a program or
// test that only draws into memory never needs the backend.
#include "platform/graphics_internal.h"
#include "platform/video.h"

namespace gfx {

// The stand-in adapter is a VGA whose 640x350 mode has two pages; a
// backend that cannot start is only found out when initGraph opens it.
void detectGraph(int& driver, int& mode) {
  driver = kVgaDriver;
  mode = kMode640x350;
}

void initGraph(int& driver, int mode) {
  const auto refuse = [&](int code) {
    detail::fail(code);
    driver = code;  // as the classic kernels report a failed start
  };
  if (driver != kDetect && driver != kEgaDriver && driver != kVgaDriver) return refuse(grInvalidDriver);
  if (mode != kMode640x350) return refuse(grInvalidMode);
  if (!video::isOpen()) {
    std::string reason;
    if (!video::open(reason)) {
      detail::gDisplayReason = reason;
      return refuse(grNotDetected);
    }
  }
  if (driver == kDetect) driver = kVgaDriver;
  for (int p = 0; p < kPages; ++p) detail::page(p).fill(0);
  graphDefaults();
  detail::gState.result = grOk;
}

void closeGraph() { video::showTextScreen(); }

}  // namespace gfx
