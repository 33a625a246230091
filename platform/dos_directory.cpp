// Wildcard directory search and the size of the disk.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>

#include "platform/dos_files.h"
#include "platform/dos_internal.h"

namespace dos {
namespace {

struct Fields {
  std::string_view name, ext;
};

// Name and extension fields, split at the last dot.
Fields fieldsOf(std::string_view s) {
  // "A.B.C" splits into "A.B" and "C". Without a dot the extension is empty, so the pattern "*"
  // matches only names that have no extension.
  const std::size_t dot = s.find_last_of('.');
  if (dot == std::string_view::npos) return {s, {}};
  return {s.substr(0, dot), s.substr(dot + 1)};
}

// One field the DOS way: both sides padded with blanks, '*' takes the
// rest, '?' takes any character or the padding.
bool fieldMatches(std::string_view pattern, std::string_view text) {
  const std::size_t length = std::max(pattern.size(), text.size());
  for (std::size_t i = 0; i < length; ++i) {
    const char p = i < pattern.size() ? pattern[i] : ' ';
    const char t = i < text.size() ? text[i] : ' ';
    // Whatever follows '*' in the field is ignored: "A*B" also matches "AXY".
    if (p == '*') return true;
    if (p != '?' && detail::foldCase(p) != detail::foldCase(t)) return false;
  }
  return true;
}

bool isNormalFile(const std::string& hostDir, const char* entry) {
  // stat follows symbolic links, so a link to a regular file counts; an entry whose stat fails is
  // left out.
  struct stat st {};
  const std::string host = hostDir + "/" + entry;
  return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool listingOrder(const std::string& a, const std::string& b) {
  const auto folded = [](const std::string& s) {
    std::string f(s);
    std::transform(f.begin(), f.end(), f.begin(), detail::foldCase);
    return f;
  };
  const std::string fa = folded(a), fb = folded(b);
  // Names equal but for case fall back to byte order, so the listing does not depend on the order
  // readdir gives.
  return fa != fb ? fa < fb : a < b;
}

std::int64_t diskBytes(std::string_view path, bool freeOnly) {
  struct statvfs fs {};
  if (::statvfs(detail::hostDir(path).c_str(), &fs) != 0) return -1;
  // f_bavail counts the blocks open to unprivileged users, and both counts are in units of
  // f_frsize.
  const auto blocks = freeOnly ? fs.f_bavail : fs.f_blocks;
  return static_cast<std::int64_t>(blocks) * static_cast<std::int64_t>(fs.f_frsize);
}

}  // namespace

bool wildcardMatch(std::string_view pattern, std::string_view name) {
  const Fields p = fieldsOf(pattern), n = fieldsOf(name);
  return fieldMatches(p.name, n.name) && fieldMatches(p.ext, n.ext);
}

std::vector<std::string> findFiles(std::string_view pattern, int& dosError) {
  const SplitPath s = fsplit(pattern);
  const std::string wanted = s.name + s.ext;
  const std::string host = detail::hostDir(s.dir);
  std::vector<std::string> names;
  DIR* d = ::opendir(host.c_str());
  if (d == nullptr) {
    // DOS error 3 is "path not found"; the 2 set below for an empty result is "file not found".
    dosError = 3;
    return names;
  }
  while (const dirent* e = ::readdir(d)) {
    std::string name;
    // The dot test drops ".", ".." and hidden host files.
    if (e->d_name[0] == '.' || !detail::dosName(e->d_name, name)) continue;
    // The pattern is tested on the DOS name but stat needs the host's own spelling; matching first
    // spares a stat for names that don't fit.
    if (wildcardMatch(wanted, name) && isNormalFile(host, e->d_name)) names.push_back(std::move(name));
  }
  ::closedir(d);
  std::sort(names.begin(), names.end(), listingOrder);
  dosError = names.empty() ? 2 : 0;
  return names;
}

std::int64_t diskSize(std::string_view path) { return diskBytes(path, false); }
std::int64_t diskFree(std::string_view path) { return diskBytes(path, true); }

}  // namespace dos
