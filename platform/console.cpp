// The text screen on the host terminal. Colours become ANSI SGR sequences
// only when standard output is a terminal, so redirected output stays
// plain text; the terminal's colours are put back when the program ends.
#include "platform/console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/cp866.h"

namespace con {

namespace {

// The PC text colours 0..7 (black, blue, green, cyan, red, magenta, brown,
// light grey) in the ANSI order (black, red, green, yellow, blue, magenta,
// cyan, white); 8..15 are their bright forms.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kBlink = 128;

textscreen::Screen gScreen;
std::uint64_t gScreenGeneration = 0;

bool isTerminal() {
  static const bool terminal = isatty(STDOUT_FILENO) != 0;
  return terminal;
}

void resetTerminal() {
  std::fputs("\x1b[0m", stdout);
  std::fflush(stdout);
}

void emitSgr(const std::string& parameters) {
  if (!isTerminal()) return;
  static const bool resetRegistered = std::atexit(resetTerminal) == 0;
  (void)resetRegistered;
  std::fputs(("\x1b[" + parameters + "m").c_str(), stdout);
}

}  // namespace

void write(std::string_view text866) {
  textscreen::write(gScreen, text866);
  ++gScreenGeneration;
  const std::string utf8 = cp866::toUtf8(text866);
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
}

void writeLn(std::string_view text866) {
  write(text866);
  textscreen::write(gScreen, "\n");
  std::fputc('\n', stdout);
}

void textColor(int colour) {
  textscreen::setTextColor(gScreen, colour);
  const int c = colour & 15;
  const int base = c < 8 ? 30 : 90;
  emitSgr(std::string((colour & kBlink) ? "5;" : "25;") + std::to_string(base + kAnsiColour[c & 7]));
}

void textBackground(int colour) {
  textscreen::setBackground(gScreen, colour);
  emitSgr(std::to_string(40 + kAnsiColour[colour & 7]));
}

void clrScr() {
  textscreen::clear(gScreen);
  ++gScreenGeneration;
  if (!isTerminal()) return;
  std::fputs("\x1b[2J\x1b[H", stdout);
}

void flush() { std::fflush(stdout); }

const textscreen::Screen& screen() { return gScreen; }

std::uint64_t screenGeneration() { return gScreenGeneration; }

void writeUtf8(std::string_view utf8) { std::fwrite(utf8.data(), 1, utf8.size(), stdout); }

void errorLineUtf8(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void writeErrorUtf8(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
  std::fflush(stderr);
}

void keepRunningWithoutReader() { std::signal(SIGPIPE, SIG_IGN); }

std::size_t outputColumns() {
  if (const char* columns = std::getenv("COLUMNS")) {
    char* end = nullptr;
    const long n = std::strtol(columns, &end, 10);
    if (end != columns && *end == '\0' && n > 0) return std::size_t(n);
  }
  winsize size {};
  if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
    return size.ws_col;
  return 0;
}

bool outputFailed(bool flushed) {
  if (flushed && std::fflush(stdout) != 0) return true;
  return std::ferror(stdout) != 0;
}

}  // namespace con
