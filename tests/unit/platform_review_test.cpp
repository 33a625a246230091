// What the program relies on from the machine stand-in, checked where the
// layers meet: typed text that follows a key which typed none, the heap
// figures start-up leaves and the memory report that shows them, and the
// save-under that ends the program when the heap is short.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/video.h"
#include "screen/popup.h"
#include "tests/screen/screen_fixture.h"
#include "support/clear_page.h"

namespace {

namespace fs = std::filesystem;

std::size_t granules(std::size_t bytes) { return (bytes + heap::kGranule - 1) / heap::kGranule * heap::kGranule; }

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The window's keyboard: Enter, then a letter that comes from an input
// method without a key-down of its own; Alt+Q, whose own text is not
// typed twice, then another such letter.
TEST(WindowTyping, TextAfterAKeyPressThatTypedNothingArrives) {
  kbd::useWindowKeys();
  kbd::postKeyDown(28, {});
  kbd::keyPressEnded();
  kbd::postText("П");
  kbd::postKeyDown(16, {false, false, true});
  kbd::postText("q");
  kbd::keyPressEnded();
  kbd::postText("ё");
  std::vector<int> keys;
  while (kbd::keyPressed()) keys.push_back(kbd::readKey());
  EXPECT_EQ(keys, (std::vector<int>{13, 0x8F, 0, 16, 0xF1}));
}

// Start-up charges the heap with the message table (36 texts of 100
// characters and a length), the four value arrays (1000 six-byte reals),
// the two tables of 1000 four-byte comment references and the three font
// files, in whole granules; the default budget then leaves about 400 KB,
// all in one block, and the memory report says so.
TEST(StartUpHeap, TheDescribedAllocationsLeaveAbout400KbInOneBlock) {
  if (video::selectedBackend() != video::Backend::headless) GTEST_SKIP() << "needs VELKANT_VIDEO=headless";
  std::size_t fonts = 0;
  for (const char* name : {"Trip.chr", "Litt.chr", "Rust.chr"}) {
    ASSERT_TRUE(fs::is_regular_file(name)) << name << " belongs in the directory the tests run in";
    fonts += granules(std::size_t(fs::file_size(name)));
  }
  heap::reset(heap::kDefaultBudget);
  initGraphics();
  initWorkspace();
  const std::size_t charged = granules(36 * 101) + 4 * 1000 * 6 + 2 * 1000 * 4 + fonts;
  const std::size_t left = heap::kDefaultBudget - charged;
  EXPECT_EQ(heap::memAvail(), left);
  EXPECT_EQ(heap::maxAvail(), left);
  const long kb = std::lround(double(left) / 1024);
  EXPECT_GE(kb, 395);
  EXPECT_LE(kb, 405);

  gfx::graphDefaults();
  clearPage();
  showMemoryReport();
  screen_test::Expected report(0, 308, 202, 332, 0);
  report.bar(1, 310, 200, 330, 7)
      .text(2, 311, std::to_string(kb) + "Kb - of mem avaible ", 15)
      .text(2, 321, std::to_string(kb) + "Kb - may be used  ", 15);
  EXPECT_TRUE(report.matches());
}

// A saved region takes the adapter's image size (101 x 101 pixels: 6 +
// 101 * 4 * 13 = 5258 bytes, 5264 in granules). With that much in one
// block the region is saved and given back; with one granule less the
// program closes graphics, says "Not  memory" on the console and ends
// with exit code 0.
TEST(SaveUnderDeathTest, AHeapOneGranuleShortEndsTheProgram) {
  ASSERT_EQ(gfx::imageSize(0, 0, 100, 100), 5258u);
  heap::reset(5264);
  {
    SavedRegion r = saveRegion(0, 0, 100, 100);
    EXPECT_EQ(heap::memAvail(), 0u);
    restoreRegion(r);
  }
  EXPECT_EQ(heap::memAvail(), 5264u);

  const std::string console = ::testing::TempDir() + "velkant_not_memory_" + std::to_string(::getpid());
  EXPECT_EXIT(
      {
        if (std::freopen(console.c_str(), "w", stdout) == nullptr) std::_Exit(9);
        heap::reset(5256);
        saveRegion(0, 0, 100, 100);
        std::_Exit(8);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(fileText(console), "Not  memory\n");
  std::remove(console.c_str());
  heap::reset(heap::kDefaultBudget);
}

}  // namespace
