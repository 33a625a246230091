// PNG files. The picture is encoded into memory (platform/png_encode.h)
// and then written by the file services' one writer, so that a failed or
// interrupted write never leaves a truncated picture under the name.
#include "platform/png_writer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/dos_files.h"
#include "platform/graphics.h"
#include "platform/png_encode.h"

namespace png {

bool writeIndexed(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height,
                  const Palette& palette) {
  if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height)) return false;
  if (std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p >= 16; }))
    return false;
  std::string bytes;
  if (!encode(bytes, pixels, width, height, palette)) return false;
  // A shot may be asked onto a device or into a pipe: it is written there.
  return dos::replaceFile(path, bytes, {.hostName = true, .intoDevice = true, .quiet = true}) == 0;
}

bool writeShot(const std::string& path, std::span<const std::uint8_t> pixels) {
  return writeIndexed(path, pixels, gfx::kWidth, gfx::kHeight, kStandardPalette);
}

bool writeScreen(const std::string& path, std::span<const std::uint8_t> pixels) {
  return writeIndexed(path, pixels, gfx::kWidth, gfx::kHeight, gfx::currentPalette());
}

std::string freeScreenshotName() {
  for (int n = 1; n <= 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "velkant-%03d.png", n);
    std::error_code ec;
    if (!std::filesystem::exists(name, ec) && !ec) return name;
  }
  return {};
}

}  // namespace png
