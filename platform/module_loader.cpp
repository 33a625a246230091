// Shared modules of the overlaid build, and where the program lives.
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "platform/host_services.h"
#include "platform/module_seal.h"

namespace host {

namespace {

constexpr std::size_t kLargestModuleFile = std::size_t(1) << 30;

// DEPARTURE: the loader maps a module's segments straight from its file and
// runs its constructors: a file cut short would fault when a page past its
// end is touched, damaged code would run, and a module of another build
// (one made with the sanitizers among them) would start its own run time
// before anything could be asked of it. So a module is only handed to the
// loader when it is a regular file, its seal matches every byte before it
// and is the very seal recorded in the program at its build, and its
// headers, segments and section table all lie inside it.
bool wholeSharedModule(std::string_view bytes) {
  const std::uint64_t size = bytes.size();
  Elf64_Ehdr header{};
  if (size < sizeof header) return false;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_type != ET_DYN || header.e_phentsize != sizeof(Elf64_Phdr))
    return false;
  const auto inside = [size](std::uint64_t offset, std::uint64_t length) {
    return offset <= size && length <= size - offset;
  };
  if (!inside(header.e_phoff, std::uint64_t(header.e_phnum) * sizeof(Elf64_Phdr))) return false;
  if (header.e_shnum != 0 && !inside(header.e_shoff, std::uint64_t(header.e_shnum) * header.e_shentsize))
    return false;
  for (int i = 0; i < header.e_phnum; ++i) {
    Elf64_Phdr segment{};
    std::memcpy(&segment, bytes.data() + header.e_phoff + std::uint64_t(i) * sizeof segment, sizeof segment);
    if (segment.p_type == PT_LOAD && !inside(segment.p_offset, segment.p_filesz)) return false;
  }
  return true;
}

// Why the file at `path` is not the expected module; "" when it is.
std::string moduleFault(const std::string& path, std::string_view expectedSeal) {
  // Only a regular file can be a module; a named pipe would be waited on.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return path + ": not a regular file";
  std::vector<std::uint8_t> file;
  std::string reason;
  // A module built with the sanitizers runs to about a hundred megabytes,
  // beyond what an input file may hold.
  if (!readHostFile(path, file, reason, kLargestModuleFile)) return path + ": " + reason;
  const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
  const std::optional<SealedModule> sealed = readSeal(bytes);
  if (!sealed) return path + ": no intact seal (not this program's module, cut short, extended or damaged)";
  if (sealed->buildId != sealBuildId(expectedSeal))
    return path + ": the module of another build (" + sealed->buildId + ")";
  if (sealed->seal != expectedSeal) return path + ": not the module this program was built with (resealed)";
  if (!wholeSharedModule(sealed->body)) return path + ": not a whole shared module";
  return {};
}

}  // namespace

std::string programDir() {
  char buf[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  const std::string exe(buf, static_cast<std::size_t>(n));
  const std::size_t slash = exe.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return cp866::fromUtf8(slash == 0 ? "/" : exe.substr(0, slash));
}

void* loadModule(std::string_view fileName, std::string_view expectedSeal, std::string& error, ModuleFile* state) {
  const std::string name = dos::hostPath(fileName);
  // Tried as written first, then without regard to case.
  const std::string candidates[] = {"./" + dos::hostPath(dos::resolveFixedName(fileName)),
                                    dos::hostPath(dos::resolveFixedName(programDir() + "/" + std::string(fileName)))};
  ModuleFile ignored;
  ModuleFile& outcome = state != nullptr ? *state : ignored;
  error = name + ": not in the current directory nor in the program's";
  outcome = ModuleFile::absent;
  for (const std::string& path : candidates) {
    if (::access(path.c_str(), F_OK) != 0) continue;
    error = moduleFault(path, expectedSeal);
    if (!error.empty()) {
      outcome = ModuleFile::broken;
      return nullptr;
    }
    if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      outcome = ModuleFile::loaded;
      return module;
    }
    outcome = ModuleFile::refused;
    const char* why = ::dlerror();
    error = why != nullptr ? why : path + ": cannot be loaded";
    return nullptr;
  }
  return nullptr;
}

long expandedMemoryKb() {
  const char* text = std::getenv("VELKANT_EMS");
  if (text == nullptr || *text == '\0') return 0;
  char* end = nullptr;
  errno = 0;
  const long kb = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || kb < 0) return 0;
  return kb;
}

void* moduleSymbol(void* module, const char* name) {
  if (module == nullptr) return nullptr;
  return ::dlsym(module, name);
}

long long moduleFileBytes(void* module) {
  if (module == nullptr) return 0;
  link_map* map = nullptr;
  if (::dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr) return 0;
  struct stat st {};
  if (::stat(map->l_name, &st) != 0) return 0;
  return static_cast<long long>(st.st_size);
}

}  // namespace host
