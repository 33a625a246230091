// Pictures of the screen as PNG files: the shots of key scripts and the
// F12 screenshots of the window. A picture is one colour number (0..15)
// per pixel, row by row; the file is an 8-bit indexed PNG whose palette
// index is the colour number. A file appears complete or not at all; a
// device or named pipe at the path gets the picture written into it.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/graphics.h"

namespace png {

using Palette = std::array<std::uint32_t, 16>;  // 0xRRGGBB per colour number

// The adapter's standard colours. Script shots always carry this table,
// whatever the program did to what colour 0 shows, so that a shot names
// the colour numbers the program drew and not the looks of the moment.
inline constexpr Palette kStandardPalette = gfx::kStandardPalette;

// Writes width x height colour numbers; false when the file could not be
// written or a pixel is not a colour number (nothing is left behind then).
bool writeIndexed(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height,
                  const Palette& palette);

// A 640x350 page with the standard colours (key script shots).
bool writeShot(const std::string& path, std::span<const std::uint8_t> pixels);
// A 640x350 page as it looks now, through the current palette (F12).
bool writeScreen(const std::string& path, std::span<const std::uint8_t> pixels);

// "velkant-NNN.png" with the first number from 001 that names no file in
// the current directory; empty when all 999 are taken.
std::string freeScreenshotName();

}  // namespace png
