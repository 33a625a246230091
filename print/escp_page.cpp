#include "print/escp_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/bitmap_font.h"

namespace escp {
namespace {

constexpr std::uint8_t kEsc = 27, kLf = 10, kCr = 13, kHt = 9, kDel = 127;
constexpr int kPinPitch = kUnitsPerInchDown / 72;        // 3
constexpr int kPins = 8;
constexpr int kDefaultSpacing = kUnitsPerInchDown / 6;  // ESC 2
constexpr int kCharWidth = kUnitsPerInchAcross / 10;    // 10 characters per inch
constexpr int kGlyphDot = kCharWidth / 8;                // 8 font columns per character
constexpr int kTabStop = 8 * kCharWidth;                 // the power-on tabs: every 8 characters

// Column width in 1/720 inch of each bit-image mode, 0 for none.
int columnWidth(std::uint8_t mode) {
  // The results are 6, 3 and 9 units; render takes 0 as the sign to refuse the mode.
  switch (mode) {
    case 2: return kUnitsPerInchAcross / 120;
    case 3: return kUnitsPerInchAcross / 240;
    case 4: return kUnitsPerInchAcross / 80;
    default: return 0;
  }
}

std::string describe(std::uint8_t b) {
  if (b >= 33 && b < 127) return std::string("\"") + char(b) + "\" (" + std::to_string(b) + ")";
  return std::to_string(b);
}

class Printer {
 public:
  explicit Printer(int dpi) : dpi_(dpi) {
    page_.width = int(std::lround(kA4WidthInch * dpi));
    bottom_ = kMarginDown;
    // The head's lowest line: its pins and the bottom margin stay within
    // the page's pixels.
    const long long rows = std::min<long long>(std::llround(kMostPages * kA4HeightInch * dpi),
                                               kMostPageBytes / page_.width);
    lowestLine_ = int(rows * kUnitsPerInchDown / dpi) - kPins * kPinPitch - kMarginDown;
  }

  // One dot of width `width` at the head's place plus `across`, pin `pin`.
  void dot(int across, int width, int pin) {
    const PixelSpan xs = pixelsOf(x_ + across, width, kUnitsPerInchAcross, dpi_);
    const int top = y_ + pin * kPinPitch;
    const PixelSpan ys = pixelsOf(top, kPinPitch, kUnitsPerInchDown, dpi_);
    // Comes before the edge test, so a dot off the right edge still lengthens the page.
    bottom_ = std::max(bottom_, top + kPinPitch);
    if (xs.first >= page_.width) return;  // beyond the paper's edge
    grow(ys.last + 1);
    const int last = std::min(xs.last, page_.width - 1);
    for (int py = ys.first; py <= ys.last; ++py)
      std::fill_n(page_.ink.begin() + std::ptrdiff_t(py) * page_.width + xs.first, last - xs.first + 1, 1);
  }

  void bitImage(std::span<const std::uint8_t> columns, int width) {
    for (std::size_t c = 0; c < columns.size(); ++c)
      for (int pin = 0; pin < kPins; ++pin)
        if (columns[c] & (0x80 >> pin)) dot(int(c) * width, width, pin);
    x_ += int(columns.size()) * width;
  }

  void character(std::uint8_t code) {
    for (int row = 0; row < 8; ++row) {
      const std::uint8_t bits = gfx::kBitmapFont8x8[std::size_t(code) * 8 + std::size_t(row)];
      for (int col = 0; col < 8; ++col)
        if (bits & (0x80 >> col)) dot(col * kGlyphDot, kGlyphDot, row);
    }
    // Blank characters count too: a space inks nothing but still claims its line's height.
    bottom_ = std::max(bottom_, y_ + kPins * kPinPitch);
    x_ += kCharWidth;
  }

  // false when the paper would go beyond the page this preview holds.
  bool lineFeed() {
    if (y_ + spacing_ > lowestLine_) return false;
    y_ += spacing_;
    x_ = kMarginAcross;
    return true;
  }
  void carriageReturn() { x_ = kMarginAcross; }
  void tab() { x_ = kMarginAcross + ((x_ - kMarginAcross) / kTabStop + 1) * kTabStop; }
  double pageInches() const { return double(lowestLine_ + kPins * kPinPitch + kMarginDown) / kUnitsPerInchDown; }
  void spacing(int units) { spacing_ = units; }

