// Child programs, the printer port and loadable modules.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// Runs the program file `program` from directory `dir` with an empty
// command line and waits for it; no shell in between. Returns its exit
// status, or -1 when it could not be started.
int runProgram(std::string_view dir, std::string_view program);

// LPT1: the device or file named by VELKANT_LPT1.
// -1 absent (unset, or the device is missing), 0 busy, 1 ready.
int printerStatus();
// Writes raw bytes; false when the write failed.
bool printerWrite(const std::uint8_t* bytes, std::size_t count);
void printerClose();

// A shared module from the current directory or the program's own,
// and the address of a symbol in it; nullptr when absent.
void* loadModule(std::string_view fileName, std::string& error);
void* moduleSymbol(void* module, const char* name);

// The directory of the running executable.
std::string programDir();

}  // namespace host
