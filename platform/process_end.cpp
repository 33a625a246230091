/*
 * Ends the program through std::exit once the console is flushed.
 */
#include <cstdlib>

#include "platform/console.h"
#include "platform/host_services.h"

namespace host {

void endProcess(int code) {
  con::flush();
  std::exit(code);
}

}  // namespace host
