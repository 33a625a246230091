// Child programs, the printer port and loadable modules. Paths are code
// page 866 text like every path of the program (see dos_files.h).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Runs the program file `program` from directory `dir` ("" for the
// current one) with an empty command line and waits for it; no shell in
// between, and only the child changes directory. While it runs the window
// stays drawn and answering; keys typed meanwhile are dropped, not read
// by the program afterwards. Returns its exit status
// (128 + the signal when a signal ended it), or -1 when it could not be
// started.
int runProgram(std::string_view dir, std::string_view program);

// LPT1: the device or file named by VELKANT_LPT1, used as given, or, when
// that is unset or empty, the file LPT1.PRN of the current directory,
// which must be a regular file or absent (then created with the user's
// umask): a symbolic link, device or pipe of that name is never opened.
inline constexpr const char* kDefaultPrinterFile = "LPT1.PRN";
// -1 absent (the directory of the path is missing, a device path under
// /dev/ that does not exist, a file or device that cannot be opened, or
// an LPT1.PRN that is not a regular file),
// 0 busy (the device refuses to open now, or would block a write),
// 1 ready. A file that does not exist yet is ready: it is created by the
// first write.
int printerStatus();
// Offers raw bytes, appended to a file: waits at most waitMs for the device
// to take some and returns how many it took (0: none in that time), or -1
// when the write failed (the channel is then closed and reopened by the
// next write). Never waits longer, whatever the device does.
long printerWriteSome(const std::uint8_t* bytes, std::size_t count, int waitMs);
void printerClose();

// What loadModule found under the module's name.
enum class ModuleFile {
  absent,   // in neither directory
  broken,   // not the whole module the program expects: unsealed, cut short,
            // extended, damaged, resealed, of another build, not a regular
            // file; never handed to the system's loader
  refused,  // the expected module, refused by the system's loader
  loaded,
};

// The shared module from the current directory or the program's own whose
// seal (platform/module_seal.h) is `expectedSeal`, and the address of a
// symbol in it; nullptr when it cannot be had (error then holds the
// reason, `state` when given what was found). The seal and the module's
// headers are read and checked before the module is loaded, so nothing of
// a module that fails runs.
void* loadModule(std::string_view fileName, std::string_view expectedSeal, std::string& error,
                 ModuleFile* state = nullptr);

// Kilobytes of expanded memory the machine offers (VELKANT_EMS); 0 when
// there is no expanded-memory driver (unset, empty, 0 or not a number).
long expandedMemoryKb();
void* moduleSymbol(void* module, const char* name);
// The size in bytes of a loaded module's file; 0 when unknown.
long long moduleFileBytes(void* module);

// The directory of the running executable, code page 866 ("." when the
// system cannot tell).
std::string programDir();

// The whole of a file named by a host (UTF-8) path, used as it is: no
// drive, separator or code page conversion. False with the reason in
// plain words ("not found", "a directory", "empty", "too large" beyond
// `largest` bytes, ...).
inline constexpr std::size_t kLargestInputFile = std::size_t(64) << 20;
bool readHostFile(std::string_view hostPath, std::vector<std::uint8_t>& bytes, std::string& reason,
                  std::size_t largest = kLargestInputFile);

// What names a file whatever the path that leads to it: its resolved path
// (links followed; for a file not there yet, the one it would create) and,
// when it exists, its device and inode. Two paths share one of these when
// writing through one would replace or change the file of the other.
std::vector<std::string> fileIdentities(std::string_view hostPath);
// Whether two names in the directory may be one file: it holds a symbolic
// link or a file of several hard links, or it cannot be listed to tell.
bool directoryMayAlias(std::string_view hostDir);

// Ends the program with the exit code after the video backend is closed
// and the console flushed, as switching the PC off would: nothing else is
// written. Every end of the process goes through here.
[[noreturn]] void endProcess(int code);

}  // namespace host
