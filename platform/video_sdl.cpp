// The window backend: an SDL2 window titled "VELKANT" that shows the visual
// page (the text screen once graphics have closed), scaled up without smoothing by the largest whole factor the window
// holds and centred, and turns the host's keyboard into PC keys. It opens
// at the largest factor up to VELKANT_SCALE that fits the screen's usable
// area, and can be resized. It presents a frame only when the page changed
// (at most one every few milliseconds); F12 saves the screen as a PNG,
// names the file in the window's title for two seconds, and never reaches
// the program; closing the window ends the program with exit code 0, as
// switching the PC off would. The only file that includes SDL.
#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/clock.h"
#include "platform/host_services.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/png_writer.h"
#include "platform/video.h"

namespace video::window_backend {

namespace {

constexpr int kMinFrameMs = 10;  // frames closer than this wait for the next refresh
constexpr int kTitleNoticeMs = 2000;  // how long the title names a saved screen
constexpr const char* kTitle = "VELKANT";

struct Window {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool monitorAspect = false;
  bool mustRedraw = true;  // shown, resized or uncovered: present whatever the page
  std::uint64_t shownGeneration = 0;
  std::int64_t lastPresentMs = 0;
  std::int64_t noticeEndsMs = -1;  // the plain title comes back then; -1: it is shown
};

Window gWindow;

// The host's physical keys as PC scan codes (the keyboard BIOS turns those
// into key bytes). Keys not listed give no key of their own; what they
// type still arrives as text.
constexpr auto kScanCodes = std::to_array<std::pair<SDL_Scancode, std::uint8_t>>({
    {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_1, 2},           {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},          {SDL_SCANCODE_4, 5},           {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},          {SDL_SCANCODE_7, 8},           {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},         {SDL_SCANCODE_0, 11},          {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},    {SDL_SCANCODE_BACKSPACE, 14},  {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},         {SDL_SCANCODE_W, 17},          {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},         {SDL_SCANCODE_T, 20},          {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},         {SDL_SCANCODE_I, 23},          {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},         {SDL_SCANCODE_LEFTBRACKET, 26}, {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},    {SDL_SCANCODE_KP_ENTER, 28},   {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},         {SDL_SCANCODE_D, 32},          {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},         {SDL_SCANCODE_H, 35},          {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},         {SDL_SCANCODE_L, 38},          {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40}, {SDL_SCANCODE_GRAVE, 41},     {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44},         {SDL_SCANCODE_X, 45},          {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},         {SDL_SCANCODE_B, 48},          {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},         {SDL_SCANCODE_COMMA, 51},      {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},     {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_F2, 60},         {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},        {SDL_SCANCODE_F5, 63},         {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},        {SDL_SCANCODE_F8, 66},         {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},       {SDL_SCANCODE_HOME, 71},       {SDL_SCANCODE_UP, 72},
    {SDL_SCANCODE_PAGEUP, 73},    {SDL_SCANCODE_KP_MINUS, 74},   {SDL_SCANCODE_LEFT, 75},
    {SDL_SCANCODE_RIGHT, 77},     {SDL_SCANCODE_KP_PLUS, 78},    {SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_DOWN, 80},      {SDL_SCANCODE_PAGEDOWN, 81},   {SDL_SCANCODE_INSERT, 82},
    {SDL_SCANCODE_DELETE, 83},
});

// The keypad with Num Lock off: the cursor keys printed on it. With Num
// Lock on it types digits, which arrive as text.
constexpr auto kKeypadCursor = std::to_array<std::pair<SDL_Scancode, std::uint8_t>>({
    {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_8, 72}, {SDL_SCANCODE_KP_9, 73}, {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76}, {SDL_SCANCODE_KP_6, 77}, {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81}, {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_PERIOD, 83},
});

int pcScanCode(SDL_Scancode code, Uint16 mods) {
  for (const auto& [host, pc] : kScanCodes)
    if (host == code) return pc;
  if ((mods & KMOD_NUM) == 0)
    for (const auto& [host, pc] : kKeypadCursor)
      if (host == code) return pc;
  return 0;
}

// A short notice after the program's name in the window's title, for a
// while; the picture itself is left alone.
void noticeInTitle(const std::string& notice) {
  SDL_SetWindowTitle(gWindow.window, (std::string(kTitle) + " - " + notice).c_str());
  gWindow.noticeEndsMs = pcclock::nowMs() + kTitleNoticeMs;
}

void endTitleNotice() {
  if (gWindow.noticeEndsMs < 0 || pcclock::nowMs() < gWindow.noticeEndsMs) return;
  SDL_SetWindowTitle(gWindow.window, kTitle);
  gWindow.noticeEndsMs = -1;
}

void saveScreenshot() {
  const std::string name = png::freeScreenshotName();
  const bool saved = !name.empty() && png::writeScreen(name, currentFrame().pixels);
  const std::string notice = saved ? "screen saved as " + name : "the screen could not be saved";
  std::fprintf(stderr, "velkant: %s\n", notice.c_str());
  noticeInTitle(notice);
}

void keyDown(const SDL_KeyboardEvent& key) {
  if (key.keysym.scancode == SDL_SCANCODE_F12) {
    if (key.repeat == 0) saveScreenshot();
    return;
  }
  const Uint16 mods = key.keysym.mod;
  kbd::Modifiers held;
  held.shift = (mods & KMOD_SHIFT) != 0;
  held.ctrl = (mods & KMOD_CTRL) != 0;
  held.alt = (mods & KMOD_ALT) != 0 && (mods & KMOD_MODE) == 0;  // AltGr types text
  kbd::postKeyDown(pcScanCode(key.keysym.scancode, mods), held);
}

[[noreturn]] void switchedOff() { host::endProcess(0); }

// A key press arrives as its key-down directly followed by the text it
// typed, if any; any other event, or the end of the queue, closes it.
void handleEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type != SDL_TEXTINPUT) kbd::keyPressEnded();
    switch (event.type) {
      case SDL_QUIT:
        switchedOff();
      case SDL_KEYDOWN:
        keyDown(event.key);
        break;
      case SDL_TEXTINPUT:
        kbd::postText(event.text.text);
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
          gWindow.mustRedraw = true;
        break;
      default:
        break;
    }
  }
  kbd::keyPressEnded();
}

