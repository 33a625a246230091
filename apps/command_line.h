// The command line of both builds of the program. Settings come from the
// environment; the command line only asks for them.
#pragma once
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

inline std::string usageText(std::string_view program) {
  std::string usage = "usage: " + std::string(program) + " [--help]\n";
  usage +=
      "Identification of dynamic plants from step or frequency responses.\n"
      "It reads no arguments; these environment settings drive it:\n"
      "  VELKANT_VIDEO=headless   no window; the clock is virtual\n"
      "  VELKANT_KEYS=FILE        keys come from a key script\n"
      "  VELKANT_KEYS_THEN=keyboard  when the script runs out, the window's keyboard takes over\n"
      "  VELKANT_FINAL_SHOT=FILE  the screen as a PNG when the script runs out (exit status 3)\n"
      "  VELKANT_HEAP=BYTES       the heap budget, 1 to 655360 bytes (default leaves about 400 KB free)\n"
      "  VELKANT_SCALE=N          window scale 1..8 (default 2), as far as the screen holds it\n"
      "  VELKANT_ASPECT=4:3       the picture in the shape of the original monitor\n"
      "  VELKANT_LPT1=PATH        the printer's device or file (default: LPT1.PRN here)\n"
      "  VELKANT_EMS=KB           expanded memory the overlaid build may use (unset or 0: none)\n"
      "  VELKANT_TIME=\"YYYY-MM-DD HH:MM:SS\"  the date and time at start-up\n"
      "In the window, F12 saves the screen as a PNG in the current directory.\n";
  return usage;
}

// The exit status when the command line ends the program before it starts,
// nothing when there is no argument. DEPARTURE: --help prints the settings
// (status 0), and any other argument is refused with them on stderr
// (status 2) instead of being ignored without a word.
inline std::optional<int> answerCommandLine(std::string_view program, int argc, char** argv) {
  if (argc <= 1) return std::nullopt;
  const bool help = argc == 2 && std::string_view(argv[1]) == "--help";
  std::fputs(usageText(program).c_str(), help ? stdout : stderr);
  return help ? 0 : 2;
}
