// Build-time generator: the 8x8 bitmap font of the graphics adapter, or
// the 8x14 font of its text screen, taken from a code page 866 console
// font of that size (PSF1 or PSF2, gzip or plain).
//
//   psf_to_cpp FONT.psf.gz OUTPUT.cpp
//
// When the font carries a Unicode table, every glyph is placed by the code
// point of its code page 866 byte; otherwise the file's own order is used.
// Either way the result must pass a few checks of the code page 866 order
// (blocks, shades, arrows, Cyrillic letters where Cyrillic belongs) or the
// build stops with a message saying what is wrong.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.h"

namespace {

template <std::size_t H>
using Glyph = std::array<std::uint8_t, H>;
template <std::size_t H>
using Font = std::array<Glyph<H>, 256>;

struct PsfFile {
  std::size_t glyphCount = 0;
  std::size_t width = 0;
  std::size_t height = 0;
  std::size_t glyphBytes = 0;
  std::size_t glyphsAt = 0;
  std::optional<std::size_t> unicodeAt;  // start of the Unicode table
  bool utf8Table = false;                // PSF2: UTF-8; PSF1: 16-bit units
};

[[noreturn]] void fail(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "psf_to_cpp: %s: %s\n", file.c_str(), why.c_str());
  std::exit(1);
}

std::optional<std::vector<std::uint8_t>> readGzipFile(const std::string& path) {
  gzFile f = gzopen(path.c_str(), "rb");  // reads plain files unchanged too
  if (!f) return std::nullopt;
  std::vector<std::uint8_t> data;
  std::array<std::uint8_t, 16384> buf;
  int n;
  while ((n = gzread(f, buf.data(), unsigned(buf.size()))) > 0) data.insert(data.end(), buf.begin(), buf.begin() + n);
  bool ok = n == 0;
  gzclose(f);
  if (!ok) return std::nullopt;
  return data;
}

std::uint32_t le32(const std::vector<std::uint8_t>& d, std::size_t pos) {
  return std::uint32_t(d[pos]) | std::uint32_t(d[pos + 1]) << 8 | std::uint32_t(d[pos + 2]) << 16 |
         std::uint32_t(d[pos + 3]) << 24;
}

std::optional<PsfFile> parseHeader(const std::vector<std::uint8_t>& d) {
  PsfFile p;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    unsigned mode = d[2];
    p.glyphCount = (mode & 0x01) ? 512 : 256;
    p.width = 8;
    p.height = d[3];
    p.glyphBytes = d[3];
    p.glyphsAt = 4;
    if (mode & 0x06) p.unicodeAt = p.glyphsAt + p.glyphCount * p.glyphBytes;
    return p;
  }
  if (d.size() >= 32 && le32(d, 0) == 0x864AB572u) {
    p.glyphsAt = le32(d, 8);
    bool hasTable = le32(d, 12) & 1;
    p.glyphCount = le32(d, 16);
    p.glyphBytes = le32(d, 20);
    p.height = le32(d, 24);
    p.width = le32(d, 28);
    if (hasTable) p.unicodeAt = p.glyphsAt + p.glyphCount * p.glyphBytes;
    p.utf8Table = true;
    return p;
  }
  return std::nullopt;
}

// Code point -> glyph index from the Unicode table; only the single code
// points of each entry, not its combining sequences.
std::map<char32_t, std::size_t> readUnicodeTable(const std::vector<std::uint8_t>& d, const PsfFile& p) {
  std::map<char32_t, std::size_t> map;
  std::size_t pos = *p.unicodeAt;
  for (std::size_t glyph = 0; glyph < p.glyphCount && pos < d.size(); ++glyph) {
    bool inSequence = false;
    if (p.utf8Table) {
      while (pos < d.size() && d[pos] != 0xFF) {
        if (d[pos] == 0xFE) {
          inSequence = true;
          ++pos;
          continue;
        }
        std::string_view rest(reinterpret_cast<const char*>(&d[pos]), d.size() - pos);
        std::size_t used = 0;
        char32_t cp = cp866::decodeUtf8(rest, used);
        pos += used;
        if (!inSequence) map.try_emplace(cp, glyph);
      }
      ++pos;
    } else {
      while (pos + 1 < d.size()) {
        unsigned unit = d[pos] | d[pos + 1] << 8;
        pos += 2;
        if (unit == 0xFFFF) break;
        if (unit == 0xFFFE) inSequence = true;
        else if (!inSequence) map.try_emplace(char32_t(unit), glyph);
      }
    }
  }
  return map;
}

