// The fixed screens around the program's work: the title panel under the
// main menu and the exit screen.
#pragma once

void titlePanel();
[[noreturn]] void exitScreen();
