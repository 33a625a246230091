/*
 * Closes the display, flushes the console, then ends the process with the given code.
 */
#include <cstdlib>

#include "platform/console.h"
#include "platform/host_services.h"
#include "platform/video.h"

namespace host {

void endProcess(int code) {
  video::close();
  con::flush();
  std::exit(code);
}

}  // namespace host