// The code point each byte shows on an IBM PC: the pictures of the control
// range, then code page 866 proper.
char32_t shownCodePoint(unsigned char b) {
  static constexpr std::array<char32_t, 32> kControlPictures = {
      0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
      0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
      0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
  if (b < 0x20) return kControlPictures[b];
  if (b == 0x7F) return 0x2302;
  return cp866::toCodePoint(b);
}

// The byte that shows a code point, or -1.
int byteShowing(char32_t cp) {
  for (unsigned b = 0; b < 256; ++b)
    if (shownCodePoint(static_cast<unsigned char>(b)) == cp) return int(b);
  return -1;
}

// The glyph index for each byte. With a Unicode table: the glyph of the
// byte's code point (or of the byte's own value, as some tables list the
// control range); a character the font lacks keeps the glyph at its own
// index unless that glyph belongs to another byte, and is blank then.
std::array<std::optional<std::size_t>, 256> placeGlyphs(const std::vector<std::uint8_t>& d, const PsfFile& p) {
  std::array<std::optional<std::size_t>, 256> place;
  for (unsigned b = 0; b < 256; ++b) place[b] = b;
  if (!p.unicodeAt) return place;
  const auto table = readUnicodeTable(d, p);
  for (unsigned b = 0; b < 256; ++b) {
    auto byCode = table.find(shownCodePoint(static_cast<unsigned char>(b)));
    if (byCode == table.end()) byCode = table.find(char32_t(b));
    if (byCode != table.end()) {
      place[b] = byCode->second;
      continue;
    }
    for (const auto& [cp, glyph] : table)
      if (glyph == b && byteShowing(cp) >= 0 && byteShowing(cp) != int(b)) place[b].reset();
  }
  return place;
}

template <std::size_t H>
Font<H> extractFont(const std::vector<std::uint8_t>& d, const PsfFile& p) {
  Font<H> font{};
  const auto place = placeGlyphs(d, p);
  for (unsigned b = 0; b < 256; ++b)
    if (place[b])
      for (std::size_t row = 0; row < H; ++row) font[b][row] = d[p.glyphsAt + *place[b] * p.glyphBytes + row];
  return font;
}

template <std::size_t H>
int pixels(const Glyph<H>& g) {
  int n = 0;
  for (auto row : g) n += std::popcount(row);
  return n;
}

// Differing pixels between two glyphs, at the best shift of up to one
// pixel in each direction (fonts draw Latin and Cyrillic twins slightly apart).
template <std::size_t H>
int distance(const Glyph<H>& a, const Glyph<H>& b) {
  constexpr int kRows = int(H);
  int best = 8 * kRows;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      int diff = 0;
      for (int r = 0; r < kRows; ++r) {
        int ar = dx < 0 ? (a[r] << 1) & 0xFF : a[r] >> dx;
        int br = r + dy >= 0 && r + dy < kRows ? b[r + dy] : 0;
        diff += std::popcount(unsigned(ar ^ br));
      }
      best = std::min(best, diff);
    }
  return best;
}

// How many Cyrillic letters that look like Latin ones find their Latin twin
// among the nearest Latin letters: high only when Cyrillic sits at the code
// page 866 places.
template <std::size_t H>
int cyrillicTwinsFound(const Font<H>& f) {
  constexpr std::string_view cyrillic = "АВЕКМНОРСТХаеорсху"_cp;
  constexpr std::string_view latin = "ABEKMHOPCTXaeopcxy";
  int found = 0;
  for (std::size_t i = 0; i < latin.size(); ++i) {
    const Glyph<H>& cy = f[static_cast<unsigned char>(cyrillic[i])];
    int nearest = 8 * int(H);
    for (char c = 'A'; c <= 'z'; ++c)
      if ((c <= 'Z' || c >= 'a')) nearest = std::min(nearest, distance(cy, f[static_cast<unsigned char>(c)]));
    if (distance(cy, f[static_cast<unsigned char>(latin[i])]) == nearest) ++found;
  }
  return found;
}

// Empty when the glyphs are in code page 866 order, else what is wrong.
// The glyph's inked rows, top to bottom.
template <std::size_t H>
std::vector<std::uint8_t> inkedRows(const Glyph<H>& g) {
  std::size_t first = 0, end = H;
  while (first < end && g[first] == 0) ++first;
  while (end > first && g[end - 1] == 0) --end;
  return {g.begin() + std::ptrdiff_t(first), g.begin() + std::ptrdiff_t(end)};
}

