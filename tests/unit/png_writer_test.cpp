/*
 * Writes pictures with the PNG writer and reads them back with libpng to compare size, palette and
 * pixels with what went in. The tests that write work in a directory made for the process and
 * removed after each test. Besides plain pictures they cover refused input, rewriting an existing
 * file, links, pipes and the choice of a free file name.
 */
#include "platform/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/graphics.h"

namespace png {
namespace {

namespace fs = std::filesystem;

// What a PNG file holds, read back with libpng's own reader.
struct ReadBack {
  bool ok = false;
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  std::vector<std::uint32_t> palette;  // 0xRRGGBB
  std::vector<std::uint8_t> pixels;
};

// Fills `out` through a reference, so that nothing libpng's long jump
// returns to lives in registers of this frame.
bool readInto(std::FILE* file, ReadBack& out) {
  png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(reader);
  // An error inside libpng jumps back here, so a damaged or cut-off file ends as false with the
  // reader freed instead of ending the test program.
  if (setjmp(png_jmpbuf(reader))) {
    png_destroy_read_struct(&reader, &info, nullptr);
    return false;
  }
  png_init_io(reader, file);
  png_read_info(reader, info);
  png_get_IHDR(reader, info, &out.width, &out.height, &out.bitDepth, &out.colourType, nullptr, nullptr, nullptr);
  png_colorp colours = nullptr;
  int count = 0;
  if (png_get_PLTE(reader, info, &colours, &count) != 0)
    for (int i = 0; i < count; ++i)
      out.palette.push_back(std::uint32_t(colours[i].red) << 16 | std::uint32_t(colours[i].green) << 8 |
                            colours[i].blue);
  // A row of an 8-bit indexed picture takes one byte per pixel, so the rows laid end to end can be
  // compared directly with the pixels handed to the writer.
  const std::size_t rowBytes = png_get_rowbytes(reader, info);
  out.pixels.resize(rowBytes * out.height);
  for (png_uint_32 y = 0; y < out.height; ++y) png_read_row(reader, out.pixels.data() + y * rowBytes, nullptr);
  // Reads on to the closing chunk, so a file that stops after its last row also counts as
  // unreadable.
  png_read_end(reader, nullptr);
  png_destroy_read_struct(&reader, &info, nullptr);
  return true;
}

ReadBack readPng(const fs::path& path) {
  ReadBack out;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return out;
  out.ok = readInto(file, out);
  std::fclose(file);
  return out;
}

class PngWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number keeps test programs running at the same time out of each other's
    // directory.
    dir_ = fs::temp_directory_path() / ("velkant-png-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Every colour number in stripes, so each index and position matters.
  static std::vector<std::uint8_t> stripes(int width, int height) {
    std::vector<std::uint8_t> p(std::size_t(width) * height);
    // Colours change every three pixels and shift by one each row: for width 7 the rows begin 0 0
    // 0 1 1 1 2 and 1 1 1 2 2 2 3. A shifted or swapped row therefore shows up in the comparison.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) p[std::size_t(y) * width + x] = std::uint8_t((x / 3 + y) % 16);
    return p;
  }

  fs::path dir_;
};

TEST_F(PngWriterTest, ShotIsAnEightBitIndexedPictureWithTheStandardColours) {
  const auto pixels = stripes(gfx::kWidth, gfx::kHeight);
  const fs::path file = dir_ / "shot.png";
  ASSERT_TRUE(writeShot(file, pixels));
  const ReadBack r = readPng(file);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.width, 640u);
  EXPECT_EQ(r.height, 350u);
  EXPECT_EQ(r.bitDepth, 8);
  EXPECT_EQ(r.colourType, PNG_COLOR_TYPE_PALETTE);
  // Entries 8 to 15 are entries 0 to 7 with 0x55 added to each channel, except for number 6: its
  // green is 0x55 rather than 0xAA, which makes it brown, while 14 is a full yellow.
  const std::vector<std::uint32_t> expected = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                               0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                               0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  EXPECT_EQ(r.palette, expected);
  EXPECT_EQ(r.pixels, pixels);
  EXPECT_FALSE(fs::exists(dir_ / "shot.png.part"));
}

TEST_F(PngWriterTest, AnyPaletteAndSize) {
  Palette grey{};
  // Each channel gets i * 0x11 without a carry into the next: i = 10 gives 0xAAAAAA.
  for (std::size_t i = 0; i < grey.size(); ++i) grey[i] = std::uint32_t(i * 0x111111);
  const auto pixels = stripes(7, 3);
  const fs::path file = dir_ / "small.png";
  ASSERT_TRUE(writeIndexed(file, pixels, 7, 3, grey));
  const ReadBack r = readPng(file);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.width, 7u);
  EXPECT_EQ(r.height, 3u);
  EXPECT_EQ(r.palette, std::vector<std::uint32_t>(grey.begin(), grey.end()));
  EXPECT_EQ(r.pixels, pixels);
}

