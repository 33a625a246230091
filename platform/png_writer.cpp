// PNG files through libpng. The picture goes to "<path>.part" first and
// is renamed into place once complete, so a failed or interrupted write
// never leaves a truncated picture under the expected name.
#include "platform/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/graphics.h"

namespace png {

namespace {

// Encodes into an open file. libpng reports its errors by a long jump back
// to the setjmp below; nothing with a destructor lives in this frame.
bool encode(std::FILE* file, std::span<const std::uint8_t> pixels, int width, int height,
            const std::array<png_color, 16>& colours) {
  png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (writer == nullptr) return false;
  png_infop info = png_create_info_struct(writer);
  if (info == nullptr) {
    png_destroy_write_struct(&writer, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(writer))) {
    png_destroy_write_struct(&writer, &info);
    return false;
  }
  png_init_io(writer, file);
  png_set_IHDR(writer, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(writer, info, colours.data(), int(colours.size()));
  png_write_info(writer, info);
  for (int y = 0; y < height; ++y) {
    // libpng takes rows as non-const pointers but only reads them.
    png_write_row(writer, const_cast<png_bytep>(pixels.data() + std::size_t(y) * std::size_t(width)));
  }
  png_write_end(writer, info);
  png_destroy_write_struct(&writer, &info);
  return true;
}

}  // namespace

bool writeIndexed(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height,
                  const Palette& palette) {
  if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height)) return false;
  if (std::any_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p >= 16; }))
    return false;
  std::array<png_color, 16> colours{};
  for (std::size_t i = 0; i < palette.size(); ++i)
    colours[i] = {png_byte(palette[i] >> 16), png_byte(palette[i] >> 8), png_byte(palette[i])};

  const std::string partial = path + ".part";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (file == nullptr) return false;
  const bool encoded = encode(file, pixels, width, height, colours);
  const bool closed = std::fclose(file) == 0;
  if (!encoded || !closed || std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    return false;
  }
  return true;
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
