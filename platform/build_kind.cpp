/*
 * Holds one process-wide build setting, single-file until setRunningBuild changes it.
 */
#include "platform/build_kind.h"

namespace {
Build gBuild = Build::singleFile;
}  // namespace

Build runningBuild() { return gBuild; }
void setRunningBuild(Build build) { gBuild = build; }