TEST_F(PngWriterTest, ScreenshotShowsTheCurrentBackgroundColour) {
  // The background replaces only what colour number 0 looks like: entry 0 becomes the blue of
  // entry 1, while the pixels keep their numbers. It is global state, so it is set back to 0 once
  // the picture is written.
  gfx::setBkColor(1);
  const auto pixels = stripes(gfx::kWidth, gfx::kHeight);
  ASSERT_TRUE(writeScreen(dir_ / "screen.png", pixels));
  gfx::setBkColor(0);
  const ReadBack r = readPng(dir_ / "screen.png");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.palette.size(), 16u);
  EXPECT_EQ(r.palette[0], 0x0000AAu);
  EXPECT_EQ(r.palette[1], 0x0000AAu);
  EXPECT_EQ(r.palette[15], 0xFFFFFFu);
  EXPECT_EQ(r.pixels, pixels);
}

TEST_F(PngWriterTest, RefusedWritesLeaveNothingBehind) {
  auto pixels = stripes(gfx::kWidth, gfx::kHeight);
  // A shot needs 640 * 350 = 224000 pixels; 1000 are too few.
  EXPECT_FALSE(writeShot(dir_ / "short.png", std::span(pixels).first(1000)));
  pixels[4321] = 16;  // not a colour number
  EXPECT_FALSE(writeShot(dir_ / "bad.png", pixels));
  EXPECT_FALSE(writeShot(dir_ / "no-such-dir" / "x.png", stripes(gfx::kWidth, gfx::kHeight)));
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PngWriterTest, AFailedRewriteKeepsThePreviousPicture) {
  const fs::path file = dir_ / "keep.png";
  const auto pixels = stripes(gfx::kWidth, gfx::kHeight);
  ASSERT_TRUE(writeShot(file, pixels));
  auto bad = pixels;
  // The very first pixel is out of range, and the picture already on disk must survive the refusal
  // whole.
  bad[0] = 200;
  EXPECT_FALSE(writeShot(file, bad));
  EXPECT_EQ(readPng(file).pixels, pixels);
}

// A shot at a link replaces the picture the link names; one into a pipe
// is written into it, and the pipe stays.
TEST_F(PngWriterTest, AShotFollowsALinkAndWritesIntoAPipe) {
  const auto pixels = stripes(gfx::kWidth, gfx::kHeight);
  std::ofstream(dir_ / "real.png") << "old";
  // A relative target is resolved from the link's own directory, so this names the file just
  // written beside it.
  fs::create_symlink("real.png", dir_ / "link.png");
  ASSERT_TRUE(writeShot(dir_ / "link.png", pixels));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
  EXPECT_EQ(readPng(dir_ / "real.png").pixels, pixels);

  const fs::path pipe = dir_ / "pipe.png";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ReadBack received;
  // Opening a pipe for reading waits until a writer opens it, so the reader needs a thread of its
  // own. Nothing up to the join may leave the test early, because destroying a thread that is
  // still joinable ends the program.
  std::thread reader([&] { received = readPng(pipe); });
  bool written = false;
  for (int attempt = 0; attempt < 2000 && !written; ++attempt) {
    written = writeShot(pipe, pixels);  // refused until the reader has the pipe open
    if (!written) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // If all 2000 tries failed, the reader may still be waiting in its open. Opening the write end
  // briefly lets it through to an end of file, which it reports as a failed read, and the join can
  // return.
  if (!written) ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));  // lets the reader go
  reader.join();
  // The received picture is looked at only after the join, when the thread no longer writes to it.
  EXPECT_TRUE(written);
  EXPECT_EQ(received.pixels, pixels);
  EXPECT_TRUE(fs::is_fifo(pipe));
}

TEST_F(PngWriterTest, ScreenshotNamesTakeTheFirstFreeNumber) {
  const fs::path previous = fs::current_path();
  // Names are looked for in the current directory, hence the move. With 001 and 003 taken, the gap
  // at 002 is chosen rather than 004.
  fs::current_path(dir_);
  EXPECT_EQ(freeScreenshotName(), "velkant-001.png");
  std::ofstream("velkant-001.png").put('x');
  std::ofstream("velkant-003.png").put('x');
  EXPECT_EQ(freeScreenshotName(), "velkant-002.png");
  fs::current_path(previous);
}

}  // namespace
}  // namespace png
