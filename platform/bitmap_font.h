// The 8x8 bitmap font of the graphics adapter: 256 glyphs of code page 866,
// eight rows of one byte each, bit 7 the leftmost pixel. The data is
// generated at build time from the system's 8x8 console font.
#pragma once
#include <array>
#include <cstdint>

namespace gfx {
extern const std::array<std::uint8_t, 256 * 8> kBitmapFont8x8;
}
