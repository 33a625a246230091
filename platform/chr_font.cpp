// Reading and writing stroked font images in the CHR file format.
//
// Layout: "PK\x08\x08", a free description ended by 0x1A, then the prefix
// fields (header size, name, data size, versions); at header size the
// 16-byte font header ('+', count, first code, stroke offset, metrics);
// then the offset and width tables and the stroke stream. Every read goes
// through ByteReader, which refuses to step past the end of the image.
#include "platform/chr_font.h"

#include <algorithm>
#include <optional>

namespace gfx {
namespace {

constexpr std::uint8_t kEndOfText = 0x1A;
constexpr std::uint8_t kStrokeSignature = '+';
constexpr std::size_t kHeaderSize = 0x80;
constexpr std::size_t kFontHeaderSize = 16;
constexpr std::size_t kPrefixFieldsSize = 2 + 4 + 2 + 4;  // after the 0x1A
constexpr std::uint8_t kMagic[4] = {'P', 'K', 0x08, 0x08};

// Bounds-checked little-endian reads from a byte image.
struct ByteReader {
  std::span<const std::uint8_t> image;

  bool has(std::size_t pos, std::size_t count) const {
    return pos <= image.size() && count <= image.size() - pos;
  }
  std::optional<unsigned> u8(std::size_t pos) const {
    if (!has(pos, 1)) return std::nullopt;
    return image[pos];
  }
  std::optional<unsigned> u16(std::size_t pos) const {
    if (!has(pos, 2)) return std::nullopt;
    return unsigned(image[pos]) | unsigned(image[pos + 1]) << 8;
  }
  std::optional<int> s8(std::size_t pos) const {
    auto v = u8(pos);
    if (!v) return std::nullopt;
    return *v >= 0x80 ? int(*v) - 256 : int(*v);
  }
};

// A stroke coordinate: the low seven bits as two's complement.
int coordinate(std::uint8_t byte) {
  int v = byte & 0x7F;
  return v >= 0x40 ? v - 128 : v;
}

std::uint8_t encodeCoordinate(int v, bool opBit) {
  return std::uint8_t((v & 0x7F) | (opBit ? 0x80 : 0));
}

bool fitsCoordinate(int v) { return v >= -64 && v <= 63; }

// Reads one glyph's command list starting at `pos`; nullopt when it runs
// off the end of the image before its end command.
std::optional<std::vector<StrokeCommand>> readStrokes(const ByteReader& in, std::size_t pos) {
  std::vector<StrokeCommand> commands;
  for (;; pos += 2) {
    if (!in.has(pos, 2)) return std::nullopt;
    std::uint8_t bx = in.image[pos], by = in.image[pos + 1];
    bool a = bx & 0x80, b = by & 0x80;
    if (!a && !b) return commands;
    if (!a) continue;  // scan marker between outline parts: nothing to draw
    commands.push_back({b, coordinate(bx), coordinate(by)});
  }
}

void putU16(std::vector<std::uint8_t>& out, std::size_t pos, std::size_t v) {
  out[pos] = std::uint8_t(v & 0xFF);
  out[pos + 1] = std::uint8_t(v >> 8 & 0xFF);
}

}  // namespace

ChrStatus parseChrFont(std::span<const std::uint8_t> image, StrokeFont& out) {
  ByteReader in{image};
  if (!in.has(0, 4)) return ChrStatus::truncated;
  if (!std::equal(std::begin(kMagic), std::end(kMagic), image.begin())) return ChrStatus::badSignature;

  auto eot = std::find(image.begin() + 4, image.end(), kEndOfText);
  if (eot == image.end()) return ChrStatus::truncated;
  std::size_t fields = std::size_t(eot - image.begin()) + 1;
  if (!in.has(fields, kPrefixFieldsSize)) return ChrStatus::truncated;

  std::size_t headerSize = *in.u16(fields);
  if (headerSize < fields + kPrefixFieldsSize) return ChrStatus::badHeader;
  std::string name(reinterpret_cast<const char*>(&image[fields + 2]), 4);
  std::size_t dataSize = *in.u16(fields + 6);
  if (!in.has(headerSize, dataSize)) return ChrStatus::truncated;

  const std::size_t fh = headerSize;
  if (!in.has(fh, kFontHeaderSize)) return ChrStatus::truncated;
  if (*in.u8(fh) != kStrokeSignature) return ChrStatus::badSignature;
  std::size_t count = *in.u16(fh + 1);
  int firstChar = int(*in.u8(fh + 4));
  std::size_t strokeOffset = *in.u16(fh + 5);
  int orgToCap = *in.s8(fh + 8);
  int orgToBase = *in.s8(fh + 9);
  int orgToDec = *in.s8(fh + 10);
  if (count == 0 || firstChar + count > 256) return ChrStatus::badHeader;
  if (strokeOffset < kFontHeaderSize + 3 * count) return ChrStatus::badHeader;

  const std::size_t offsets = fh + kFontHeaderSize;
  const std::size_t widths = offsets + 2 * count;
  if (!in.has(offsets, 3 * count)) return ChrStatus::truncated;
  const std::size_t strokes = fh + strokeOffset;
  if (!in.has(strokes, 0)) return ChrStatus::truncated;

  std::vector<StrokeGlyph> glyphs(count);
  for (std::size_t i = 0; i < count; ++i) {
    auto commands = readStrokes(in, strokes + *in.u16(offsets + 2 * i));
    if (!commands) return ChrStatus::badGlyph;
    glyphs[i].width = int(*in.u8(widths + i));
    glyphs[i].commands = std::move(*commands);
  }

  out.name = std::move(name);
  out.firstChar = firstChar;
  out.orgToCap = orgToCap;
  out.orgToBase = orgToBase;
  out.orgToDec = orgToDec;
  out.glyphs = std::move(glyphs);
  return ChrStatus::ok;
}

std::vector<std::uint8_t> writeChrFont(const StrokeFont& font, std::string_view description) {
  const std::size_t count = font.glyphs.size();
  if (count == 0 || font.firstChar < 0 || font.firstChar + count > 256) return {};
  for (int metric : {font.orgToCap, font.orgToBase, font.orgToDec})
    if (metric < -128 || metric > 127) return {};

  // The stroke stream: each glyph's commands, then the end command.
  std::vector<std::uint8_t> strokes;
  std::vector<std::size_t> starts;
  for (const StrokeGlyph& g : font.glyphs) {
    if (g.width < 0 || g.width > 255) return {};
    starts.push_back(strokes.size());
    for (const StrokeCommand& c : g.commands) {
      if (!fitsCoordinate(c.x) || !fitsCoordinate(c.y)) return {};
      strokes.push_back(encodeCoordinate(c.x, true));
      strokes.push_back(encodeCoordinate(c.y, c.draw));
    }
    strokes.push_back(0);
    strokes.push_back(0);
  }
  if (starts.back() > 0xFFFF) return {};
  const std::size_t dataSize = kFontHeaderSize + 3 * count + strokes.size();
  if (dataSize > 0xFFFF) return {};

  // Prefix header: magic, description (clear of the terminator, short
  // enough for the fields to fit), 0x1A, fields, zero padding.
  std::vector<std::uint8_t> out(kMagic, kMagic + 4);
  const std::size_t room = kHeaderSize - out.size() - 1 - kPrefixFieldsSize;
  for (char ch : description.substr(0, room))
    out.push_back(ch == char(kEndOfText) ? std::uint8_t(' ') : std::uint8_t(ch));
  out.push_back(kEndOfText);
  const std::size_t fields = out.size();
  out.resize(kHeaderSize + dataSize, 0);
  putU16(out, fields, kHeaderSize);
  std::string name = font.name.substr(0, 4);
  name.resize(4, ' ');
  std::copy(name.begin(), name.end(), out.begin() + std::ptrdiff_t(fields + 2));
  putU16(out, fields + 6, dataSize);
  out[fields + 8] = 1;  // font version 1.0
  out[fields + 9] = 0;
  out[fields + 10] = 1;  // revision 1.0
  out[fields + 11] = 0;

  const std::size_t fh = kHeaderSize;
  out[fh] = kStrokeSignature;
  putU16(out, fh + 1, count);
  out[fh + 4] = std::uint8_t(font.firstChar);
  putU16(out, fh + 5, kFontHeaderSize + 3 * count);
  out[fh + 8] = std::uint8_t(font.orgToCap & 0xFF);
  out[fh + 9] = std::uint8_t(font.orgToBase & 0xFF);
  out[fh + 10] = std::uint8_t(font.orgToDec & 0xFF);

  const std::size_t offsets = fh + kFontHeaderSize;
  const std::size_t widths = offsets + 2 * count;
  for (std::size_t i = 0; i < count; ++i) {
    putU16(out, offsets + 2 * i, starts[i]);
    out[widths + i] = std::uint8_t(font.glyphs[i].width);
  }
  std::copy(strokes.begin(), strokes.end(), out.begin() + std::ptrdiff_t(widths + count));
  return out;
}

}  // namespace gfx
