// The one writer: a file is replaced whole or not at all, whatever stops
// the write, and what stands at the target's name is treated as what it is.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "platform/dos_files.h"
#include "support/without_rights.h"
#include "unit/dos_scratch_dir.h"

namespace {

namespace fs = std::filesystem;

bool runningAsRoot() { return ::geteuid() == 0; }

mode_t modeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Every entry of the current directory, hidden ones too.
std::vector<std::string> entries() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ReplaceFileTest : public ScratchDirTest {
 protected:
  void TearDown() override {
    dos::setWriteStepHook({});
    ScratchDirTest::TearDown();
  }
};

TEST_F(ReplaceFileTest, CreatesANewFileWithTheUsualPermissions) {
  const mode_t mask = ::umask(022);
  EXPECT_EQ(dos::replaceFile("NEW.DAT", "new\r\n"), 0);
  ::umask(mask);
  EXPECT_EQ(readBytes("NEW.DAT"), "new\r\n");
  EXPECT_EQ(modeOf("NEW.DAT"), 0644u);
  EXPECT_EQ(entries(), std::vector<std::string>{"NEW.DAT"});
  EXPECT_EQ(dos::ioResult(), 0);
}

TEST_F(ReplaceFileTest, ReplacingKeepsThePermissionBits) {
  for (const mode_t mode : {0600u, 0640u, 0604u, 0755u}) {
    writeBytes("KEEP.DAT", "old");
    ::chmod("KEEP.DAT", mode);
    ASSERT_EQ(dos::replaceFile("KEEP.DAT", "replaced"), 0) << std::oct << mode;
    EXPECT_EQ(readBytes("KEEP.DAT"), "replaced");
    EXPECT_EQ(modeOf("KEEP.DAT"), mode) << std::oct << mode;
    fs::remove("KEEP.DAT");
  }
}

// Root saving a user's file leaves it the user's.
TEST_F(ReplaceFileTest, ReplacingKeepsTheOwner) {
  if (!runningAsRoot()) GTEST_SKIP() << "only root may give a file to another user";
  writeBytes("THEIRS.DAT", "old");
  ASSERT_EQ(::chown("THEIRS.DAT", 65534, 65534), 0);
  ::chmod("THEIRS.DAT", 0640);
  ASSERT_EQ(dos::replaceFile("THEIRS.DAT", "new"), 0);
  struct stat st {};
  ASSERT_EQ(::stat("THEIRS.DAT", &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(readBytes("THEIRS.DAT"), "new");
}

TEST_F(ReplaceFileTest, ASymbolicLinkIsFollowedAndStaysALink) {
  fs::create_directories("real/deeper");
  writeBytes("real/deeper/TARGET.DAT", "old");
  fs::create_symlink("deeper/TARGET.DAT", "real/HOP.DAT");  // relative to the link's directory
  fs::create_symlink("real/HOP.DAT", "LINK.DAT");          // a chain of two
  fs::create_symlink("real/deeper/MADE.DAT", "DANGLING.DAT");

  ASSERT_EQ(dos::replaceFile("LINK.DAT", "through the link"), 0);
  EXPECT_TRUE(fs::is_symlink("LINK.DAT"));
  EXPECT_TRUE(fs::is_symlink("real/HOP.DAT"));
  EXPECT_EQ(readBytes("real/deeper/TARGET.DAT"), "through the link");

  ASSERT_EQ(dos::replaceFile("DANGLING.DAT", "made"), 0);
  EXPECT_TRUE(fs::is_symlink("DANGLING.DAT"));
  EXPECT_EQ(readBytes("real/deeper/MADE.DAT"), "made");
}

TEST_F(ReplaceFileTest, ALinkLoopIsPathNotFound) {
  fs::create_symlink("B.DAT", "A.DAT");
  fs::create_symlink("A.DAT", "B.DAT");
  EXPECT_EQ(dos::replaceFile("A.DAT", "x"), 3);
  EXPECT_TRUE(fs::is_symlink("A.DAT"));
}

// What is not a regular file is never replaced; a device or pipe takes
// the bytes only when the caller asks for that (shots).
// The null device to aim at: as root a node of its own in the scratch
// directory, so that a writer gone wrong cannot replace the system's.
std::string nullDevice() {
  if (!runningAsRoot()) return "/dev/null";
  if (::mknod("NULL.DEV", S_IFCHR | 0666, makedev(1, 3)) != 0) return "/dev/null";
  return "NULL.DEV";
}

TEST_F(ReplaceFileTest, ADirectoryDeviceOrPipeIsNeverReplaced) {
  fs::create_directory("DIR.DAT");
  ASSERT_EQ(::mkfifo("PIPE.DAT", 0600), 0);
  const std::string device = nullDevice();
  const struct {
    const char* path;
    bool intoDevice;
    int status;
  } cases[] = {
      {"DIR.DAT", false, 5},   {"DIR.DAT", true, 5},
      {"PIPE.DAT", false, 5},  {"PIPE.DAT", true, 5},  // no reader: refused, not waited on
      {device.c_str(), false, 5}, {device.c_str(), true, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dos::replaceFile(c.path, "x", {.hostName = true, .intoDevice = c.intoDevice}), c.status)
        << c.path << (c.intoDevice ? " into the device" : "");
  EXPECT_TRUE(fs::is_directory("DIR.DAT"));
  EXPECT_TRUE(fs::is_fifo("PIPE.DAT"));
  EXPECT_TRUE(fs::is_character_file(device));
  const std::vector<std::string> left = entries();
  EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& e) { return e[0] == '.'; }), 0)
      << "no temporary left";
}

TEST_F(ReplaceFileTest, APipeWithAReaderGetsTheBytesWrittenIntoIt) {
  ASSERT_EQ(::mkfifo("PIPE.PNG", 0600), 0);
  std::string received;
  std::thread reader([&received] { received = readBytes("PIPE.PNG"); });
  // The reader opens the pipe in its own time: the writer retries until it
  // is there rather than waiting on the open.
  int status = 5;
  for (int attempt = 0; attempt < 2000 && status != 0; ++attempt) {
    status = dos::replaceFile("PIPE.PNG", std::string(100000, 'p'), {.hostName = true, .intoDevice = true});
    if (status != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (status != 0) ::close(::open("PIPE.PNG", O_WRONLY | O_NONBLOCK));  // lets the reader go
  reader.join();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(received, std::string(100000, 'p'));
  EXPECT_TRUE(fs::is_fifo("PIPE.PNG"));
}

TEST_F(ReplaceFileTest, AMissingDirectoryIsPathNotFound) {
  EXPECT_EQ(dos::replaceFile("NOPE\\A.DAT", "x"), 3);
  EXPECT_EQ(dos::ioResult(), 3);
  EXPECT_EQ(dos::replaceFile("x", "x", {.quiet = true}), 0);
  EXPECT_EQ(dos::replaceFile("NOPE/A.DAT", "x", {.quiet = true}), 3);
  EXPECT_EQ(dos::ioResult(), 0) << "a quiet write leaves no status";
}

// Rights that only a user without them sees.
TEST_F(ReplaceFileTest, ReadOnlyFileOrDirectoryIsRefusedAndKept) {
  if (runningAsRoot()) GTEST_SKIP() << "root may write read-only files and directories";
  writeBytes("RO.DAT", "old");
  ::chmod("RO.DAT", 0444);
  EXPECT_EQ(dos::replaceFile("RO.DAT", "new"), 5);
  EXPECT_EQ(readBytes("RO.DAT"), "old");
  fs::create_directory("locked");
  writeBytes("locked/A.DAT", "old");
  ::chmod("locked", 0555);
  EXPECT_EQ(dos::replaceFile("locked/A.DAT", "new"), 5);
  EXPECT_EQ(readBytes("locked/A.DAT"), "old");
  ::chmod("locked", 0755);
  EXPECT_EQ(entries(), (std::vector<std::string>{"RO.DAT", "locked"}));
}

// A write that fails at any step (the disk full, a flush refused) keeps
// the old file and leaves no temporary.
TEST_F(ReplaceFileTest, AFailureAtAnyStepKeepsTheOldFile) {
  for (const dos::WriteStep at : {dos::WriteStep::created, dos::WriteStep::written, dos::WriteStep::flushed}) {
    writeBytes("CURVE.DAT", "old");
    dos::setWriteStepHook([at](dos::WriteStep step, std::string_view) { return step == at ? 101 : 0; });
    EXPECT_EQ(dos::replaceFile("CURVE.DAT", "new"), 101) << int(at);
    EXPECT_EQ(readBytes("CURVE.DAT"), "old") << int(at);
    EXPECT_EQ(entries(), std::vector<std::string>{"CURVE.DAT"}) << int(at);
    EXPECT_EQ(dos::ioResult(), 101);
  }
}

// The process killed between the steps: the user's name always holds the
// old file or the new one, and what the kill leaves behind neither shows
// in the file list nor stops the next save.
TEST_F(ReplaceFileTest, KilledBetweenTheStepsTheNameHoldsOldOrNew) {
  const struct {
    dos::WriteStep at;
    const char* holds;
  } cases[] = {{dos::WriteStep::created, "old"},
               {dos::WriteStep::written, "old"},
               {dos::WriteStep::flushed, "old"},
               {dos::WriteStep::renamed, "new"}};
  for (const auto& c : cases) {
    writeBytes("CURVE.DAT", "old");
    ::chmod("CURVE.DAT", 0600);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      dos::setWriteStepHook([at = c.at](dos::WriteStep step, std::string_view) {
        if (step == at) ::raise(SIGKILL);
        return 0;
      });
      dos::replaceFile("CURVE.DAT", "new");
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << int(c.at);
    EXPECT_EQ(readBytes("CURVE.DAT"), c.holds) << int(c.at);
    EXPECT_EQ(modeOf("CURVE.DAT"), 0600u) << int(c.at);
    int error = 0;
    EXPECT_EQ(dos::findFiles("*.*", error), std::vector<std::string>{"CURVE.DAT"}) << int(c.at);
  }
  // Three killed writes left their temporaries; the next save still works.
  EXPECT_EQ(dos::replaceFile("CURVE.DAT", "saved"), 0);
  EXPECT_EQ(readBytes("CURVE.DAT"), "saved");
}

// A directory that may be entered and written but not listed (0311) takes
// new and replaced files as any other, keeping modes and links, refusing
// what is not a regular file.
TEST_F(ReplaceFileTest, AnUnlistableDirectoryTakesTheFilesAsAUser) {
  ASSERT_EQ(::mkdir("drop", 0700), 0);
  if (runningAsRoot()) {
    ASSERT_EQ(::chown("drop", 65534, 65534), 0);
  }
  ::chmod(".", 0755);
  const int failed = runWithoutRights([] {
    if (::chmod("drop", 0311) != 0 || ::open("drop", O_RDONLY | O_DIRECTORY) >= 0) return 99;  // listable
    const dos::ReplaceOptions host{.hostName = true};
    if (dos::replaceFile("drop/NEW.DAT", "new", host) != 0) return 1;
    ::chmod("drop/NEW.DAT", 0604);
    if (dos::replaceFile("drop/NEW.DAT", "again", host) != 0 || modeOf("drop/NEW.DAT") != 0604) return 2;
    if (::symlink("REAL.DAT", "drop/LINK.DAT") != 0 || dos::replaceFile("drop/LINK.DAT", "real", host) != 0) return 3;
    if (::mkdir("drop/SUB.DAT", 0700) != 0 || dos::replaceFile("drop/SUB.DAT", "x", host) != 5) return 4;
    if (dos::replaceFile("drop\\OTHER.DAT", "dos", {}) != 0) return 5;  // a DOS path, found by its name
    ::chmod("drop", 0700);
    return 0;
  });
  ASSERT_EQ(failed, 0);
  EXPECT_EQ(readBytes("drop/NEW.DAT"), "again");
  EXPECT_EQ(readBytes("drop/REAL.DAT"), "real");
  EXPECT_TRUE(fs::is_symlink("drop/LINK.DAT"));
  EXPECT_EQ(readBytes("drop/OTHER.DAT"), "dos");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator("drop")) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"LINK.DAT", "NEW.DAT", "OTHER.DAT", "REAL.DAT", "SUB.DAT"}));
}

