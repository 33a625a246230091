// Text files of CR LF lines with the run time's I/O status.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"
#include "platform/dos_internal.h"
#include "platform/numtext.h"

namespace dos {
namespace {

// Reads and writes text files through one Impl that is closed, reading or writing. openRead takes
// the whole file into data and keeps no descriptor; the reading calls then move pos through it.
// Written text collects in pending, which goes to fd once it holds kFlushAt bytes and again at
// close. The reading and writing calls check the mode first, and failures pass through record. The
// last buffered text is written by close, which the destructor, move assignment and the open calls
// run on a file still open.
constexpr std::uint8_t kCtrlZ = 0x1A;
constexpr std::size_t kFlushAt = 4096;

enum class Mode { closed, reading, writing };

bool isBlank(std::uint8_t c) { return c == ' ' || c == '\t'; }

}  // namespace

using detail::record;

// A file being read is held whole; a file being written is buffered.
struct TextFile::Impl {
  Mode mode = Mode::closed;
  int fd = -1;
  std::vector<std::uint8_t> data;
  std::size_t pos = 0;
  std::string pending;

  bool atEnd() const { return pos >= data.size() || data[pos] == kCtrlZ; }
  bool atLineEnd() const {
    if (atEnd() || data[pos] == '\n') return true;
    // A CR ends the line only before LF, Ctrl+Z or the end of the data. Elsewhere it is text, so
    // "A\rB\r\n" is one line of three characters.
    return data[pos] == '\r' && (pos + 1 >= data.size() || data[pos + 1] == '\n' || data[pos + 1] == kCtrlZ);
  }
  void passLineEnd() {
    // atEnd is asked again for each byte, so a Ctrl+Z behind the CR is not passed and the file
    // stays at its end.
    if (!atEnd() && data[pos] == '\r') ++pos;
    if (!atEnd() && data[pos] == '\n') ++pos;
  }
  int flush() {
    std::size_t done = 0;
    while (done < pending.size()) {
      const ssize_t n = ::write(fd, pending.data() + done, pending.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // Dropped on failure too, so that close does not send the same bytes a second time.
        pending.clear();
        return 101;
      }
      done += static_cast<std::size_t>(n);
    }
    pending.clear();
    return 0;
  }
  // The status of a read from a file not open for reading, else 0.
  int readCheck() const { return mode == Mode::reading ? 0 : mode == Mode::closed ? 103 : 104; }
  int writeCheck() const { return mode == Mode::writing ? 0 : mode == Mode::closed ? 103 : 105; }
  int readNumberWord(std::string& word) {
    if (const int s = readCheck()) return s;
    while (!atEnd() && (isBlank(data[pos]) || data[pos] == '\r' || data[pos] == '\n')) ++pos;
    // DEPARTURE: a number asked for at the end of the file is a read error,
    // not a silent 0, so a data file cut short is reported as damaged.
    if (atEnd()) return 100;
    while (!atEnd() && !isBlank(data[pos]) && !atLineEnd()) word += static_cast<char>(data[pos++]);
    // The end of the word stays unread: after 12 from "12 34\r\n" pos is on the blank, after 34 on
    // the CR, so a readLine then gives an empty line and moves on.
    return 0;
  }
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
  if (!impl_) impl_ = std::make_unique<Impl>();
  return *impl_;
}

// A moved-from file has no Impl and counts as closed. Asking this before close avoids the 103 that
// closing a closed file records.
bool TextFile::isOpen() const { return impl_ && impl_->mode != Mode::closed; }

int TextFile::openRead(std::string_view path) {
  if (isOpen()) close();
  Impl& f = impl();
  // The mode changes only after a complete read, so a failed open leaves the file closed.
  if (const int s = detail::readAll(detail::lookupHost(path), f.data)) return record(s);
  f.pos = 0;
  f.mode = Mode::reading;
  return 0;
}

namespace {
int openForWriting(std::string_view path, int flags, int& fd) {
  const std::string host = detail::lookupHost(path);
  fd = ::open(host.c_str(), flags | O_WRONLY | O_CLOEXEC, 0666);
  return fd < 0 ? record(detail::openError(errno, host)) : 0;
}
}  // namespace

int TextFile::openWrite(std::string_view path) {
  // This must come first: the new descriptor overwrites fd, and text still pending belongs to the
  // old file.
  if (isOpen()) close();
  if (const int s = openForWriting(path, O_CREAT | O_TRUNC, impl().fd)) return s;
  impl().mode = Mode::writing;
  return 0;
}

int TextFile::openAppend(std::string_view path) {
  if (isOpen()) close();
  // Without O_CREAT a missing file is an error and is not created.
  if (const int s = openForWriting(path, O_APPEND, impl().fd)) return s;
  impl().mode = Mode::writing;
  return 0;
}

bool TextFile::eof() {
  // A file not open for reading counts as ended, so a loop that runs until eof stops.
  if (const int s = impl().readCheck()) {
    record(s);
    return true;
  }
  return impl().atEnd();
}

bool TextFile::eoln() {
  if (const int s = impl().readCheck()) {
    record(s);
    return true;
  }
  return impl().atLineEnd();
}

int TextFile::readLine(std::string& line, std::size_t maxLength) {
  line.clear();
  Impl& f = impl();
  if (const int s = f.readCheck()) return record(s);
  if (f.atEnd()) return record(100);
  while (!f.atLineEnd()) {
    // pos moves on even when the byte is not kept: with maxLength 2, "ABCD" gives "AB" and the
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

int TextFile::readChars(std::size_t count, std::string& text) {
  text.clear();
  Impl& f = impl();
  if (const int s = f.readCheck()) return record(s);
  while (text.size() < count && !f.atLineEnd()) text += static_cast<char>(f.data[f.pos++]);
  // Stopping early is no error, even at the end of the file; readLine or skipLine is needed to
  // pass the line end.
  return 0;
}

int TextFile::readReal(double& value) {
  value = 0;
  std::string word;
  if (const int s = impl().readNumberWord(word)) return record(s);
  return numtext::parseReal(word, value) == 0 ? 0 : record(106);
}

int TextFile::readInteger(long& value) {
  value = 0;
  std::string word;
  if (const int s = impl().readNumberWord(word)) return record(s);
  return numtext::parseInteger(word, value) == 0 ? 0 : record(106);
}

int TextFile::write(std::string_view text) {
  Impl& f = impl();
  if (const int s = f.writeCheck()) return record(s);
  f.pending.append(text);
  // Below the limit nothing is written yet, so a full disk may show only at a later write or at
  // close.
  return f.pending.size() >= kFlushAt ? record(f.flush()) : 0;
}

int TextFile::writeLine(std::string_view text) {
  if (const int s = write(text)) return s;
  return write("\r\n");
}

int TextFile::close() {
  Impl& f = impl();
  if (f.mode == Mode::closed) return record(103);
  int status = 0;
  if (f.mode == Mode::writing) {
    status = f.flush();
    // The descriptor is closed even after a failed flush, whose error is the one kept.
    if (::close(f.fd) != 0 && status == 0) status = 101;
  }
  f = Impl{};
  return record(status);
}

}  // namespace dos
