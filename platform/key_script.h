// Key scripts: the keys of a whole run written down in a text file, so the
// program can be driven without a person (VELKANT_KEYS, docs/key-scripts.md).
// The parser turns the text into steps; the player hands the steps out as
// the program asks for keys. Both are pure: no files, clock or screen here.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyscript {

enum class StepKind : std::uint8_t {
  key,   // one byte the program reads
  shot,  // write the visual page to `path`
  wait,  // no key is waiting for `waitMs` milliseconds
};

struct Step {
  StepKind kind = StepKind::key;
  std::uint8_t code = 0;
  int waitMs = 0;
  std::string path;
};

// Where the first fault of a script lies: line and column from 1, the
// column counted in characters.
struct ParseError {
  int line = 0;
  int column = 0;
  std::string message;
};

struct ParseResult {
  bool ok = true;
  std::vector<Step> steps;
  ParseError error;
};

// Turns script text (UTF-8) into steps. Characters are the keys that type
// them, in code page 866; braces name the other keys and the actions. An
// extended key becomes two key steps, 0 and its code.
ParseResult parse(std::string_view text);

// A script being played.
struct Player {
  std::vector<Step> steps;
  std::size_t next = 0;
  std::int64_t waitEndsMs = -1;  // end of the current wait, once reached
};

// The step the script stands at when the program asks at time nowMs, or
// nullptr when the script has run out. A wait is reached at the first
// such question; it is passed over once its time has gone by, and returned
// while it still blocks.
const Step* front(Player& player, std::int64_t nowMs);
// Moves past the step front() returned.
void consume(Player& player);

}  // namespace keyscript
