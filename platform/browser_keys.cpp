/*
 * Turns a browser's key name into a PC scan code by linear search of two constant tables. The
 * first holds keys whose code is the same in either Num Lock state. The second holds the keypad
 * keys that double as cursor keys, and is searched only when the first has no match and Num Lock
 * is off. No state is kept here, so the caller passes the Num Lock state with each call.
 */
#include "platform/browser_keys.h"

#include <array>
#include <span>
#include <utility>

namespace browserkeys {

namespace {

using Entry = std::pair<std::string_view, int>;

// NumpadEnter shares 28 with Enter, so the result does not tell the two apart. Names in neither
// table, such as ShiftLeft or F11, end as 0.
constexpr auto kKeys = std::to_array<Entry>({
    {"Escape", 1},        {"Digit1", 2},         {"Digit2", 3},        {"Digit3", 4},
    {"Digit4", 5},        {"Digit5", 6},         {"Digit6", 7},        {"Digit7", 8},
    {"Digit8", 9},        {"Digit9", 10},        {"Digit0", 11},       {"Minus", 12},
    {"Equal", 13},        {"Backspace", 14},     {"Tab", 15},          {"KeyQ", 16},
    {"KeyW", 17},         {"KeyE", 18},          {"KeyR", 19},         {"KeyT", 20},
    {"KeyY", 21},         {"KeyU", 22},          {"KeyI", 23},         {"KeyO", 24},
    {"KeyP", 25},         {"BracketLeft", 26},   {"BracketRight", 27}, {"Enter", 28},
    {"NumpadEnter", 28},  {"KeyA", 30},          {"KeyS", 31},         {"KeyD", 32},
    {"KeyF", 33},         {"KeyG", 34},          {"KeyH", 35},         {"KeyJ", 36},
    {"KeyK", 37},         {"KeyL", 38},          {"Semicolon", 39},    {"Quote", 40},
    {"Backquote", 41},    {"Backslash", 43},     {"KeyZ", 44},         {"KeyX", 45},
    {"KeyC", 46},         {"KeyV", 47},          {"KeyB", 48},         {"KeyN", 49},
    {"KeyM", 50},         {"Comma", 51},         {"Period", 52},       {"Slash", 53},
    {"NumpadMultiply", 55}, {"Space", 57},       {"F1", 59},           {"F2", 60},
    {"F3", 61},           {"F4", 62},            {"F5", 63},           {"F6", 64},
    {"F7", 65},           {"F8", 66},            {"F9", 67},           {"F10", 68},
    {"Home", 71},         {"ArrowUp", 72},       {"PageUp", 73},       {"NumpadSubtract", 74},
    {"ArrowLeft", 75},    {"ArrowRight", 77},    {"NumpadAdd", 78},    {"End", 79},
    {"ArrowDown", 80},    {"PageDown", 81},      {"Insert", 82},       {"Delete", 83},
});

constexpr auto kKeypadCursor = std::to_array<Entry>({
    {"Numpad7", 71}, {"Numpad8", 72}, {"Numpad9", 73}, {"Numpad4", 75}, {"Numpad5", 76}, {"Numpad6", 77},
    {"Numpad1", 79}, {"Numpad2", 80}, {"Numpad3", 81}, {"Numpad0", 82}, {"NumpadDecimal", 83},
});

// Zero can stand for "not found" because no entry in either table has scan code 0.
int find(std::span<const Entry> table, std::string_view code) {
  for (const auto& [name, scan] : table)
    if (name == code) return scan;
  return 0;
}

}  // namespace

int scanCode(std::string_view code, bool numLock) {
  if (const int scan = find(kKeys, code); scan != 0) return scan;
  // With Num Lock off Numpad8 gives 72, the same as ArrowUp; with it on the result is 0.
  return numLock ? 0 : find(kKeypadCursor, code);
}

}  // namespace browserkeys
