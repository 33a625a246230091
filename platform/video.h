// The video backend that shows the visual page: an SDL window (the default;
// in the browser build the page's canvas, platform/video_browser.cpp) or
// nothing at all (VELKANT_VIDEO=headless). The graphics library opens it
// in initGraph; closeGraph leaves a window open on the text screen, as the
// monitor showed text mode, until the program ends.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace video {

enum class Backend { window, headless };

Backend selectedBackend();  // from VELKANT_VIDEO, unless chosen below
// Chooses the backend whatever VELKANT_VIDEO says (a benchmark or tool that
// must never open a window); takes effect at the next open.
void selectBackend(Backend backend);
// Opens the backend; false with a short reason (at most 15 characters).
bool open(std::string& reason);
void close();
// Graphics have closed: a window goes on showing the console's text screen
// (the next open shows graphics again); headless the backend closes.
void showTextScreen();
bool isOpen();
// True while the open window shows the console's text screen.
bool showsText();
// True while a window is open, the only place keys can come from besides
// a key script.
bool showsWindow();
// Shows the visual page if it changed since the last call (window only),
// and handles window events (resize, close, F12 screenshot).
void refresh();
// Waits up to maxMs for something to happen in the window, so that key
// loops do not spin; sleeps when no window is open.
void idle(int maxMs);

// What a window shows: the visual page through the palette while graphics
// are open, the console's text screen in its 8x14 font after they closed.
struct Frame {
  std::span<const std::uint8_t> pixels;  // 640 x 350 colour numbers
  std::array<std::uint32_t, 16> palette;
  std::uint64_t generation;  // differs whenever the pixels may
};
Frame currentFrame();

// How the window shows the 640x350 picture: scaled by an integer factor,
// or stretched to the 4:3 shape of the original monitor.
struct WindowSettings {
  int scale = 2;              // VELKANT_SCALE=N, 1..8
  bool monitorAspect = false; // VELKANT_ASPECT=4:3
};
WindowSettings windowSettings();

// The factor the window opens with: the largest one up to `wanted` at
// which the picture (640x350, or 640x480 in the 4:3 shape) fits an area of
// the screen this large, and 1 when not even that fits.
int firstWindowScale(int areaWidth, int areaHeight, int wanted, bool monitorAspect);

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};
// Where the picture goes in a drawing area of the given size: centred,
// letterboxed; the largest whole multiple of 640x350 that fits (scaled
// down in shape when not even one fits), or the largest 4:3 rectangle.
Rect pictureRect(int areaWidth, int areaHeight, bool monitorAspect);

// The backends, each one file with the same few functions.
namespace window_backend {
bool open(std::string& reason);
void close();
void refresh();
void idle(int maxMs);
}  // namespace window_backend

namespace headless_backend {
bool open(std::string& reason);
void close();
void refresh();
void idle(int maxMs);
}  // namespace headless_backend

}  // namespace video
