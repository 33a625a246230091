// Runs a piece of a test as a user without rights to what it touches: in
// a child process that gives up the super-user's rights first when the
// tests run as root (root reads and writes everything), else in the test
// itself. Returns what the piece returns (0..255).
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

inline int runWithoutRights(const std::function<int()>& piece) {
  if (::geteuid() != 0) return piece();
  const pid_t pid = ::fork();
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
    ::_exit(piece());
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 254;
  return WEXITSTATUS(status);
}
