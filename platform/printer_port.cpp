// LPT1 as a host device or file named by VELKANT_LPT1.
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

std::string printerPath() {
  const char* path = std::getenv("VELKANT_LPT1");
  return path == nullptr ? std::string() : std::string(path);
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

// Writes everything; a closed pipe gives EPIPE instead of ending the program.
bool writeAll(int fd, const std::uint8_t* bytes, std::size_t count) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  bool ok = true;
  while (count > 0) {
    const ssize_t n = ::write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (errno == EPIPE) {
        const timespec now{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &now);  // drop the pending SIGPIPE
      }
      ok = false;
      break;
    }
    bytes += n;
    count -= static_cast<std::size_t>(n);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return ok;
}

}  // namespace

int printerStatus() {
  const std::string path = printerPath();
  if (path.empty() || !directoryOfExists(path)) return -1;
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

bool printerWrite(const std::uint8_t* bytes, std::size_t count) {
  if (gChannel < 0) {
    const std::string path = printerPath();
    if (path.empty()) return false;
    // Never blocks on a device that is not there to take the bytes, and
    // never creates a file in place of a missing device.
    const int create = isDevicePath(path) ? 0 : O_CREAT;
    gChannel = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | create, 0666);
    if (gChannel < 0) return false;
    ::fcntl(gChannel, F_SETFL, ::fcntl(gChannel, F_GETFL) & ~O_NONBLOCK);
  }
  if (count == 0) return true;
  if (!writeAll(gChannel, bytes, count)) {
    printerClose();
    return false;
  }
  return true;
}

void printerClose() {
  if (gChannel >= 0) ::close(gChannel);
  gChannel = -1;
}

}  // namespace host
