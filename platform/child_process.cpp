// Starting a companion program and waiting for it.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/dos_internal.h"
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

// The host name of `program` as the child, once in `hostDir`, runs it.
std::string programInDirectory(std::string_view dir, const std::string& hostDir, std::string_view program) {
  if (dir.empty() || dos::isSeparator(program.front())) return dos::detail::lookupHost(program);
  const std::string found = dos::detail::lookupHost(std::string(dir) + "/" + std::string(program));
  const std::string prefix = hostDir.back() == '/' ? hostDir : hostDir + "/";
  if (found.starts_with(prefix)) return found.substr(prefix.size());
  return dos::hostPath(program);
}

}  // namespace

int runProgram(std::string_view dir, std::string_view program) {
  // The directory and the program are found as data files are: as
  // written, else without regard to case.
  if (program.empty()) return -1;
  const std::string hostDir = dir.empty() ? std::string() : dos::detail::hostDir(dir);
  std::string file = programInDirectory(dir, hostDir, program);
  SpawnActions spawn;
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
