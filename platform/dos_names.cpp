// Names without regard to case, as the DOS file system had them: a path
// component that does not exist as written is the first entry of its
// directory (in the directory's own order) that equals it but for case.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "platform/dos_internal.h"

namespace dos {
namespace detail {
namespace {

bool existsAsWritten(const std::string& host) {
  struct stat st {};
  return ::lstat(host.c_str(), &st) == 0;
}

std::string joined(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  return dir.back() == '/' ? dir + std::string(name) : dir + "/" + std::string(name);
}

}  // namespace

std::string entryIgnoringCase(const std::string& hostDirectory, std::string_view hostName) {
  const std::string wanted = cp866::fromUtf8(std::string(hostName));
  DIR* d = ::opendir(hostDirectory.empty() ? "." : hostDirectory.c_str());
  if (d == nullptr) return {};
  std::string found;
  while (const dirent* e = ::readdir(d)) {
    std::string entry;
    if (dosName(e->d_name, entry) && equalIgnoringCase(entry, wanted)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string lookupHost(std::string_view path) {
  const std::string host = hostPath(path);
  if (host.empty() || existsAsWritten(host)) return host;
  std::string done = host.front() == '/' ? "/" : "";
  for (std::size_t start = done.size(); start < host.size();) {
    const std::size_t end = std::min(host.find('/', start), host.size());
    const std::string_view part = std::string_view(host).substr(start, end - start);
    std::string next = joined(done, part);
    if (!part.empty() && part != "." && part != ".." && !existsAsWritten(next)) {
      const std::string entry = errno == ENOENT ? entryIgnoringCase(done, part) : std::string();
      // Not there in any case: the rest stays as written, for the error.
      if (entry.empty()) return joined(done, std::string_view(host).substr(start));
      next = joined(done, entry);
    }
    if (!part.empty()) done = std::move(next);
    start = end + 1;
  }
  if (host.back() == '/' && done.back() != '/') done += '/';
  return done;
}

}  // namespace detail

std::string resolveFixedName(std::string_view path) {
  const std::string host = detail::lookupHost(path);
  if (!detail::existsAsWritten(host)) return std::string(path);
  const SplitPath s = fsplit(path);
  const std::size_t slash = host.find_last_of('/');
  return s.dir + cp866::fromUtf8(slash == std::string::npos ? host : host.substr(slash + 1));
}

}  // namespace dos
