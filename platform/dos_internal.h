// Helpers shared by the DOS file services (platform/dos_*.cpp) and the
// readers of host files (platform/host_files.cpp, the key script).
#pragma once
#include <cstddef>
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
// A host path as its directory ("." for a bare name, "/" for an entry of
// the root) and its last part.
struct HostPathParts {
  std::string dir, name;
};
HostPathParts splitHostPath(const std::string& path);
// Upper case of a code page 866 byte (Latin and Cyrillic letters).
char foldCase(char c);
bool equalIgnoringCase(std::string_view a, std::string_view b);
// A host directory entry's name in code page 866; false when code page
// 866 cannot spell it (the name could not be opened again).
bool dosName(const char* hostName, std::string& name);
// The largest file read whole; a program of the PC never held more.
inline constexpr std::size_t kLargestFile = std::size_t(64) << 20;
// Reads a whole host file; returns 0 or the DOS error.
int readAll(const std::string& host, std::vector<std::uint8_t>& bytes);
// The host directory of a code page 866 directory part ("" is "."),
// looked up as lookupHost does.
std::string hostDir(std::string_view dir);
// The host path of a DOS path, each component that does not exist as
// written replaced by the first entry of its directory, in directory
// order, equal to it but for case; from a component found in no case on,
// the path stays as written.
std::string lookupHost(std::string_view path);
// That entry of a host directory ("" is "."); "" when there is none.
std::string entryIgnoringCase(const std::string& hostDirectory, std::string_view hostName);

}  // namespace dos::detail
