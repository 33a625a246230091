// DOS file and directory services over the host file system. Paths and
// names are code page 866 text; both "\" and "/" separate directories, a
// leading drive ("C:") is dropped, so "C:\DATA\A.DAT" is /DATA/A.DAT and
// "C:A.DAT" is A.DAT of the current directory. Names are matched without
// regard to case, as on the DOS disk: a file or directory that does not
// exist as written is the first entry of its directory (in the directory's
// order) that equals it but for case, so "lag3.dat" opens, replaces or
// erases LAG3.DAT, which keeps its name. Every operation leaves an
// I/O status (0 success, else a DOS error number: 2 file not found, 3 path
// not found, 4 too many open files, 5 access denied, 100 read past end or
// read error, 101 disk write error (disk full), 103 file not open, 104 not
// open for input, 105 not open for output, 106 bad number) and never
// throws. The first error stays until ioResult reads it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

int ioResult();  // first error since the last call; reading it resets it to 0

std::string getCurrentDir();      // e.g. "/home/user/data", code page 866
int changeDir(std::string_view path);  // 0 or 3; "" and a bare drive change nothing

// A directory held open, to be made current again by handle and not by
// name: found whatever the length of its path, and after a rename of it
// or of a directory above it. Non-copyable; holds the current directory
// of the moment it was made.
class DirectoryHandle {
 public:
  DirectoryHandle();
  ~DirectoryHandle();
  DirectoryHandle(DirectoryHandle&& other) noexcept;
  DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;
  DirectoryHandle(const DirectoryHandle&) = delete;
  DirectoryHandle& operator=(const DirectoryHandle&) = delete;
  // Makes it current: 0, or 3 when it could not be held or entered (only
  // returned, not left for ioResult).
  int enter() const;

 private:
  int fd_ = -1;
};

bool isSeparator(char c);  // "\" or "/"

struct SplitPath { std::string dir, name, ext; };
// dir up to and including the last separator or ':', ext from the last dot
// of the name (with the dot); dir + name + ext == path.
SplitPath fsplit(std::string_view path);
// The file in the current directory, else in each ';'-separated directory
// in turn; "" when not found. The result is written as found.
std::string fsearch(std::string_view name, std::string_view dirList);

// DOS 8.3 wildcard match of one name ("*", "?", "*.*"), case-insensitive
// (Latin and Cyrillic letters). Name and extension are compared as
// separate fields split at the last dot; '*' matches the rest of its
// field, '?' one character or nothing at the field's end. A host name
// longer than 8.3 keeps its whole name and extension fields.
bool wildcardMatch(std::string_view pattern, std::string_view name);
// Normal files of a directory that match the pattern's name part, sorted
// by name. Directories, devices and hidden files (names starting with a
// dot) are left out, and so are host names that code page 866 cannot
// spell. dosError is 0, 2 (none), or 3 (no path).
std::vector<std::string> findFiles(std::string_view pattern, int& dosError);

// Total and free bytes of the file system holding path ("" for the
// current directory); -1 when unknown.
std::int64_t diskSize(std::string_view path);
std::int64_t diskFree(std::string_view path);

// A normal file of that name exists; a name holding "*" or "?" never does.
bool fileExists(std::string_view path);
// The name as the disk spells it: the exact name if it exists, else the
// first entry of its directory equal but for case, else the name
// unchanged (the directory part is kept as written).
std::string resolveFixedName(std::string_view path);
// The host (UTF-8) path of a code page 866 path.
std::string hostPath(std::string_view path);

struct ReplaceOptions {
  // The path is a host (UTF-8) path used as it is, not a DOS path.
  bool hostName = false;
  // A character device or named pipe at the path gets the bytes written
  // into it (a shot onto /dev/stdout or into a pipe). Without this such a
  // target, like a directory, is refused with 5.
  bool intoDevice = false;
  // The outcome is only returned, not left for ioResult: for writes beside
  // the program's own I/O (shots), which must not disturb its status.
  bool quiet = false;
};
// Every file the programs produce is written here, so that a file is
// never lost or cut short. The bytes go to a fresh temporary file beside
// the target (created exclusively, hidden by its leading dot), are flushed
// to the disk, and replace the target by one atomic rename only when all
// of them are written; until then the old file is untouched, and on any
// failure the temporary is removed. An existing target keeps its
// permission bits (and its owner where the system allows); a symbolic
// link is followed and the file it names is replaced; a read-only file is
// refused with 5. Returns 0 or the DOS status (also left for ioResult).
int replaceFile(std::string_view path, std::string_view bytes, ReplaceOptions options = {});

// The steps of replaceFile, for tests that stop a write between them.
enum class WriteStep { created, written, flushed, renamed };
// Called after each step with the host path of the file written; a
// non-zero result fails the write there with that status (after `renamed`
// the new file is already in place). An empty hook removes it.
using WriteStepHook = std::function<int(WriteStep, std::string_view hostPath)>;
void setWriteStepHook(WriteStepHook hook);
// The whole file as bytes, or nothing (status set).
std::optional<std::vector<std::uint8_t>> readWholeFile(std::string_view path);

// A text file of CR LF lines, read. Lines are read without their end (LF
// alone and a last line without an end are accepted, a Ctrl+Z ends the
// file). Reading works like the run time's Read and ReadLn: a line is read
// from the current position on. Files are written whole by replaceFile.
class TextFile {
 public:
  TextFile();
  ~TextFile();
  TextFile(TextFile&&) noexcept;
  TextFile& operator=(TextFile&&) noexcept;
  int openRead(std::string_view path);    // returns the status
  bool isOpen() const;
  bool eof();
  // Reads the rest of the line (at most maxLength bytes kept; the rest of
  // a longer line is skipped) and moves past its end. Returns the status
  // (100 at end of file).
  int readLine(std::string& line, std::size_t maxLength = 255);
  int skipLine();  // readLine without keeping anything
  // Reads at most `count` characters of the current line; stops before
  // the line end.
  int readChars(std::size_t count, std::string& text);
  int close();  // 103 when it was not open

 private:
  struct Impl;
  Impl& impl();  // a moved-from file gets a fresh, closed state
  std::unique_ptr<Impl> impl_;
};

}  // namespace dos
