// velkant_ovl: the overlaid build of the program. It starts only beside
// its module VELKANT.OVR (in the current directory or its own) and takes
// no arguments.
#include "shell/overlay_startup.h"

int main() { return runOverlaidProgram(); }
