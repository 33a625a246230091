// The graphics adapter and its drawing library: a 640x350 picture of
// 16-colour pixels on two pages, with the drawing state of the classic PC
// graphics kernels (viewport, colours, fill, line style, write mode, text
// style, current position). All coordinates are relative to the viewport,
// rectangle corners are inclusive. Texts are code page 866 bytes.
//
// The pixels live in memory; the video backend (platform/video.h) only
// presents the visual page. Nothing here talks to the host.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

inline constexpr int kWidth = 640;
inline constexpr int kHeight = 350;
inline constexpr int kMaxX = kWidth - 1;
inline constexpr int kMaxY = kHeight - 1;
inline constexpr int kPages = 2;

// Result codes, as graphResult() returns them.
enum GraphError : int {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grFontNotFound = -8,
  grInvalidMode = -10,
  grError = -11,
  grIOerror = -12,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
};

// Drivers and the one mode the program uses (640x350, 16 colours, 2 pages).
inline constexpr int kDetect = 0;
inline constexpr int kEgaDriver = 3;
inline constexpr int kVgaDriver = 9;
inline constexpr int kMode640x350 = 1;

// The 16 standard colours as 0xRRGGBB, indexed by colour number.
inline constexpr std::array<std::uint32_t, 16> kStandardPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

enum LineStyle : int { solidLine = 0, dottedLine = 1, centerLine = 2, dashedLine = 3, userBitLine = 4 };
inline constexpr int normWidth = 1;
inline constexpr int thickWidth = 3;
// 16-bit patterns; bit 15 goes to the first pixel of a line.
inline constexpr std::array<std::uint16_t, 4> kLinePatterns = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

enum WriteMode : int { copyPut = 0, xorPut = 1 };
enum PutOp : int { putCopy = 0, putXor = 1, putOr = 2, putAnd = 3, putNot = 4 };
enum FillPattern : int { emptyFill = 0, solidFill = 1 };

enum FontId : int { defaultFont = 0, triplexFont = 1, smallFont = 2 };
inline constexpr int horizDir = 0;
inline constexpr int vertDir = 1;
enum Justify : int { leftText = 0, centerText = 1, rightText = 2, bottomText = 0, topText = 2 };

struct ViewPort {
  int left = 0, top = 0, right = kMaxX, bottom = kMaxY;
  bool clip = true;
};

struct TextSettings {
  int font = defaultFont;
  int direction = horizDir;
  int size = 1;  // 0: the user character size
  int horiz = leftText;
  int vert = topText;
};

// A rectangle of pixels taken by getImage; one colour number per pixel.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

// Adapter detection and start-up. detectGraph reports the adapter the
// video backend offers: a VGA with the two-page 640x350 mode. initGraph
// takes kDetect, kEgaDriver or kVgaDriver with kMode640x350, opens the
// backend (grNotDetected with the backend's reason as its text when it
// cannot), clears both pages and sets the drawing defaults; on failure
// `driver` receives the result code. Until initGraph every call draws
// into memory only.
void detectGraph(int& driver, int& mode);
void initGraph(int& driver, int mode);
void closeGraph();
int graphResult();  // last result; reading it resets it to grOk
std::string graphErrorMsg(int code);
// Every drawing setting back to its start value: page 0 active and
// shown, whole-screen viewport with clipping, colour 15 on background 0,
// solid fill in 15, solid thin lines, copy mode, bitmap font size 1 at
// left/top, cursor at (0, 0). The pixels stay.
void graphDefaults();

// Pages.
void setActivePage(int page);
void setVisualPage(int page);
int activePage();
int visualPage();
// Pixels of a page, row by row (kWidth * kHeight colour numbers); empty
// for a page number that does not exist.
std::span<const std::uint8_t> pagePixels(int page);
// Grows whenever what the visual page shows may have changed (drawing on
// it, a page flip, a new background colour), so the video backend presents
// only new frames.
std::uint64_t pageGeneration();
// What the 16 colour numbers show now, as 0xRRGGBB: the standard colours,
// with entry 0 showing the background colour.
std::array<std::uint32_t, 16> currentPalette();

// Viewport. setViewPort takes absolute screen coordinates.
void setViewPort(int left, int top, int right, int bottom, bool clip);
ViewPort getViewSettings();
void clearViewPort();

// Colours and fill.
void setColor(int colour);
int getColor();
void setBkColor(int colour);
void setFillStyle(int pattern, int colour);

// Current position.
void moveTo(int x, int y);

// Lines and shapes.
void setLineStyle(int style, std::uint16_t pattern, int thickness);
void setWriteMode(int mode);
void line(int x1, int y1, int x2, int y2);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void bar3d(int left, int top, int right, int bottom, int depth, bool top3d);
void circle(int x, int y, int radius);
void putPixel(int x, int y, int colour);
int getPixel(int x, int y);

// Images: imageSize is what the adapter's image of the rectangle takes in
// memory (the heap is charged that much); getImage/putImage move pixels.
unsigned imageSize(int left, int top, int right, int bottom);
void getImage(int left, int top, int right, int bottom, Image& out);
void putImage(int left, int top, const Image& image, int op);

// Text. Sizes run 1..10; for stroked fonts 0 is the user size, which
// setUserCharSize sets and, with a stroked font selected, switches to at
// once (the bitmap font keeps its size). A font number without a
// registered font selects the bitmap font at size 1 (grFontNotFound).
// With clipping on, a bitmap character that would cross the viewport's
// edge is left out; stroked text is cut pixel by pixel.
void setTextStyle(int font, int direction, int size);
void setUserCharSize(int multX, int divX, int multY, int divY);
void setTextJustify(int horiz, int vert);
TextSettings getTextSettings();
int textWidth(std::string_view text);
int textHeight(std::string_view text);
void outTextXY(int x, int y, std::string_view text);
void outText(std::string_view text);

// Stroked fonts. installUserFont names a font file and returns its number
// (11..20; names that give the same internal name share one); registerFont
// checks a font file's image held in memory and attaches it to the font
// number its internal name selects (TRIP 1, LITT 2, ... BOLD 10, or the
// installed user font whose file name, without directory and extension,
// upper-cased and cut to 4 characters, equals it). Returns the number,
// or a negative result code (grInvalidFont for damaged data,
// grInvalidFontNum for an unknown name).
int installUserFont(std::string_view fileName);
int registerFont(std::span<const std::uint8_t> image);
// The font number a font file's internal name selects (as registerFont
// matches it), or grInvalidFontNum.
int fontNumberForName(std::string_view internalName);

}  // namespace gfx
