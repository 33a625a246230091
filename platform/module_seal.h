// The seal of VELKANT.OVR: the build appends to the linked module a mark,
// the identity of the build, the length of the module and a CRC-32 of
// every byte before it. The program reads the seal before it loads the
// module and loads only the very module it was built with: a file cut
// short, extended, damaged, resealed or made by another build is told
// from it without running any of its code.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

std::uint32_t crc32(std::string_view bytes);

inline constexpr std::size_t kBuildIdLength = 32;
// Mark, build identity, module length (8 bytes), CRC-32 (4 bytes).
inline constexpr std::size_t kSealSize = 12 + kBuildIdLength + 8 + 4;

// The trailer that seals `body` for the build `buildId` (cut or padded
// with blanks to 32 characters); numbers low byte first.
std::string moduleSeal(std::string_view body, std::string_view buildId);

struct SealedModule {
  std::string_view body;     // the module without its seal
  std::string buildId;       // without its padding
  std::string_view seal;     // the trailer itself
};

// The build a seal names, without its padding; "" for what is no seal.
std::string sealBuildId(std::string_view seal);

// The parts of a file that ends with an intact seal of its own bytes;
// nothing when it does not (unsealed, cut short, extended, damaged).
std::optional<SealedModule> readSeal(std::string_view file);

}  // namespace host
