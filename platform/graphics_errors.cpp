// The texts of the result codes. Start-up shows at most 15 characters of
// the text when graphics cannot start, so each says what is wrong within
// that many.
#include "platform/graphics_internal.h"

namespace gfx {

std::string detail::gDisplayReason;

std::string graphErrorMsg(int code) {
  switch (code) {
    case grOk: return "No error";
    case grNoInitGraph: return "No graphics yet";
    case grNotDetected: return detail::gDisplayReason.empty() ? "No display" : detail::gDisplayReason;
    case grFileNotFound: return "No driver file";
    case grInvalidDriver: return "Bad driver";
    case grNoLoadMem: return "No driver mem";
    case grFontNotFound: return "Font not loaded";
    case grInvalidMode: return "Bad mode";
    case grError: return "Graphics error";
    case grIOerror: return "Graphics I/O";
    case grInvalidFont: return "Bad font file";
    case grInvalidFontNum: return "Bad font number";
    default: return "Error " + std::to_string(code);
  }
}

}  // namespace gfx
