// Directories held open and entered again by handle.
#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "platform/dos_files.h"

namespace dos {
namespace {
// A handle that only names the directory: it needs no right to list it.
#ifdef O_PATH
constexpr int kHoldFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kHoldFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif
}  // namespace

DirectoryHandle::DirectoryHandle() : fd_(::open(".", kHoldFlags)) {}

DirectoryHandle::~DirectoryHandle() {
  if (fd_ >= 0) ::close(fd_);
}

DirectoryHandle::DirectoryHandle(DirectoryHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DirectoryHandle& DirectoryHandle::operator=(DirectoryHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

int DirectoryHandle::enter() const { return fd_ >= 0 && ::fchdir(fd_) == 0 ? 0 : 3; }

}  // namespace dos
