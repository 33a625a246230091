// The fixed screens around the program's work: the title panel under the
// main menu, the name banner of the workspace and the exit screen.
#pragma once

void titlePanel();
void programBanner();
[[noreturn]] void exitScreen();
