/*
 * Turns script text into a flat list of steps and then plays that list against a clock the caller
 * supplies. The parser goes through the text once, sending plain characters and braced names to
 * separate handlers that append steps, and stops at the first fault. For playing, front() shows
 * the current step without passing it, except for waits that are over, and the caller calls
 * consume() once it has dealt with a step. All playing state is in the Player.
 */
#include "platform/key_script.h"

#include <array>
#include <charconv>

#include "platform/cp866.h"

namespace keyscript {

namespace {

// The keys a script names in braces: plain codes, or extended keys that
// reach the program as 0 followed by the code.
struct NamedKey {
  std::string_view name;
  bool extended;
  std::uint8_t code;
};

constexpr std::array<NamedKey, 26> kNamedKeys = {{
    {"Enter", false, 13}, {"Esc", false, 27},   {"Tab", false, 9},     {"Bksp", false, 8},
    {"Space", false, 32}, {"Up", true, 72},     {"Down", true, 80},    {"Left", true, 75},
    {"Right", true, 77},  {"PgUp", true, 73},   {"PgDn", true, 81},    {"Home", true, 71},
    {"End", true, 79},    {"Ins", true, 82},    {"Del", true, 83},     {"F1", true, 59},
    {"F2", true, 60},     {"F3", true, 61},     {"F4", true, 62},      {"F5", true, 63},
    {"F6", true, 64},     {"F7", true, 65},     {"F8", true, 66},      {"F9", true, 67},
    {"F10", true, 68},    {"Ctrl+F8", true, 101},
}};

// A whole decimal number in [0, limit]; false for anything else.
bool parseNumber(std::string_view text, int limit, int& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left over after the digits, as in "12x", makes the number invalid, and one too large for
  // an int fails through ec.
  return ec == std::errc{} && end == text.data() + text.size() && value >= 0 && value <= limit;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// pos_ counts bytes while column_ counts characters, so each handler has to move both past what it
// read. After a fault the result still holds the steps parsed before it; ok tells whether they are
// a whole script.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  ParseResult run() {
    while (result_.ok && pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++pos_;
        ++line_;
        column_ = 1;
      } else if (c == '\r') {
        // Line breaks only lay out the script and type nothing; the Enter key has to be written as
        // {Enter}.
        ++pos_;
      } else if (c == '{') {
        braces();
      } else {
        character();
      }
    }
    return std::move(result_);
  }

 private:
  void key(std::uint8_t code) { result_.steps.push_back({StepKind::key, code, 0, {}}); }

  void fail(int column, std::string message) {
    result_.ok = false;
    result_.error = {line_, column, std::move(message)};
  }

  // A character of the text is the key that types it.
  void character() {
    const std::size_t start = pos_;
    const char32_t cp = cp866::decodeUtf8(text_, pos_);
    // A decoded "?" where the text holds some other byte means the bytes were malformed, while a
    // real question mark passes as a key.
    const bool broken = cp == U'?' && text_[start] != '?';
    const int byte = broken ? -1 : cp866::fromCodePoint(cp);
    if (byte < 0) {
      fail(column_, broken ? "not UTF-8 text" : "character \"" + std::string(text_.substr(start, pos_ - start)) +
                                                    "\" has no key in code page 866");
      return;
    }
    key(static_cast<std::uint8_t>(byte));
    ++column_;
  }

  // "{{", or "{name}" up to the closing brace on the same line.
  void braces() {
    const int column = column_;
    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '{') {
      key('{');
      pos_ += 2;
      column_ += 2;
      return;
    }
    // Stopping at a line end too keeps a forgotten brace from taking in the following lines as
    // part of the name.
    const std::size_t close = text_.find_first_of("}\r\n", pos_ + 1);
    if (close == std::string_view::npos || text_[close] != '}') {
      fail(column, "\"{\" without \"}\" on the same line");
      return;
    }
    const std::string_view name = text_.substr(pos_ + 1, close - pos_ - 1);
    for (std::size_t i = pos_; i <= close;) {  // the column advances by characters
      cp866::decodeUtf8(text_, i);
      ++column_;
    }
    pos_ = close + 1;
    // The column of the opening brace is handed on, since column_ already stands behind the
    // closing one and errors should point at the start.
    named(name, column);
  }

  void named(std::string_view name, int column) {
    const std::string shown = "{" + std::string(name) + "}";
    // The name must be followed by a space or stand alone, so {shots} falls through to the key
    // table and is refused there. A bare {shot} leaves an empty path and gets its own message.
    if (name.starts_with("shot ") || name == "shot") {
      const std::string_view path = trimmed(name.substr(4));
      if (path.empty()) return fail(column, shown + " needs a file name");
      result_.steps.push_back({StepKind::shot, 0, 0, std::string(path)});
      return;
    }
    if (name.starts_with("wait ") || name == "wait") {
      int ms = 0;
      if (!parseNumber(trimmed(name.substr(4)), 2'000'000'000, ms))
        return fail(column, shown + " needs a number of milliseconds");
      result_.steps.push_back({StepKind::wait, 0, ms, {}});
      return;
    }
    // The byte is sent as it is, with no 0 put before it: {#0}{#72} gives the same two steps as
    // {Up}.
    if (name.starts_with("#")) {
      int code = 0;
      if (!parseNumber(name.substr(1), 255, code)) return fail(column, shown + " needs a byte 0..255");
      key(static_cast<std::uint8_t>(code));
      return;
    }
    for (const NamedKey& k : kNamedKeys) {
      // Names match exactly, case included, so {enter} is an unknown key.
      if (k.name != name) continue;
      if (k.extended) key(0);
      key(k.code);
      return;
    }
    fail(column, "unknown key name " + shown);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
  ParseResult result_;
};

}  // namespace

ParseResult parse(std::string_view text) { return Parser(text).run(); }

const Step* front(Player& player, std::int64_t nowMs) {
  while (player.next < player.steps.size()) {
    const Step& step = player.steps[player.next];
    if (step.kind != StepKind::wait) return &step;
    // The end is fixed at the first question and not moved by later ones: a 500 ms wait first met
    // at 1000 ends at 1500, however often the caller asks.
    if (player.waitEndsMs < 0) player.waitEndsMs = nowMs + step.waitMs;
    if (nowMs < player.waitEndsMs) return &step;
    // Clearing waitEndsMs here lets a wait that follows directly set its own end, counted from
    // nowMs and not from the end of the previous wait.
    consume(player);
  }
  return nullptr;
}

void consume(Player& player) {
  // At the end of the script this stays put, so an extra call does no harm.
  if (player.next < player.steps.size()) ++player.next;
  player.waitEndsMs = -1;
}

}  // namespace keyscript
