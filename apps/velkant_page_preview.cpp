// The page's print preview, a module of its own beside the program
// (browser build only): the page hands it the bytes the program printed to
// LPT1 and takes back the page as the printer draws it. It shares no
// memory with the program, so the page can run it at any moment: while
// the program waits for a key, prints or shows a message. velkant-escp
// does the same on the command line.
#include <emscripten.h>

#include <cstdint>
#include <span>

#include "print/escp_page.h"

namespace {

escp::Rendering gLast;  // the page's pixels stay here until the next call

}  // namespace

// The stream's `size` bytes on paper at `dpi`: the page's pixels (one
// byte each, 1 a dot, 0 the paper), `width` × `height` of them; null when
// the stream holds something the printer does not print, with the byte
// offset of that command in `refusedAt`.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* velkant_preview_render(const std::uint8_t* stream, int size,
                                                                           int dpi, int* width, int* height,
                                                                           int* refusedAt) {
  gLast = escp::render(std::span<const std::uint8_t>(stream, size > 0 ? std::size_t(size) : 0), dpi);
  *width = gLast.page.width;
  *height = gLast.page.height;
  *refusedAt = gLast.ok ? -1 : int(gLast.errorOffset);
  if (!gLast.ok || gLast.page.ink.empty()) return nullptr;
  return gLast.page.ink.data();
}
