// Build-time step: seals a linked module (VELKANT.OVR) by appending the
// mark and CRC-32 of platform/module_seal.h, so that the program refuses a
// copy damaged anywhere. A module already sealed is left as it is.
//
//   seal_module MODULE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/module_seal.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: seal_module MODULE\n");
    return 2;
  }
  std::string bytes;
  {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "seal_module: cannot read %s\n", argv[1]);
      return 1;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (host::sealIntact(bytes)) return 0;
  std::ofstream out(argv[1], std::ios::binary | std::ios::app);
  out << host::moduleSeal(bytes);
  out.close();
  if (!out) {
    std::fprintf(stderr, "seal_module: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
