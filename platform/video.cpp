// Backend selection and the geometry of the window's picture.
#include "platform/video.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/graphics.h"

namespace video {

namespace {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 350;
constexpr int kMonitorHeight = 480;  // the 4:3 shape of the original monitor

bool gOpen = false;
bool gShowsText = false;  // graphics closed, the window left on the text screen
// The backend open() chose. Later calls go to this one, even if selectBackend has picked another
// since.
Backend gOpened = Backend::window;
std::optional<Backend> gSelected;

Backend backendFromEnvironment() {
  const char* value = std::getenv("VELKANT_VIDEO");
  if (value == nullptr || *value == '\0') return Backend::window;
  const std::string_view name = value;
  if (name == "headless") return Backend::headless;
  if (name != "window" && name != "sdl")
    std::fprintf(stderr, "VELKANT_VIDEO=%s is not known; using the window\n", value);
  return Backend::window;
}

}  // namespace

Backend selectedBackend() {
  // The environment is read at most once, and not at all when selectBackend came first.
  if (!gSelected) gSelected = backendFromEnvironment();
  return *gSelected;
}

void selectBackend(Backend backend) { gSelected = backend; }

bool open(std::string& reason) {
  // Cleared before the early return, so that a window left on the text screen goes back to the
  // visual page without being opened again.
  gShowsText = false;
  if (gOpen) return true;
  gOpened = selectedBackend();
  gOpen = gOpened == Backend::window ? window_backend::open(reason) : headless_backend::open(reason);
  return gOpen;
}

void close() {
  if (!gOpen) return;
  // The backend closes first: a page's canvas that shows the text screen
  // keeps it, as a PC's monitor keeps the text left at the program's end.
  if (gOpened == Backend::window)
    window_backend::close();
  else
    headless_backend::close();
  // The flags fall only after the backend has closed, because its close may still ask showsText(),
  // which needs both.
  gOpen = false;
  gShowsText = false;
}

void showTextScreen() {
  if (gOpen && gOpened == Backend::window)
    gShowsText = true;
  else
    close();
}

bool isOpen() { return gOpen; }

bool showsText() { return gOpen && gShowsText; }

// A page generation of 5 becomes 10 and a text generation of 5 becomes 11, so switching source
// always looks like a change to a backend that compares generations.
Frame currentFrame() {
  // The two sources count apart; the low bit keeps their counts apart.
  if (!gShowsText)
    return {gfx::pagePixels(gfx::visualPage()), gfx::currentPalette(), gfx::pageGeneration() << 1};
  // The returned frame points into this one buffer, so the next text rendering overwrites what an
  // earlier frame shows.
  static std::vector<std::uint8_t> text(std::size_t(kPictureWidth) * kPictureHeight);
  // Starts at the largest value, which a count from zero does not meet, so the first call renders.
  static std::uint64_t rendered = ~std::uint64_t{0};
  if (con::screenGeneration() != rendered) {
    textscreen::render(con::screen(), text);
    rendered = con::screenGeneration();
  }
  return {text, gfx::kStandardPalette, rendered << 1 | 1};
}

bool showsWindow() { return gOpen && gOpened == Backend::window; }

void refresh() {
  if (!gOpen) return;
  if (gOpened == Backend::window)
    window_backend::refresh();
  else
    headless_backend::refresh();
}

void idle(int maxMs) {
  if (maxMs <= 0) return;
  if (!gOpen) {
    std::this_thread::sleep_for(std::chrono::milliseconds(maxMs));
  } else if (gOpened == Backend::window) {
    window_backend::idle(maxMs);
  } else {
    headless_backend::idle(maxMs);
  }
}

WindowSettings windowSettings() {
  WindowSettings settings;
  if (const char* scale = std::getenv("VELKANT_SCALE"); scale != nullptr && *scale != '\0') {
    char* end = nullptr;
    const long n = std::strtol(scale, &end, 10);
    // The whole value must be a number: "2x" stops at the x and is refused. A number too large for
    // long comes back as the limit and fails the range.
    if (*end == '\0' && n >= 1 && n <= 8)
      settings.scale = int(n);
    else
      std::fprintf(stderr, "VELKANT_SCALE=%s is not a factor 1..8; using %d\n", scale, settings.scale);
  }
  if (const char* aspect = std::getenv("VELKANT_ASPECT"); aspect != nullptr && *aspect != '\0') {
    if (std::string_view(aspect) == "4:3")
      settings.monitorAspect = true;
    else
      std::fprintf(stderr, "VELKANT_ASPECT=%s is not known; only 4:3 is\n", aspect);
  }
  return settings;
}

int firstWindowScale(int areaWidth, int areaHeight, int wanted, bool monitorAspect) {
  const int height = monitorAspect ? kMonitorHeight : kPictureHeight;
  // A wish below 1 counts as 1. For an area of 1920 x 1040 and a wish of 4, factor 4 is too wide,
  // 3 is too high (1050), and 2 is returned.
  int scale = std::max(wanted, 1);
  while (scale > 1 && (kPictureWidth * scale > areaWidth || height * scale > areaHeight)) --scale;
  return scale;
}

Rect pictureRect(int areaWidth, int areaHeight, bool monitorAspect) {
  Rect r;
  // An area without size gives the empty rectangle, before the minimum of one pixel below applies.
  if (areaWidth <= 0 || areaHeight <= 0) return r;
  if (monitorAspect) {
    // An area of 1920 x 1000 gives width 1333 and height 999, placed at x 293, y 0; the divisions
    // round down.
    r.width = std::min(areaWidth, areaHeight * 4 / 3);
    r.height = std::min(areaHeight, r.width * 3 / 4);
  } else {
    // The tighter direction decides: 1500 x 800 allows 2 both ways, giving 1280 x 700 at 110, 50.
    const int factor = std::min(areaWidth / kPictureWidth, areaHeight / kPictureHeight);
    if (factor >= 1) {
      r.width = kPictureWidth * factor;
      r.height = kPictureHeight * factor;
    } else {
      // An area of 600 x 400 holds no whole picture: the width is limited to 600 and the height
      // follows as 328.
      r.width = std::min(areaWidth, areaHeight * kPictureWidth / kPictureHeight);
      r.height = std::min(areaHeight, r.width * kPictureHeight / kPictureWidth);
    }
  }
  // Rounding can reach zero in a very flat or narrow area: in the 4:3 shape, 1000 x 1 gives width
  // 1 and height 0, raised here to 1.
  r.width = std::max(r.width, 1);
  r.height = std::max(r.height, 1);
  r.x = (areaWidth - r.width) / 2;
  r.y = (areaHeight - r.height) / 2;
  return r;
}

}  // namespace video
