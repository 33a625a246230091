// velkant_ovl: the overlaid build of the program. It starts only beside
// its module VELKANT.OVR (in the current directory or its own) and reads no
// arguments: --help lists the environment settings that drive it.
#include "apps/command_line.h"
#include "shell/overlay_startup.h"

int main(int argc, char** argv) {
  if (const std::optional<int> status = answerCommandLine("velkant_ovl", argc, argv)) return *status;
  return runOverlaidProgram();
}
