// The 8x14 font of the adapter's text screen (80 x 25 cells on the 640 x 350
// screen): 256 glyphs of code page 866, fourteen rows of one byte each,
// bit 7 the leftmost pixel. The data is generated at build time from the
// system's 8x14 console font.
#pragma once
#include <array>
#include <cstdint>

namespace gfx {
extern const std::array<std::uint8_t, 256 * 14> kTextFont8x14;
}
