// The one way the program ends with a text on the console: graphics
// closed, the text written, the console flushed, the process ended.
#pragma once
#include <string_view>

// The text as it stands (no line end after it).
[[noreturn]] void endProgramWithText(std::string_view text, int code);
// The text on a line of its own.
[[noreturn]] void endProgramWithLine(std::string_view line, int code);
// What every failed allocation of the program comes to: "Not  memory",
// status 0.
[[noreturn]] void endWithNotMemory();
