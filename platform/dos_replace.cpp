// The one writer of whole files: temporary beside the target, flush,
// atomic rename.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include "platform/dos_files.h"
#include "platform/dos_internal.h"

namespace dos {
namespace {

WriteStepHook& stepHook() {
  static WriteStepHook hook;
  return hook;
}

int afterStep(WriteStep step, const std::string& host) { return stepHook() ? stepHook()(step, host) : 0; }

constexpr int kMostLinks = 40;  // as the system's own limit on link chains

// The file a path finally names: symbolic links followed, relative ones
// from the directory of the link. A dangling link names the file it would
// create. false on a loop.
bool followLinks(std::string& host) {
  for (int hops = 0; hops < kMostLinks; ++hops) {
    struct stat st {};
    if (::lstat(host.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string link(std::size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(host.c_str(), link.data(), link.size());
    if (n <= 0) return true;
    link.resize(std::size_t(n));
    const std::size_t slash = host.find_last_of('/');
    if (link.front() == '/' || slash == std::string::npos)
      host = link;
    else
      host = host.substr(0, slash + 1) + link;
  }
  return false;
}

// An open descriptor, closed when it goes.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { closeNow(); }
  int closeNow() {
    const int r = fd >= 0 ? ::close(fd) : 0;
    fd = -1;
    return r;
  }
};

// The file's data on the disk. A file system that cannot flush at all
// (it says so, rather than failing to) has nothing more to give.
bool flushedToDisk(int fd) {
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    return errno == EINVAL || errno == ENOTSUP || errno == EROFS;
  }
  return true;
}

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 101;
    bytes.remove_prefix(std::size_t(n));
  }
  return 0;
}

// Into a character device or a named pipe: opened without waiting for a
// reader (a pipe nobody reads is refused, not waited on), then written in
// the ordinary blocking way.
int writeIntoDevice(const std::string& host, std::string_view bytes) {
  Fd out(::open(host.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (out.fd < 0) return detail::openError(errno, host);
  const int flags = ::fcntl(out.fd, F_GETFL);
  if (flags >= 0) ::fcntl(out.fd, F_SETFL, flags & ~O_NONBLOCK);
  if (const int s = writeAll(out.fd, bytes)) return s;
  return out.closeNow() == 0 ? 0 : 101;
}

// ".NAME.NNNNNNNNNNNN~": hidden from directory listings, never a name the
// program would choose, kept within the longest name a directory holds.
constexpr std::size_t kTemporaryNameChars = 200, kTemporaryTagDigits = 12;

std::string temporaryPrefix(std::string_view name) { return "." + std::string(name.substr(0, kTemporaryNameChars)) + "."; }

std::string temporaryName(std::string_view name, std::mt19937_64& random) {
  char tag[24];
  std::snprintf(tag, sizeof tag, "%012llx~", static_cast<unsigned long long>(random() & 0xFFFFFFFFFFFFull));
  return temporaryPrefix(name) + tag;
}

bool isTemporaryOf(std::string_view entry, std::string_view name) {
  const std::string prefix = temporaryPrefix(name);
  if (entry.size() != prefix.size() + kTemporaryTagDigits + 1 || !entry.starts_with(prefix) || !entry.ends_with('~'))
    return false;
  for (const char c : entry.substr(prefix.size(), kTemporaryTagDigits))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The descriptor of a temporary created exclusively in the directory, held
// locked while it is written so that no other save takes it for stale.
int createTemporary(int dirFd, std::string_view name, mode_t mode, std::string& temp) {
  static std::mt19937_64 random{std::random_device{}() ^ std::uint64_t(::getpid()) << 32};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = temporaryName(name, random);
    const int fd = ::openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) (void)::flock(fd, LOCK_EX | LOCK_NB);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// When this process started, for what counts as a stale temporary.
const std::time_t kProcessStart = std::time(nullptr);
constexpr std::time_t kStaleAfterSeconds = 3600;

// A temporary for `name` that a killed save left: ours (the same owner, a
// regular file), older than this process or than an hour, and not locked
// by a save still writing it.
bool isStale(int dirFd, const char* entry) {
  struct stat st {};
  if (::fstatat(dirFd, entry, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
    return false;
  if (st.st_mtime >= kProcessStart && st.st_mtime >= std::time(nullptr) - kStaleAfterSeconds) return false;
  Fd probe(::openat(dirFd, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  return probe.fd >= 0 && ::flock(probe.fd, LOCK_EX | LOCK_NB) == 0;
}

// Removes the stale temporaries of `name`; a directory that cannot be
// listed keeps them.
void removeStaleTemporaries(int dirFd, const std::string& name) {
  const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;
  DIR* listing = ::fdopendir(listFd);
  if (listing == nullptr) {
    ::close(listFd);
    return;
  }
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(listing))
    if (isTemporaryOf(e->d_name, name) && isStale(dirFd, e->d_name)) stale.emplace_back(e->d_name);
  ::closedir(listing);
  for (const std::string& entry : stale) ::unlinkat(dirFd, entry.c_str(), 0);
}

// The directory to create and rename in. One that may be entered and
// written but not listed (mode 0311) is held by its path alone.
int openDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#ifdef O_PATH
  if (fd < 0 && errno == EACCES) return ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#endif
  return fd;
}

// The new name itself reaches the disk; a directory held by its path
// alone is flushed through a descriptor of its own where that may be had.
void syncDirectory(int dirFd) {
  if (::fsync(dirFd) == 0 || errno != EBADF) return;
  Fd readable(::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable.fd >= 0) ::fsync(readable.fd);
}

// Writes, flushes and renames the temporary over `name`; removes it on
// any failure.
int writeReplacing(int dirFd, const std::string& host, const std::string& name, const struct stat* old,
                   std::string_view bytes) {
  std::string temp;
  Fd out(createTemporary(dirFd, name, old ? (old->st_mode & 0777) : 0666, temp));
  if (out.fd < 0) return detail::openError(errno, host);
  const auto failed = [&](int status) {
    out.closeNow();
    ::unlinkat(dirFd, temp.c_str(), 0);
    return status;
  };
  if (old != nullptr) {
    // The owner first: changing it clears the set-id bits that the mode
    // then puts back. Only root may give a file away; others keep theirs.
    if (::fchown(out.fd, old->st_uid, old->st_gid) != 0) (void)::fchown(out.fd, uid_t(-1), old->st_gid);
    ::fchmod(out.fd, old->st_mode & 07777);
  }
  if (const int s = afterStep(WriteStep::created, host)) return failed(s);
  if (const int s = writeAll(out.fd, bytes)) return failed(s);
  if (const int s = afterStep(WriteStep::written, host)) return failed(s);
  if (!flushedToDisk(out.fd) || out.closeNow() != 0) return failed(101);
  if (const int s = afterStep(WriteStep::flushed, host)) return failed(s);
  if (::renameat(dirFd, temp.c_str(), dirFd, name.c_str()) != 0) return failed(detail::openError(errno, host));
  syncDirectory(dirFd);
  removeStaleTemporaries(dirFd, name);
  return afterStep(WriteStep::renamed, host);
}

int replaceHost(std::string host, std::string_view bytes, const ReplaceOptions& options) {
  if (!followLinks(host)) return 3;
  const auto [dir, name] = detail::splitHostPath(host);
  if (name.empty() || name == "." || name == "..") return 5;
  Fd dirFd(openDirectory(dir));
  if (dirFd.fd < 0) return errno == ENOENT || errno == ENOTDIR ? 3 : detail::openError(errno, host);
  struct stat st {};
  if (::fstatat(dirFd.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) return detail::openError(errno, host);
    return writeReplacing(dirFd.fd, host, name, nullptr, bytes);
  }
  if (S_ISREG(st.st_mode)) {
    if (::faccessat(dirFd.fd, name.c_str(), W_OK, AT_EACCESS) != 0) return 5;
    return writeReplacing(dirFd.fd, host, name, &st, bytes);
  }
  if (options.intoDevice && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) return writeIntoDevice(host, bytes);
  return 5;  // a directory, a device, a pipe or a socket is never replaced
}

}  // namespace

void setWriteStepHook(WriteStepHook hook) { stepHook() = std::move(hook); }

int replaceFile(std::string_view path, std::string_view bytes, ReplaceOptions options) {
  std::string host = options.hostName ? std::string(path) : detail::lookupHost(path);
  const int status = host.empty() ? 3 : replaceHost(std::move(host), bytes, options);
  return options.quiet ? status : detail::record(status);
}

}  // namespace dos
