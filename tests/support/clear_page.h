// Blanks the active page as a test starts or between two pictures: the
// whole screen taken as the viewport and cleared, then the caller's
// viewport set again (the current position goes home with it).
#pragma once
#include "platform/graphics.h"

inline void clearPage() {
  const gfx::ViewPort v = gfx::getViewSettings();
  gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
  gfx::clearViewPort();
  gfx::setViewPort(v.left, v.top, v.right, v.bottom, v.clip);
}
