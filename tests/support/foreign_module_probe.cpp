// Linked into the test build's foreign module (FOREIGN.OVR) only: a line on
// standard error as soon as the module's code runs, which a program that
// refuses the module before loading it never shows.
#include <unistd.h>

namespace {

__attribute__((constructor)) void announceForeignCode() {
  static constexpr char kLine[] = "FOREIGN MODULE CODE RAN\n";
  (void)::write(2, kLine, sizeof kLine - 1);
}

}  // namespace
