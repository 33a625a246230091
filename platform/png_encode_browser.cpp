// The PNG encoder of the browser build: the page's canvas (there is no
// libpng for the browser). The canvas writes true-colour pictures, so a
// reader finds the palette's colours, not its indices.
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/png_encode.h"

// The PNG file's bytes in memory from malloc (the caller frees them),
// their count in *size; null when the canvas could not encode.
EM_JS(std::uint8_t*, pageEncodePng, (const std::uint8_t* pixels, int width, int height,
                                     const std::uint32_t* palette, int* size), {
  return Module.velkantPage.encodePng(pixels, width, height, palette, size);
});

namespace png {

bool encode(std::string& out, std::span<const std::uint8_t> pixels, int width, int height, const Palette& palette) {
  int size = 0;
  const std::unique_ptr<std::uint8_t, decltype(&std::free)> bytes(
      pageEncodePng(pixels.data(), width, height, palette.data(), &size), &std::free);
  if (!bytes || size <= 0) return false;
  out.append(reinterpret_cast<const char*>(bytes.get()), std::size_t(size));
  return true;
}

}  // namespace png
