// The PC keyboard as the program reads it: one character per read. An
// extended key arrives as 0 followed by its code (F1..F10 59..68, arrows,
// Home/End/PgUp/PgDn/Ins/Del, Ctrl+F8 101, Alt+letters ...); Ctrl+letters
// are 1..26; Enter 13, Esc 27, Tab 9, Backspace 8. Typed text arrives in
// code page 866. Keys come from the window, or from a key script named by
// VELKANT_KEYS (see docs/key-scripts.md).
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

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
// Forgets the keys typed in the window and not read yet (a key script's
// keys are not typed, and stay).
void dropTypedKeys();

// Key sources chosen directly (start() picks one from the environment).
// useScript plays script text; a fault is written to stderr as
// "origin:line:column: message" and false returned. useWindowKeys takes
// keys from the window. Both forget the keys still waiting.
bool useScript(std::string_view text, std::string_view origin);
void useWindowKeys();

// The window's side. A key is named by its PC scan code (the physical key:
// Esc 1, the digit row 2..13, Q 16, A 30, Z 44, Space 57, F1..F10 59..68,
// Home 71 ... Del 83), with the modifiers held.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};
// What the keyboard BIOS makes of a key: nothing, one character, or 0 and
// an extended code. Keys that type text without Ctrl or Alt give nothing
// here; their characters come through postText.
struct KeyBytes {
  int count = 0;
  std::array<std::uint8_t, 2> bytes{};
};
KeyBytes biosKey(int scanCode, Modifiers mods);
// A key went down in the window.
void postKeyDown(int scanCode, Modifiers mods);
// Text was typed in the window (UTF-8); characters that code page 866
// lacks are dropped. Text that follows a key already delivered by
// postKeyDown (Alt+letter, say) is not delivered twice.
void postText(std::string_view utf8);
// The window's events of one key press are over: text that comes later
// (from an input method, say) belongs to no key already delivered.
void keyPressEnded();

}  // namespace kbd
