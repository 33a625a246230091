/*
 * Hands out ranges of a simulated heap, offsets and sizes only, from one free list that all blocks
 * share. allocate() cuts a range from a free one, and the Block carries it until release() passes
 * it to giveBack(), which merges it into the list again. reset() starts a new list and a new
 * generation, which cuts off the blocks taken before it. The budget functions only return a
 * number; it takes effect when passed to reset().
 */
#include "platform/heap.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <new>
#include <vector>

namespace heap {
namespace {

struct FreeRange {
  std::size_t offset;
  std::size_t size;
};

// The free list, sorted by offset, never two adjacent ranges.
struct HeapState {
  std::vector<FreeRange> freeList{{0, kDefaultBudget}};
  std::uint32_t generation = 1;
};

// Blocks live in objects of static duration all over the program, and the
// program may end from anywhere; the heap's own state is therefore never
// destroyed, so a late block can always be given back.
HeapState& state() {
  static HeapState* s = [] {
    alignas(HeapState) static unsigned char storage[sizeof(HeapState)];
    return ::new (storage) HeapState;
  }();
  return *s;
}

std::size_t roundUp(std::size_t bytes) {
  // 13 bytes become (13 + 7) / 8 * 8 = 16, and 16 stays 16. The sum would wrap near SIZE_MAX, so
  // allocate() turns such sizes away first.
  return (bytes + kGranule - 1) / kGranule * kGranule;
}

void giveBack(std::size_t offset, std::size_t size) {
  auto& list = state().freeList;
  auto next = std::lower_bound(list.begin(), list.end(), offset,
                               [](const FreeRange& r, std::size_t o) { return r.offset < o; });
  // Freeing 8 bytes at 16 between free ranges {0, 16} and {24, 16} joins both: the previous one
  // grows to 40 bytes and the next is erased.
  const bool joinsPrevious = next != list.begin() && std::prev(next)->offset + std::prev(next)->size == offset;
  const bool joinsNext = next != list.end() && offset + size == next->offset;
  if (joinsPrevious && joinsNext) {
    std::prev(next)->size += size + next->size;
    list.erase(next);
  } else if (joinsPrevious) {
    std::prev(next)->size += size;
  } else if (joinsNext) {
    next->offset = offset;
    next->size += size;
  } else {
    list.insert(next, FreeRange{offset, size});
  }
}

}  // namespace

Block::Block(Block&& other) noexcept
    : offset_(other.offset_), size_(other.size_), generation_(other.generation_) {
  // Size 0 marks the source as empty, so the range keeps a single owner and is given back once.
  other.size_ = 0;
}

Block& Block::operator=(Block&& other) noexcept {
  if (this != &other) {
    // The range held so far must go back before its offset is overwritten, or it would stay
    // charged until a reset.
    release();
    offset_ = other.offset_;
    size_ = other.size_;
    generation_ = other.generation_;
    other.size_ = 0;
  }
  return *this;
}

Block::~Block() { release(); }

void Block::release() {
  if (size_ != 0 && generation_ == state().generation) giveBack(offset_, size_);
  size_ = 0;
}

void reset(std::size_t budgetBytes) {
  HeapState& s = state();
  ++s.generation;
  s.freeList.clear();
  const std::size_t budget = budgetBytes / kGranule * kGranule;
  // A budget below 8 bytes rounds to 0 and leaves the list empty, so every allocation fails.
  if (budget != 0) s.freeList.push_back(FreeRange{0, budget});
}

std::optional<std::size_t> parseBudget(std::string_view text) {
  std::size_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  const bool digitsOnly = !text.empty() && text.front() != '-' && text.front() != '+';
  // The number must use up the whole text: "4096K" stops at the K and is refused. Overflow shows
  // in ec.
  if (!digitsOnly || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value == 0 || value > kLargestBudget) return std::nullopt;
  return value;
}

std::optional<std::size_t> budgetFromEnvironment() {
  const char* text = std::getenv("VELKANT_HEAP");
  if (text == nullptr || *text == '\0') return kDefaultBudget;
  const std::optional<std::size_t> budget = parseBudget(text);
  if (!budget)
    std::fprintf(stderr, "VELKANT_HEAP=%s: the heap budget is a whole number of bytes from 1 to %zu\n", text,
                 kLargestBudget);
  return budget;
}

Block allocate(std::size_t bytes) {
  Block b;
  if (bytes == 0 || bytes > SIZE_MAX - kGranule) return b;
  const std::size_t size = roundUp(bytes);
  auto& list = state().freeList;
  auto fit = std::find_if(list.begin(), list.end(), [size](const FreeRange& r) { return r.size >= size; });
  if (fit == list.end()) return b;
  b.offset_ = fit->offset;
  b.size_ = size;
  b.generation_ = state().generation;
  // Cutting from the low end keeps the list sorted: 24 bytes out of {0, 64} leave {24, 40}.
  if (fit->size == size) {
    list.erase(fit);
  } else {
    fit->offset += size;
    fit->size -= size;
  }
  return b;
}

// The total may be spread over several ranges, so allocate() can refuse a request smaller than
// this.
std::size_t memAvail() {
  std::size_t total = 0;
  for (const FreeRange& r : state().freeList) total += r.size;
  return total;
}

std::size_t maxAvail() {
  std::size_t largest = 0;
  for (const FreeRange& r : state().freeList) largest = std::max(largest, r.size);
  return largest;
}

}  // namespace heap
