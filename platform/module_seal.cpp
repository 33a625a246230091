/*
 * Makes and checks the 16-byte trailer at the end of a module's bytes; the check rebuilds the
 * trailer with the function that makes it, so both agree on the layout.
 */
#include "platform/module_seal.h"

#include <array>

namespace host {

namespace {

constexpr std::string_view kMark = "VELKANT-SEAL";
constexpr std::size_t kSealSize = kMark.size() + 4;

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) c = kCrcTable[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string moduleSeal(std::string_view body) {
  std::string seal(kMark);
  const std::uint32_t sum = crc32(body);
  // Shifting fixes the byte order whatever the host's: a sum of 0x11223344 is stored as 44 33 22
  // 11.
  for (int i = 0; i < 4; ++i) seal.push_back(static_cast<char>((sum >> (8 * i)) & 0xFF));
  return seal;
}

bool sealMarked(std::string_view file) {
  // The size test must come first: for a shorter file the subtraction would wrap and substr would
  // throw.
  return file.size() >= kSealSize && file.substr(file.size() - kSealSize, kMark.size()) == kMark;
}

bool sealIntact(std::string_view file, std::string_view* body) {
  if (!sealMarked(file)) return false;
  const std::string_view content = file.substr(0, file.size() - kSealSize);
  if (file.substr(content.size()) != moduleSeal(content)) return false;
  // Reached only on a match; a failed check leaves the caller's view unchanged.
  if (body != nullptr) *body = content;
  return true;
}

}  // namespace host
