// PNG files through libpng. The picture is encoded into memory and then
// written by the file services' one writer, so that a failed or
// interrupted write never leaves a truncated picture under the name.
#include "platform/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/dos_files.h"
#include "platform/graphics.h"

namespace png {

namespace {

void appendBytes(png_structp writer, png_bytep data, png_size_t length) {
  auto& out = *static_cast<std::string*>(png_get_io_ptr(writer));
  out.append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

// Encodes into `out`. libpng reports its errors by a long jump back to the
// setjmp below; nothing with a destructor lives in this frame.
bool encode(std::string& out, std::span<const std::uint8_t> pixels, int width, int height,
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
  png_set_write_fn(writer, &out, appendBytes, noFlush);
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

  std::string bytes;
  if (!encode(bytes, pixels, width, height, colours)) return false;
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
