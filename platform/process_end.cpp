#include <cstdlib>

#include "platform/console.h"
#include "platform/host_services.h"
#include "platform/video.h"

namespace host {

void endProcess(int code) {
  con::flush();
  std::exit(code);
}

void endWithVideoClosed(int code) {
  video::close();
  endProcess(code);
}

}  // namespace host
