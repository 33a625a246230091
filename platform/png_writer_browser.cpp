// PNG files in the browser build, encoded by the page's canvas (there is
// no libpng for the browser). The canvas writes true-colour pictures: the
// palette's colours, not its indices, are what a reader finds. The file
// goes to "<path>.part" first and is renamed into place once complete.
#include <emscripten.h>

#include <algorithm>

#include "platform/png_writer.h"

EM_JS(int, pageWritePng, (const char* path, const std::uint8_t* pixels, int width, int height,
                          const std::uint32_t* palette), {
  return Module.velkantPage.writePng(UTF8ToString(path), pixels, width, height, palette) ? 1 : 0;
});

namespace png {

bool writeIndexed(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height,
                  const Palette& palette) {
  if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height)) return false;
  if (std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p >= 16; })) return false;
  return pageWritePng(path.c_str(), pixels.data(), width, height, palette.data()) != 0;
}

bool writeShot(const std::string& path, std::span<const std::uint8_t> pixels) {
  return writeIndexed(path, pixels, gfx::kWidth, gfx::kHeight, kStandardPalette);
}

bool writeScreen(const std::string& path, std::span<const std::uint8_t> pixels) {
  return writeIndexed(path, pixels, gfx::kWidth, gfx::kHeight, gfx::currentPalette());
}

}  // namespace png
