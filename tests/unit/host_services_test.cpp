/*
 * These tests run the host services against real files, child processes, named pipes and a shared
 * library. All but the last work in a scratch directory that is also the current directory, so
 * relative names land there. The printer tests share two more things, the VELKANT_LPT1 variable
 * and the printer connection, which lasts from one call to the next. They therefore close the
 * printer before naming another device, and again before reading a file back. Child programs are
 * shell scripts that leave notes in files, and modules are sealed copies of a system library.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/dos_files.h"
#include "platform/host_services.h"
#include "platform/keyboard.h"
#include "platform/module_seal.h"
#include "support/without_rights.h"
#include "unit/dos_scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class ChildProgramTest : public ScratchDirTest {
 protected:
  // A program that notes where it ran and how many arguments it got.
  static void writeProgram(const std::string& path, int exitCode) {
    // The notes have relative names, so where they turn up shows where the child ran. $# is the
    // number of arguments.
    writeBytes(path, "#!/bin/sh\npwd > ran_in.txt\necho $# > arguments.txt\nexit " +
                         std::to_string(exitCode) + "\n");
    // A file as writeBytes leaves it cannot be started; it needs the execute right.
    fs::permissions(path, fs::perms::owner_all);
  }
};

TEST_F(ChildProgramTest, RunsInItsDirectoryWithAnEmptyCommandLine) {
  fs::create_directory("TOOLS");
  writeProgram("TOOLS/PROG.EXE", 7);
  EXPECT_EQ(host::runProgram("TOOLS", "PROG.EXE"), 7);
  EXPECT_EQ(readBytes("TOOLS/ran_in.txt"), dir() + "/TOOLS\n");
  EXPECT_EQ(readBytes("TOOLS/arguments.txt"), "0\n");
  EXPECT_EQ(fs::current_path(), fs::path(dir())) << "only the child changes directory";
  writeProgram("HERE.EXE", 0);
  // An empty directory name means the current directory.
  EXPECT_EQ(host::runProgram("", "HERE.EXE"), 0);
  EXPECT_EQ(readBytes("ran_in.txt"), dir() + "\n");
}

TEST_F(ChildProgramTest, ReportsAProgramThatCannotStart) {
  fs::create_directory("TOOLS");
  writeBytes("TOOLS/DATA.TXT", "not a program");
  EXPECT_EQ(host::runProgram("TOOLS", "NONE.EXE"), -1);
  EXPECT_EQ(host::runProgram("TOOLS", "DATA.TXT"), -1) << "not executable";
  EXPECT_EQ(host::runProgram("NODIR", "PROG.EXE"), -1);
  EXPECT_EQ(host::runProgram("TOOLS", ""), -1);
}

TEST_F(ChildProgramTest, NoShellReadsTheProgramName) {
  fs::create_directory("TOOLS");
  // The semicolon is part of the file name. A shell would split it into the program A and a touch
  // command; the exit code 3 shows that the file of this exact name ran.
  writeProgram("TOOLS/A;touch HACKED", 3);
  EXPECT_EQ(host::runProgram("TOOLS", "A;touch HACKED"), 3);
  EXPECT_FALSE(fs::exists("TOOLS/HACKED"));
  EXPECT_FALSE(fs::exists("HACKED"));
}

TEST_F(ChildProgramTest, KeysTypedWhileItRunsAreDropped) {
  kbd::useWindowKeys();
  writeBytes("SLOW.EXE", "#!/bin/sh\nsleep 0.1\n");
  fs::permissions("SLOW.EXE", fs::perms::owner_all);
  // Both keys are queued before the child starts and stand for those typed during its run, since
  // the queue has to be empty when runProgram returns.
  kbd::postKeyDown(1, {});   // Esc
  kbd::postKeyDown(59, {});  // F1
  ASSERT_TRUE(kbd::keyPressed());
  EXPECT_EQ(host::runProgram("", "SLOW.EXE"), 0);
  EXPECT_FALSE(kbd::keyPressed()) << "the keys were meant for the child";
  kbd::postKeyDown(1, {});
  EXPECT_TRUE(kbd::keyPressed()) << "keys typed afterwards reach the program";
  kbd::useWindowKeys();
}

class PrinterTest : public ScratchDirTest {
 protected:
  void TearDown() override {
    // The connection is closed while the scratch directory still exists, and the variable is
    // removed so that the next test begins without a setting.
    host::printerClose();
    ::unsetenv("VELKANT_LPT1");
    ScratchDirTest::TearDown();
  }
  void usePrinter(const std::string& path) {
    host::printerClose();
    ::setenv("VELKANT_LPT1", path.c_str(), 1);
  }
  // Offers all bytes once; true when the device took every one.
  static bool print(std::string_view bytes, int waitMs = 100) {
    // A short count is a failure here just as -1 is. Nothing is offered again, so a test sees what
    // a single call achieved.
    const long n = host::printerWriteSome(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), waitMs);
    return n == long(bytes.size());
  }
  // LPT1.PRN planted as a link, a dangling link, a directory or a pipe in the
  // current directory: never opened, "absent" to the program. 0 when so,
  // else the number of the first case that was followed.
  static int plantedDefaultFilesRefused() {
    ::unsetenv("VELKANT_LPT1");
    const std::string target = "target", unborn = "unborn";
    // The cases are 0 for a link to an existing file, 1 for a link to a file not there, 2 for a
    // directory and 3 for a pipe. Whatever the case before left is removed first; remove_all takes
    // away a link itself, not its target.
    const auto plant = [&](int which) {
      host::printerClose();
      std::filesystem::remove_all(host::kDefaultPrinterFile);
      if (which == 0) return ::symlink(target.c_str(), host::kDefaultPrinterFile) == 0;
      if (which == 1) return ::symlink(unborn.c_str(), host::kDefaultPrinterFile) == 0;
      if (which == 2) return ::mkdir(host::kDefaultPrinterFile, 0777) == 0;
      return ::mkfifo(host::kDefaultPrinterFile, 0666) == 0;
    };
    for (int which = 0; which < 4; ++which) {
      writeBytes(target, "system file");
      ::chmod(target.c_str(), 0666);  // anyone could write it through the link
      // The result tells the failed step as well as the case: 100 and up when planting failed, 1
      // to 4 when the printer accepted the file, 10 to 13 when the target changed or the dangling
      // link's file was created.
      if (!plant(which)) return 100 + which;
      const std::uint8_t bytes[] = {27, 2};
      if (host::printerStatus() != -1 || host::printerWriteSome(bytes, 2, 10) != -1) return 1 + which;
      if (readBytes(target) != "system file" || std::filesystem::exists(unborn)) return 10 + which;
    }
    host::printerClose();
    std::filesystem::remove_all(host::kDefaultPrinterFile);
    return 0;
  }
};

TEST_F(PrinterTest, AbsentWhenTheDeviceOrDirectoryIsMissing) {
  for (const std::string& path : {dir() + "/nodir/lpt.out", std::string("/dev/velkant_no_such_lp")}) {
    usePrinter(path);
    EXPECT_EQ(host::printerStatus(), -1) << path;
    EXPECT_FALSE(print("x")) << path;
  }
  // A program with the rights to write in /dev could create a plain file there, which would
  // swallow the output unnoticed.
  EXPECT_FALSE(fs::exists("/dev/velkant_no_such_lp")) << "no file in place of a missing device";
  EXPECT_FALSE(fs::exists(dir() + "/nodir"));
}

TEST_F(PrinterTest, WithoutASettingLpt1IsAFileOfTheCurrentDirectory) {
  // An empty setting counts as none. Both rounds write to the same default file, so the second
  // letter is appended to the first.
  for (const bool empty : {false, true}) {
    host::printerClose();
    if (empty)
      ::setenv("VELKANT_LPT1", "", 1);
    else
      ::unsetenv("VELKANT_LPT1");
    EXPECT_EQ(host::printerStatus(), 1);
    EXPECT_TRUE(print(empty ? "B" : "A"));
  }
  host::printerClose();
  EXPECT_EQ(readBytes(host::kDefaultPrinterFile), "AB");
}

TEST_F(PrinterTest, ThePlantedDefaultFileIsNotConnected) {
  ::chmod(dir().c_str(), 0777);
  // Permissions do not hold root back, so a refusal here has to come from the kind of file found.
  if (::geteuid() == 0) EXPECT_EQ(plantedDefaultFilesRefused(), 0) << "as root";
  else std::printf("[ skipped  ] the planted LPT1.PRN as root: the tests do not run as root\n");
  // The directory was opened to everyone above, because a user without rights must be able to
  // plant files in it.
  EXPECT_EQ(runWithoutRights(&PrinterTest::plantedDefaultFilesRefused), 0) << "as a user without rights";
  // A regular file is appended to; an absent one is created with the umask.
  const mode_t previous = ::umask(027);
  EXPECT_EQ(host::printerStatus(), 1);
  EXPECT_TRUE(print("new"));
  host::printerClose();
  ::umask(previous);
  struct stat st {};
  ASSERT_EQ(::stat(host::kDefaultPrinterFile, &st), 0);
  // Read and write for all, 0666, less the umask 027 gives 0640.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(readBytes(host::kDefaultPrinterFile), "new");
  // Named by VELKANT_LPT1, a link is used as given.
  ASSERT_EQ(::symlink("given", "link.prn"), 0);
  // The link points to a file that does not exist yet, and the write creates it under the name
  // "given".
  usePrinter("link.prn");
  EXPECT_TRUE(print("x"));
  host::printerClose();
  EXPECT_EQ(readBytes("given"), "x");
}

TEST_F(PrinterTest, AFileCollectsTheRawBytes) {
  usePrinter(dir() + "/lpt1.prn");
  EXPECT_EQ(host::printerStatus(), 1) << "created by the first write";
  EXPECT_FALSE(fs::exists("lpt1.prn")) << "not before";
  // The literal is split because \x1B would otherwise take the 3 as another hex digit. The
  // explicit length carries the string past the zero byte, where a C string would end.
  const std::string image("\x1B" "3\x18\x1BK\x02\x00\xFF\x81\r\n", 10);
  EXPECT_TRUE(print(image));
  EXPECT_EQ(host::printerStatus(), 1);
  host::printerClose();
  EXPECT_TRUE(print("more"));
  host::printerClose();
  EXPECT_EQ(readBytes("lpt1.prn"), image + "more") << "later prints are appended";
}

TEST_F(PrinterTest, AFailingDeviceIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  usePrinter("/dev/full");
  // This device opens normally and fails only when written to, so the status cannot foretell the
  // error.
  EXPECT_EQ(host::printerStatus(), 1);
  EXPECT_FALSE(print("bytes"));
}

TEST_F(PrinterTest, ADeviceNobodyReadsIsBusy) {
  // A named pipe stands in for a device: without a reader it refuses to open.
  ASSERT_EQ(::mkfifo("lpt1", 0600), 0);
  usePrinter(dir() + "/lpt1");
  EXPECT_EQ(host::printerStatus(), 0);
  EXPECT_FALSE(print("x")) << "must not wait for a reader";
  // A non-blocking open for reading succeeds at once, even with no writer. From here on the pipe
  // has a reader.
  const int reader = ::open("lpt1", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(host::printerStatus(), 1);
  EXPECT_TRUE(print("abc"));
  char got[4] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 3);
  EXPECT_EQ(std::string(got, 3), "abc");
  ::close(reader);
  // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process, so the
  // signal must not get that far.
  EXPECT_FALSE(print("lost")) << "the reader went away: a write error, not a crash";
}

TEST_F(PrinterTest, ASlowDeviceIsWaitedForOnlyAsLongAsAsked) {
  ASSERT_EQ(::mkfifo("lpt1", 0600), 0);
  usePrinter(dir() + "/lpt1");
  const int reader = ::open("lpt1", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::string block(1 << 20, 'x');
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.data());
  const long first = host::printerWriteSome(bytes, block.size(), 100);
  ASSERT_GT(first, 0);
  EXPECT_LT(first, long(block.size())) << "a pipe holds less than a megabyte";
  EXPECT_EQ(host::printerStatus(), 0) << "full: a write would block";
  const auto start = std::chrono::steady_clock::now();
  // The result is 0 and not -1: the device is still there but took nothing within the 50 ms.
  EXPECT_EQ(host::printerWriteSome(bytes, block.size(), 50), 0);
  const auto waited = std::chrono::steady_clock::now() - start;
  // The lower limit leaves some tolerance below the 50 ms asked for; the upper one catches a write
  // that goes on waiting for the pipe to drain.
  EXPECT_GE(waited, std::chrono::milliseconds(40));
  EXPECT_LT(waited, std::chrono::seconds(2));
  ::close(reader);
}

class ModuleTest : public ScratchDirTest {};

// A shared library sealed for a build stands in for the module: only the
// file whose seal is the expected one is loaded; every other is refused
// before the system's loader sees it.
TEST_F(ModuleTest, LoadsOnlyTheModuleWithTheExpectedSeal) {
  fs::path lib;
  // The loop does not stop at the first hit, so the last path that exists is the one used.
  for (const char* candidate : {"/lib/x86_64-linux-gnu/libz.so.1", "/usr/lib/x86_64-linux-gnu/libz.so.1",
                                "/usr/lib64/libz.so.1", "/usr/lib/libz.so.1"})
    if (fs::exists(candidate)) lib = candidate;
  if (lib.empty()) GTEST_SKIP() << "no shared library to copy";
  std::ifstream in(lib, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string seal = host::moduleSeal(bytes, "this build");
  // The seal is computed from the library's bytes and the build's name and goes at the very end of
  // the file.
  const std::string sealed = bytes + seal;
  struct Refused {
    const char* file;
    std::string bytes;
    const char* reason;
  };
  // Cutting or lengthening the file leaves no intact seal at its end. The last two do end in an
  // intact one: the first belongs to another build, and the second names this build but was made
  // over a file already sealed, so it differs from the expected seal.
  const Refused refused[] = {
      {"UNSEALED.OVL", bytes, "no intact seal"},
      {"CUT1.OVL", sealed.substr(0, sealed.size() - 1), "no intact seal"},
      {"CUT16.OVL", sealed.substr(0, sealed.size() - 16), "no intact seal"},
      {"CUT17.OVL", sealed.substr(0, sealed.size() - 17), "no intact seal"},
      {"LONGER.OVL", sealed + "x", "no intact seal"},
      {"FOREIGN.OVL", bytes + host::moduleSeal(bytes, "another build"), "another build"},
      {"RESEALED.OVL", sealed + host::moduleSeal(sealed, "this build"), "resealed"},
  };
  std::string error;
  // It starts as the opposite of what is expected, so the first refusal has to set it.
  host::ModuleFile state = host::ModuleFile::loaded;
  for (const Refused& r : refused) {
    writeBytes(r.file, r.bytes);
    EXPECT_EQ(host::loadModule(r.file, seal, error, &state), nullptr) << r.file;
    EXPECT_EQ(state, host::ModuleFile::broken) << r.file;
    EXPECT_NE(error.find(r.file), std::string::npos) << error;
    EXPECT_NE(error.find(r.reason), std::string::npos) << error;
  }
  writeBytes("VELKANT.OVL", sealed);
  // The refusals left state at broken and a message in error; a successful load has to reset both.
  void* module = host::loadModule("VELKANT.OVL", seal, error, &state);
  EXPECT_EQ(state, host::ModuleFile::loaded);
  ASSERT_NE(module, nullptr) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_NE(host::moduleSymbol(module, "zlibVersion"), nullptr);
  EXPECT_EQ(host::moduleSymbol(module, "velkantNoSuchEntry"), nullptr);
  // Looking up a name in a null module gives null, so a failed load can be passed on without a
  // check.
  EXPECT_EQ(host::moduleSymbol(nullptr, "zlibVersion"), nullptr);
}

TEST_F(ModuleTest, ExplainsAMissingOrBrokenModule) {
  std::string error;
  host::ModuleFile state = host::ModuleFile::loaded;
  EXPECT_EQ(host::loadModule("NONE.OVL", "", error, &state), nullptr);
  // A file that is not there is told apart from one that is there but cannot be used, which is
  // broken below.
  EXPECT_EQ(state, host::ModuleFile::absent);
  EXPECT_NE(error.find("NONE.OVL"), std::string::npos) << error;
  writeBytes("BROKEN.OVL", "not a module");
  EXPECT_EQ(host::loadModule("BROKEN.OVL", "", error, &state), nullptr);
  EXPECT_EQ(state, host::ModuleFile::broken);
  EXPECT_NE(error.find("BROKEN.OVL"), std::string::npos) << error;
}

TEST(ProgramDir, HoldsTheRunningProgram) {
  // The running program is this test binary, so finding it by name shows that the directory is the
  // executable's own.
  EXPECT_TRUE(dos::fileExists(host::programDir() + "/velkant_unit_tests"));
}

}  // namespace
