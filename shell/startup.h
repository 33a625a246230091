// Start-up and the outermost loop of the program.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/heap.h"

// A stroked font file held in memory for the whole run.
struct LoadedFont {
  std::vector<std::uint8_t> image;
  heap::Block block;
};

struct FontState {
  std::array<LoadedFont, 3> files;  // Trip.chr, Litt.chr, Rust.chr
  int rustFontId = 0;               // 0 (the bitmap font) until Rust.chr loads
};

FontState& fontState();
inline int rustFontId() { return fontState().rustFontId; }

// The whole program: start-up, then the main loop. Returns the exit code.
int runProgram();

void initGraphics();
void initWorkspace();
[[noreturn]] void mainLoop();
void mainMenu();
void drawMainMenuBar();

// Ends the program the way the PC did: console flushed, exit code given.
[[noreturn]] void endProgram(int code);
