// Build-time generator: placeholder until the PSF reader lands.
#include <cstdio>
int main(int argc, char** argv) {
  if (argc < 3) return 2;
  FILE* f = std::fopen(argv[2], "w");
  if (!f) return 1;
  std::fputs("#include \"platform/bitmap_font.h\"\nnamespace gfx { const std::array<std::uint8_t, 256 * 8> kBitmapFont8x8{}; }\n", f);
  std::fclose(f);
  return 0;
}
