/*
 * Runs a budgeted heap through charging, placement, joining of freed neighbours and block
 * ownership, then checks how a budget is read from text. The budget belongs to the whole test
 * process, so the fixture sets a small one before a test and puts the default back afterwards. A
 * block gives its bytes back when it is destroyed, so scopes and moves decide when memory returns.
 * The tests compare the total free bytes with the largest single hole, and from the two work out
 * where a block was placed. The budget tests need no fixture, as they look at strings and one
 * environment variable.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/heap.h"

namespace {

// A multiple of the 8-byte granule (125 * 8), so the budget can be used up to the last byte.
constexpr std::size_t kBudget = 1000;

class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override { heap::reset(kBudget); }
  void TearDown() override { heap::reset(heap::kDefaultBudget); }
};

TEST_F(HeapTest, RequestsAreChargedInWholeGranules) {
  struct Case {
    std::size_t request, charged;
  };
  // Sizes round up to a multiple of 8: 9 becomes 16 and 101 becomes 104. The block dies at the end
  // of each pass, so the next case starts from the full budget again.
  for (const Case c : {Case{1, 8}, Case{8, 8}, Case{9, 16}, Case{101, 104}, Case{1000, 1000}}) {
    heap::Block b = heap::allocate(c.request);
    ASSERT_TRUE(b) << c.request;
    EXPECT_EQ(b.size(), c.charged) << c.request;
    EXPECT_EQ(heap::memAvail(), kBudget - c.charged) << c.request;
  }
  EXPECT_EQ(heap::memAvail(), kBudget);
}

TEST_F(HeapTest, ZeroBytesAndTooLargeRequestsGiveEmptyBlocks) {
  EXPECT_FALSE(heap::allocate(0));
  EXPECT_FALSE(heap::allocate(kBudget + 1));
  // The largest possible size: rounding it up to a granule would wrap around to a small number, so
  // it has to be refused rather than rounded and granted.
  EXPECT_FALSE(heap::allocate(static_cast<std::size_t>(-1)));
  EXPECT_EQ(heap::memAvail(), kBudget);
}

TEST_F(HeapTest, ExhaustionAndFragmentation) {
  // 328 + 336 + 336 is exactly 1000, so not even one more granule is left.
  heap::Block a = heap::allocate(328), b = heap::allocate(336), c = heap::allocate(336);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(heap::memAvail(), 0u);
  EXPECT_FALSE(heap::allocate(1));
  a.release();
  c.release();
  // 664 bytes free, but in two pieces: no single block of 400 fits.
  EXPECT_EQ(heap::memAvail(), 664u);
  EXPECT_EQ(heap::maxAvail(), 336u);
  EXPECT_FALSE(heap::allocate(400));
  // An exact fit in the hole c left is enough; no spare bytes are needed.
  EXPECT_TRUE(heap::allocate(336));
}

// Taking 56 from the first hole leaves 48 there and the end hole untouched at 592; taking it from
// the end would have left 536 as the largest. The next 104 no longer fit in front and reduce the
// end to 592 - 104 = 488.
TEST_F(HeapTest, FirstFitTakesTheLowestHoleThatIsLargeEnough) {
  heap::Block a = heap::allocate(104), b = heap::allocate(200), c = heap::allocate(104);
  a.release();  // holes: 104 at the start, 592 at the end
  ASSERT_EQ(heap::maxAvail(), 592u);
  heap::Block small = heap::allocate(56);
  EXPECT_EQ(heap::maxAvail(), 592u) << "the small block must come from the first hole";
  EXPECT_EQ(heap::memAvail(), 48u + 592u);
  heap::Block big = heap::allocate(104);  // the first hole has 48 left: the end is used
  EXPECT_EQ(heap::maxAvail(), 488u);
}

// Three blocks of 200 are freed in each of the six possible orders and must become one hole of
// 600. In the order 0, 2, 1 the middle block has to join on both sides at once. The block of 400
// stays allocated meanwhile, so the expected hole is exactly 600.
TEST_F(HeapTest, ReleasedNeighboursJoinInAnyOrder) {
  const std::array<std::array<int, 3>, 6> orders = {
      {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  for (const auto& order : orders) {
    heap::reset(kBudget);
    std::array<heap::Block, 4> blocks = {heap::allocate(200), heap::allocate(200), heap::allocate(200),
                                         heap::allocate(400)};
    for (int i : order) blocks[static_cast<std::size_t>(i)].release();
    EXPECT_EQ(heap::maxAvail(), 600u) << order[0] << order[1] << order[2];
    blocks[3].release();
    EXPECT_EQ(heap::maxAvail(), kBudget) << order[0] << order[1] << order[2];
  }
}

TEST_F(HeapTest, ABlockIsReleasedOnceWhateverHappensToIt) {
  {
    heap::Block a = heap::allocate(100);
    heap::Block moved(std::move(a));
    EXPECT_FALSE(a);
    EXPECT_TRUE(moved);
    EXPECT_EQ(heap::memAvail(), kBudget - 104);
    a.release();  // the moved-from block owns nothing
    EXPECT_EQ(heap::memAvail(), kBudget - 104);
    heap::Block other = heap::allocate(200);
    other = std::move(moved);  // the 200 bytes go back, the 104 stay taken
    EXPECT_EQ(heap::memAvail(), kBudget - 104);
    // Going through a reference makes the next statement a move of the block onto itself, which
    // must neither free it nor empty it.
    auto& alias = other;
    other = std::move(alias);
    EXPECT_TRUE(other);
    EXPECT_EQ(heap::memAvail(), kBudget - 104);
    other.release();
    other.release();
    EXPECT_EQ(heap::memAvail(), kBudget);
    // Still held when the scope closes, so the check after the brace also covers release by the
    // destructor.
    other = heap::allocate(8);
  }
  EXPECT_EQ(heap::memAvail(), kBudget);
}

TEST_F(HeapTest, ResetForgetsBlocksOfTheOldHeap) {
  // The optional lets the test destroy the old block at a chosen moment, after the heap it came
  // from has been replaced.
  std::optional<heap::Block> old(heap::allocate(500));
  heap::reset(2000);
  EXPECT_EQ(heap::memAvail(), 2000u);
  heap::Block fresh = heap::allocate(1000);
  old.reset();  // must not give 500 bytes back to the new heap
  EXPECT_EQ(heap::memAvail(), 1000u);
  EXPECT_EQ(heap::maxAvail(), 1000u);
  // fresh is still alive here, and the new heap nevertheless starts with its full budget. Of 1001
  // bytes, 125 granules of 8 count.
  heap::reset(1001);
  EXPECT_EQ(heap::memAvail(), 1000u) << "the budget is whole granules";
}

TEST_F(HeapTest, DefaultBudgetLeavesAbout400KbAfterStartUp) {
  heap::reset(heap::kDefaultBudget);
  // Message table, four value arrays, two comment reference arrays, fonts.
  std::array<heap::Block, 5> startUp = {heap::allocate(36 * 101), heap::allocate(24000), heap::allocate(8000),
                                        heap::allocate(20000), heap::allocate(10000)};
  // Adding 512 rounds to the nearest KB. The blocks must still be alive at this point, or the
  // figure would be that of an unused heap.
  const std::size_t kb = (heap::memAvail() + 512) / 1024;
  EXPECT_GE(kb, 395u);
  EXPECT_LE(kb, 405u);
}

// A budget is decimal digits alone, within the 640 KB the PC could offer.
TEST(HeapBudget, OnlyAWholeNumberOfBytesWithinTheMachineIsABudget) {
  struct Case {
    const char* text;
    std::optional<std::size_t> budget;
  };
  // 655360 is 640 * 1024 and the last value accepted. The long row of nines exceeds a 64-bit size
  // and must be refused instead of wrapping. A value below one granule, such as 1, still parses.
  const Case cases[] = {
      {"123456", 123456}, {"8", 8},        {"1", 1},        {"655360", 655360}, {"655361", std::nullopt},
      {"0", std::nullopt}, {"abc", std::nullopt}, {"12x", std::nullopt}, {"-1", std::nullopt},
      {"+5", std::nullopt}, {"1e6", std::nullopt}, {" 100", std::nullopt}, {"100 ", std::nullopt},
      {"99999999999999999999999", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(heap::parseBudget(c.text), c.budget) << '"' << c.text << '"';
}

// A refused value gives no budget at all, not the default, and the message on stderr must quote
// the setting so that the user can find it.
TEST(HeapBudget, TheEnvironmentSetsTheBudgetOrIsRefused) {
  ::setenv("VELKANT_HEAP", "123456", 1);
  EXPECT_EQ(heap::budgetFromEnvironment(), std::optional<std::size_t>(123456));
  ::setenv("VELKANT_HEAP", "1e6", 1);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(heap::budgetFromEnvironment(), std::nullopt);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("VELKANT_HEAP=1e6"), std::string::npos);
  ::setenv("VELKANT_HEAP", "", 1);
  EXPECT_EQ(heap::budgetFromEnvironment(), std::optional<std::size_t>(heap::kDefaultBudget)) << "empty: unset";
  ::unsetenv("VELKANT_HEAP");
  EXPECT_EQ(heap::budgetFromEnvironment(), std::optional<std::size_t>(heap::kDefaultBudget));
}

}  // namespace
