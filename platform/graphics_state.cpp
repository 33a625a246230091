// The adapter's memory and the drawing state: two pages of colour numbers
// that exist from program start (so drawing works before initGraph, on
// memory only), the palette, the viewport, colours, result codes and
// their texts, and single pixels.
#include <algorithm>

#include "platform/graphics_internal.h"

namespace gfx {
namespace detail {

DrawState gState;

namespace {

std::array<Page, kPages> gPages{};

bool validColour(int c) { return c >= 0 && c < 16; }
bool validPage(int p) { return p >= 0 && p < kPages; }

}  // namespace

Page& page(int number) { return gPages[std::size_t(number)]; }

ClipRect viewRect() {
  const ViewPort& v = gState.view;
  return {v.left, v.top, v.right, v.bottom};
}

ClipRect clipRect() { return gState.view.clip ? viewRect() : ClipRect{}; }

ClipRect intersect(const ClipRect& a, const ClipRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

void fillRect(Coord left, Coord top, Coord right, Coord bottom, std::uint8_t colour, const ClipRect& clip) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const ClipRect r = intersect({left, top, right, bottom}, clip);
  if (r.empty()) return;
  Page& p = activePixels();
  for (Coord y = r.top; y <= r.bottom; ++y) {
    auto row = p.begin() + y * kWidth;
    std::fill(row + r.left, row + r.right + 1, colour);
  }
  touched();
}

}  // namespace detail

using namespace detail;

std::span<const std::uint8_t> pagePixels(int number) {
  if (!validPage(number)) return {};
  return page(number);
}

std::uint64_t pageGeneration() { return gState.generation; }

std::array<std::uint32_t, 16> currentPalette() {
  auto palette = kStandardPalette;
  palette[0] = kStandardPalette[std::size_t(gState.bkColour)];
  return palette;
}

int graphResult() {
  const int code = gState.result;
  gState.result = grOk;
  return code;
}

void graphDefaults() {
  const int result = gState.result;
  const std::uint64_t generation = gState.generation;
  gState = DrawState{};
  gState.result = result;
  gState.generation = generation + 1;
}

void setActivePage(int number) {
  if (!validPage(number)) return fail(grError);
  gState.activePage = number;
}

void setVisualPage(int number) {
  if (!validPage(number)) return fail(grError);
  gState.visualPage = number;
  ++gState.generation;
}

int activePage() { return gState.activePage; }
int visualPage() { return gState.visualPage; }

void setViewPort(int left, int top, int right, int bottom, bool clip) {
  if (left < 0 || top < 0 || right > kMaxX || bottom > kMaxY || left > right || top > bottom)
    return fail(grError);
  gState.view = {left, top, right, bottom, clip};
  gState.cpX = gState.cpY = 0;
}

ViewPort getViewSettings() { return gState.view; }

void clearViewPort() {
  const ClipRect v = viewRect();
  fillRect(v.left, v.top, v.right, v.bottom, 0, v);
  gState.cpX = gState.cpY = 0;
}

void setColor(int colour) {
  if (!validColour(colour)) return fail(grError);
  gState.colour = colour;
}

int getColor() { return gState.colour; }

// Colour number 0 is always the background; changing the background
// makes entry 0 show another colour, so everything drawn in 0 changes.
void setBkColor(int colour) {
  if (!validColour(colour)) return fail(grError);
  gState.bkColour = colour;
  ++gState.generation;
}

void moveTo(int x, int y) {
  gState.cpX = x;
  gState.cpY = y;
}


// Pixels are four bit planes deep: only the low four bits of a colour
// number reach the page.
void putPixel(int x, int y, int colour) {
  plot(activePixels(), clipRect(), absX(x), absY(y), std::uint8_t(colour & 0x0F), copyPut);
  touched();
}

int getPixel(int x, int y) {
  const Coord ax = absX(x), ay = absY(y);
  if (!ClipRect{}.contains(ax, ay)) return 0;
  return activePixels()[std::size_t(ay) * kWidth + std::size_t(ax)];
}

}  // namespace gfx
