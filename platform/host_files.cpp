// Files named by host paths, for the command-line tools whose arguments
// are host paths and not DOS names.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/dos_internal.h"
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

constexpr int kMostLinks = 40;  // as the system's own limit on link chains

// The path with every symbolic link resolved: of the file itself when it
// exists, else of its directory with the name (a dangling link followed
// to the name it would create). The path as it is when neither resolves.
std::string resolvedPath(std::string path) {
  for (int hops = 0; hops < kMostLinks; ++hops) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
    const auto [dir, name] = dos::detail::splitHostPath(path);
    char link[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), link, sizeof link - 1);
    if (n <= 0) {
      if (::realpath(dir.c_str(), resolved) == nullptr) return path;
      return std::string(resolved) + (std::string_view(resolved) == "/" ? "" : "/") + name;
    }
    const std::string target(link, std::size_t(n));
    path = target.front() == '/' ? target : dir + "/" + target;
  }
  return path;
}

}  // namespace

std::vector<std::string> fileIdentities(std::string_view hostPath) {
  std::vector<std::string> ids{"path " + resolvedPath(std::string(hostPath))};
  struct stat st {};
  if (::stat(std::string(hostPath).c_str(), &st) == 0)
    ids.push_back("inode " + std::to_string(st.st_dev) + " " + std::to_string(st.st_ino));
  return ids;
}

bool directoryMayAlias(std::string_view hostDir) {
  DIR* listing = ::opendir(std::string(hostDir).c_str());
  if (listing == nullptr) return errno != ENOENT && errno != ENOTDIR;
  bool links = false;
  while (const dirent* e = ::readdir(listing)) {
    struct stat st {};
    if (::fstatat(::dirfd(listing), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISLNK(st.st_mode) || (!S_ISDIR(st.st_mode) && st.st_nlink > 1)) links = true;
  }
  ::closedir(listing);
  return links;
}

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
