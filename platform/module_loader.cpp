// Shared modules of the overlaid build, and where the program lives.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "platform/host_services.h"

namespace host {

std::string programDir() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  const std::string exe(buf, static_cast<std::size_t>(n));
  const std::size_t slash = exe.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return cp866::fromUtf8(slash == 0 ? "/" : exe.substr(0, slash));
}

void* loadModule(std::string_view fileName, std::string& error) {
  const std::string name = dos::hostPath(fileName);
  const std::string candidates[] = {"./" + name, dos::hostPath(programDir()) + "/" + name};
  error = name + ": not in the current directory nor in the program's";
  for (const std::string& path : candidates) {
    if (::access(path.c_str(), F_OK) != 0) continue;
    if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      error.clear();
      return module;
    }
    const char* why = ::dlerror();
    error = why != nullptr ? why : path + ": cannot be loaded";
    return nullptr;
  }
  return nullptr;
}

void* moduleSymbol(void* module, const char* name) {
  if (module == nullptr) return nullptr;
  return ::dlsym(module, name);
}

}  // namespace host
