// The keyboard: the BIOS translation of window keys into PC key bytes, the
// type-ahead buffer the program reads one byte at a time, and the key
// script player that stands in for a person.
#include "platform/keyboard.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "platform/clock.h"
#include "platform/host_services.h"
#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "platform/dos_internal.h"
#include "platform/graphics.h"
#include "platform/key_script.h"
#include "platform/png_writer.h"
#include "platform/video.h"

namespace kbd {

namespace {

// The keyboard BIOS table (the classic INT 16h function 0 view), indexed by
// scan code, one column per modifier. A cell holds the BIOS word, scan code
// in the high byte and character in the low byte: a character is
// delivered alone, character 0 as 0 and the scan code. kNone: the key
// gives nothing with that modifier (modifier keys, and combinations only
// the enhanced keyboard call reports). kText: the character comes as text
// from the window, which knows the host's keyboard layout.
constexpr std::uint16_t kNone = 0x0000;
constexpr std::uint16_t kText = 0xFFFF;

struct BiosRow {
  std::uint16_t normal = kNone, shift = kNone, ctrl = kNone, alt = kNone;
};

constexpr int kScanCodes = 84;  // Esc (1) .. Del (83)

constexpr std::uint16_t word(int scan, int character) { return std::uint16_t(scan << 8 | character); }
constexpr std::uint16_t extended(int code) { return word(code, 0); }

constexpr std::array<BiosRow, kScanCodes> makeBiosTable() {
  std::array<BiosRow, kScanCodes> t{};
  const auto typing = [&](int scan, std::uint16_t ctrl, std::uint16_t alt) { t[scan] = {kText, kText, ctrl, alt}; };
  const auto same = [&](int scan, std::uint16_t plain, std::uint16_t ctrl) { t[scan] = {plain, plain, ctrl, kNone}; };

  same(1, word(1, 27), word(1, 27));  // Esc
  // Digit row 1..0, "-", "=": Alt gives 120..131; Ctrl+2 is 0, 3 and
  // Ctrl+6 / Ctrl+- the control characters 30 and 31.
  for (int scan = 2; scan <= 13; ++scan) typing(scan, kNone, extended(118 + scan));
  t[3].ctrl = extended(3);
  t[7].ctrl = word(7, 30);
  t[12].ctrl = word(12, 31);
  t[14] = {word(14, 8), word(14, 8), word(14, 127), kNone};  // Backspace
  t[15] = {word(15, 9), extended(15), kNone, kNone};         // Tab, Shift+Tab
  // Letters: Ctrl gives the letter's place in the alphabet, Alt the scan code.
  constexpr std::string_view kLetterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr int kRowStart[] = {16, 30, 44};
  for (int row = 0; row < 3; ++row)
    for (std::size_t i = 0; i < kLetterRows[row].size(); ++i) {
      const int scan = kRowStart[row] + int(i);
      typing(scan, word(scan, kLetterRows[row][i] - 'A' + 1), extended(scan));
    }
  typing(26, word(26, 27), kNone);  // [
  typing(27, word(27, 29), kNone);  // ]
  same(28, word(28, 13), word(28, 10));  // Enter, Ctrl+Enter
  for (int scan : {39, 40, 41, 51, 52, 53, 55, 74, 78}) typing(scan, kNone, kNone);  // ; ' ` , . / and keypad * - +
  typing(43, word(43, 28), kNone);  // backslash
  typing(57, word(57, 32), word(57, 32));  // Space
  for (int i = 0; i < 10; ++i)  // F1..F10
    t[59 + i] = {extended(59 + i), extended(84 + i), extended(94 + i), extended(104 + i)};
  same(71, extended(71), extended(119));  // Home
  same(72, extended(72), kNone);          // Up
  same(73, extended(73), extended(132));  // PgUp
  same(75, extended(75), extended(115));  // Left
  same(77, extended(77), extended(116));  // Right
  same(79, extended(79), extended(117));  // End
  same(80, extended(80), kNone);          // Down
  same(81, extended(81), extended(118));  // PgDn
  same(82, extended(82), kNone);          // Ins
  same(83, extended(83), kNone);          // Del
  return t;
}

constexpr std::array<BiosRow, kScanCodes> kBiosTable = makeBiosTable();
static_assert(kBiosTable.size() == 84 && kBiosTable[83].normal == extended(83));

enum class Source : std::uint8_t { window, script };

constexpr int kIdleMs = 10;
// Once the script has run out, a program that keeps asking whether a key
// is waiting (a clock panel, say) is ended as if it had asked for a key
// after this many questions or this long on its clock.
constexpr int kPollsAfterEnd = 100000;
constexpr std::int64_t kMsAfterEnd = 60000;

struct KeyboardState {
  Source source = Source::window;
  keyscript::Player script;
  std::array<std::uint8_t, 32> buffer{};  // type-ahead from the window
  std::size_t head = 0;
  std::size_t count = 0;
  bool textAlreadyDelivered = false;
  int pollsAfterEnd = 0;
  std::int64_t endSeenMs = -1;
  // The directory current when the script started (the program's start
  // directory): relative shot names are taken from there, whatever
  // directory the data dialogs have made current.
  dos::DirectoryHandle shotDir;
};

KeyboardState gKeys;

bool hasRoom(std::size_t bytes) { return gKeys.count + bytes <= gKeys.buffer.size(); }

void push(std::uint8_t byte) {
  gKeys.buffer[(gKeys.head + gKeys.count) % gKeys.buffer.size()] = byte;
  ++gKeys.count;
}

std::uint8_t pop() {
  const std::uint8_t byte = gKeys.buffer[gKeys.head];
  gKeys.head = (gKeys.head + 1) % gKeys.buffer.size();
  --gKeys.count;
  return byte;
}

void clearKeys() {
  gKeys.head = 0;
  gKeys.count = 0;
  gKeys.textAlreadyDelivered = false;
  gKeys.pollsAfterEnd = 0;
  gKeys.endSeenMs = -1;
}

void takeShot(const std::string& path) {
  const bool relative = path.empty() || path.front() != '/';
  const dos::DirectoryHandle here;
  if (relative) gKeys.shotDir.enter();
  if (!png::writeShot(path, gfx::pagePixels(gfx::visualPage())))
    std::fprintf(stderr, "velkant: cannot write the shot %s\n", path.c_str());
  if (relative) here.enter();
}

void takeWindowKeys() {
  clearKeys();
  gKeys.source = Source::window;
  gKeys.script = {};
}

// The program asked for a key that will never come.
[[noreturn]] void endOfKeys() {
  if (const char* path = std::getenv("VELKANT_FINAL_SHOT"); path != nullptr && *path != '\0') takeShot(path);
  std::fprintf(stderr, "velkant: no more keys\n");
  host::endProcess(3);
}

// Lets the program's clock reach endMs, keeping the window alive.
void waitUntil(std::int64_t endMs) {
  for (;;) {
    video::refresh();
    const std::int64_t now = pcclock::nowMs();
    if (now >= endMs) return;
    const std::int64_t rest = std::min<std::int64_t>(endMs - now, std::numeric_limits<int>::max());
    if (pcclock::isVirtual())
      pcclock::advanceMs(int(rest));
    else
      video::idle(int(std::min<std::int64_t>(rest, kIdleMs)));
  }
}

// The step the script stands at, once the shots before it are taken.
const keyscript::Step* nextStep() {
  for (;;) {
    const keyscript::Step* step = keyscript::front(gKeys.script, pcclock::nowMs());
    if (step == nullptr || step->kind != keyscript::StepKind::shot) return step;
    takeShot(step->path);
    keyscript::consume(gKeys.script);
  }
}

// With VELKANT_KEYS_THEN=keyboard a script that has run out hands over to
// the window's keyboard (a page that plays a script stays usable).
bool handsOverToKeyboard() {
  const char* then = std::getenv("VELKANT_KEYS_THEN");
  if (then == nullptr || std::string_view(then) != "keyboard" || !video::showsWindow()) return false;
  takeWindowKeys();
  return true;
}

int readWindowKey() {
  for (;;) {
    if (gKeys.count > 0) return pop();
    if (!video::showsWindow()) endOfKeys();  // no key can ever come
    video::idle(kIdleMs);
    video::refresh();
  }
}

int readScriptKey() {
  for (;;) {
    const keyscript::Step* step = nextStep();
    if (step == nullptr) {
      if (handsOverToKeyboard()) return readWindowKey();
      endOfKeys();
    }
    if (step->kind == keyscript::StepKind::wait) {
      waitUntil(gKeys.script.waitEndsMs);
      continue;
    }
    const int code = step->code;
    keyscript::consume(gKeys.script);
    return code;
  }
}

bool scriptKeyWaiting() {
  const keyscript::Step* step = nextStep();
  if (step == nullptr) {
    if (handsOverToKeyboard()) return false;
    const std::int64_t now = pcclock::nowMs();
    if (gKeys.endSeenMs < 0) gKeys.endSeenMs = now;
    if (++gKeys.pollsAfterEnd > kPollsAfterEnd || now - gKeys.endSeenMs >= kMsAfterEnd) endOfKeys();
    return false;
  }
  if (step->kind == keyscript::StepKind::wait) {
    // Asking takes a moment, so a program that only polls still lets a
    // wait run out on the virtual clock.
    if (pcclock::isVirtual()) pcclock::advanceMs(1);
    return false;
  }
  return true;
}

}  // namespace

KeyBytes biosKey(int scanCode, Modifiers mods) {
  if (scanCode <= 0 || scanCode >= kScanCodes) return {};
  const BiosRow& row = kBiosTable[std::size_t(scanCode)];
  const std::uint16_t cell = mods.alt ? row.alt : mods.ctrl ? row.ctrl : mods.shift ? row.shift : row.normal;
  if (cell == kNone || cell == kText) return {};
  const auto character = std::uint8_t(cell & 0xFF);
  if (character != 0) return {1, {character, 0}};
  return {2, {0, std::uint8_t(cell >> 8)}};
}

void postKeyDown(int scanCode, Modifiers mods) {
  if (gKeys.source != Source::window) return;
  const KeyBytes key = biosKey(scanCode, mods);
  gKeys.textAlreadyDelivered = key.count > 0;
  if (key.count == 0 || !hasRoom(std::size_t(key.count))) return;  // a full buffer drops the key
  for (int i = 0; i < key.count; ++i) push(key.bytes[std::size_t(i)]);
}

void postText(std::string_view utf8) {
  if (gKeys.source != Source::window) return;
  if (gKeys.textAlreadyDelivered) {
    gKeys.textAlreadyDelivered = false;
    return;
  }
  std::size_t i = 0;
  while (i < utf8.size()) {
    const int byte = cp866::fromCodePoint(cp866::decodeUtf8(utf8, i));
    if (byte >= 32 && hasRoom(1)) push(std::uint8_t(byte));
  }
}

void keyPressEnded() { gKeys.textAlreadyDelivered = false; }

bool useScript(std::string_view text, std::string_view origin) {
  keyscript::ParseResult parsed = keyscript::parse(text);
  if (!parsed.ok) {
    std::fprintf(stderr, "%.*s:%d:%d: %s\n", int(origin.size()), origin.data(), parsed.error.line,
                 parsed.error.column, parsed.error.message.c_str());
    return false;
  }
  clearKeys();
  gKeys.source = Source::script;
  gKeys.script = keyscript::Player{std::move(parsed.steps)};
  gKeys.shotDir = dos::DirectoryHandle{};
  return true;
}

void useWindowKeys() { takeWindowKeys(); }

bool start() {
  const char* file = std::getenv("VELKANT_KEYS");
  if (file == nullptr || *file == '\0') {
    // Headless there is no keyboard: as a script that has run out.
    if (video::selectedBackend() == video::Backend::headless) return useScript("", "");
    useWindowKeys();
    return true;
  }
  // A file or a pipe (a shell's <(...), /dev/stdin): read whole, up to
  // its end, within what a file may hold (/dev/zero never ends). A
  // directory opens but has nothing to read.
  std::error_code ec;
  std::ifstream in(file, std::ios::binary);
  std::string text;
  std::array<char, 65536> chunk{};
  bool fits = true;
  while (in && fits) {
    in.read(chunk.data(), std::streamsize(chunk.size()));
    const auto got = std::size_t(in.gcount());
    fits = text.size() + got <= dos::detail::kLargestFile;
    text.append(chunk.data(), got);
  }
  if (!in.eof() || !fits || std::filesystem::is_directory(file, ec)) {
    std::fprintf(stderr, "VELKANT_KEYS: cannot read the key script %s\n", file);
    return false;
  }
  return useScript(text, file);
}

int readKey() {
  video::refresh();
  if (gKeys.source == Source::script) return readScriptKey();
  return readWindowKey();
}

int readCommandKey() {
  const int key = readKey();
  return key == 0 ? readKey() : key;
}

bool keyPressed() {
  video::refresh();
  if (gKeys.source == Source::script) return scriptKeyWaiting();
  return gKeys.count > 0;
}

void dropTypedKeys() {
  if (gKeys.source == Source::window) clearKeys();
}

void delayMs(int ms) {
  if (ms <= 0) {
    video::refresh();
    return;
  }
  waitUntil(pcclock::nowMs() + ms);
}

}  // namespace kbd
