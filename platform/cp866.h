// Code page 866, the DOS Cyrillic character set in which the program holds
// every text. Conversion happens only at the edges: source literals (the
// _cp suffix below, at compile time), the terminal, typed text and host
// file names.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp866 {

// Unicode code points of bytes 0x80..0xFF.
inline constexpr std::array<char32_t, 128> kUpperHalf = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};

// The byte of a code point, or -1 when code page 866 has no such character.
constexpr int fromCodePoint(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
    if (kUpperHalf[i] == cp) return static_cast<int>(0x80 + i);
  if (cp == 0x2191) return 24;  // arrows of the IBM set
  if (cp == 0x2193) return 25;
  return -1;
}

constexpr char32_t toCodePoint(unsigned char b) {
  return b < 0x80 ? char32_t{b} : kUpperHalf[b - 0x80];
}

// Decodes one UTF-8 sequence at s[i]; advances i. Bad bytes decode as '?'.
constexpr char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return U'?';
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return U'?';
    auto c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) return U'?';
    cp = (cp << 6) | (c & 0x3F);
    ++i;
  }
  return cp;
}

// UTF-8 text to code page 866; characters it lacks become '?'.
std::string fromUtf8(std::string_view utf8);
// Code page 866 text to UTF-8.
std::string toUtf8(std::string_view text866);
void appendUtf8(std::string& out, char32_t cp);

// A code page 866 string made at compile time from a UTF-8 source literal.
template <std::size_t N>
struct Literal {
  char bytes[N]{};
  std::size_t length = 0;
  consteval Literal(const char (&utf8)[N]) {
    std::string_view s(utf8, N - 1);
    std::size_t i = 0;
    while (i < s.size()) {
      int b = fromCodePoint(decodeUtf8(s, i));
      bytes[length++] = static_cast<char>(b < 0 ? '?' : b);
    }
  }
  constexpr std::string_view view() const { return {bytes, length}; }
};

template <Literal L>
struct Holder {
  static constexpr auto value = L;
};

}  // namespace cp866

// "Выход"_cp is the code page 866 text of the literal, as a std::string_view.
// Clang 14 crashes when it has to print such a literal in a note about a
// failed constant evaluation: a literal bound to a reference or listed in
// braces, in the initialiser of a const or static variable that is not a
// constant. There, name the literal in a constexpr variable first.
template <cp866::Literal L>
constexpr std::string_view operator""_cp() {
  return cp866::Holder<L>::value.view();
}
