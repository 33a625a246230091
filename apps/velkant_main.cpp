// velkant: the single-file build of the program. It reads no arguments:
// --help lists the environment settings that drive it.
#include "apps/command_line.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = answerCommandLine("velkant", argc, argv)) return *status;
  return runProgram();
}
