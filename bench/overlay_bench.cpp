// The two programs started whole, headless, from the run directory: to the
// main menu (the script runs out at the first key), and to the first call
// into the overlaid units (the methods menu on a loaded sample). For
// velkant_ovl the first includes loading and checking VELKANT.OVR; the
// difference between the programs is the price of the module.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

extern char** environ;

namespace {

// Runs the program on a key script with its output dropped; false when it
// could not be started or ended other than by running out of keys.
bool runScripted(const std::string& program, const std::string& script) {
  const std::string keys = std::string(VELKANT_RUN_DIR) + "/../bench-keys-" + std::to_string(::getpid()) + ".txt";
  std::ofstream(keys) << script;
  const std::string keySetting = "VELKANT_KEYS=" + keys;
  char video[] = "VELKANT_VIDEO=headless";
  char ems[] = "VELKANT_EMS=4096";
  char* env[] = {video, ems, const_cast<char*>(keySetting.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const std::string path = std::string(VELKANT_RUN_DIR) + "/" + program;
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = 0;
  const int started = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, env);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  const bool ran = started == 0 && ::waitpid(pid, &status, 0) == pid;
  std::remove(keys.c_str());
  return ran && WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

void programRun(benchmark::State& state, const char* program, const char* script) {
  if (::chdir(VELKANT_RUN_DIR) != 0) state.SkipWithError("no run directory");
  for (auto _ : state)
    if (!runScripted(program, script)) state.SkipWithError("the program did not run to the end of its keys");
}

constexpr const char* kToMenu = "";
// Main menu -> identification -> F3 the third file -> F6: the methods menu.
constexpr const char* kToMethods = "{Right}{Right}{Right}{Enter}{Enter}{F3}{Enter}{Down}{Down}{Enter}{F6}";

}  // namespace

BENCHMARK_CAPTURE(programRun, velkant_to_main_menu, "velkant", kToMenu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(programRun, velkant_ovl_to_main_menu, "velkant_ovl", kToMenu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(programRun, velkant_to_methods_menu, "velkant", kToMethods)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(programRun, velkant_ovl_to_methods_menu, "velkant_ovl", kToMethods)
    ->Unit(benchmark::kMillisecond);
