// Runs the data-file fuzz target without libFuzzer: every file of the
// given directories as it is, then random mutations of them for a bounded
// number of runs and time. A property that fails aborts the program.
//
//   data_file_fuzz_replay [--runs N] [--seconds S] DIR...
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "platform/numtext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// A small deterministic generator (xorshift64), so that a failure repeats.
struct Random {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  std::uint64_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
  std::size_t below(std::size_t n) { return n == 0 ? 0 : std::size_t(next() % n); }
};

// Pieces that make the reader take its rarer paths.
const std::vector<std::string_view> kPieces = {
    "\r\n", "\n", "\x1a", " - ", "-5", "70000", "999", "0", "1E39", "1.5E-40", "nan", "-",
    "Number of points = ", "Created by programm MIRTAN", "\r\n\r\n", "                                   ",
};

void mutate(Bytes& b, Random& r) {
  const int edits = 1 + int(r.below(4));
  for (int e = 0; e < edits; ++e) {
    const std::size_t at = r.below(b.size() + 1);
    switch (r.below(6)) {
      case 0:
        if (!b.empty()) b[r.below(b.size())] = std::uint8_t(r.next());
        break;
      case 1:
        b.insert(b.begin() + std::ptrdiff_t(at), std::uint8_t(r.next()));
        break;
      case 2:
        if (at < b.size()) b.erase(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(std::min(b.size(), at + 1 + r.below(40))));
        break;
      case 3: {
        const std::string_view piece = kPieces[r.below(kPieces.size())];
        b.insert(b.begin() + std::ptrdiff_t(at), piece.begin(), piece.end());
        break;
      }
      case 4:
        b.resize(at);
        break;
      default:
        b.insert(b.begin() + std::ptrdiff_t(at), r.below(300), std::uint8_t('7'));
        break;
    }
  }
}

bool readNumberArgument(const char* text, long& value) { return numtext::parseInteger(text, value) == 0 && value >= 0; }

}  // namespace

int main(int argc, char** argv) {
  long runs = 20000, seconds = 20;
  std::vector<Bytes> seeds;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if ((a == "--runs" || a == "--seconds") && i + 1 < argc) {
      if (!readNumberArgument(argv[++i], a == "--runs" ? runs : seconds)) return 2;
      continue;
    }
    int error = 0;
    const std::string dir(a);
    for (const std::string& name : dos::findFiles(dir + "/*.*", error))
      if (auto bytes = dos::readWholeFile(dir + "/" + name)) seeds.push_back(std::move(*bytes));
    dos::ioResult();
  }
  if (seeds.empty()) {
    std::fputs("data_file_fuzz_replay: no seed files\n", stderr);
    return 2;
  }
  for (const Bytes& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
  Random random;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  long done = 0;
  for (; done < runs && std::chrono::steady_clock::now() < end; ++done) {
    Bytes b = seeds[random.below(seeds.size())];
    mutate(b, random);
    LLVMFuzzerTestOneInput(b.data(), b.size());
  }
  std::printf("%zu seeds, %ld mutated inputs: no failure\n", seeds.size(), done);
  return 0;
}
