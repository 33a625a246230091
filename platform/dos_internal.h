// Helpers shared by the DOS file services (platform/dos_*.cpp only).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos::detail {

// Records an error as the pending I/O status unless one is pending;
// returns the code.
int record(int code);
// The DOS error for a failed open or lookup of a host path.
int openError(int err, const std::string& host);
// Upper case of a code page 866 byte (Latin and Cyrillic letters).
char foldCase(char c);
bool equalIgnoringCase(std::string_view a, std::string_view b);
// A host directory entry's name in code page 866; false when code page
// 866 cannot spell it (the name could not be opened again).
bool dosName(const char* hostName, std::string& name);
// Reads a whole host file; returns 0 or the DOS error.
int readAll(const std::string& host, std::vector<std::uint8_t>& bytes);
// The host directory of a code page 866 directory part ("" is ".").
std::string hostDir(std::string_view dir);

}  // namespace dos::detail