// The largest factor up to the one asked for at which a window of that
// picture, with a frame of the given thickness, fits the usable area of
// the first screen (the screen less panels and task bars), where a centred
// window opens.
int scaleForScreen(const WindowSettings& settings, int frameWidth, int frameHeight) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return settings.scale;
  return firstWindowScale(usable.w - frameWidth, usable.h - frameHeight, settings.scale, settings.monitorAspect);
}

// Opens the window at the factor that fits. Its frame is known only once
// it is shown; when the framed window is then too large, it is made
// smaller and centred again.
SDL_Window* openWindow(const WindowSettings& settings) {
  const int height = settings.monitorAspect ? 480 : gfx::kHeight;
  const int scale = scaleForScreen(settings, 0, 0);
  SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, gfx::kWidth * scale,
                                        height * scale, SDL_WINDOW_RESIZABLE);
  int top = 0, left = 0, bottom = 0, right = 0;
  if (window == nullptr || SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return window;
  const int framed = scaleForScreen(settings, left + right, top + bottom);
  if (framed < scale) {
    SDL_SetWindowSize(window, gfx::kWidth * framed, height * framed);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  return window;
}

void present(const Frame& frame) {
  const auto& pixels = frame.pixels;
  const auto& palette = frame.palette;
  void* target = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(gWindow.texture, nullptr, &target, &pitch) == 0) {
    for (int y = 0; y < gfx::kHeight; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target) + std::ptrdiff_t(y) * pitch);
      const std::uint8_t* source = pixels.data() + std::size_t(y) * gfx::kWidth;
      for (int x = 0; x < gfx::kWidth; ++x) row[x] = 0xFF000000u | palette[source[x] & 15];
    }
    SDL_UnlockTexture(gWindow.texture);
  }
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(gWindow.renderer, &width, &height);
  const Rect r = pictureRect(width, height, gWindow.monitorAspect);
  const SDL_Rect dest{r.x, r.y, r.width, r.height};
  SDL_SetRenderDrawColor(gWindow.renderer, 0, 0, 0, 255);
  SDL_RenderClear(gWindow.renderer);
  SDL_RenderCopy(gWindow.renderer, gWindow.texture, nullptr, &dest);
  SDL_RenderPresent(gWindow.renderer);
}

}  // namespace

bool open(std::string& reason) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    reason = "No display";
    return false;
  }
  // Without a display SDL falls back to drivers that show nothing; a window
  // nobody can see would wait for keys for ever.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_Quit();
    reason = "No display";
    return false;
  }
  const WindowSettings settings = windowSettings();
  gWindow = {};
  gWindow.monitorAspect = settings.monitorAspect;
  gWindow.window = openWindow(settings);
  if (gWindow.window != nullptr) gWindow.renderer = SDL_CreateRenderer(gWindow.window, -1, 0);
  if (gWindow.renderer != nullptr)
    gWindow.texture = SDL_CreateTexture(gWindow.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        gfx::kWidth, gfx::kHeight);
  if (gWindow.texture == nullptr) {
    reason = gWindow.window == nullptr ? "No window" : "No renderer";
    close();
    return false;
  }
  SDL_StartTextInput();
  gWindow.mustRedraw = true;
  refresh();
  return true;
}

void close() {
  if (gWindow.texture != nullptr) SDL_DestroyTexture(gWindow.texture);
  if (gWindow.renderer != nullptr) SDL_DestroyRenderer(gWindow.renderer);
  if (gWindow.window != nullptr) SDL_DestroyWindow(gWindow.window);
  gWindow = {};
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void refresh() {
  handleEvents();
  endTitleNotice();
  const Frame frame = currentFrame();
  if (!gWindow.mustRedraw && frame.generation == gWindow.shownGeneration) return;
  const std::int64_t now = pcclock::nowMs();
  if (!gWindow.mustRedraw && now - gWindow.lastPresentMs < kMinFrameMs) return;
  present(frame);
  gWindow.mustRedraw = false;
  gWindow.shownGeneration = frame.generation;
  gWindow.lastPresentMs = now;
}

void idle(int maxMs) { SDL_WaitEventTimeout(nullptr, maxMs); }

}  // namespace video::window_backend
