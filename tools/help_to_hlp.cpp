// Build-time generator: the help file velkant.hlp from its readable UTF-8
// source.
//
//   help_to_hlp SOURCE.txt OUTPUT.hlp
//
// Every line is converted to code page 866 and ended by CR LF. The build
// stops, naming the line, when a character has no code page 866 code, when
// a text line is longer than the 53 characters the viewer shows, when a
// line that starts like a marker is not one exactly, when sections nest,
// are left open or end under another name, or when a section holds more
// than the 999 lines the viewer loads.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/cp866.h"

namespace {

constexpr std::size_t kLineLength = 53;
constexpr int kSectionLines = 999;

const std::string kBlocks(10, '\xB2');

struct Marker {
  bool start = false;
  std::string name;
};

// The marker a line is, or nothing; `looksLike` tells a line that starts
// like one.
std::optional<Marker> parseMarker(const std::string& line, bool& looksLike) {
  looksLike = line.compare(0, kBlocks.size(), kBlocks) == 0;
  if (!looksLike) return std::nullopt;
  for (bool start : {true, false}) {
    const std::string head = kBlocks + std::string(start ? " Начало раздела "_cp : " Конец раздела "_cp);
    const std::string tail = " " + kBlocks;
    if (line.size() > head.size() + tail.size() && line.compare(0, head.size(), head) == 0 &&
        line.compare(line.size() - tail.size(), tail.size(), tail) == 0) {
      const std::string name = line.substr(head.size(), line.size() - head.size() - tail.size());
      if (name.size() >= 2 && name.front() == '"' && name.back() == '"') return Marker{start, name};
    }
  }
  return std::nullopt;
}

int fail(const char* source, int line, const char* what) {
  std::fprintf(stderr, "%s:%d: %s\n", source, line, what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: help_to_hlp SOURCE.txt OUTPUT.hlp\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "help_to_hlp: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string source((std::istreambuf_iterator<char>(in)), {});
  std::string out;
  std::optional<std::string> open;  // the section being read
  std::set<std::string> names;
  int inSection = 0;
  int number = 0;
  std::size_t pos = 0;
  while (pos < source.size()) {
    std::size_t end = source.find('\n', pos);
    if (end == std::string::npos) end = source.size();
    std::string_view utf8(source.data() + pos, end - pos);
    pos = end + 1;
    ++number;
    if (!utf8.empty() && utf8.back() == '\r') utf8.remove_suffix(1);
    std::string line;
    for (std::size_t i = 0; i < utf8.size();) {
      const int b = cp866::fromCodePoint(cp866::decodeUtf8(utf8, i));
      if (b >= 0 && b < 32 && b != 24 && b != 25) return fail(argv[1], number, "a control character");
      if (b < 0) return fail(argv[1], number, "a character code page 866 has not");
      line += char(b);
    }
    bool looksLike = false;
    const std::optional<Marker> marker = parseMarker(line, looksLike);
    if (looksLike && !marker) return fail(argv[1], number, "a marker line that is not exactly one");
    if (marker && marker->start) {
      if (open) return fail(argv[1], number, "a section starts inside another");
      if (!names.insert(marker->name).second) return fail(argv[1], number, "a second section of this name");
      open = marker->name;
      inSection = 0;
    } else if (marker) {
      if (!open || *open != marker->name) return fail(argv[1], number, "an end marker of no open section");
      open.reset();
    } else {
      if (line.size() > kLineLength) return fail(argv[1], number, "a line longer than 53 characters");
      if (open && ++inSection > kSectionLines) return fail(argv[1], number, "a section of more than 999 lines");
    }
    out += line;
    out += "\r\n";
  }
  if (open) return fail(argv[1], number, "the last section has no end marker");
  std::ofstream file(argv[2], std::ios::binary);
  file << out;
  file.close();
  if (!file) {
    std::fprintf(stderr, "help_to_hlp: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