  Page finish() {
    grow(pixelsOf(0, bottom_ + kMarginDown, kUnitsPerInchDown, dpi_).last + 1);
    // Moves the page out, so nothing may be printed afterwards.
    return std::move(page_);
  }

 private:
  // Room for the rows, doubled as the paper runs on but never beyond the
  // pixels the longest page holds.
  void grow(int height) {
    if (height <= page_.height) return;
    const std::size_t need = std::size_t(height) * std::size_t(page_.width);
    if (need > page_.ink.capacity())
      page_.ink.reserve(std::max(need, std::min(2 * page_.ink.capacity(), std::size_t(kMostPageBytes))));
    page_.height = height;
    page_.ink.resize(need, 0);
  }

  int dpi_;
  Page page_;
  int x_ = kMarginAcross, y_ = kMarginDown;
  int spacing_ = kDefaultSpacing;
  int bottom_;  // the lowest place printed on, in 1/216 inch
  int lowestLine_;  // the lowest place the head may reach, in 1/216 inch
};

}  // namespace

PixelSpan pixelsOf(int from, int size, int unitsPerInch, int dpi) {
  const auto pixel = [&](long long units) { return int(units * dpi / unitsPerInch); };
  const int first = pixel(from);
  // Both ends round down, so neighbouring spans meet without a gap. At 100 dpi, 3 units from 180
  // across give pixels 25 to 24, which the max raises to the single pixel 25.
  return {first, std::max(first, pixel(from + size) - 1)};
}

Rendering render(std::span<const std::uint8_t> s, int dpi) {
  Rendering r;
  Printer printer(dpi);
  std::size_t i = 0;
  const auto refuse = [&](std::size_t at, std::string why) {
    r.errorOffset = at;
    r.error = std::move(why);
    return r;
  };
  while (i < s.size()) {
    const std::size_t start = i;
    const std::uint8_t b = s[i++];
    if (b == kLf) {
      if (!printer.lineFeed()) {
        char inches[32];
        std::snprintf(inches, sizeof inches, "%.0f", printer.pageInches());
        return refuse(start, std::string("the paper runs beyond the ") + inches + " inches of page this preview draws at " +
                                 std::to_string(dpi) + " dpi");
      }
    } else if (b == kCr) {
      printer.carriageReturn();
    } else if (b == kHt) {
      printer.tab();
    } else if (b == kEsc) {
      if (i >= s.size()) return refuse(start, "the stream ends after ESC");
      const std::uint8_t command = s[i++];
      if (command == '2' || command == 2) {
        // The dump opens and closes every run with the byte 2 in place of
        // the digit; the printer takes it, as the digit, for 1/6 inch.
        printer.spacing(kDefaultSpacing);
      } else if (command == '3') {
        if (i >= s.size()) return refuse(start, "the stream ends inside ESC 3");
        printer.spacing(s[i++]);
      } else if (command == 'L' || command == '*') {
        std::uint8_t mode = 2;  // ESC L is double density
        if (command == '*') {
          if (i >= s.size()) return refuse(start, "the stream ends inside ESC *");
          mode = s[i++];
          if (columnWidth(mode) == 0)
            return refuse(start, "ESC * " + std::to_string(mode) + " is a bit-image density this preview does not know");
        }
        if (i + 2 > s.size()) return refuse(start, "the stream ends before the column count of a bit image");
        const std::size_t columns = s[i] + 256u * s[i + 1];
        i += 2;
        if (i + columns > s.size())
          return refuse(start, "the bit image of " + std::to_string(columns) + " columns is cut short");
        printer.bitImage(s.subspan(i, columns), columnWidth(mode));
        i += columns;
      } else {
        return refuse(start, "ESC " + describe(command) + " is not a command this preview knows");
      }
    } else if (b < 32 || b == kDel) {
      // Any other control code a comment line may hold: no dot, no move.
    } else {
      printer.character(b);
    }
  }
  r.ok = true;
  r.page = printer.finish();
  return r;
}

}  // namespace escp
