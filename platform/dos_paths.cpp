// Paths, the current directory and whole-file operations.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>

#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "platform/dos_internal.h"

namespace dos {
namespace detail {
namespace {
// Turns code page 866 DOS paths into host paths, runs the file operations on them and translates
// failures into DOS error numbers. An operation passes its path through lookupHost, so a name that
// differs in case is still found, then hands errno to openError and the code to record. gStatus is
// the one pending error shared by the DOS services: record sets it, ioResult reads and clears it,
// so an error left unread hides later ones from ioResult. fileExists and fsearch just answer and
// leave it alone.
int gStatus = 0;  // the pending I/O error

bool isDirectory(const std::string& host) {
  struct stat st {};
  return ::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

int record(int code) {
  if (code != 0 && gStatus == 0) gStatus = code;
  return code;
}

HostPathParts splitHostPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

int openError(int err, const std::string& host) {
  switch (err) {
    case ENOENT:
      return isDirectory(splitHostPath(host).dir) ? 2 : 3;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case ENOSPC:
    case EDQUOT:
      return 101;
    default:
      return 5;  // EACCES, EPERM, EISDIR, EROFS, EBUSY ...
  }
}

char foldCase(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  // The small Cyrillic letters lie in two blocks at different distances from the capitals: 0xA0
  // becomes 0x80, but 0xE0 becomes 0x90.
  if (b >= 0xA0 && b <= 0xAF) return static_cast<char>(b - 0x20);  // а..п
  if (b >= 0xE0 && b <= 0xEF) return static_cast<char>(b - 0x50);  // р..я
  // Here capital and small letter are neighbours with the capital on the even code, so clearing
  // the low bit turns 0xF1 into 0xF0 and leaves 0xF0 alone.
  if (b >= 0xF0 && b <= 0xF7) return static_cast<char>(b & 0xFE);  // Ёё Єє Її Ўў
  return c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return foldCase(x) == foldCase(y); });
}

bool dosName(const char* hostName, std::string& name) {
  name = cp866::fromUtf8(hostName);
  return cp866::toUtf8(name) == hostName;
}

int readAll(const std::string& host, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  // Not blocking on the open, so a named pipe without a writer cannot hang
  // the program; only regular files are read.
  const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return openError(errno, host);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return 5;
  }
  // Refuses a huge file before reading any of it; the loop checks again because the file may grow
  // meanwhile.
  if (std::size_t(st.st_size) > kLargestFile) {
    ::close(fd);
    return 8;  // not enough memory
  }
  std::uint8_t buf[16384];
  int status = 0;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) break;
    // A failed read gives n = -1; counting it as 0 keeps the conversion to size_t from making a
    // huge length and a false 8.
    if (bytes.size() + std::size_t(n > 0 ? n : 0) > kLargestFile) {
      status = 8;
      bytes.clear();
      break;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      status = errno == EISDIR ? 5 : 100;
      bytes.clear();
      break;
    }
    bytes.insert(bytes.end(), buf, buf + n);
  }
  ::close(fd);
  return status;
}

std::string hostDir(std::string_view dir) {
  std::string host = lookupHost(dir);
  return host.empty() ? "." : host;
}

}  // namespace detail

using detail::record;

int ioResult() {
  const int status = detail::gStatus;
  detail::gStatus = 0;
  return status;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

std::string hostPath(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
    path.remove_prefix(2);
  std::string slashed(path);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  return cp866::toUtf8(slashed);
}

std::string getCurrentDir() {
  char buf[PATH_MAX];
  if (::getcwd(buf, sizeof buf) == nullptr) return ".";
  return cp866::fromUtf8(buf);
}

int changeDir(std::string_view path) {
  const std::string host = detail::lookupHost(path);
  if (host.empty()) return 0;  // "" or a bare drive: the one drive stays where it is
  return record(::chdir(host.c_str()) == 0 ? 0 : 3);
}

SplitPath fsplit(std::string_view path) {
  const std::size_t cut = path.find_last_of("\\/:");
  const std::size_t nameStart = cut == std::string_view::npos ? 0 : cut + 1;
  const std::string_view file = path.substr(nameStart);
  const std::size_t dot = file.find_last_of('.');
  SplitPath s;
  s.dir = std::string(path.substr(0, nameStart));
  // Without a dot, npos makes substr take the whole name. "C:\DATA\A.B.DAT" splits into
  // "C:\DATA\", "A.B" and ".DAT".
  s.name = std::string(file.substr(0, dot));
  if (dot != std::string_view::npos) s.ext = std::string(file.substr(dot));
  return s;
}

bool fileExists(std::string_view path) {
  const SplitPath s = fsplit(path);
  if (s.name.empty() && s.ext.empty()) return false;
  if ((s.name + s.ext).find_first_of("*?") != std::string::npos) return false;
  struct stat st {};
  return ::stat(detail::lookupHost(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string fsearch(std::string_view name, std::string_view dirList) {
  if (fileExists(name)) return std::string(name);
  while (!dirList.empty()) {
    const std::size_t semi = dirList.find(';');
    const std::string_view dir = dirList.substr(0, semi);
    dirList = semi == std::string_view::npos ? std::string_view{} : dirList.substr(semi + 1);
    if (dir.empty()) continue;
    std::string candidate(dir);
    // The separator follows the style of the list entry: "/usr/lib" gets "/", "DATA" gets "\".
    // After a bare "C:" none is added, since "C:\A.DAT" would mean the root and not the current
    // directory.
    if (!isSeparator(dir.back()) && dir.back() != ':')
      candidate += dir.find('/') != std::string_view::npos ? '/' : '\\';
    candidate.append(name);
    if (fileExists(candidate)) return candidate;
  }
  return {};
}

std::optional<std::vector<std::uint8_t>> readWholeFile(std::string_view path) {
  std::vector<std::uint8_t> bytes;
  // record returns this read's own code even while an older error is pending, so the test sees the
  // right outcome.
  if (record(detail::readAll(detail::lookupHost(path), bytes)) != 0) return std::nullopt;
  return bytes;
}

}  // namespace dos
