// The PC keyboard as the program reads it: one character per read. An
// extended key arrives as 0 followed by its code (F1..F10 59..68, arrows,
// Home/End/PgUp/PgDn/Ins/Del, Ctrl+F8 101, Alt+letters ...); Ctrl+letters
// are 1..26; Enter 13, Esc 27, Tab 9, Backspace 8. Typed text arrives in
// code page 866. Keys come from the window, or from a key script named by
// VELKANT_KEYS (see docs/key-scripts.md).
#pragma once
#include <cstdint>

namespace kbd {

// Extended key codes (the byte after the 0 prefix).
enum Ext : std::uint8_t {
  F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68,
  Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81,
  Ins = 82, Del = 83, CtrlF8 = 101,
};
inline constexpr int kEnter = 13, kEsc = 27, kTab = 9, kBackspace = 8;

// Prepares the key source (key script, if any). Returns false when the
// script cannot be read or names an unknown key; the reason was written
// to stderr and the program must end with exit status 2.
bool start();
// Waits for a key and returns it (0..255). The display is refreshed while
// waiting. When a key script has run out the program ends with status 3.
int readKey();
// Reads a key and, when it is the 0 prefix, the extended code after it.
int readCommandKey();
bool keyPressed();
void delayMs(int ms);

}  // namespace kbd
