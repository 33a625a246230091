// velkant: the single-file build of the program. Settings come from the
// environment; the command line only asks for them.
#include <cstdio>
#include <string_view>

#include "shell/startup.h"

namespace {

constexpr std::string_view kUsage =
    "usage: velkant [--help]\n"
    "Identification of dynamic plants from step or frequency responses.\n"
    "It reads no arguments; these environment settings drive it:\n"
    "  VELKANT_VIDEO=headless   no window; the clock is virtual\n"
    "  VELKANT_KEYS=FILE        keys come from a key script\n"
    "  VELKANT_FINAL_SHOT=FILE  the screen as a PNG when the script runs out (exit status 3)\n"
    "  VELKANT_HEAP=BYTES       the heap budget (default leaves about 400 KB free)\n"
    "  VELKANT_SCALE=N          window scale 1..8 (default 2), as far as the screen holds it\n"
    "  VELKANT_ASPECT=4:3       the picture in the shape of the original monitor\n"
    "  VELKANT_LPT1=PATH        the printer port's device or file\n"
    "In the window, F12 saves the screen as a PNG in the current directory.\n";

}  // namespace

int main(int argc, char** argv) {
  // DEPARTURE: --help prints the settings, and any other argument is
  // refused with status 2 instead of being ignored without a word.
  if (argc > 1) {
    const bool help = argc == 2 && std::string_view(argv[1]) == "--help";
    std::fputs(kUsage.data(), help ? stdout : stderr);
    return help ? 0 : 2;
  }
  return runProgram();
}
