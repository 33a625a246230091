#include "print/graphics_dump.h"

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/build_kind.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "print/printer_channel.h"
#include "screen/message_box.h"

namespace {

constexpr std::uint8_t kEsc = 27, kLf = 10, kCr = 13;
// Every run opens and closes with ESC and the byte 2 (not the digit "2").
constexpr std::uint8_t kRunMark = 2;
constexpr int kBandRows = 8;
constexpr int kClosingWaitMs = 500;  // for the last ESC 2 after a cancelled run

// The bytes of one run on their way out, with what the band loop must know:
// the key looked at before each band and whether a write failed.
class DumpStream {
 public:
  explicit DumpStream(int key) : key_(key) {}
  void send(std::span<const std::uint8_t> bytes) {
    if (cancelled_ || bytes.empty()) return;
    switch (sendToPrinter(bytes)) {
      case SendResult::sent:
        break;
      case SendResult::failed:
        failed_ = true;
        break;
      case SendResult::cancelled:
        cancelled_ = true;
        key_ = kbd::kEsc;
        break;
    }
  }
  void send(std::initializer_list<std::uint8_t> bytes) { send(std::span(bytes.begin(), bytes.size())); }
  void sendText(std::string_view text) {
    send(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  // ESC, 2 once more after Esc, without waiting long on the device.
  void close() { sendToPrinter(std::array<std::uint8_t, 2>{kEsc, kRunMark}, false, kClosingWaitMs); }

  int& key() { return key_; }
  bool cancelled() const { return cancelled_; }
  bool takeFailure() { return std::exchange(failed_, false); }
  bool failurePending() const { return failed_; }

 private:
  int key_;
  bool failed_ = false;
  bool cancelled_ = false;
};

// The graphics command of a band with its column count.
void bandHeader(std::vector<std::uint8_t>& out, int printMode, int columns) {
  if (printMode == 1) {
    out.insert(out.end(), {kEsc, 'L'});
  } else {
    out.insert(out.end(), {kEsc, '*', std::uint8_t(printMode)});
  }
  out.push_back(std::uint8_t(columns % 256));
  out.push_back(std::uint8_t(columns / 256));
}

void printBand(DumpStream& stream, std::vector<std::uint8_t>& band, const DumpArea& area,
               const PrintSettings& settings, int y) {
  band.clear();
  bandHeader(band, settings.printMode, area.x2 - area.x1 + 1);
  for (int x = area.x1; x <= area.x2; ++x) {
    const std::uint8_t b = columnByte(area, x, y);
    band.push_back(settings.inverse == 1 ? std::uint8_t(255 - b) : b);
  }
  band.push_back(kLf);
  stream.send(band);
}

// Asks for the printer until it is ready: the key that answered "ready",
// or nothing when the user gave up or there is no printer.
std::optional<int> statusDialogue() {
  for (;;) {
    const int status = printerStatus();
    if (kbd::keyPressed() && kbd::readKey() == kbd::kEsc) return std::nullopt;
    if (status == -1) {
      // The overlaid build asks again until the printer is there or the
      // user gives up.
      if (showMessage(19) == kbd::kEsc || !overlaidBuild()) return std::nullopt;
      continue;
    }
    if (status == 0) {
      if (showMessage(18) == kbd::kEsc) return std::nullopt;
      continue;
    }
    return showMessage(17);
  }
}

}  // namespace

int printerStatus() { return printerPort().status(); }

std::uint8_t columnByte(const DumpArea& area, int x, int y) {
  // The overlaid build leaves the screen as it is.
  const bool paintWhite = !overlaidBuild();
  std::uint8_t b = 0;
  for (int i = 0; i < kBandRows; ++i) {
    const int row = y + i;
    if (row > area.yBottom) {
      if (paintWhite) gfx::putPixel(x, row, 15);
      continue;
    }
    const int colour = gfx::getPixel(x, row);
    if (colour == area.bg1 || colour == area.bg2) {
      if (paintWhite) gfx::putPixel(x, row, 15);
    } else {
      b = std::uint8_t(b | (128 >> i));
    }
  }
  return b;
}

bool sendDump(const DumpArea& area, const PrintSettings& settings, int key) {
  DumpStream stream(key);
  // The overlaid build sends no comment text: its window prints screen
  // strips instead.
  const bool withComment = !overlaidBuild();
  if (withComment && settings.commentOnTop == 1) {
    stream.send({kEsc, kRunMark});
    stream.sendText(settings.commentText);
    stream.send({kCr, kLf});
  }
  stream.send({kEsc, kRunMark});
  if (settings.printMode == 3) stream.send({kEsc, '3', 21});
  if (settings.printMode == 1) stream.send({kEsc, '3', 25});

  std::vector<std::uint8_t> band;
  band.reserve(std::size_t(area.x2 - area.x1 + 7));
  bool resend = false;
  int y = area.yTop;
  // DEPARTURE: a failed last band is reported and offered again like any
  // other, instead of ending the run as if it had printed.
  while (y < area.yBottom || stream.failurePending()) {
    if (!stream.cancelled() && kbd::keyPressed()) stream.key() = kbd::readKey();
    if (stream.takeFailure()) {
      stream.key() = showMessage(21);
      // DEPARTURE: the band is sent again as it was first made: its
      // background is white on the screen by now and would print as dots.
      // A failure before the first band sends the first band; stepping
      // back from it would print rows above the area.
      if (y > area.yTop) {
        y -= kBandRows;
        resend = true;
      }
    }
    if (stream.key() == kbd::kEsc) {
      stream.close();
      printerPort().close();
      return false;
    }
    if (resend)
      stream.send(band);
    else
      printBand(stream, band, area, settings, y);
    resend = false;
    y += kBandRows;
  }
  stream.send({kEsc, kRunMark});
  if (withComment && settings.commentOnTop == 0) {
    stream.sendText(settings.commentText);
    stream.send({kCr, kLf});
  }
  printerPort().close();
  return true;
}

bool printRegion(const DumpArea& area, const PrintSettings& settings) {
  const std::optional<int> key = statusDialogue();
  if (!key) return false;
  return sendDump(area, settings, *key);
}
