// The PNG encoder under the writer of png_writer.h: the native build uses
// libpng (8-bit indexed, index = colour number); the browser build the
// page's canvas (true colour, the palette's colours).
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/png_writer.h"

namespace png {

// Appends the PNG file of width x height colour numbers (all below 16)
// to `out`; false when the encoder failed.
bool encode(std::string& out, std::span<const std::uint8_t> pixels, int width, int height, const Palette& palette);

}  // namespace png
