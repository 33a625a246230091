// The text screen before graphics start and after they end: code page 866
// text written to the terminal as UTF-8, with the text colours as ANSI
// colours when the output is a terminal, and kept as the PC's 80 x 25
// text screen, which a window shows once graphics have closed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/text_screen.h"

namespace con {

void write(std::string_view text866);
void writeLn(std::string_view text866 = {});
void textColor(int colour);
void textBackground(int colour);
void clrScr();
void flush();

// The text screen all of the above write to, and a count that moves on
// with every change to it.
const textscreen::Screen& screen();
std::uint64_t screenGeneration();

// For command-line tools: UTF-8 text as it is to standard output, a line
// to standard error, and whether standard output has lost anything so far
// (a full disk, a closed pipe); `flushed` first pushes out what is waiting.
void writeUtf8(std::string_view utf8);
void errorLineUtf8(std::string_view utf8);
// UTF-8 text as it is to standard error (lines already ended).
void writeErrorUtf8(std::string_view utf8);
bool outputFailed(bool flushed = true);
// A reader of the output that goes away (a closed pipe) makes writes fail,
// seen by outputFailed, instead of ending the program.
void keepRunningWithoutReader();
// The width of the text the output shows in a line: COLUMNS when it holds
// a number, else the terminal's width when standard output is one; 0 when
// neither says.
std::size_t outputColumns();

}  // namespace con
