/*
 * Follows a key from the browser's name for it to the bytes the program reads. scanCode turns the
 * name and the Num Lock state into a keyboard scan code, or 0 where it has none; biosKey turns
 * that code and the modifiers into key bytes.
 */
#include <gtest/gtest.h>

#include "platform/browser_keys.h"
#include "platform/keyboard.h"

namespace {

struct KeyCase {
  const char* code;
  bool numLock;
  int scan;
};

// Numpad8 is the cursor key 72 with Num Lock off but 0 with it on, while NumpadEnter and NumpadAdd
// still give 28 and 78. Names match by exact case: "KeyA" gives 30, "keya" 0.
TEST(BrowserKeys, PageKeyNamesAsScanCodes) {
  const KeyCase cases[] = {
      {"Escape", false, 1},     {"Digit1", false, 2},      {"Digit0", false, 11},   {"Backspace", false, 14},
      {"Tab", false, 15},       {"KeyQ", false, 16},       {"KeyA", false, 30},     {"KeyM", false, 50},
      {"Enter", false, 28},     {"NumpadEnter", true, 28}, {"Space", false, 57},    {"Backquote", false, 41},
      {"F1", false, 59},        {"F10", false, 68},        {"ArrowUp", false, 72},  {"ArrowLeft", false, 75},
      {"ArrowRight", false, 77}, {"ArrowDown", false, 80}, {"PageUp", false, 73},   {"PageDown", false, 81},
      {"Delete", false, 83},    {"Insert", false, 82},     {"Numpad8", false, 72},  {"NumpadDecimal", false, 83},
      {"Numpad8", true, 0},     {"Numpad0", true, 0},      {"NumpadAdd", true, 78}, {"F11", false, 0},
      {"F12", false, 0},        {"ShiftLeft", false, 0},   {"", false, 0},          {"keya", false, 0},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(browserkeys::scanCode(c.code, c.numLock), c.scan) << c.code << (c.numLock ? " with Num Lock" : "");
}

// Through the keyboard BIOS the page's function and cursor keys give the
// extended codes the program's commands are matched on.
TEST(BrowserKeys, FunctionAndCursorKeysGiveExtendedCodes) {
  const char* functionKeys[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
  for (int i = 0; i < 10; ++i) {
    const kbd::KeyBytes key = kbd::biosKey(browserkeys::scanCode(functionKeys[i], false), {});
    // An extended key is two bytes, a 0 and then its code, so the count is settled before the
    // bytes are looked at.
    ASSERT_EQ(key.count, 2) << functionKeys[i];
    EXPECT_EQ(key.bytes[0], 0);
    // The codes of F1 to F10 are consecutive: F10 must be kbd::F1 + 9.
    EXPECT_EQ(key.bytes[1], kbd::F1 + i) << functionKeys[i];
  }
  const kbd::KeyBytes del = kbd::biosKey(browserkeys::scanCode("Delete", false), {});
  EXPECT_EQ(del.count, 2);
  EXPECT_EQ(del.bytes[1], kbd::Del);
  kbd::Modifiers ctrl;
  ctrl.ctrl = true;
  const kbd::KeyBytes ctrlF8 = kbd::biosKey(browserkeys::scanCode("F8", false), ctrl);
  EXPECT_EQ(ctrlF8.bytes[1], kbd::CtrlF8);
}

}  // namespace
