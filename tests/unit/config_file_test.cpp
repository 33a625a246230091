// Velkant.cfg: the nine lines written for the dialog's paths, the reshaped
// data path, the lines cut when read, and every way reading or writing the
// file can fail.
#include "files/config_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "support/without_rights.h"
#include "support/case_name.h"
#include "tests/unit/dos_scratch_dir.h"

namespace {

using ConfigFileTest = ScratchDirTest;

// The dialog's view of the file: each entry as one text.
ConfigStatus writeConfigPaths(const ConfigPaths& paths) { return writeConfigEntries(splitConfigPaths(paths)); }
ConfigStatus readConfigPaths(ConfigPaths& paths) {
  // The paths are joined whatever the status. After a failed read the entries are expected to be
  // empty, and joining them wipes what the caller's paths held before.
  ConfigEntries entries;
  const ConfigStatus status = readConfigEntries(entries);
  for (std::size_t e = 0; e < paths.size(); ++e) paths[e] = joinConfigLines(entries[e]);
  return status;
}

struct WriteCase {
  const char* name;
  ConfigPaths paths;
  std::string bytes;     // the file written
  ConfigPaths readBack;  // what the dialog shows when it opens again
};

// The two program entries, three empty lines each. This and kDir69 stay above kWriteCases, since
// globals of one file are initialised in order and the table is built from both.
const std::string kSixEmpty = "\r\n\r\n\r\n\r\n\r\n\r\n";
// A directory of 69 characters without its trailing separator: with it,
// 70.
const std::string kDir69 = "C:\\" + std::string(30, 'A') + "\\" + std::string(35, 'B');

// Each entry takes three lines, cut to 67, 8 and 4 characters. In the data path the separator
// moves to the name line and uses one of its 8 places, so ABCDEFGH keeps only ABCDEFG. In a
// program path it stays at the end of the directory line and can be cut with it: 70 characters
// become 67, the separator is lost, and the path reads back with the P joined straight to the
// directory.
const WriteCase kWriteCases[] = {
    {"DataPathOnly", {"C:\\DATA\\*.*", "", ""}, "C:\\DATA\r\n\\*\r\n.*\r\n" + kSixEmpty, {"C:\\DATA\\*.*", "", ""}},
    {"EightCharacterNameLosesItsLast",
     {"C:\\D\\ABCDEFGH.DAT", "", ""},
     "C:\\D\r\n\\ABCDEFG\r\n.DAT\r\n" + kSixEmpty,
     {"C:\\D\\ABCDEFG.DAT", "", ""}},
    {"DataPathWithoutDirectory", {"*.DAT", "", ""}, "\r\n*\r\n.DAT\r\n" + kSixEmpty, {"*.DAT", "", ""}},
    {"ProgramKeepsItsTrailingSeparator",
     {"", "C:\\TOOLS\\PROG.EXE", "D:\\POLDENS.COM"},
     "\r\n\r\n\r\nC:\\TOOLS\\\r\nPROG\r\n.EXE\r\nD:\\\r\nPOLDENS\r\n.COM\r\n",
     {"", "C:\\TOOLS\\PROG.EXE", "D:\\POLDENS.COM"}},
    {"HostDataPathKeepsItsSlash",
     {"/home/u/data/*.DAT", "", ""},
     "/home/u/data\r\n/*\r\n.DAT\r\n" + kSixEmpty,
     {"/home/u/data/*.DAT", "", ""}},
    {"DriveWithoutSeparatorIsNotReshaped", {"C:*.DAT", "", ""}, "C:\r\n*\r\n.DAT\r\n" + kSixEmpty, {"C:*.DAT", "", ""}},
    {"AllEmpty", {"", "", ""}, "\r\n\r\n\r\n" + kSixEmpty, {"", "", ""}},
    // Entries longer than the lines allow: each line is cut to its limit
    // when written, so the file holds what is read back.
    {"LongProgramNameAndExtension",
     {"", "C:\\T\\LONGPROGNAME.EXEC", ""},
     "\r\n\r\n\r\nC:\\T\\\r\nLONGPROG\r\n.EXE\r\n\r\n\r\n\r\n",
     {"", "C:\\T\\LONGPROG.EXE", ""}},
    {"LongDataNameAndExtension",
     {"D\\ABCDEFGHIJKL.ABCDE", "", ""},
     "D\r\n\\ABCDEFG\r\n.ABC\r\n" + kSixEmpty,
     {"D\\ABCDEFG.ABC", "", ""}},
    {"ProgramDirectoryOf70",
     {"", "", kDir69 + "\\P.EXE"},
     "\r\n\r\n\r\n\r\n\r\n\r\n" + kDir69.substr(0, 67) + "\r\nP\r\n.EXE\r\n",
     {"", "", kDir69.substr(0, 67) + "P.EXE"}},
    {"DataDirectoryOf70",
     {kDir69 + "\\*.*", "", ""},
     kDir69.substr(0, 67) + "\r\n\\*\r\n.*\r\n" + kSixEmpty,
     {kDir69.substr(0, 67) + "\\*.*", "", ""}},
    // Exactly at the limits: nothing is lost.
    {"ProgramAtTheLimits",
     {"", kDir69.substr(0, 66) + "\\ABCDEFGH.EXE", ""},
     "\r\n\r\n\r\n" + kDir69.substr(0, 66) + "\\\r\nABCDEFGH\r\n.EXE\r\n\r\n\r\n\r\n",
     {"", kDir69.substr(0, 66) + "\\ABCDEFGH.EXE", ""}},
    {"DataAtTheLimits",
     {kDir69.substr(0, 67) + "\\ABCDEFG.DAT", "", ""},
     kDir69.substr(0, 67) + "\r\n\\ABCDEFG\r\n.DAT\r\n" + kSixEmpty,
     {kDir69.substr(0, 67) + "\\ABCDEFG.DAT", "", ""}},
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class ConfigWrite : public ConfigFileTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ConfigWrite, WritesNineLinesAndReadsThemBack) {
  const WriteCase& c = GetParam();
  ASSERT_EQ(writeConfigPaths(c.paths), ConfigStatus::ok);
  EXPECT_EQ(readBytes("Velkant.cfg"), c.bytes);
  ConfigPaths back;
  ASSERT_EQ(readConfigPaths(back), ConfigStatus::ok);
  EXPECT_EQ(back, c.readBack);
  // The lines read are written again unchanged: a file saved as it was
  // opened stays byte for byte.
  ConfigEntries entries;
  // The entries are used here, not the joined paths, because a cut program directory has lost its
  // separator: split again, the path would divide at an earlier one and the file would change.
  ASSERT_EQ(readConfigEntries(entries), ConfigStatus::ok);
  ASSERT_EQ(writeConfigEntries(entries), ConfigStatus::ok);
  EXPECT_EQ(readBytes("Velkant.cfg"), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Examples, ConfigWrite, ::testing::ValuesIn(kWriteCases),
                         CaseName());

TEST_F(ConfigFileTest, LinesLongerThanTheirLimitsAreCutWhenRead) {
  // Lengths 70, 10 and 10 against limits of 67, 8 and 4.
  const std::string dir(70, 'D'), name = "NAMELONGER", ext = ".EXTENSION";
  writeBytes("Velkant.cfg", dir + "\r\n" + name + "\r\n" + ext + "\r\n" + dir + "\\\r\n" + name + "\r\n" + ext +
                                "\r\n\r\n\r\n\r\n");
  ConfigLines lines;
  ASSERT_EQ(readConfigEntry(kMirtanPath, lines), ConfigStatus::ok);
  EXPECT_EQ(lines.directory, std::string(67, 'D'));
  EXPECT_EQ(lines.name, "NAMELONG");
  EXPECT_EQ(lines.extension, ".EXT");
  ConfigPaths paths;
  ASSERT_EQ(readConfigPaths(paths), ConfigStatus::ok);
  // 67 + 8 + 4 = 79, so the substr takes nothing off.
  EXPECT_EQ(paths[0], (std::string(67, 'D') + "NAMELONG.EXT").substr(0, 79));
  EXPECT_EQ(paths[0].size(), 79u);
  // Saved once unchanged, the file holds the lines as they were read.
  ConfigEntries entries;
  ASSERT_EQ(readConfigEntries(entries), ConfigStatus::ok);
  ASSERT_EQ(writeConfigEntries(entries), ConfigStatus::ok);
  // The program's directory line had 71 characters with its separator; the cut takes that too, so
  // both entries come out alike.
  const std::string cut = std::string(67, 'D') + "\r\nNAMELONG\r\n.EXT\r\n";
  EXPECT_EQ(readBytes("Velkant.cfg"), cut + cut + "\r\n\r\n\r\n");
}

TEST_F(ConfigFileTest, EachProgramEntryIsReadFromItsOwnLines) {
  writeBytes("Velkant.cfg", "d\r\nn\r\n.e\r\nC:\\M\\\r\nMIRTAN\r\n.EXE\r\nC:\\P\\\r\nPOLDENS\r\n.EXE\r\n");
  ConfigLines lines;
  // The third entry is read before the second and into the same lines, so nothing may depend on
  // file order or be left over from the previous call.
  ASSERT_EQ(readConfigEntry(kPoldensPath, lines), ConfigStatus::ok);
  EXPECT_EQ(lines.directory + "|" + lines.name + "|" + lines.extension, "C:\\P\\|POLDENS|.EXE");
  ASSERT_EQ(readConfigEntry(kMirtanPath, lines), ConfigStatus::ok);
  EXPECT_EQ(lines.directory + "|" + lines.name + "|" + lines.extension, "C:\\M\\|MIRTAN|.EXE");
}

TEST_F(ConfigFileTest, TheNameIsFoundWhateverItsCase) {
  writeBytes("VELKANT.CFG", "\r\n*\r\n.DAT\r\n" + kSixEmpty);
  ConfigPaths paths;
  ASSERT_EQ(readConfigPaths(paths), ConfigStatus::ok);
  EXPECT_EQ(paths[0], "*.DAT");
  // Writing must find the file the way reading does; otherwise a case-sensitive file system would
  // end up with two.
  ASSERT_EQ(writeConfigPaths({"*.TXT", "", ""}), ConfigStatus::ok);
  EXPECT_EQ(readBytes("VELKANT.CFG"), "\r\n*\r\n.TXT\r\n" + kSixEmpty) << "the file of the other case is replaced";
  EXPECT_FALSE(std::filesystem::exists("Velkant.cfg"));
}

TEST_F(ConfigFileTest, MissingFileLeavesEveryEntryEmpty) {
  ConfigPaths paths{"x", "y", "z"};
  EXPECT_EQ(readConfigPaths(paths), ConfigStatus::missing);
  EXPECT_EQ(paths, (ConfigPaths{"", "", ""}));
  ConfigLines lines;
  EXPECT_EQ(readConfigEntry(kMirtanPath, lines), ConfigStatus::missing);
}

TEST_F(ConfigFileTest, FileCutShortIsAReadFailure) {
  // The file stops after the fourth line, so the second entry has a directory but no name. Reading
  // everything then fails and clears even the complete data path, while readConfigEntry still gets
  // the data path from its own three lines.
  writeBytes("Velkant.cfg", "C:\\DATA\r\n\\*\r\n.*\r\nC:\\T\\\r\n");
  ConfigPaths paths;
  EXPECT_EQ(readConfigPaths(paths), ConfigStatus::readFailed);
  EXPECT_EQ(paths, (ConfigPaths{"", "", ""}));
  ConfigLines lines;
  EXPECT_EQ(readConfigEntry(kMirtanPath, lines), ConfigStatus::readFailed);
  EXPECT_EQ(readConfigEntry(kDataPath, lines), ConfigStatus::ok) << "the data path is whole";
}

TEST_F(ConfigFileTest, UnreadableFileCannotBeOpened) {
  writeBytes("Velkant.cfg", "\r\n*\r\n.DAT\r\n" + kSixEmpty);
  ::chmod("Velkant.cfg", 0);
  // Mode 0 doesn't stop root, hence runWithoutRights. The piece may run in a child process, where
  // a failed EXPECT would be lost to the parent, so it answers by its return value: 0 passes, 1 is
  // a wrong result, 254 or 255 a child that didn't run as intended.
  const int status = runWithoutRights([] {
    ConfigPaths paths;
    ConfigLines lines;
    return readConfigPaths(paths) == ConfigStatus::openFailed && paths[1].empty() &&
                   readConfigEntry(kMirtanPath, lines) == ConfigStatus::openFailed
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0);
}

// The old file stays whole and no temporary is left beside it.
void expectOldFileAlone(const std::string& old) {
  // A second file would lengthen the string, so the order of the listing doesn't matter.
  std::string names;
  for (const auto& e : std::filesystem::directory_iterator("."))
    names += e.path().filename().string() + " ";
  EXPECT_EQ(names, "Velkant.cfg ");
  std::ifstream in("Velkant.cfg", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
}

TEST_F(ConfigFileTest, DirectoryWithoutRightsKeepsTheOldFile) {
  const std::string old = "OLD\r\n*\r\n.DAT\r\n" + kSixEmpty;
  writeBytes("Velkant.cfg", old);
  ::chmod(".", 0555);
  // Without write permission on the directory no new file can be made in it, so the save stops at
  // opening, before the old file is touched.
  const int status =
      runWithoutRights([] { return writeConfigPaths({"C:\\NEW\\*.*", "", ""}) == ConfigStatus::openFailed ? 0 : 1; });
  ::chmod(".", 0755);
  // The rights are back before the first check, so a failure leaves no read-only directory behind.
  EXPECT_EQ(status, 0);
  expectOldFileAlone(old);
}

TEST_F(ConfigFileTest, FullDiskKeepsTheOldFile) {
  const std::string old = "OLD\r\n*\r\n.DAT\r\n" + kSixEmpty;
  writeBytes("Velkant.cfg", old);
  // The disk fills while the lines are written.
  dos::setWriteStepHook([](dos::WriteStep step, std::string_view path) {
    // A non-zero answer makes the step fail. It is given once the file has been created, so the
    // result is writeFailed and not openFailed.
    return step == dos::WriteStep::created && path.ends_with(".cfg") ? 101 : 0;
  });
  const ConfigStatus status = writeConfigPaths({"C:\\NEW\\*.*", "", ""});
  // The hook outlives the call, so it is taken off before the checks; left in place it would reach
  // later writes.
  dos::setWriteStepHook({});
  EXPECT_EQ(status, ConfigStatus::writeFailed);
  expectOldFileAlone(old);
}

}  // namespace
