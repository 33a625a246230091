// The printer graphics dump: a rectangle of the current viewport sent to
// LPT1 as Epson 8-pin bit images, one band of 8 pixel rows per graphics
// command, after the printer status dialogue. Every pixel taken as
// background is painted white on the screen while its column is sent.
#pragma once
#include <cstdint>

#include "print/print_settings.h"

// Columns x1..x2 and rows from yTop (first row of the first band) to
// yBottom (last row that may print), viewport coordinates; bg1 and bg2 are
// the colours printed as no dot.
struct DumpArea {
  int x1 = 0, x2 = 0, yTop = 0, yBottom = 0;
  int bg1 = 0, bg2 = 0;
};

// 1 ready, 0 busy, -1 absent.
int printerStatus();

// The bit image of the 8 pixels (x, y)..(x, y + 7): 128 for the top one
// down to 1; rows below yBottom and background pixels give no dot and are
// painted white.
std::uint8_t columnByte(const DumpArea& area, int x, int y);

// The status dialogue, then the dump with the comment line of the settings.
// False when the user gave up (Esc, or no printer) before the run's end.
bool printRegion(const DumpArea& area, const PrintSettings& settings);

// The dump alone, as after the status dialogue answered with `key`: the
// header, the bands (Esc or a failed write looked at before each), the
// trailer and the comment.
// False when Esc ended it.
bool sendDump(const DumpArea& area, const PrintSettings& settings, int key);
