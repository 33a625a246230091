// Files named by host paths, for the command-line tools whose arguments
// are host paths and not DOS names.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/host_services.h"

namespace host {

namespace {

std::string plainReason(int error) {
  switch (error) {
    case ENOENT: return "not found";
    case ENOTDIR: return "a part of the path is not a directory";
    case EACCES:
    case EPERM: return "no permission to read it";
    case EISDIR: return "a directory";
    case ENAMETOOLONG: return "name too long";
    case ELOOP: return "too many symbolic links";
    default: return std::strerror(error);
  }
}

}  // namespace

bool readHostFile(std::string_view hostPath, std::vector<std::uint8_t>& bytes, std::string& reason,
                  std::size_t largest) {
  bytes.clear();
  const std::string path(hostPath);
  if (path.empty()) {
    reason = "no file name";
    return false;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    reason = plainReason(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    reason = "a directory";
    return false;
  }
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = plainReason(errno);
      ::close(fd);
      return false;
    }
    if (got == 0) break;
    // A device or a pipe that never ends is refused, not read until the
    // memory runs out.
    if (bytes.size() + std::size_t(got) > largest) {
      reason = "too large";
      bytes.clear();
      ::close(fd);
      return false;
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ::close(fd);
  if (bytes.empty()) {
    reason = "empty";
    return false;
  }
  return true;
}

}  // namespace host
