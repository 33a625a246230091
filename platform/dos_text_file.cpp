// Text files of CR LF lines read with the run time's I/O status.
#include "platform/dos_files.h"
#include "platform/dos_internal.h"

namespace dos {
namespace {

// Loads a whole text file into memory and hands it out by line or by character count. openRead
// fills the buffer, the reads move one shared position through it, and close discards both. The
// first Ctrl-Z ends the text even when bytes follow it.
constexpr std::uint8_t kCtrlZ = 0x1A;

}  // namespace

using detail::record;

// A file being read is held whole.
struct TextFile::Impl {
  bool open = false;
  std::vector<std::uint8_t> data;
  std::size_t pos = 0;

  bool atEnd() const { return pos >= data.size() || data[pos] == kCtrlZ; }
  bool atLineEnd() const {
    if (atEnd() || data[pos] == '\n') return true;
    // A CR counts as a line end only before LF, Ctrl-Z or the end of the data; "A\rB\r\n" is one
    // line of three characters.
    return data[pos] == '\r' && (pos + 1 >= data.size() || data[pos + 1] == '\n' || data[pos + 1] == kCtrlZ);
  }
  void passLineEnd() {
    if (!atEnd() && data[pos] == '\r') ++pos;
    if (!atEnd() && data[pos] == '\n') ++pos;
  }
  // The status of a read from a file not open, else 0.
  int readCheck() const { return open ? 0 : 103; }
};

TextFile::TextFile() : impl_(std::make_unique<Impl>()) {}
TextFile::~TextFile() {
  if (isOpen()) close();
}
TextFile::TextFile(TextFile&& other) noexcept : impl_(std::move(other.impl_)) {}
TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this != &other) {
    if (isOpen()) close();
    impl_ = std::move(other.impl_);
  }
  return *this;
}

TextFile::Impl& TextFile::impl() {
  // A moved-from object holds no Impl, so its next use makes one.
  if (!impl_) impl_ = std::make_unique<Impl>();
  return *impl_;
}

bool TextFile::isOpen() const { return impl_ && impl_->open; }

int TextFile::openRead(std::string_view path) {
  if (isOpen()) close();
  Impl& f = impl();
  if (const int s = detail::readAll(detail::lookupHost(path), f.data)) return record(s);
  f.pos = 0;
  f.open = true;
  return 0;
}

bool TextFile::eof() {
  if (const int s = impl().readCheck()) {
    record(s);
    return true;
  }
  return impl().atEnd();
}

int TextFile::readLine(std::string& line, std::size_t maxLength) {
  line.clear();
  Impl& f = impl();
  if (const int s = f.readCheck()) return record(s);
  if (f.atEnd()) return record(100);
  while (!f.atLineEnd()) {
    // Characters past maxLength are dropped but still passed: with 2, "ABCD" gives "AB" and the
    // next read starts on the following line.
    if (line.size() < maxLength) line += static_cast<char>(f.data[f.pos]);
    ++f.pos;
  }
  f.passLineEnd();
  return 0;
}

int TextFile::skipLine() {
  std::string ignored;
  return readLine(ignored, 0);
}

// Stops before a line end without passing it, so repeated calls give empty text and 0 until
// readLine or skipLine moves on.
int TextFile::readChars(std::size_t count, std::string& text) {
  text.clear();
  Impl& f = impl();
  if (const int s = f.readCheck()) return record(s);
  while (text.size() < count && !f.atLineEnd()) text += static_cast<char>(f.data[f.pos++]);
  return 0;
}

int TextFile::close() {
  Impl& f = impl();
  if (!f.open) return record(103);
  f = Impl{};
  return 0;
}

}  // namespace dos
