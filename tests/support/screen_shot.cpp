/*
 * Loads a palette PNG of 640 by 350 into one byte per pixel, top row first, and counts a colour
 * within a rectangle of it. A file that won't open, is damaged or has another size or pixel format
 * gives an empty vector. shotPixel reads -1 from that, so the count of a colour number from 0 up
 * then comes to 0.
 */
#include "support/screen_shot.h"

#include <png.h>

#include <cstdio>

namespace {

// The pixels of the PNG file open as `f`, or none. libpng reports a damaged
// file by a long jump back here.
std::vector<std::uint8_t> readPng(FILE* f) {
  std::vector<std::uint8_t> pixels;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  png_init_io(png, f);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // At 8 bits with a palette a row is exactly w bytes of colour numbers, which is what the row
  // pointers below allow for.
  if (w == 640 && h == 350 && png_get_bit_depth(png, info) == 8 &&
      png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
    pixels.resize(std::size_t(w) * h);
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + std::size_t(y) * w;
    png_read_image(png, rows.data());
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return pixels;
}

}  // namespace

std::vector<std::uint8_t> readScreenShot(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return {};
  std::vector<std::uint8_t> pixels = readPng(f);
  std::fclose(f);
  return pixels;
}

int shotCount(const std::vector<std::uint8_t>& shot, int colour, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += shotPixel(shot, x, y) == colour;
  return n;
}
