// The page's keys as PC scan codes. A browser names a physical key by its
// KeyboardEvent.code ("KeyA", "F1", "ArrowUp", "Numpad8"), whatever the
// keyboard layout; the keyboard BIOS (keyboard.h) then makes key bytes of
// the scan code.
#pragma once
#include <string_view>

namespace browserkeys {

// The PC scan code of a key, 0 for keys that give no key of their own
// (what they type still arrives as text). The keypad gives its cursor
// keys only with Num Lock off; with Num Lock on it types digits.
int scanCode(std::string_view code, bool numLock);

}  // namespace browserkeys
