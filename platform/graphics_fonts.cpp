// The table of stroked fonts: numbers 1..10 are the standard fonts, known
// by the internal names their files carry; 11..20 are user fonts named by
// installUserFont. A number gets its glyphs when registerFont is given a
// font file image whose internal name selects it.
#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/chr_font.h"
#include "platform/graphics_internal.h"

namespace gfx {

namespace {

constexpr int kFirstUserFont = 11;
constexpr int kFontCount = 21;  // 0 (the bitmap font) .. 20
constexpr std::array<std::string_view, kFirstUserFont> kStandardNames = {
    "", "TRIP", "LITT", "SANS", "GOTH", "SCRI", "SIMP", "TSCR", "LCOM", "EURO", "BOLD"};

struct FontSlot {
  std::string key;  // the internal name it answers to; empty: a free slot
  std::optional<StrokeFont> font;
};

std::array<FontSlot, kFontCount>& fontTable() {
  static std::array<FontSlot, kFontCount> table = [] {
    std::array<FontSlot, kFontCount> t{};
    for (int i = 1; i < kFirstUserFont; ++i) t[std::size_t(i)].key = kStandardNames[std::size_t(i)];
    return t;
  }();
  return table;
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// At most 4 characters, upper case, without trailing blanks or zeros.
std::string fontKey(std::string_view name) {
  std::string k = upper(name.substr(0, 4));
  while (!k.empty() && (k.back() == ' ' || k.back() == '\0')) k.pop_back();
  return k;
}

// "C:\FONTS\Rust.chr" -> "RUST": the file name without directory and
// extension, cut to the 4 characters of an internal name.
std::string keyOfFileName(std::string_view fileName) {
  const auto slash = fileName.find_last_of("\\/:");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  return fontKey(fileName.substr(0, fileName.find('.')));
}

}  // namespace

int fontNumberForName(std::string_view internalName) {
  const std::string key = fontKey(internalName);
  if (key.empty()) return grInvalidFontNum;
  const auto& table = fontTable();
  for (int i = 1; i < kFontCount; ++i)
    if (table[std::size_t(i)].key == key) return i;
  return grInvalidFontNum;
}

// Names with the same internal name are the same font (only the first
// could ever receive glyphs), so they share one number.
int installUserFont(std::string_view fileName) {
  auto& table = fontTable();
  const std::string key = keyOfFileName(fileName);
  if (key.empty()) {
    detail::fail(grError);
    return grError;
  }
  for (int i = kFirstUserFont; i < kFontCount; ++i) {
    FontSlot& slot = table[std::size_t(i)];
    if (slot.key == key) return i;
    if (slot.key.empty()) {
      slot.key = key;
      return i;
    }
  }
  detail::fail(grError);  // the table is full
  return grError;
}

int registerFont(std::span<const std::uint8_t> image) {
  StrokeFont font;
  if (parseChrFont(image, font) != ChrStatus::ok) {
    detail::fail(grInvalidFont);
    return grInvalidFont;
  }
  const int number = fontNumberForName(font.name);
  if (number < 0) {
    detail::fail(grInvalidFontNum);
    return grInvalidFontNum;
  }
  fontTable()[std::size_t(number)].font = std::move(font);
  return number;
}

namespace detail {

bool fontNumberExists(int number) { return number >= 0 && number < kFontCount; }

const StrokeFont* strokeFont(int number) {
  if (number <= 0 || number >= kFontCount) return nullptr;
  const auto& slot = fontTable()[std::size_t(number)];
  return slot.font ? &*slot.font : nullptr;
}

}  // namespace detail

}  // namespace gfx
