/*
 * The three public endings all reach closeAndEnd and differ in the text, the line end and the exit
 * code they pass on.
 */
#include "state/program_end.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/host_services.h"

namespace {
[[noreturn]] void closeAndEnd(std::string_view text, bool lineEnd, int code) {
  // Graphics goes first, so that the text lands on the console.
  gfx::closeGraph();
  if (lineEnd) con::writeLn(text);
  else con::write(text);
  host::endProcess(code);  // flushes the console
}
}  // namespace

void endProgramWithText(std::string_view text, int code) { closeAndEnd(text, false, code); }
void endProgramWithLine(std::string_view line, int code) { closeAndEnd(line, true, code); }
void endWithNotMemory() { endProgramWithLine("Not  memory", 0); }
