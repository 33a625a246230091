// The page's print preview (browser build only): the stream the program
// printed to LPT1 drawn on paper as a PNG picture, which the page then
// offers for download. velkant-escp does the same on the command line.
#include <emscripten.h>

#include <optional>
#include <vector>

#include "platform/dos_files.h"
#include "platform/png_writer.h"
#include "print/escp_page.h"

namespace {

// Paper white, dots black.
constexpr png::Palette kPaper{0xFFFFFF, 0x000000};

}  // namespace

// 0 when `picture` was written, 1 when the stream could not be read, holds
// something the preview does not print, or the picture could not be written.
extern "C" EMSCRIPTEN_KEEPALIVE int velkant_print_preview(const char* stream, const char* picture, int dpi) {
  const std::optional<std::vector<std::uint8_t>> bytes = dos::readWholeFile(stream);
  dos::ioResult();
  if (!bytes) return 1;
  const escp::Rendering r = escp::render(*bytes, dpi);
  if (!r.ok) return 1;
  return png::writeIndexed(picture, r.page.ink, r.page.width, r.page.height, kPaper) ? 0 : 1;
}
