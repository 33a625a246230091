// The PNG encoder of the native build: libpng, an 8-bit indexed picture
// whose palette index is the colour number.
#include "platform/png_encode.h"

#include <png.h>

namespace png {

namespace {

void appendBytes(png_structp writer, png_bytep data, png_size_t length) {
  auto& out = *static_cast<std::string*>(png_get_io_ptr(writer));
  out.append(reinterpret_cast<const char*>(data), length);
}

void noFlush(png_structp) {}

// libpng reports its errors by a long jump back to the setjmp below;
// nothing with a destructor lives in that frame.
bool encodeRows(std::string& out, std::span<const std::uint8_t> pixels, int width, int height,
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

bool encode(std::string& out, std::span<const std::uint8_t> pixels, int width, int height, const Palette& palette) {
  std::array<png_color, 16> colours{};
  for (std::size_t i = 0; i < palette.size(); ++i)
    colours[i] = {png_byte(palette[i] >> 16), png_byte(palette[i] >> 8), png_byte(palette[i])};
  return encodeRows(out, pixels, width, height, colours);
}

}  // namespace png
