#include "files/help_viewer.h"

// The help file viewer is not part of the program yet: F1 returns at once
// to the screen that asked for help.
void helpViewer(std::string_view) {}
