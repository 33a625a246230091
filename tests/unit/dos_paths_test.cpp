/*
 * Pins down how DOS-style paths and file services behave on a host with UTF-8, slash-separated,
 * case-sensitive names. The first two tests are pure string work: splitting a path and translating
 * it for the host. The others run in a scratch directory, where files are planted under host names
 * and then reached through DOS spellings. Services report failure twice, as a return value and as
 * a pending status that dos::ioResult() hands out once, so a status left unread would spill into a
 * later check.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "unit/dos_scratch_dir.h"

namespace {

TEST(DosPaths, FsplitTheDosWay) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  };
  // The directory part ends after the last backslash, slash or drive colon, and the extension
  // starts at the last dot behind it. So "a.b.dat" gives "a.b" and ".dat", while the dot in
  // "dir.d\file" belongs to the directory and leaves the extension empty.
  const Case cases[] = {
      {"C:\\DATA\\CURVE.DAT", "C:\\DATA\\", "CURVE", ".DAT"},
      {"A:CURVE.DAT", "A:", "CURVE", ".DAT"},
      {"C:\\DATA\\*.*", "C:\\DATA\\", "*", ".*"},
      {"/home/u/data/a.b.dat", "/home/u/data/", "a.b", ".dat"},
      {"mixed\\dir/name", "mixed\\dir/", "name", ""},
      {"README", "", "README", ""},
      {"NAME.", "", "NAME", "."},
      {"C:\\DATA\\", "C:\\DATA\\", "", ""},
      {"", "", "", ""},
      {"dir.d\\file", "dir.d\\", "file", ""},
  };
  for (const Case& c : cases) {
    const dos::SplitPath s = dos::fsplit(c.path);
    EXPECT_EQ(s.dir, c.dir) << c.path;
    EXPECT_EQ(s.name, c.name) << c.path;
    EXPECT_EQ(s.ext, c.ext) << c.path;
    // Nothing is lost or normalised: the three parts joined give back the path, separators and a
    // lone trailing dot included.
    EXPECT_EQ(s.dir + s.name + s.ext, c.path);
  }
}

TEST(DosPaths, HostPathsAreUtf8WithSlashesAndNoDrive) {
  EXPECT_EQ(dos::hostPath("C:\\DATA\\X.DAT"), "/DATA/X.DAT");
  EXPECT_EQ(dos::hostPath("c:X.DAT"), "X.DAT");
  // A bare drive leaves an empty host path, not a root.
  EXPECT_EQ(dos::hostPath("C:"), "");
  EXPECT_EQ(dos::hostPath("/tmp/a b/x"), "/tmp/a b/x");
  EXPECT_EQ(dos::hostPath("sub\\dir/x"), "sub/dir/x");
  // The _cp literal holds CP866 bytes, the plain one UTF-8, so this checks the recoding as well as
  // the separator.
  EXPECT_EQ(dos::hostPath("Данные\\Кривая.dat"_cp), "Данные/Кривая.dat");
}

class DosFilesTest : public ScratchDirTest {};

TEST_F(DosFilesTest, CurrentDirectoryAndChangeDir) {
  std::filesystem::create_directories("sub/inner");
  const std::string start = dos::getCurrentDir();
  EXPECT_EQ(std::filesystem::path(start), std::filesystem::current_path());
  EXPECT_EQ(dos::changeDir("sub\\inner"), 0);
  EXPECT_EQ(dos::getCurrentDir(), start + "/sub/inner");
  EXPECT_EQ(dos::changeDir("missing"), 3);
  EXPECT_EQ(dos::ioResult(), 3);
  // Reading the status clears it, so the second call returns 0.
  EXPECT_EQ(dos::ioResult(), 0);
  EXPECT_EQ(dos::getCurrentDir(), start + "/sub/inner");
  // An empty path and a bare drive both succeed and stay where they are, unlike the missing
  // directory, which also stays but reports 3.
  EXPECT_EQ(dos::changeDir(""), 0);
  EXPECT_EQ(dos::changeDir("C:"), 0);
  EXPECT_EQ(dos::getCurrentDir(), start + "/sub/inner");
  EXPECT_EQ(dos::changeDir(start), 0);
  EXPECT_EQ(dos::getCurrentDir(), start);
}

TEST_F(DosFilesTest, CyrillicNamesReachTheHostAsUtf8) {
  std::filesystem::create_directory("Данные");
  writeBytes("Данные/Кривая.dat", "x");
  EXPECT_TRUE(dos::fileExists("Данные\\Кривая.dat"_cp));
  EXPECT_EQ(dos::changeDir("Данные"_cp), 0);
  EXPECT_EQ(dos::fsplit(dos::getCurrentDir()).name, "Данные"_cp);
}

TEST_F(DosFilesTest, FileExistsOnlyForNormalFilesWithoutWildcards) {
  writeBytes("A.DAT", "x");
  // A host file may really be called "*.DAT". With it present, the refusal below can only come
  // from the wildcard in the name, not from a missing file.
  writeBytes("*.DAT", "x");
  std::filesystem::create_directory("DIR.DAT");
  EXPECT_TRUE(dos::fileExists("A.DAT"));
  EXPECT_TRUE(dos::fileExists("a.dat")) << "names are not case-sensitive";
  EXPECT_FALSE(dos::fileExists("*.DAT"));
  EXPECT_FALSE(dos::fileExists("?.DAT"));
  EXPECT_FALSE(dos::fileExists("DIR.DAT"));
  EXPECT_FALSE(dos::fileExists(""));
  EXPECT_FALSE(dos::fileExists("nodir\\A.DAT"));
}

TEST_F(DosFilesTest, FsearchLooksHereFirstThenAlongTheList) {
  std::filesystem::create_directories("one");
  std::filesystem::create_directories("two");
  writeBytes("two/PROG.EXE", "x");
  EXPECT_EQ(dos::fsearch("PROG.EXE", "one;two"), "two\\PROG.EXE");
  // The empty entry before the first semicolon is harmless, and an entry that already ends in a
  // separator gets no second one; "two" above is joined with a backslash.
  EXPECT_EQ(dos::fsearch("PROG.EXE", ";one;" + dir() + "/two/"), dir() + "/two/PROG.EXE");
  EXPECT_EQ(dos::fsearch("PROG.EXE", "one"), "");
  EXPECT_EQ(dos::fsearch("PROG.EXE", ""), "");
  // With a copy in the current directory too, that one wins, although the list names only "two".
  writeBytes("PROG.EXE", "x");
  EXPECT_EQ(dos::fsearch("PROG.EXE", "two"), "PROG.EXE");
  EXPECT_EQ(dos::fsearch("*.EXE", "two"), "");
}

TEST_F(DosFilesTest, FixedNamesMatchRegardlessOfCase) {
  writeBytes("velkant.CFG", "x");
  EXPECT_EQ(dos::resolveFixedName("VELKANT.CFG"), "velkant.CFG");
  EXPECT_EQ(dos::resolveFixedName("Velkant.cfg"), "velkant.CFG");
  EXPECT_EQ(dos::resolveFixedName(dir() + "/Velkant.cfg"), dir() + "/velkant.CFG");
  EXPECT_EQ(dos::resolveFixedName("velkant.hlp"), "velkant.hlp") << "absent: unchanged";
  EXPECT_EQ(dos::resolveFixedName("nodir/Velkant.cfg"), "nodir/Velkant.cfg");
  // The same spelling gave "velkant.CFG" above; now that a file matches it exactly, the case-blind
  // match is no longer used.
  writeBytes("Velkant.cfg", "y");
  EXPECT_EQ(dos::resolveFixedName("Velkant.cfg"), "Velkant.cfg") << "the exact name wins";
  writeBytes("ТРИП.chr", "z");
  EXPECT_EQ(dos::resolveFixedName("трип.CHR"_cp), "ТРИП.chr"_cp);
}

// Every service reaches a file and the directories on its way whatever the
// case it is typed in, and the file keeps the name it has on the disk.
TEST_F(DosFilesTest, EveryServiceFindsNamesWithoutRegardToCase) {
  std::filesystem::create_directories("Data/КРИВЫЕ");
  writeBytes("Data/КРИВЫЕ/LAG3.DAT", "lag\r\n");
  constexpr std::string_view kTyped = "DATA\\кривые\\lag3.dat"_cp;
  const std::string typed(kTyped);
  EXPECT_TRUE(dos::fileExists(typed));
  // Only the last component takes its spelling from the disk. The directories keep the case and
  // backslashes they were typed with, even though the lookup went through "Data/КРИВЫЕ".
  EXPECT_EQ(dos::resolveFixedName(typed), "DATA\\кривые\\LAG3.DAT"_cp);
  const auto bytes = dos::readWholeFile(typed);
  ASSERT_TRUE(bytes);
  // Whole-file reading keeps the CR LF, while readLine below strips it.
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "lag\r\n");
  dos::TextFile f;
  ASSERT_EQ(f.openRead(typed), 0);
  std::string line;
  EXPECT_EQ(f.readLine(line), 0);
  EXPECT_EQ(line, "lag");
  f.close();
  int error = 0;
  EXPECT_EQ(dos::findFiles("data/кривые/*.dat"_cp, error), std::vector<std::string>{"LAG3.DAT"});
  EXPECT_EQ(dos::replaceFile(typed, "new"), 0);
  // The bytes arrived under the old upper-case name, so the save did not create a second file
  // called "lag3.dat".
  EXPECT_EQ(readBytes("Data/КРИВЫЕ/LAG3.DAT"), "new");
  EXPECT_EQ(dos::changeDir("data\\кривые"_cp), 0);
  EXPECT_EQ(dos::fsplit(dos::getCurrentDir()).name, "КРИВЫЕ"_cp);
  EXPECT_EQ(dos::ioResult(), 0);
}

// Two host files that differ only in case: the first of the directory's
// own order is the one every service takes; a name written exactly takes
// its own file.
TEST_F(DosFilesTest, OfTwoCaseTwinsTheFirstInDirectoryOrderIsUsed) {
  writeBytes("CURVE.DAT", "upper");
  writeBytes("curve.dat", "lower");
  std::string first;
  // The order of entries is up to the file system, so the expected twin is found at run time
  // instead of being assumed.
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (first.empty()) first = e.path().filename().string();
  const std::string expected = readBytes(first);
  EXPECT_EQ(dos::resolveFixedName("Curve.Dat"), first);
  const auto bytes = dos::readWholeFile("Curve.Dat");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), expected);
  EXPECT_EQ(dos::replaceFile("Curve.Dat", "saved"), 0);
  EXPECT_EQ(readBytes(first), "saved");
  EXPECT_EQ(readBytes(first == "CURVE.DAT" ? "curve.dat" : "CURVE.DAT"), first == "CURVE.DAT" ? "lower" : "upper");
  // An exact spelling does not depend on directory order, so these two hold even if the
  // replacement moved an entry.
  EXPECT_EQ(dos::resolveFixedName("curve.dat"), "curve.dat");
  EXPECT_EQ(dos::resolveFixedName("CURVE.DAT"), "CURVE.DAT");
}

// A directory that may be entered but not listed: a name written as it is
// on the disk is still found.
TEST_F(DosFilesTest, AnUnlistableDirectoryStillYieldsNamesWrittenExactly) {
  if (::geteuid() == 0) GTEST_SKIP() << "root lists every directory";
  std::filesystem::create_directory("hidden");
  writeBytes("hidden/Velkant.cfg", "cfg\r\n");
  ::chmod("hidden", 0311);
  // Mode 0311 gives the owner search but not read permission: a known name can be opened, but the
  // names cannot be enumerated.
  EXPECT_TRUE(dos::fileExists("hidden/Velkant.cfg"));
  EXPECT_EQ(dos::resolveFixedName("hidden/Velkant.cfg"), "hidden/Velkant.cfg");
  EXPECT_FALSE(dos::fileExists("hidden/VELKANT.CFG")) << "without a listing no other case can be found";
  ::chmod("hidden", 0755);
}

// Only regular files are read whole: a named pipe without a writer must not
// hang the program, and a file beyond what the PC could hold is refused.
TEST_F(DosFilesTest, ReadWholeFileRefusesPipesAndHugeFiles) {
  ASSERT_EQ(::mkfifo("PIPE.DAT", 0600), 0);
  EXPECT_FALSE(dos::readWholeFile("PIPE.DAT"));
  EXPECT_EQ(dos::ioResult(), 5);
  dos::TextFile f;
  EXPECT_EQ(f.openRead("PIPE.DAT"), 5);
  // Drops whatever status the refused open left, so the check after the big file sees only its
  // own.
  dos::ioResult();
  {
    std::ofstream big("BIG.DAT", std::ios::binary);
    // Seeks to 67108864 + 1 and writes one byte there, making the file 67108866 bytes long, just
    // over 64 MiB. The inner block closes the stream, so the size is on disk before the read.
    big.seekp((std::streamoff(64) << 20) + 1);
    big.put('x');
  }
  EXPECT_FALSE(dos::readWholeFile("BIG.DAT"));
  EXPECT_EQ(dos::ioResult(), 8);
}

TEST_F(DosFilesTest, ReadWholeFile) {
  // The length is given because of the embedded zero byte; without it the string would stop after
  // 4 bytes. The final 0x1A, the DOS end-of-text mark, must come through as data.
  writeBytes("F.CHR", std::string("PK\x08\x08\0\x1A", 6));
  const auto bytes = dos::readWholeFile("F.CHR");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 6u);
  EXPECT_EQ((*bytes)[5], 0x1A);
  EXPECT_EQ(dos::ioResult(), 0);
  writeBytes("EMPTY", "");
  // An empty file yields a present but empty result, which callers can tell from a failed read.
  ASSERT_TRUE(dos::readWholeFile("EMPTY"));
  EXPECT_TRUE(dos::readWholeFile("EMPTY")->empty());
  struct Case {
    const char* path;
    int status;
  };
  std::filesystem::create_directory("SUB");
  // Status 2 means the directory is there but the name is not; 3 means the way to it fails, also
  // when a regular file stands in a directory's place; 5 is a directory read as a file.
  for (const Case c : {Case{"NONE.CHR", 2}, Case{"nodir/F.CHR", 3}, Case{"F.CHR/x", 3}, Case{"SUB", 5}}) {
    EXPECT_FALSE(dos::readWholeFile(c.path)) << c.path;
    EXPECT_EQ(dos::ioResult(), c.status) << c.path;
  }
}

}  // namespace

namespace {

TEST_F(DosFilesTest, AHeldDirectoryIsEnteredAgainWhateverItsPath) {
  const std::string top = std::filesystem::current_path().string();
  enterDeepChain();
  writeBytes("marker", "deep");
  // The handle holds the directory that is current when it is constructed, so it must be made
  // before the chdir back to the top.
  const dos::DirectoryHandle deep;
  ASSERT_EQ(::chdir(top.c_str()), 0);
  ASSERT_FALSE(std::filesystem::exists("marker"));
  EXPECT_EQ(deep.enter(), 0);
  EXPECT_EQ(readBytes("marker"), "deep") << "back in the directory deeper than a path may be";
  removeDeepChainBelow(top);

  std::filesystem::create_directory("before");
  ASSERT_EQ(::chdir("before"), 0);
  // After the rename the old path no longer exists, so entering succeeds only because the handle
  // refers to the directory itself; its name then reads "after".
  const dos::DirectoryHandle renamed;
  ASSERT_EQ(::chdir(top.c_str()), 0);
  std::filesystem::rename("before", "after");
  EXPECT_EQ(renamed.enter(), 0);
  EXPECT_EQ(dos::fsplit(dos::getCurrentDir()).name, "after");
  ASSERT_EQ(::chdir(top.c_str()), 0);
  EXPECT_EQ(dos::ioResult(), 0);
}

}  // namespace
