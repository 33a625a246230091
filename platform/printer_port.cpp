// LPT1 as a host device or file: the one named by VELKANT_LPT1, used as
// given, else the file LPT1.PRN of the current directory, which must be a
// regular file of its own (no symbolic link, device or pipe planted there)
// or absent.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/host_services.h"

namespace host {
namespace {

int gChannel = -1;  // open while printing

// The path of LPT1, and whether it is the default file.
std::string printerPath(bool* isDefault = nullptr) {
  const char* path = std::getenv("VELKANT_LPT1");
  const bool fallback = path == nullptr || *path == '\0';
  if (isDefault != nullptr) *isDefault = fallback;
  return fallback ? std::string(kDefaultPrinterFile) : std::string(path);
}

// The default file is a printer only while it is a regular file (or not
// there yet): a link is never followed to where it points.
bool defaultFileUsable() {
  struct stat st {};
  if (::lstat(kDefaultPrinterFile, &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode);
}

// LPT1.PRN opened without following a link, created with the user's
// umask; anything but a regular file found there is closed again.
int openDefaultFile() {
  const int fd =
      ::open(kDefaultPrinterFile, O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC | O_CREAT, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
  ::close(fd);
  return -1;
}

bool directoryOfExists(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return true;
  struct stat st {};
  const std::string dir = slash == 0 ? "/" : path.substr(0, slash);
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isDevicePath(const std::string& path) { return path.rfind("/dev/", 0) == 0; }

bool refusedForNow(int err) { return err == EAGAIN || err == EBUSY || err == ENXIO; }

// Opens the channel without ever waiting for a device, and never creates a
// file in place of a missing device.
bool openChannel() {
  if (gChannel >= 0) return true;
  bool isDefault = false;
  const std::string path = printerPath(&isDefault);
  if (isDefault) {
    gChannel = defaultFileUsable() ? openDefaultFile() : -1;
    return gChannel >= 0;
  }
  if (!directoryOfExists(path)) return false;
  const int create = isDevicePath(path) ? 0 : O_CREAT;
  gChannel = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | create, 0666);
  return gChannel >= 0;
}

// One write; a closed pipe gives EPIPE instead of ending the program.
ssize_t writeOnce(int fd, const std::uint8_t* bytes, std::size_t count) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  ssize_t n;
  do n = ::write(fd, bytes, count);
  while (n < 0 && errno == EINTR);
  if (n < 0 && errno == EPIPE) {
    const timespec now{0, 0};
    sigtimedwait(&pipeSignal, nullptr, &now);  // drop the pending SIGPIPE
  }
  const int err = errno;
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = err;
  return n;
}

}  // namespace

int printerStatus() {
  bool isDefault = false;
  const std::string path = printerPath(&isDefault);
  if (isDefault && !defaultFileUsable()) return -1;
  if (!directoryOfExists(path)) return -1;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return isDevicePath(path) ? -1 : 1;
  if (S_ISREG(st.st_mode)) return ::access(path.c_str(), W_OK) == 0 ? 1 : -1;
  const int fd = gChannel >= 0 ? gChannel : ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return refusedForNow(errno) ? 0 : -1;
  pollfd p{fd, POLLOUT, 0};
  const bool writable = ::poll(&p, 1, 0) == 1 && (p.revents & POLLOUT) != 0 && (p.revents & (POLLERR | POLLHUP)) == 0;
  if (fd != gChannel) ::close(fd);
  return writable ? 1 : 0;
}

long printerWriteSome(const std::uint8_t* bytes, std::size_t count, int waitMs) {
  if (!openChannel()) return -1;
  if (count == 0) return 0;
  // Written at once when there is room; a pipe may take some bytes even
  // when it does not report room for a whole block.
  for (bool waited = false;; waited = true) {
    const ssize_t n = writeOnce(gChannel, bytes, count);
    if (n > 0) return long(n);
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) break;
    if (waited) return 0;  // the device took nothing in that time
    pollfd p{gChannel, POLLOUT, 0};
    int ready;
    do ready = ::poll(&p, 1, waitMs < 0 ? 0 : waitMs);
    while (ready < 0 && errno == EINTR);
    if (ready < 0) break;
  }
  printerClose();
  return -1;
}

void printerClose() {
  if (gChannel >= 0) ::close(gChannel);
  gChannel = -1;
}

}  // namespace host
