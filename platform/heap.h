// The DOS heap as the program sees it: a budget of bytes (about 400 KB
// free after start-up; VELKANT_HEAP=BYTES sets the budget) managed as a
// first-fit free list in 8-byte granules. The data itself lives in
// ordinary C++ storage; this heap decides whether an allocation succeeds
// and what the memory queries report.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace heap {

inline constexpr std::size_t kGranule = 8;
// 460 KB: the start-up allocations (message table, the four value arrays,
// the comment references and the three fonts, about 60 KB) leave about
// 400 KB free, as on the original machine.
inline constexpr std::size_t kDefaultBudget = 460 * 1024;

// An allocation charged to the heap; released when destroyed. A block
// taken before the last reset is forgotten, not returned to the new heap.
class Block {
 public:
  Block() = default;
  Block(Block&& other) noexcept;
  Block& operator=(Block&& other) noexcept;
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block();
  explicit operator bool() const { return size_ != 0; }
  std::size_t size() const { return size_; }  // bytes charged (whole granules)
  void release();

 private:
  friend Block allocate(std::size_t bytes);
  std::size_t offset_ = 0;
  std::size_t size_ = 0;
  std::uint32_t generation_ = 0;
};

// Sets the budget (called once at start-up; tests call it again). The
// budget is rounded down to whole granules.
void reset(std::size_t budgetBytes);
// The most a budget may be: the 640 KB of memory the PC could offer.
inline constexpr std::size_t kLargestBudget = 640 * 1024;
// A budget setting: decimal digits alone, from 1 to kLargestBudget bytes;
// nothing for any other text.
std::optional<std::size_t> parseBudget(std::string_view text);
// The budget VELKANT_HEAP sets; the default when it is unset or empty.
// Any other text that is not a budget is refused: nothing is returned and
// the reason is written to stderr (the program then ends with status 2).
std::optional<std::size_t> budgetFromEnvironment();
// An empty Block when no free block is large enough (or bytes is 0).
Block allocate(std::size_t bytes);
std::size_t memAvail();  // total free bytes
std::size_t maxAvail();  // largest free block

}  // namespace heap
