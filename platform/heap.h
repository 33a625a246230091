// The DOS heap as the program sees it: a budget of bytes (about 400 KB
// free after start-up; VELKANT_HEAP=BYTES sets the budget) managed as a
// first-fit free list in 8-byte granules. The data itself lives in
// ordinary C++ storage; this heap decides whether an allocation succeeds
// and what the memory queries report.
#pragma once
#include <cstddef>
#include <cstdint>

namespace heap {

// An allocation charged to the heap; released when destroyed.
class Block {
 public:
  Block() = default;
  Block(Block&& other) noexcept;
  Block& operator=(Block&& other) noexcept;
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block();
  explicit operator bool() const { return size_ != 0; }
  std::size_t size() const { return size_; }
  void release();

 private:
  friend Block allocate(std::size_t bytes);
  std::size_t offset_ = 0;
  std::size_t size_ = 0;
};

// Sets the budget (called once at start-up; tests call it again).
void reset(std::size_t budgetBytes);
std::size_t budgetFromEnvironment();
// An empty Block when no free block is large enough (or bytes is 0).
Block allocate(std::size_t bytes);
std::size_t memAvail();  // total free bytes
std::size_t maxAvail();  // largest free block

}  // namespace heap
