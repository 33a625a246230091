// Reads back a screen shot written by a key script's {shot FILE}: the
// colour number of every pixel, row by row.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

std::vector<std::uint8_t> readScreenShot(const std::string& path);

inline int shotPixel(const std::vector<std::uint8_t>& shot, int x, int y) {
  return shot.empty() ? -1 : shot[std::size_t(y) * 640 + std::size_t(x)];
}

// How many pixels of a colour an absolute rectangle (inclusive) holds.
int shotCount(const std::vector<std::uint8_t>& shot, int colour, int x1, int y1, int x2, int y2);
