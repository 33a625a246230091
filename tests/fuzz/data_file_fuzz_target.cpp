// The data-file reader under arbitrary bytes: it must never crash, never
// keep more than 998 points or comments longer than 35 characters, and a
// file it accepts, written again in our layout, must read back to the same
// text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "files/data_file_format.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

// Our layout of what was read (the comments held outside the heap).
std::string rewritten(const DataFileContent& c) {
  CommentArray comments{};
  for (int i = 1; i <= c.count; ++i) {
    if (!c.comment[std::size_t(i)]) continue;
    auto block = std::make_shared<CommentBlock>();
    block->text = *c.comment[std::size_t(i)];
    comments[std::size_t(i)] = block;
  }
  return dataFileText(CurveView{c.ordinate, c.abscissa, comments}, c.count, c.kPower, AxisNames{"X", "t"},
                      c.hasResult ? c.result : ResultBlock{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto first = std::make_unique<DataFileContent>();
  const ReadReport report = readDataFile(text, *first);
  require(first->count >= 0 && first->count <= kMaxPoints && report.pointsRead <= kMaxPoints);
  for (const auto& comment : first->comment) require(!comment || comment->size() <= std::size_t(kCommentLength));
  if (report.failure != ReadFailure::none) return 0;

  const std::string again = rewritten(*first);
  auto second = std::make_unique<DataFileContent>();
  require(readDataFile(again, *second).failure == ReadFailure::none);
  require(rewritten(*second) == again);
  return 0;
}
