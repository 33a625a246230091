/*
 * Builds and checks the trailer at the end of a module file. moduleSeal writes it and readSeal
 * takes it apart, so both must agree on the field offsets and on what the checksum covers: the
 * body, then the seal's first 52 bytes. No state is kept between calls.
 */
#include "platform/module_seal.h"

#include <array>

namespace host {

namespace {

constexpr std::string_view kMark = "VELKANT-SEAL";
constexpr std::size_t kLengthAt = kMark.size() + kBuildIdLength;
constexpr std::size_t kCrcAt = kLengthAt + 8;
// The header counts the mark as 12 bytes, so a mark of another length stops the build here.
static_assert(kCrcAt + 4 == kSealSize);

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

void appendLittleEndian(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t littleEndian(std::string_view bytes) {
  std::uint64_t value = 0;
  // Starts from the last byte, so 02 01 gives 0x0102; the cast keeps bytes from 0x80 up from
  // sign-extending.
  for (std::size_t i = bytes.size(); i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
  return value;
}

// The running register of a CRC-32 carried on over more bytes.
std::uint32_t crcRegister(std::uint32_t c, std::string_view bytes) {
  for (const char b : bytes) c = kCrcTable[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
  return c;
}

}  // namespace

std::uint32_t crc32(std::string_view bytes) { return crcRegister(0xFFFFFFFFu, bytes) ^ 0xFFFFFFFFu; }

std::string moduleSeal(std::string_view body, std::string_view buildId) {
  std::string seal(kMark);
  std::string id(buildId.substr(0, kBuildIdLength));
  id.resize(kBuildIdLength, ' ');
  seal += id;
  appendLittleEndian(seal, body.size(), 8);
  // The register passes from body to seal without the final inversion, giving the same sum as
  // crc32 over both joined.
  const std::uint32_t sum = crcRegister(crcRegister(0xFFFFFFFFu, body), seal) ^ 0xFFFFFFFFu;
  appendLittleEndian(seal, sum, 4);
  return seal;
}

std::string sealBuildId(std::string_view seal) {
  if (seal.size() != kSealSize || seal.substr(0, kMark.size()) != kMark) return {};
  std::string id(seal.substr(kMark.size(), kBuildIdLength));
  // With only blanks, npos + 1 wraps to 0 and everything is erased.
  id.erase(id.find_last_not_of(' ') + 1);
  return id;
}

std::optional<SealedModule> readSeal(std::string_view file) {
  // Keeps the subtraction below from wrapping.
  if (file.size() < kSealSize) return std::nullopt;
  const std::string_view body = file.substr(0, file.size() - kSealSize);
  const std::string_view seal = file.substr(body.size());
  if (seal.substr(0, kMark.size()) != kMark) return std::nullopt;
  if (littleEndian(seal.substr(kLengthAt, 8)) != body.size()) return std::nullopt;
  if (littleEndian(seal.substr(kCrcAt, 4)) != crc32(file.substr(0, file.size() - 4))) return std::nullopt;
  // body and seal point into the caller's bytes, which must outlive the result.
  return SealedModule{body, sealBuildId(seal), seal};
}

}  // namespace host
