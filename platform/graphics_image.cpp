// Rectangles of pixels taken from and put back on the active page.
#include <algorithm>
#include <cstdlib>

#include "platform/graphics_internal.h"

namespace gfx {

using namespace detail;

namespace {

// An image larger than this many pixels cannot come from a 640x350 page;
// such a request is refused instead of allocating for it.
constexpr Coord kMaxImagePixels = Coord(kWidth) * kHeight * 4;

// Each operation on one pixel: the destination and the source's colour
// number. Source pixels are taken to four bits, so a hand-made image
// cannot put colour numbers above 15 on the page.
template <class Combine>
void blend(Page& p, const ClipRect& r, const Image& image, Coord x0, Coord y0, Combine combine) {
  for (Coord y = r.top; y <= r.bottom; ++y) {
    std::uint8_t* dest = p.data() + y * kWidth;
    const std::uint8_t* src = image.pixels.data() + (y - y0) * image.width + (r.left - x0);
    for (Coord x = r.left; x <= r.right; ++x) dest[x] = combine(dest[x], std::uint8_t(*src++ & 0x0F));
  }
}

}  // namespace

// The adapter keeps an image as a 6-byte header and, per row, four bit
// planes of ceil(w / 8) bytes. The classic kernels refused images of 64K
// or more; here the size is not capped (a whole page takes 112006 bytes),
// only held to what an unsigned can count.
unsigned imageSize(int left, int top, int right, int bottom) {
  const Coord w = std::llabs(Coord(right) - left) + 1, h = std::llabs(Coord(bottom) - top) + 1;
  const Coord size = 6 + h * 4 * ((w + 7) / 8);
  return unsigned(std::min<Coord>(size, Coord(~0u)));
}

// Pixels outside what may be read (the viewport when clipping is on, the
// page otherwise) come back as 0, so the image always has the size asked.
void getImage(int left, int top, int right, int bottom, Image& out) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const Coord w = Coord(right) - left + 1, h = Coord(bottom) - top + 1;
  if (w * h > kMaxImagePixels) {
    out = Image{};
    return fail(grError);
  }
  out.width = int(w);
  out.height = int(h);
  out.pixels.assign(std::size_t(w * h), 0);
  const Coord x0 = absX(left), y0 = absY(top);
  const ClipRect r = intersect({x0, y0, x0 + w - 1, y0 + h - 1}, clipRect());
  if (r.empty()) return;
  const Page& p = activePixels();
  for (Coord y = r.top; y <= r.bottom; ++y) {
    const auto src = p.begin() + y * kWidth;
    std::copy(src + r.left, src + r.right + 1, out.pixels.begin() + (y - y0) * w + (r.left - x0));
  }
}

// Only the part inside the clip is written; an image whose pixel count
// does not match its size is ignored.
void putImage(int left, int top, const Image& image, int op) {
  if (op < putCopy || op > putNot) return fail(grError);
  const Coord w = image.width, h = image.height;
  if (w <= 0 || h <= 0 || image.pixels.size() != std::size_t(w * h)) return;
  const Coord x0 = absX(left), y0 = absY(top);
  const ClipRect r = intersect({x0, y0, x0 + w - 1, y0 + h - 1}, clipRect());
  if (r.empty()) return;
  Page& p = activePixels();
  using U8 = std::uint8_t;
  switch (op) {
    case putCopy: blend(p, r, image, x0, y0, [](U8, U8 s) { return s; }); break;
    case putXor: blend(p, r, image, x0, y0, [](U8 d, U8 s) { return U8(d ^ s); }); break;
    case putOr: blend(p, r, image, x0, y0, [](U8 d, U8 s) { return U8(d | s); }); break;
    case putAnd: blend(p, r, image, x0, y0, [](U8 d, U8 s) { return U8(d & s); }); break;
    case putNot: blend(p, r, image, x0, y0, [](U8, U8 s) { return U8(~s & 0x0F); }); break;
  }
  touched();
}

}  // namespace gfx
