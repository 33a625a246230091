/*
 * Clears the whole screen and draws its border, leaving the full-screen viewport and thick lines
 * selected.
 */
#include "screen/screen_frame.h"

#include "platform/graphics.h"

void drawScreenFrame() {
  gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
  gfx::clearViewPort();
  gfx::setBkColor(2);
  gfx::setColor(15);
  gfx::setLineStyle(gfx::solidLine, 0, gfx::thickWidth);
  gfx::rectangle(0, 0, 639, 349);
}
