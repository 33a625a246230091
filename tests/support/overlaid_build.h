// Runs a test as the overlaid build (velkant_ovl) does: the build is chosen
// on construction and the single-file build put back on every way out.
#pragma once
#include "platform/build_kind.h"

class AsOverlaidBuild {
 public:
  AsOverlaidBuild() { setRunningBuild(Build::overlaid); }
  ~AsOverlaidBuild() { setRunningBuild(Build::singleFile); }
  AsOverlaidBuild(const AsOverlaidBuild&) = delete;
  AsOverlaidBuild& operator=(const AsOverlaidBuild&) = delete;
};
