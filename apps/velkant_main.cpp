// velkant: the single-file build of the program. It takes no arguments.
#include "shell/startup.h"

int main() { return runProgram(); }
