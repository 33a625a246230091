// The text screen before graphics start and after they end: code page 866
// text written to the terminal as UTF-8, with the text colours as ANSI
// colours when the output is a terminal.
#pragma once
#include <string_view>

namespace con {

void write(std::string_view text866);
void writeLn(std::string_view text866 = {});
void textColor(int colour);
void textBackground(int colour);
void clrScr();
void flush();

}  // namespace con
