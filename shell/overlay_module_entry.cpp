// The entry of VELKANT.OVR: the program that loads the module asks it for
// its build identity and its table by this one unmangled name.
#include "state/overlay_entries.h"

extern "C" __attribute__((visibility("default"))) const OverlayModule* velkantOverlayModule() {
  static const OverlayModule module{VELKANT_BUILD_ID, overlaidUnits};
  return &module;
}
