// Starting a companion program and waiting for it.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/host_services.h"
#include "platform/keyboard.h"
#include "platform/video.h"

extern char** environ;

namespace host {
namespace {

constexpr int kPollMs = 20;

// The file actions of the child: it alone enters `dir`.
struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
};

}  // namespace

int runProgram(std::string_view dir, std::string_view program) {
  std::string file = dos::hostPath(program);
  if (file.empty()) return -1;
  SpawnActions spawn;
  const std::string hostDir = dos::hostPath(dir);
  if (!hostDir.empty() && posix_spawn_file_actions_addchdir_np(&spawn.actions, hostDir.c_str()) != 0)
    return -1;
  if (file.front() != '/') file = "./" + file;  // found in the child's directory
  char* argv[] = {file.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, file.c_str(), &spawn.actions, nullptr, argv, environ) != 0) return -1;
  // While the child runs the window is kept drawn and answering, and the
  // keys typed meanwhile are dropped: they were meant for the child.
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return -1;
    video::refresh();
    video::idle(kPollMs);
  }
  video::refresh();
  kbd::dropTypedKeys();
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace host
