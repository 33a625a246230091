// The window backend of the browser build: the page's canvas shows the
// visual page through the current palette (the text screen once graphics
// have closed), and the page's key events
// become PC keys, exactly as the SDL window's do. The page side
// (platform/web/velkant_page.js) queues the events and scales the canvas
// without smoothing; the program takes the events while it waits for a
// key. Waiting gives the page its turn (ASYNCIFY), so the modal key loops
// stay as they are.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/browser_keys.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace {

// Modifier bits of a queued key event.
constexpr int kShift = 1, kCtrl = 2, kAlt = 4, kNumLock = 8;

}  // namespace

// The page's side, in JavaScript.
EM_JS(int, pageOpenScreen, (), { return Module.velkantPage.openScreen() ? 1 : 0; });
EM_JS(void, pageCloseScreen, (), { Module.velkantPage.closeScreen(); });
EM_JS(void, pagePresent, (const std::uint8_t* pixels, const std::uint32_t* palette), {
  Module.velkantPage.present(pixels, palette);
});
// The program is about to wait, the canvas showing what it drew.
EM_JS(void, pageWaits, (), { Module.velkantPage.waits(); });
// Lets the page run for up to maxMs, or until a key arrives.
EM_ASYNC_JS(void, pageSleep, (int maxMs), { await Module.velkantPage.sleep(maxMs); });
// Takes the oldest key event: -1 when none is queued, else its modifier
// bits; its KeyboardEvent.code and the character it typed (UTF-8, empty
// when none) go into the two buffers.
EM_JS(int, pageNextKey, (char* code, int codeSize, char* text, int textSize), {
  return Module.velkantPage.nextKey(code, codeSize, text, textSize);
});

namespace video::window_backend {

namespace {

constexpr int kMinFrameMs = 10;  // frames closer than this wait for the next refresh
// A program that asks whether a key is waiting without ever waiting gives
// the page its turn this often, or no key could ever reach it.
constexpr int kMaxBusyMs = 50;

struct Screen {
  bool mustRedraw = true;
  std::uint64_t shownGeneration = 0;
  std::int64_t lastPresentMs = 0;
  std::int64_t lastTurnMs = 0;  // when the page last had its turn
};

Screen gScreen;

// A key press is its key-down followed by the text it typed, as in the
// window.
void handleEvents() {
  std::array<char, 32> code{};
  std::array<char, 16> text{};
  for (;;) {
    const int mods = pageNextKey(code.data(), int(code.size()), text.data(), int(text.size()));
    if (mods < 0) break;
    kbd::Modifiers held;
    held.shift = (mods & kShift) != 0;
    held.ctrl = (mods & kCtrl) != 0;
    held.alt = (mods & kAlt) != 0;
    kbd::postKeyDown(browserkeys::scanCode(code.data(), (mods & kNumLock) != 0), held);
    if (text[0] != '\0') kbd::postText(text.data());
    kbd::keyPressEnded();
  }
}

// Shows the page now if it changed since it was last shown.
void showChanges() {
  const Frame frame = currentFrame();
  if (!gScreen.mustRedraw && frame.generation == gScreen.shownGeneration) return;
  pagePresent(frame.pixels.data(), frame.palette.data());
  gScreen.mustRedraw = false;
  gScreen.shownGeneration = frame.generation;
  gScreen.lastPresentMs = pcclock::nowMs();
}

}  // namespace

bool open(std::string& reason) {
  if (pageOpenScreen() == 0) {
    reason = "No canvas";
    return false;
  }
  gScreen = {};
  refresh();
  return true;
}

void close() {
  // The farewell's text screen stays on the canvas after the program ends.
  if (!video::showsText()) pageCloseScreen();
  gScreen = {};
}

void refresh() {
  handleEvents();
  // A program that asks for keys while it draws is shown every few
  // milliseconds; the frame before a wait is shown at once (idle).
  const std::int64_t now = pcclock::nowMs();
  if (now - gScreen.lastPresentMs >= kMinFrameMs) showChanges();
  if (now - gScreen.lastTurnMs >= kMaxBusyMs) {
    gScreen.lastTurnMs = now;
    pageSleep(0);
    handleEvents();
  }
}

// Gives the page its turn: what was drawn is shown, its events are
// handled; a key ends the wait at once.
void idle(int maxMs) {
  showChanges();
  pageWaits();
  pageSleep(maxMs);
  gScreen.lastTurnMs = pcclock::nowMs();
}

}  // namespace video::window_backend
