// Every benchmark runs without a window, whichever runs first: the choice
// is made here, not left to VELKANT_VIDEO of the shell that starts them.
#pragma once
#include "platform/video.h"

inline void useHeadlessVideo() { video::selectBackend(video::Backend::headless); }
