/*
 * Checks how DOS wildcards pick names and how a directory is listed through them. The pattern
 * rules are tested on plain strings; the listing tests then apply them to a small tree in a
 * scratch directory, where names come back in code page 866 together with a DOS status: 0 for
 * found, 2 for no match, 3 for a bad path. Disk size and free space are checked last.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "unit/dos_scratch_dir.h"

namespace {

TEST(DosWildcard, FieldsAreMatchedTheDosWay) {
  struct Case {
    std::string_view pattern, name;
    bool matches;
  };
  // Name and extension are matched as separate fields. Text after a star in a field is ignored, so
  // FIL*NAM.* takes FILEXYZ.C. A question mark may match nothing at the end of a field (A?.TXT
  // takes A.TXT) but not before another character (*.D?T refuses X.DT).
  const Case cases[] = {
      {"*.*", "A.TXT", true},        {"*.*", "README", true},        {"*", "README", true},
      {"*", "A.TXT", false},         {"*.", "README", true},         {"*.", "A.TXT", false},
      {"D*.DAT", "DATA.DAT", true},  {"D*.DAT", "data.dat", true},   {"D*.DAT", "D.DAT", true},
      {"D*.DAT", "DATA.DA", false},  {"D*.DAT", "X.DAT", false},     {"D*.DAT", "DATA.DATA", false},
      {"A?.TXT", "A.TXT", true},     {"A?.TXT", "AB.TXT", true},     {"A?.TXT", "ABC.TXT", false},
      {"FIL*NAM.*", "FILEXYZ.C", true}, {"*.D?T", "X.DOT", true},    {"*.D?T", "X.DT", false},
      {"*.??", "X.C", true},         {"*.??", "X.CPP", false},       {"CURVE.DAT", "curve.dat", true},
      {"CURVE.DAT", "CURVE1.DAT", false}, {"", "A", false},
      // Host names longer than 8.3: fields split at the last dot, not cut.
      {"*.gz", "archive.tar.gz", true}, {"*.tar", "archive.tar.gz", false},
      {"LONGFILENAME.*", "longfilename.txt", true}, {"LONGFILE.*", "longfilename.txt", false},
      {"ДАННЫЕ.*"_cp, "данные.txt"_cp, true}, {"Ё*.*"_cp, "ёлка.dat"_cp, true},
      {"П*.*"_cp, "р.dat"_cp, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dos::wildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

class DosDirectoryTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    // The base class comes first: it makes the scratch directory current, and the relative paths
    // below depend on that.
    ScratchDirTest::SetUp();
    std::filesystem::create_directories("data/DIR.DAT");
    // The dot file and ü.dat, whose first letter code page 866 lacks, exist on the disk but are
    // absent from the listings expected below.
    for (const char* name : {"b.dat", "A.DAT", "c.txt", ".hidden.dat", "README", "данные.dat", "ü.dat"})
      writeBytes(std::string("data/") + name, "x");
  }
  std::vector<std::string> find(std::string_view pattern, int expectedError) {
    // Starts at -1, so a search that sets no status fails the check.
    int error = -1;
    auto names = dos::findFiles(pattern, error);
    EXPECT_EQ(error, expectedError) << pattern;
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(DosDirectoryTest, ListsNormalFilesSortedByName) {
  EXPECT_EQ(find("data\\*.DAT", 0), (Names{"A.DAT", "b.dat", std::string("данные.dat"_cp)}));
  // Order ignores case: by plain byte values README would come before b.dat.
  EXPECT_EQ(find("data/*.*", 0), (Names{"A.DAT", "b.dat", "c.txt", "README", std::string("данные.dat"_cp)}));
  EXPECT_EQ(find("data/*", 0), (Names{"README"}));
  EXPECT_EQ(find(dir() + "/data/?.TXT", 0), (Names{"c.txt"}));
}

TEST_F(DosDirectoryTest, ReportsNothingFoundAndMissingPath) {
  EXPECT_TRUE(find("data/*.xyz", 2).empty());
  EXPECT_TRUE(find("data/DIR.DAT", 2).empty()) << "directories are not listed";
  EXPECT_TRUE(find("data/", 2).empty());
  EXPECT_TRUE(find("nodir/*.*", 3).empty());
  // A regular file used as a directory counts as a missing path.
  EXPECT_TRUE(find("data/b.dat/*.*", 3).empty());
  ASSERT_EQ(dos::changeDir("data"), 0);
  EXPECT_EQ(find("*.txt", 0), (Names{"c.txt"}));
}

TEST_F(DosDirectoryTest, DiskSizeAndFreeSpace) {
  const std::int64_t size = dos::diskSize(""), free = dos::diskFree("data");
  // The figures depend on the host, so bounds are checked instead of values; a full disk may have
  // 0 free.
  EXPECT_GT(size, 0);
  EXPECT_GE(free, 0);
  EXPECT_LE(free, size);
  EXPECT_EQ(dos::diskSize("nodir"), -1);
  EXPECT_EQ(dos::diskFree("nodir"), -1);
}

}  // namespace