template <std::size_t H>
std::string orderProblem(const Font<H>& f, int twinsNeeded) {
  auto filled = [&](unsigned code, std::uint8_t row) {
    return std::all_of(f[code].begin(), f[code].end(), [&](std::uint8_t r) { return r == row; });
  };
  if (!filled(0xDB, 0xFF)) return "0xDB is not the full block";
  if (!filled(0xDD, 0xF0)) return "0xDD is not the left half block";
  if (!filled(0xDE, 0x0F)) return "0xDE is not the right half block";
  if (f[0xDC][0] != 0 || f[0xDC][H - 1] != 0xFF || f[0xDF][0] != 0xFF || f[0xDF][H - 1] != 0)
    return "0xDC and 0xDF are not the lower and upper half blocks";
  if (pixels(f[' ']) != 0) return "the space is not empty";
  if (!(0 < pixels(f[0xB0]) && pixels(f[0xB0]) < pixels(f[0xB1]) && pixels(f[0xB1]) < pixels(f[0xB2]) &&
        pixels(f[0xB2]) < 8 * int(H)))
    return "0xB0..0xB2 are not the light, medium and dark shades";
  std::vector<std::uint8_t> flipped = inkedRows(f[24]);
  std::reverse(flipped.begin(), flipped.end());
  if (pixels(f[24]) == 0 || flipped != inkedRows(f[25])) return "24 and 25 are not the up and down arrows";
  for (unsigned c = 0x80; c < 0xF2; ++c)
    if ((c < 0xB0 || c >= 0xE0) && pixels(f[c]) == 0) return "a Cyrillic letter is empty";
  if (int n = cyrillicTwinsFound(f); n < twinsNeeded)
    return "Cyrillic letters are not at the code page 866 places (" + std::to_string(n) + " of 18 twins)";
  return {};
}

// The header and the name of the font of each height, and how many of the
// Cyrillic letters must find their Latin twins (the 8x14 fonts draw their
// Cyrillic in a style of their own; out of place it finds a few at most).
struct Target {
  const char* header;
  const char* name;
  int twinsNeeded;
};
constexpr Target kTarget8{"platform/bitmap_font.h", "kBitmapFont8x8", 12};
constexpr Target kTarget14{"platform/text_font.h", "kTextFont8x14", 10};

template <std::size_t H>
bool writeSource(const std::string& path, const Font<H>& font, const std::string& from, const Target& target) {
  std::string tmp = path + ".tmp";
  FILE* out = std::fopen(tmp.c_str(), "w");
  if (!out) return false;
  std::fprintf(out, "// Generated by psf_to_cpp from %s. Do not edit.\n", from.c_str());
  std::fprintf(out, "#include \"%s\"\n\nnamespace gfx {\n", target.header);
  std::fprintf(out, "const std::array<std::uint8_t, 256 * %zu> %s = {\n", H, target.name);
  for (unsigned c = 0; c < 256; ++c) {
    std::fprintf(out, "   ");
    for (auto row : font[c]) std::fprintf(out, " 0x%02X,", row);
    std::fprintf(out, "  // 0x%02X\n", c);
  }
  std::fprintf(out, "};\n}  // namespace gfx\n");
  bool ok = std::fclose(out) == 0;
  return ok && std::rename(tmp.c_str(), path.c_str()) == 0;
}

template <std::size_t H>
int convert(const std::vector<std::uint8_t>& data, const PsfFile& psf, const std::string& input,
            const std::string& output, const Target& target) {
  const Font<H> font = extractFont<H>(data, psf);
  if (std::string why = orderProblem(font, target.twinsNeeded); !why.empty()) fail(input, "not a code page 866 font: " + why);
  if (!writeSource(output, font, input, target)) fail(output, "cannot be written");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: psf_to_cpp FONT.psf[.gz] OUTPUT.cpp\n");
    return 2;
  }
  const std::string input = argv[1];
  auto data = readGzipFile(input);
  if (!data) fail(input, "cannot be read (install the console-data package)");
  auto psf = parseHeader(*data);
  if (!psf) fail(input, "is not a PSF1 or PSF2 console font");
  if (psf->width != 8 || (psf->height != 8 && psf->height != 14) || psf->glyphBytes != psf->height)
    fail(input, "is a " + std::to_string(psf->width) + "x" + std::to_string(psf->height) + " font, not 8x8 or 8x14");
  if (psf->glyphCount < 256) fail(input, "has fewer than 256 glyphs");
  if (psf->glyphsAt > data->size() || psf->glyphCount * psf->glyphBytes > data->size() - psf->glyphsAt)
    fail(input, "is truncated");
  return psf->height == 8 ? convert<8>(*data, *psf, input, argv[2], kTarget8)
                          : convert<14>(*data, *psf, input, argv[2], kTarget14);
}
