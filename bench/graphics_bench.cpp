// Speed of the drawing library on its in-memory pages: a full-screen bar,
// a 640-pixel line, a line of 8x8 text, a line of stroked text, and
// taking and putting back a 300x200 image. Each should be far under 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/headless.h"
#include "platform/chr_font.h"
#include "platform/graphics.h"

namespace {

// A stroked font whose printable glyphs are zigzags of 24 strokes each,
// about as busy as the triplex font's letters, at size 4 (scale 1).
int selectBusyStrokeFont() {
  static const int number = [] {
    gfx::StrokeFont font;
    font.name = "BNCH";
    font.firstChar = 32;
    font.orgToCap = 24;
    font.orgToDec = -7;
    for (int code = 32; code < 128; ++code) {
      gfx::StrokeGlyph g;
      g.width = 16;
      g.commands.push_back({false, 0, 0});
      for (int k = 1; k <= 24; ++k) g.commands.push_back({true, (k * 5 + code) % 15, (k * 7) % 31 - 7});
      font.glyphs.push_back(std::move(g));
    }
    const int n = gfx::installUserFont("BNCH.CHR");
    gfx::registerFont(gfx::writeChrFont(font, "bench"));
    return n;
  }();
  return number;
}

const std::string kTextLine(80, 'W');

void BM_FullScreenBar(benchmark::State& state) {
  useHeadlessVideo();
  gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
  int colour = 0;
  for (auto _ : state) {
    gfx::setFillStyle(gfx::solidFill, ++colour & 15);
    gfx::bar(0, 0, gfx::kMaxX, gfx::kMaxY);
  }
  benchmark::DoNotOptimize(gfx::getPixel(100, 100));
}
BENCHMARK(BM_FullScreenBar);

void BM_Line640(benchmark::State& state) {
  useHeadlessVideo();
  gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
  gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
  for (auto _ : state) gfx::line(0, 10, gfx::kMaxX, 300);
  benchmark::DoNotOptimize(gfx::getPixel(0, 10));
}
BENCHMARK(BM_Line640);

void BM_BitmapTextLine(benchmark::State& state) {
  useHeadlessVideo();
  gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
  gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
  for (auto _ : state) gfx::outTextXY(0, 100, kTextLine);
  benchmark::DoNotOptimize(gfx::getPixel(0, 100));
}
BENCHMARK(BM_BitmapTextLine);

void BM_StrokedTextLine(benchmark::State& state) {
  useHeadlessVideo();
  gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
  gfx::setTextStyle(selectBusyStrokeFont(), gfx::horizDir, 4);
  const std::string text(40, 'W');  // 40 x 16 = 640 pixels wide
  for (auto _ : state) gfx::outTextXY(0, 100, text);
  gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
  benchmark::DoNotOptimize(gfx::getPixel(0, 100));
}
BENCHMARK(BM_StrokedTextLine);

void BM_GetPutImage300x200(benchmark::State& state) {
  useHeadlessVideo();
  gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
  gfx::Image image;
  for (auto _ : state) {
    gfx::getImage(100, 50, 399, 249, image);
    gfx::putImage(100, 50, image, gfx::putCopy);
  }
  benchmark::DoNotOptimize(image.pixels.data());
}
BENCHMARK(BM_GetPutImage300x200);

}  // namespace
