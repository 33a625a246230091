// DOS file and directory services over the host file system. Paths and
// names are code page 866 text; both "\" and "/" separate directories.
// Every operation leaves an I/O status (0 success, else a DOS error
// number: 2 file not found, 3 path not found, 5 access denied, 18 no more
// files, 100 read past end, 101 disk write error, 103 file not open,
// 106 bad number) and never throws.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

int ioResult();  // last status; reading it resets it to 0

std::string getCurrentDir();      // e.g. "/home/user/data"
int changeDir(std::string_view path);  // 0 or 3

struct SplitPath { std::string dir, name, ext; };
// dir up to and including the last separator or ':', ext from the last dot
// of the name (with the dot); dir + name + ext == path.
SplitPath fsplit(std::string_view path);
// The file in the current directory, else in each ';'-separated directory
// in turn; "" when not found. The result is written as found.
std::string fsearch(std::string_view name, std::string_view dirList);

// DOS 8.3 wildcard match of one name ("*", "?", "*.*"), case-insensitive.
bool wildcardMatch(std::string_view pattern, std::string_view name);
// Normal files of a directory that match the pattern's name part, in
// directory order sorted by name. dosError is 0, 2 (none), or 3 (no path).
std::vector<std::string> findFiles(std::string_view pattern, int& dosError);

// Total and free bytes of the file system holding path; -1 when unknown.
std::int64_t diskSize(std::string_view path);
std::int64_t diskFree(std::string_view path);

bool fileExists(std::string_view path);
// For names the program spells in a fixed way: the exact name if it
// exists, else an entry of the same directory equal but for case, else
// the name unchanged.
std::string resolveFixedName(std::string_view path);
// The host (UTF-8) path of a code page 866 path.
std::string hostPath(std::string_view path);

int renameFile(std::string_view from, std::string_view to);
int eraseFile(std::string_view path);
// The whole file as bytes, or nothing (status set).
std::optional<std::vector<std::uint8_t>> readWholeFile(std::string_view path);

// A text file of CR LF lines. Lines are read without their end (LF alone
// and a last line without an end are accepted); writes add CR LF.
class TextFile {
 public:
  TextFile();
  ~TextFile();
  TextFile(TextFile&&) noexcept;
  TextFile& operator=(TextFile&&) noexcept;
  int openRead(std::string_view path);    // returns the status
  int openWrite(std::string_view path);   // creates or truncates
  int openAppend(std::string_view path);
  bool isOpen() const;
  bool eof();
  // Reads one line (at most maxLength bytes kept; the rest of a longer
  // line is skipped). Returns the status (100 at end of file).
  int readLine(std::string& line, std::size_t maxLength = 255);
  int write(std::string_view text);
  int writeLine(std::string_view text);
  int close();  // flushes; a failed flush is reported here

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace dos
