/*
 * Exercises a DOS-style text file class by writing raw bytes into a scratch directory, reading
 * them back through it, and the reverse. Calls return a numeric status, 0 for success, and a
 * failing call also leaves its status in a shared slot that dos::ioResult() hands out and clears.
 * That slot keeps the first error until it is read, so a test that provokes several errors checks
 * the earliest one last. Output is buffered: bytes are compared after close, reopening or
 * destruction, and a disk error can surface later than the write that caused it.
 */
#include <filesystem>
#include <string>

#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "unit/dos_scratch_dir.h"

namespace {

class TextFileTest : public ScratchDirTest {
 protected:
  // Starts closed, and some tests rely on that before their first open.
  dos::TextFile f;
  std::string line;
};

TEST_F(TextFileTest, WritesCrLfLinesOfRawBytes) {
  ASSERT_EQ(f.openWrite("OUT.DAT"), 0);
  EXPECT_EQ(f.writeLine("Points of  Переходный процесс"_cp), 0);
  // write adds no line end, so this text and the following "2" form one line.
  EXPECT_EQ(f.write("Number of points = "), 0);
  EXPECT_EQ(f.writeLine("2"), 0);
  EXPECT_EQ(f.writeLine(""), 0);
  EXPECT_EQ(f.close(), 0);
  EXPECT_EQ(readBytes("OUT.DAT"),
            std::string("Points of  Переходный процесс"_cp) + "\r\nNumber of points = 2\r\n\r\n");
  EXPECT_EQ(dos::ioResult(), 0);
}

TEST_F(TextFileTest, ReadsCrLfLfAndAnUnendedLastLine) {
  // Five lines: an empty one counts, and "four" counts although nothing ends it.
  writeBytes("IN.TXT", "one\r\ntwo\nthree\r\n\r\nfour");
  ASSERT_EQ(f.openRead("IN.TXT"), 0);
  for (const char* expected : {"one", "two", "three", "", "four"}) {
    ASSERT_FALSE(f.eof());
    ASSERT_EQ(f.readLine(line), 0);
    EXPECT_EQ(line, expected);
  }
  EXPECT_TRUE(f.eof());
  // Reading past the end empties the string as well as failing, so no text of the previous line
  // survives.
  EXPECT_EQ(f.readLine(line), 100);
  EXPECT_EQ(line, "");
  EXPECT_EQ(f.close(), 0);
  // The successful close did not clear the earlier 100.
  EXPECT_EQ(dos::ioResult(), 100);
}

TEST_F(TextFileTest, CtrlZEndsTheFileAndLoneCrIsText) {
  // The hex escape stops at 1A because j is not a hex digit. Bytes after that character are out of
  // reach, so eof is true while the file still has data.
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
  // The limit counts characters kept. The rest of the line is consumed too, or the next read would
  // return "_VERY_LO" instead of the second line.
  ASSERT_EQ(f.readLine(line, 4), 0);
  EXPECT_EQ(line, "C:\\A");
  ASSERT_EQ(f.readLine(line, 8), 0);
  EXPECT_EQ(line, "\\NAME");
}

TEST_F(TextFileTest, ReadsFieldsOfADataFileLine) {
  writeBytes("D.DAT",
             std::string("Number of points = 2\r\n"
                         "1.    5.000E-01    2.500E-01 - start\r\n"
                         "2.    1.000E+00    7.500E-01\r\n") +
                 std::string("Коэфицент усиления K(pouwer)="_cp) + " 1.0000000000E+00\r\n");
  ASSERT_EQ(f.openRead("D.DAT"), 0);
  std::string text;
  long count = 0;
  // The label is exactly 18 characters; the blank after it is left for readInteger to skip.
  ASSERT_EQ(f.readChars(18, text), 0);
  EXPECT_EQ(text, "Number of points =");
  ASSERT_EQ(f.readInteger(count), 0);
  EXPECT_EQ(count, 2);
  // readInteger stops before the line end. Without this skip the next readChars would stop there
  // at once and return nothing.
  ASSERT_EQ(f.skipLine(), 0);
  double t = 0, x = 0;
  for (int i = 1; i <= 2; ++i) {
    // Takes the row number "1." and three blanks, so that readReal does not meet the row number
    // first.
    ASSERT_EQ(f.readChars(5, text), 0);
    ASSERT_EQ(f.readReal(t), 0);
    ASSERT_EQ(f.readReal(x), 0);
    EXPECT_DOUBLE_EQ(t, i == 1 ? 0.5 : 1.0);
    EXPECT_DOUBLE_EQ(x, i == 1 ? 0.25 : 0.75);
    // Row 1 still has " - start" after its second number; row 2 has nothing left.
    EXPECT_EQ(f.eoln(), i == 2);
    ASSERT_EQ(f.readLine(text), 0);
    EXPECT_EQ(text, i == 1 ? " - start" : "");
  }
  // 29 is a count of CP866 bytes, one per letter; in UTF-8 the Cyrillic letters would take two
  // each.
  ASSERT_EQ(f.readChars(29, text), 0);
  EXPECT_EQ(text, "Коэфицент усиления K(pouwer)="_cp);
  ASSERT_EQ(f.readReal(t), 0);
  EXPECT_DOUBLE_EQ(t, 1.0);
  ASSERT_EQ(f.readChars(10, text), 0);
  EXPECT_EQ(text, "") << "stops at the line end";
  EXPECT_EQ(f.readReal(t), 100) << "nothing but line ends is left";
  EXPECT_EQ(t, 0);
}

TEST_F(TextFileTest, NumbersSkipLineEndsAndRejectBadWords) {
  writeBytes("N.DAT", "  \r\n\r\n 12.5\t-3\r\n1.5x 7\r\n");
  ASSERT_EQ(f.openRead("N.DAT"), 0);
  double v = 0;
  long n = 0;
  ASSERT_EQ(f.readReal(v), 0);
  EXPECT_EQ(v, 12.5);
  ASSERT_EQ(f.readInteger(n), 0);
  EXPECT_EQ(n, -3);
  // "1.5x" fails as a whole word: its valid start 1.5 is not delivered, and the variable is set to
  // 0.
  EXPECT_EQ(f.readReal(v), 106);
  EXPECT_EQ(v, 0);
  ASSERT_EQ(f.readInteger(n), 0) << "the bad word was consumed";
  EXPECT_EQ(n, 7);
  EXPECT_EQ(dos::ioResult(), 106);
}

TEST_F(TextFileTest, OpenErrorsAreDosStatuses) {
  std::filesystem::create_directory("SUB");
  struct Case {
    const char* path;
    int read, write;
  };
  // A missing file gives 2 for reading but is created by writing; a missing directory gives 3 and
  // a directory used as a file 5, both ways.
  for (const Case c : {Case{"NONE.DAT", 2, 0}, Case{"nodir\\X.DAT", 3, 3}, Case{"SUB", 5, 5}}) {
    dos::TextFile t;
    EXPECT_EQ(t.openRead(c.path), c.read) << c.path;
    EXPECT_FALSE(t.isOpen());
    EXPECT_EQ(t.openWrite(c.path), c.write) << c.path;
    // Called for its side effect: it clears the error kept from this pass.
    dos::ioResult();
  }
  EXPECT_EQ(f.openAppend("NONE2.DAT"), 2) << "appending needs an existing file";
  EXPECT_FALSE(dos::fileExists("NONE2.DAT"));
}

TEST_F(TextFileTest, WrongModeAndClosedFileStatuses) {
  EXPECT_EQ(f.readLine(line), 103);
  EXPECT_EQ(f.write("x"), 103);
  EXPECT_EQ(f.close(), 103);
  // A file that is not open reports its end, so a loop running until eof stops at once.
  EXPECT_TRUE(f.eof());
  ASSERT_EQ(f.openWrite("W.DAT"), 0);
  EXPECT_EQ(f.readLine(line), 104);
  double v = 1;
  EXPECT_EQ(f.readReal(v), 104);
  // Reopening needs no close first, and the mode changes from writing to reading.
  ASSERT_EQ(f.openRead("W.DAT"), 0);
  EXPECT_EQ(f.writeLine("x"), 105);
  EXPECT_EQ(dos::ioResult(), 103) << "the first error is kept";
  EXPECT_EQ(dos::ioResult(), 0);
}

TEST_F(TextFileTest, AppendAddsLinesAtTheEnd) {
  writeBytes("A.TXT", "first\r\n");
  ASSERT_EQ(f.openAppend("A.TXT"), 0);
  ASSERT_EQ(f.writeLine("second"), 0);
  ASSERT_EQ(f.close(), 0);
  EXPECT_EQ(readBytes("A.TXT"), "first\r\nsecond\r\n");
}

TEST_F(TextFileTest, ReopeningAndDestroyingFlushTheFile) {
  {
    dos::TextFile t;
    ASSERT_EQ(t.openWrite("A.TXT"), 0);
    ASSERT_EQ(t.writeLine("kept"), 0);
    // Opening another name on the same object first flushes and closes A.TXT.
    ASSERT_EQ(t.openWrite("B.TXT"), 0);
    ASSERT_EQ(t.writeLine("also kept"), 0);
  }
  EXPECT_EQ(readBytes("A.TXT"), "kept\r\n");
  EXPECT_EQ(readBytes("B.TXT"), "also kept\r\n");
}

TEST_F(TextFileTest, MovedFileGoesOnReading) {
  writeBytes("IN.TXT", "one\r\ntwo\r\n");
  ASSERT_EQ(f.openRead("IN.TXT"), 0);
  ASSERT_EQ(f.readLine(line), 0);
  // The read position moves along with the file: "one" is already taken, so g continues with
  // "two".
  dos::TextFile g(std::move(f));
  ASSERT_EQ(g.readLine(line), 0);
  EXPECT_EQ(line, "two");
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(f.openRead("IN.TXT"), 0) << "a moved-from file can be opened again";
  dos::TextFile h;
  h = std::move(g);
  EXPECT_TRUE(h.eof());
}

TEST_F(TextFileTest, AFullDiskIsAWriteError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ASSERT_EQ(f.openWrite("/dev/full"), 0);
  int status = 0;
  // Each line is 30 bytes with its CR LF, so up to 30,000 bytes go out. The loop ends at the first
  // write that has to empty the buffer.
  for (int i = 0; i < 1000 && status == 0; ++i) status = f.writeLine("1.    5.000E-01    2.500E-01");
  // Covers a buffer large enough to hold all the lines, where the error appears at the final
  // flush.
  if (status == 0) status = f.close();
  EXPECT_EQ(status, 101);
  EXPECT_EQ(dos::ioResult(), 101);
  dos::TextFile small;
  ASSERT_EQ(small.openWrite("/dev/full"), 0);
  ASSERT_EQ(small.writeLine("short"), 0) << "buffered";
  EXPECT_EQ(small.close(), 101) << "the failed flush is reported by close";
}

}  // namespace
