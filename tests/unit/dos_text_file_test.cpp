/*
 * Checks how a text file is split into lines and fields, and which status numbers its calls give.
 * Input is written in binary into the scratch directory, so CR, LF and 0x1A reach the reader
 * unchanged, and is then opened by relative name. Each call returns its own status, while
 * dos::ioResult() separately holds the first error until it is read, which clears it.
 */
#include <filesystem>
#include <string>

#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "unit/dos_scratch_dir.h"

namespace {

class TextFileTest : public ScratchDirTest {
 protected:
  dos::TextFile f;
  std::string line;
};

TEST_F(TextFileTest, ReadsCrLfLfAndAnUnendedLastLine) {
  writeBytes("IN.TXT", "one\r\ntwo\nthree\r\n\r\nfour");
  ASSERT_EQ(f.openRead("IN.TXT"), 0);
  for (const char* expected : {"one", "two", "three", "", "four"}) {
    ASSERT_FALSE(f.eof());
    ASSERT_EQ(f.readLine(line), 0);
    EXPECT_EQ(line, expected);
  }
  EXPECT_TRUE(f.eof());
  EXPECT_EQ(f.readLine(line), 100);
  EXPECT_EQ(line, "");
  // Closing succeeds, yet the 100 from reading past the end stays pending for ioResult().
  EXPECT_EQ(f.close(), 0);
  EXPECT_EQ(dos::ioResult(), 100);
}

TEST_F(TextFileTest, CtrlZEndsTheFileAndLoneCrIsText) {
  // The hex escape ends before the j, which is no hex digit, so the byte is 0x1A.
  writeBytes("IN.TXT", "a\rb\r\nlast\r\n\x1Ajunk\r\n");
  ASSERT_EQ(f.openRead("IN.TXT"), 0);
  ASSERT_EQ(f.readLine(line), 0);
  EXPECT_EQ(line, "a\rb");
  ASSERT_EQ(f.readLine(line), 0);
  EXPECT_EQ(line, "last");
  EXPECT_TRUE(f.eof());
}

TEST_F(TextFileTest, LongLinesAreCutAndTheirRestSkipped) {
  writeBytes("CFG", "C:\\A_VERY_LONG_DIRECTORY\r\n\\NAME\r\n");
  ASSERT_EQ(f.openRead("CFG"), 0);
  // The limit keeps 4 characters and drops the rest through CR LF, so the next read starts at the
  // second line.
  ASSERT_EQ(f.readLine(line, 4), 0);
  EXPECT_EQ(line, "C:\\A");
  ASSERT_EQ(f.readLine(line, 8), 0);
  EXPECT_EQ(line, "\\NAME");
}

TEST_F(TextFileTest, ReadsFieldsOfADataFileLine) {
  writeBytes("D.DAT", std::string("Number of points = 2\r\n1.    5.000E-01\r\n") +
                          std::string("Коэфицент усиления K(pouwer)="_cp) + " 1.0000000000E+00\r\n");
  ASSERT_EQ(f.openRead("D.DAT"), 0);
  std::string text;
  ASSERT_EQ(f.readChars(18, text), 0);
  EXPECT_EQ(text, "Number of points =");
  ASSERT_EQ(f.readLine(text), 0);
  EXPECT_EQ(text, " 2") << "the rest of the line";
  ASSERT_EQ(f.skipLine(), 0);
  // 29 counts code page 866 bytes, one per Cyrillic letter.
  ASSERT_EQ(f.readChars(29, text), 0);
  EXPECT_EQ(text, "Коэфицент усиления K(pouwer)="_cp);
  ASSERT_EQ(f.readChars(40, text), 0);
  EXPECT_EQ(text, " 1.0000000000E+00") << "stops at the line end";
  // At the line end a further read gives an empty string with status 0 and does not move on to the
  // next line.
  ASSERT_EQ(f.readChars(10, text), 0);
  EXPECT_EQ(text, "");
}

TEST_F(TextFileTest, OpenErrorsAreDosStatuses) {
  std::filesystem::create_directory("SUB");
  struct Case {
    const char* path;
    int status;
  };
  for (const Case c : {Case{"NONE.DAT", 2}, Case{"nodir\\X.DAT", 3}, Case{"SUB", 5}}) {
    dos::TextFile t;
    EXPECT_EQ(t.openRead(c.path), c.status) << c.path;
    EXPECT_FALSE(t.isOpen());
    // Reading the status also clears it, so the next case starts without a pending error.
    EXPECT_EQ(dos::ioResult(), c.status) << c.path;
  }
}

TEST_F(TextFileTest, AClosedFileReadsNothing) {
  EXPECT_EQ(f.readLine(line), 103);
  EXPECT_EQ(f.close(), 103);
  EXPECT_TRUE(f.eof());
  writeBytes("R.DAT", "x\r\n");
  ASSERT_EQ(f.openRead("R.DAT"), 0);
  EXPECT_EQ(f.close(), 0);
  EXPECT_EQ(f.readLine(line), 103);
  EXPECT_EQ(dos::ioResult(), 103) << "the first error is kept";
  EXPECT_EQ(dos::ioResult(), 0);
}

TEST_F(TextFileTest, MovedFileGoesOnReading) {
  writeBytes("IN.TXT", "one\r\ntwo\r\n");
  ASSERT_EQ(f.openRead("IN.TXT"), 0);
  ASSERT_EQ(f.readLine(line), 0);
  dos::TextFile g(std::move(f));
  ASSERT_EQ(g.readLine(line), 0);
  EXPECT_EQ(line, "two");
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(f.openRead("IN.TXT"), 0) << "a moved-from file can be opened again";
  dos::TextFile h;
  // Both lines were read before this move, so h must take over the position at the end too.
  h = std::move(g);
  EXPECT_TRUE(h.eof());
}

}  // namespace
