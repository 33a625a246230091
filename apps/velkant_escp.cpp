// velkant-escp: a preview of what a dot-matrix printer makes of the bytes
// velkant sent to LPT1 (LPT1.PRN by default): the page as a PNG picture.
//
//   velkant-escp [-o OUT.png] [--dpi N] [--pages] FILE
//
// Exit status: 0 the picture was written (or --help shown), 1 the stream
// holds something this preview does not print or a file could not be read
// or written, 2 bad arguments.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_services.h"
#include "platform/png_writer.h"
#include "print/escp_page.h"

namespace {

constexpr std::string_view kUsage =
    "usage: velkant-escp [-o OUT.png] [--dpi N] [--pages] FILE\n"
    "Draws the Epson 8-pin stream in FILE (what velkant printed to LPT1) on\n"
    "white A4-wide paper and writes it as a PNG picture.\n"
    "  -o OUT.png  the picture (default: FILE with the extension .png)\n"
    "  --dpi N     pixels per inch, 36..720 (default 240)\n"
    "  --pages     one picture per A4 page, OUT-1.png, OUT-2.png, ...\n"
    "              (default: one long page as tall as the stream needs)\n"
    "Exit status: 0 written, 1 a stream or file it cannot take, 2 bad arguments.\n";

constexpr int kDefaultDpi = 240;
constexpr int kMinDpi = 36, kMaxDpi = 720;

struct Options {
  std::string input, output;
  int dpi = kDefaultDpi;
  bool pages = false;
};

std::optional<int> number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads the arguments; false with the reason written to stderr. Names are
// host paths used as they are.
bool parseArguments(int argc, char** argv, Options& o) {
  const auto wrong = [](const std::string& why) {
    std::fprintf(stderr, "velkant-escp: %s\n", why.c_str());
    return false;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if ((a == "-o" || a == "--dpi") && i + 1 >= argc) return wrong(std::string(a) + " needs a value");
    if (a == "-o") {
      o.output = argv[++i];
      if (o.output.empty()) return wrong("-o: an empty file name");
    } else if (a == "--dpi") {
      const std::optional<int> dpi = number(argv[++i]);
      if (!dpi || *dpi < kMinDpi || *dpi > kMaxDpi)
        return wrong("--dpi: a number from " + std::to_string(kMinDpi) + " to " + std::to_string(kMaxDpi) +
                     ", not " + argv[i]);
      o.dpi = *dpi;
    } else if (a == "--pages") {
      o.pages = true;
    } else if (a.size() > 1 && a[0] == '-') {
      return wrong("unknown option " + std::string(a));
    } else if (a.empty() || !o.input.empty()) {
      return wrong(a.empty() ? "an empty file name" : "one stream at a time, not also " + std::string(a));
    } else {
      o.input = a;
    }
  }
  return !o.input.empty() || wrong("no file given");
}

// "LPT1.PRN" -> "LPT1.png"; the extension of the last path part only.
std::string defaultOutput(const std::string& input) {
  const std::size_t slash = input.find_last_of('/');
  const std::size_t dot = input.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (hasExtension ? input.substr(0, dot) : input) + ".png";
}

// "OUT.png" -> "OUT-3.png".
std::string pageName(const std::string& output, int number) {
  const std::string base = output.size() > 4 && output.ends_with(".png") ? output.substr(0, output.size() - 4) : output;
  return base + "-" + std::to_string(number) + ".png";
}

// Paper white, dots black.
constexpr png::Palette kPaper{0xFFFFFF, 0x000000};

// Whether writing `path` would replace the stream's own file.
bool isTheStream(const std::string& path, const std::string& stream) {
  const std::vector<std::string> a = host::fileIdentities(path), b = host::fileIdentities(stream);
  return std::any_of(a.begin(), a.end(), [&](const std::string& id) { return std::find(b.begin(), b.end(), id) != b.end(); });
}

bool writePicture(const std::string& path, const std::string& stream, const std::uint8_t* ink, int width,
                  int height) {
  if (isTheStream(path, stream)) {
    std::fprintf(stderr, "velkant-escp: %s is the stream itself: not written over\n", path.c_str());
    return false;
  }
  if (png::writeIndexed(path, std::span(ink, std::size_t(width) * std::size_t(height)), width, height, kPaper)) return true;
  std::fprintf(stderr, "velkant-escp: cannot write %s\n", path.c_str());
  return false;
}

// The long page cut into A4 pages; the last one is filled up with paper.
bool writePages(const escp::Page& page, const std::string& output, const std::string& stream, int dpi) {
  const int pageHeight = int(escp::kA4HeightInch * dpi + 0.5);
  std::vector<std::uint8_t> sheet(std::size_t(page.width) * std::size_t(pageHeight));
  for (int top = 0, n = 1; top < page.height; top += pageHeight, ++n) {
    const int rows = std::min(pageHeight, page.height - top);
    std::fill(sheet.begin(), sheet.end(), 0);
    std::copy_n(page.ink.begin() + std::ptrdiff_t(top) * page.width, std::size_t(rows) * std::size_t(page.width),
                sheet.begin());
    const std::string name = pageName(output, n);
    if (!writePicture(name, stream, sheet.data(), page.width, pageHeight)) return false;
    std::printf("%s\n", name.c_str());
  }
  return true;
}

int preview(const Options& o) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  // An empty stream is a page with nothing printed on it.
  if (!host::readHostFile(o.input, bytes, reason) && reason != "empty") {
    std::fprintf(stderr, "velkant-escp: cannot read %s: %s\n", o.input.c_str(), reason.c_str());
    return 1;
  }
  const escp::Rendering r = escp::render(bytes, o.dpi);
  if (!r.ok) {
    std::fprintf(stderr, "velkant-escp: %s: byte %zu: %s\n", o.input.c_str(), r.errorOffset, r.error.c_str());
    return 1;
  }
  if (o.pages) return writePages(r.page, o.output, o.input, o.dpi) ? 0 : 1;
  if (!writePicture(o.output, o.input, r.page.ink.data(), r.page.width, r.page.height)) return 1;
  std::printf("%s\n", o.output.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::fputs(std::string(kUsage).c_str(), stdout);
    return 0;
  }
  Options o;
  if (!parseArguments(argc, argv, o)) {
    std::fputs("see velkant-escp --help\n", stderr);
    return 2;
  }
  if (o.output.empty()) o.output = defaultOutput(o.input);
  try {
    return preview(o);
  } catch (const std::bad_alloc&) {
    // The page is bounded, but a machine may still have less memory.
    std::fprintf(stderr, "velkant-escp: %s: not enough memory for the page at %d dpi\n", o.input.c_str(), o.dpi);
    return 1;
  }
}
