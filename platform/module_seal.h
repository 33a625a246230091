// The seal of VELKANT.OVR: the build appends to the linked module a mark
// and a CRC-32 of every byte before it, and the program loads only a module
// whose seal matches, so a file damaged anywhere is told from a whole one.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

std::uint32_t crc32(std::string_view bytes);

// The trailer that seals `body`: the mark followed by its CRC-32, low byte
// first.
std::string moduleSeal(std::string_view body);

// True when `file` ends with the seal of everything before it; `body` then
// holds that part.
bool sealIntact(std::string_view file, std::string_view* body = nullptr);

// True when `file` ends with the mark of a seal, whether or not its
// checksum still matches: a sealed file, maybe damaged.
bool sealMarked(std::string_view file);

}  // namespace host
