// velkant: the single-file build of the program.
int main() { return 0; }
