#include "ident/point_frequencies.h"

#include <string>
#include <string_view>

#include "ident/ident_batch.h"
#include "platform/build_kind.h"
#include "platform/numtext.h"
#include "screen/message_box.h"
#include "state/program_end.h"

namespace {

// A model point's frequency after "w=": 4 decimals in 10 characters; the
// overlaid build lets the field grow with the value (5 characters below
// 10, one more for each decade up to 8 below 10000, exponent notation in 9
// from there on).
std::string frequencyText(Real w) {
  if (!overlaidBuild()) return numtext::fixed(w, 10, 4);
  // A negative frequency takes the field of its size and one more for the sign.
  const Real size = w < 0 ? -w : w;
  const int sign = w < 0 ? 1 : 0;
  if (size >= 10000) return numtext::scientific(w, 9);
  const int width = size < 10 ? 5 : size < 100 ? 6 : size < 1000 ? 7 : 8;
  return numtext::fixed(w, width + sign, 4);
}

constexpr std::size_t kFrequencyArrayBytes = kTableSize * 6;

// The text of message 33 for point i, as the frequency reader shows it.
std::string badFrequencyText(int i, bool noComment) {
  std::string text(messageText(33));
  if (noComment) return text + " " + numtext::integer(i, 3) + " ";
  return text + numtext::integer(i, 3);
}

}  // namespace

std::optional<FrequencyArray> readPointFrequencies(int count) {
  FrequencyArray f;
  f.block = heap::allocate(kFrequencyArrayBytes);
  if (!f.block) endWithNotMemory();
  const PointTable& t = ws().pointTable;
  for (int i = 1; i <= count; ++i) {
    if (!t.comment[i]) {
      MessageBox(messageText(0), badFrequencyText(i, true));
      return std::nullopt;
    }
    const std::string_view c = commentText(t.comment[i]);
    Real w = 0;
    if (!frequencyInComment(c, w)) {
      MessageBox(messageText(0), badFrequencyText(i, false));
      return std::nullopt;
    }
    f.w[i] = w;
  }
  return f;
}

void labelModelFrequencies(FrequencyArray& frequencies, int modelCount) {
  ModelCurve& m = ws().modelCurve;
  // DEPARTURE: the texts of the old references are released with them
  // (unless a comparison slot still holds them), not left allocated.
  for (CommentRef& c : m.comment) c.reset();
  for (int i = 1; i <= modelCount && i < kTableSize; ++i)
    m.comment[i] = makeComment("w=" + frequencyText(frequencies.w[i]));
  frequencies.block.release();
}