// A save takes away what killed saves of its target left behind: this
// user's unlocked temporaries older than the process (or an hour), and
// nothing else.
TEST_F(ReplaceFileTest, ASaveRemovesItsTargetsStaleTemporaries) {
  const auto plant = [](const std::string& name, int ageSeconds) {
    writeBytes(name, "left");
    const timespec times[2] = {{::time(nullptr) - ageSeconds, 0}, {::time(nullptr) - ageSeconds, 0}};
    ::utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW);
  };
  writeBytes("CURVE.DAT", "old");
  plant(".CURVE.DAT.0123456789ab~", 600);     // older than the process: stale
  plant(".CURVE.DAT.00000000000f~", 7200);    // older than an hour: stale
  plant(".CURVE.DAT.abcdefabcdef~", 0);       // a save of another process now
  plant(".CURVE.DAT.111111111111~", 7200);    // locked: a save still writing it
  plant(".OTHER.DAT.0123456789ab~", 7200);    // another target's
  plant(".CURVE.DAT.0123456789AB~", 7200);    // not a name the writer gives
  plant(".CURVE.DAT.0123456789~", 7200);
  const bool root = runningAsRoot();
  if (root) {
    plant(".CURVE.DAT.222222222222~", 7200);  // another user's
    ASSERT_EQ(::chown(".CURVE.DAT.222222222222~", 65534, 65534), 0);
  }
  const int writer = ::open(".CURVE.DAT.111111111111~", O_RDONLY);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  ASSERT_EQ(dos::replaceFile("CURVE.DAT", "new"), 0);
  ::close(writer);
  std::vector<std::string> kept{".CURVE.DAT.0123456789AB~", ".CURVE.DAT.0123456789~", ".CURVE.DAT.111111111111~",
                                ".CURVE.DAT.abcdefabcdef~", ".OTHER.DAT.0123456789ab~", "CURVE.DAT"};
  if (root) kept.insert(kept.begin() + 3, ".CURVE.DAT.222222222222~");
  EXPECT_EQ(entries(), kept);
  EXPECT_EQ(readBytes("CURVE.DAT"), "new");
}

}  // namespace
