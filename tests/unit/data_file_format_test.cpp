// The data-file text: the exact layout of every line, round trips through
// the reader, and the reader's rules on damaged and unusual files.
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "files/data_file_format.h"
#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "platform/heap.h"

namespace {

// Ends every line with CR LF, the last one too, so pieces can be joined with + to build a file.
std::string crlf(std::initializer_list<std::string_view> lines) {
  std::string s;
  for (std::string_view l : lines) {
    s += l;
    s += "\r\n";
  }
  return s;
}

// Copies the texts into owned strings, so the result compares directly with what resultBlockLines
// returns.
std::vector<std::string> lines(std::initializer_list<std::string_view> l) { return {l.begin(), l.end()}; }

// The seven header lines of a transient curve of n points that is not
// normalised.
std::string header(int n) {
  // n is written as given, without a range check, which lets the reader cases build headers with
  // counts such as -5 or 70000. The blank before 1.0000000000E+00 is the number's sign position.
  return crlf({"Points of  Переходный процесс"_cp, "Created by programm MIRTAN", "",
               "Number of points = " + std::to_string(n), "Коэфицент усиления K(pouwer)= 1.0000000000E+00"_cp,
               "Step is constant ", "N      ОсьX         Осьt       Коментарий к точке"_cp});
}

class DataFileFormatTest : public ::testing::Test {
 protected:
  // Comments made by makeComment occupy this heap, so each test starts with the full budget.
  void SetUp() override { heap::reset(heap::kDefaultBudget); }

  RealArray ordinate{}, abscissa{};
  CommentArray comment{};
  // The ordinate's name comes first, then the abscissa's.
  AxisNames transient{"X", "t"};

  // withComment tells a point without a comment from one whose comment is empty: the writer ends
  // the line after the value for the first, but adds " - " for the second.
  void setPoint(int i, Real t, Real x, std::string_view text = {}, bool withComment = false) {
    abscissa[std::size_t(i)] = t;
    ordinate[std::size_t(i)] = x;
    if (withComment) comment[std::size_t(i)] = makeComment(text);
  }
  // The default block has no form to write, so the text then ends with the last point line.
  // CurveView takes the ordinates before the abscissas, the reverse of their order in a point
  // line.
  std::string text(int count, Real kPower = 1, const ResultBlock& block = {}) {
    return dataFileText(CurveView{ordinate, abscissa, comment}, count, kPower, transient, block);
  }
};

// Reads into fresh content and hands it back even when reading failed; callers that expect a
// failure look at the report. Tests about fields that keep their earlier values call readDataFile
// on content they have preset.
std::unique_ptr<DataFileContent> readBack(std::string_view text, ReadReport* report = nullptr) {
  auto c = std::make_unique<DataFileContent>();
  const ReadReport r = readDataFile(text, *c);
  if (report) *report = r;
  return c;
}

TEST_F(DataFileFormatTest, TwoPointsWithoutCommentsOrResultAreNineLines) {
  setPoint(1, 0, 0);
  setPoint(2, 1.5, 0.25);
  EXPECT_EQ(text(2), header(2) + crlf({"1.    0.000E+00    0.000E+00", "2.    1.500E+00    2.500E-01"}));
}

TEST_F(DataFileFormatTest, PointLineGivesAbscissaFirstAndTheCommentAfterADash) {
  EXPECT_EQ(pointLine(1, 0.5, 0.25, makeComment("start")), "1.    5.000E-01    2.500E-01 - start");
  // The point number is not padded: three blanks follow its dot, then a value of ten characters
  // whose first is the sign. A longer number therefore shifts the rest of the line to the right.
  EXPECT_EQ(pointLine(12, -0.5, 1234.5, CommentRef()), "12.   -5.000E-01    1.235E+03");
  EXPECT_EQ(pointLine(3, 0, 0, makeComment("")), "3.    0.000E+00    0.000E+00 - ");
}

// The E10 and E17 forms: sign position, rounding half away from zero at
// the last digit (with its carry into the exponent), exponents of both
// signs, and magnitudes below the smallest real written as 0.
TEST_F(DataFileFormatTest, NumberFormsRoundAndKeepTheirWidths) {
  // E10 carries four significant digits and E17 eleven, so one value can round in the first and
  // stay exact in the second: 9.9995 becomes 1.000E+01 but also 9.9995000000E+00. 3e-39 is still
  // written, while 1e-40 becomes 0, and neither -0.0 nor a tiny negative value keeps its minus.
  const struct {
    Real value;
    const char* e10;
    const char* e17;
  } cases[] = {
      {0.5, " 5.000E-01", " 5.0000000000E-01"},
      {-0.5, "-5.000E-01", "-5.0000000000E-01"},
      {0.12345, " 1.235E-01", " 1.2345000000E-01"},
      {-0.00012345, "-1.235E-04", "-1.2345000000E-04"},
      {9.9995, " 1.000E+01", " 9.9995000000E+00"},
      {9.99949, " 9.999E+00", " 9.9994900000E+00"},
      {2.0 / 3.0, " 6.667E-01", " 6.6666666667E-01"},
      {-1234567.891, "-1.235E+06", "-1.2345678910E+06"},
      {1.7e38, " 1.700E+38", " 1.7000000000E+38"},
      {3e-39, " 3.000E-39", " 3.0000000000E-39"},
      {-0.0, " 0.000E+00", " 0.0000000000E+00"},
      {1e-40, " 0.000E+00", " 0.0000000000E+00"},
      {-1e-300, " 0.000E+00", " 0.0000000000E+00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pointLine(7, c.value, 0, CommentRef()), std::string("7.   ") + c.e10 + "    0.000E+00") << c.value;
    // The gain is the header's fifth line and the place where the E17 form shows; the label ends
    // at the equals sign, and the sign position supplies the blank after it.
    EXPECT_EQ(headerLines(1, c.value, transient)[4], std::string("Коэфицент усиления K(pouwer)="_cp) + c.e17)
        << c.value;
  }
}

TEST_F(DataFileFormatTest, OnlyRealsOfTheProgramsRangeAreWritable) {
  // Values too small for the format are writable because they go out as 0. Beyond the upper end
  // there is no such substitute, so 1.8e38, the infinities and a value that is not a number are
  // refused.
  for (Real v : {0.0, 1e-300, -1.7e38, 1.7e38, 123.0}) EXPECT_TRUE(writableValue(v)) << v;
  for (Real v : {1.8e38, -1e39, HUGE_VAL, -HUGE_VAL, std::nan("")}) EXPECT_FALSE(writableValue(v)) << v;
  setPoint(1, 0, 0);
  setPoint(2, 1, 1e39);
  const CurveView curve{ordinate, abscissa, comment};
  EXPECT_TRUE(writableCurve(curve, 1, 1, ResultBlock{})) << "point 2 is not written";
  EXPECT_FALSE(writableCurve(curve, 2, 1, ResultBlock{}));
  EXPECT_FALSE(writableCurve(curve, 1, HUGE_VAL, ResultBlock{})) << "the gain";
  // Only the fields a form writes count.
  ResultBlock b;
  b.form = 0;
  // Form 0 has no line for A3, so the infinity there does no harm; form 1 writes A3 and must
  // refuse it. Form -1 writes no block at all, so even a K that is not a number passes.
  b.A3 = HUGE_VAL;
  EXPECT_TRUE(writableBlock(b));
  b.form = 1;
  EXPECT_FALSE(writableBlock(b));
  b.form = -1;
  b.K = std::nan("");
  EXPECT_TRUE(writableBlock(b));
}

TEST_F(DataFileFormatTest, HeaderNamesTheOrdinateFirstAndWritesTheGainInE17) {
  const auto lines = headerLines(25, 0.5, AxisNames{"Im", "Re"});
  EXPECT_EQ(lines[3], "Number of points = 25");
  EXPECT_EQ(lines[4], "Коэфицент усиления K(pouwer)= 5.0000000000E-01"_cp);
  EXPECT_EQ(lines[6], "N      ОсьIm         ОсьRe       Коментарий к точке"_cp);
  EXPECT_EQ(lines[0], "Points of  Переходный процесс"_cp);
}

TEST_F(DataFileFormatTest, ResultBlockOfEachForm) {
  // One block is printed under every form with only the form changed, so the differences between
  // the expected texts are the choice of lines alone. The empty line at the start of each
  // separates the block from the points.
  ResultBlock b;
  b.K = 2;
  b.T1 = 3;
  b.T2 = 0.5;
  b.tau = -0.25;
  b.n = 3;
  b.m = 1;
  b.B0 = 1;
  b.B1 = 0.5;
  b.A0 = 1;
  b.A1 = 6;
  b.A2 = 12;
  b.A3 = 8;
  b.form = 0;
  const std::vector<std::string> form0 = lines({"",
                                          "Передаточная функция вида        -  0"_cp,
                                          "Передаточный коэффицент усиления =  2.0000000000E+00"_cp,
                                          "Постоянная времени T1            =  3.0000000000E+00"_cp,
                                          "Запаздывание Tau                 = -2.5000000000E-01"_cp,
                                          "Порядок знаменателя              = 3"_cp});
  EXPECT_EQ(resultBlockLines(b), form0);
  // Form 1 replaces the time constants by the numerator and denominator coefficients and closes
  // with a line for the numerator's order, which forms 0 and 2 do not have.
  b.form = 1;
  const std::vector<std::string> form1 = lines({"",
                                          "Передаточная функция вида        -  1"_cp,
                                          "Передаточный коэффицент усиления =  2.0000000000E+00"_cp,
                                          "Полиномы числителя :"_cp,
                                          "                            B0   =  1.0000000000E+00",
                                          "                            B1   =  5.0000000000E-01",
                                          "Полиномы знаменателя :"_cp,
                                          "                            A0   =  1.0000000000E+00",
                                          "                            A1   =  6.0000000000E+00",
                                          "                            A2   =  1.2000000000E+01",
                                          "                            A3   =  8.0000000000E+00",
                                          "Запаздывание Tau                 = -2.5000000000E-01"_cp,
                                          "Порядок знаменателя              = 3"_cp,
                                          "Порядок числителя                = 1"_cp});
  EXPECT_EQ(resultBlockLines(b), form1);
  // Form 2 is form 0 with one more line, T2, directly after T1.
  b.form = 2;
  const std::vector<std::string> form2 = lines({"",
                                          "Передаточная функция вида        -  2"_cp,
                                          "Передаточный коэффицент усиления =  2.0000000000E+00"_cp,
                                          "Постоянная времени T1            =  3.0000000000E+00"_cp,
                                          "Постоянная времени T2            =  5.0000000000E-01"_cp,
                                          "Запаздывание Tau                 = -2.5000000000E-01"_cp,
                                          "Порядок знаменателя              = 3"_cp});
  EXPECT_EQ(resultBlockLines(b), form2);
  b.form = -1;
  EXPECT_TRUE(resultBlockLines(b).empty());
}

TEST_F(DataFileFormatTest, RoundTripKeepsPointsToFourDigitsCommentsAndGainToEleven) {
  setPoint(1, 0, 0.123456, "начало ступеньки"_cp, true);
  setPoint(2, 0.5, 0.987654);
  // Exactly 35 characters, the longest comment that is kept whole.
  setPoint(3, 1, 1, std::string(35, 'c'), true);
  auto c = readBack(text(3, 2.12345678901234));
  ASSERT_EQ(c->count, 3);
  // 0.123456 is written as 1.235E-01, so that is all the reader can give back; the gain goes
  // through the E17 form and keeps eleven digits.
  EXPECT_DOUBLE_EQ(c->ordinate[1], 0.1235);
  EXPECT_DOUBLE_EQ(c->ordinate[2], 0.9877);
  EXPECT_DOUBLE_EQ(c->abscissa[2], 0.5);
  EXPECT_EQ(c->comment[1], "начало ступеньки"_cp);
  // A point without a comment comes back without one, not with an empty text.
  EXPECT_FALSE(c->comment[2]);
  EXPECT_EQ(c->comment[3], std::string(35, 'c'));
  EXPECT_DOUBLE_EQ(c->kPower, 2.1234567890);
  EXPECT_FALSE(c->hasResult);
}

TEST_F(DataFileFormatTest, RoundTripOfEachFormKeepsTheSlotFields) {
  setPoint(1, 0, 0);
  setPoint(2, 1, 1);
  for (std::int16_t form : {0, 1, 2}) {
    // The initialiser follows the member order: form, m, n, B0, B1, A0 to A3, tau, T1, T2, K. A
    // change of that order in ResultBlock would silently shift the values here and in the other
    // tests that list them this way.
    const ResultBlock b{form, 1, 2, 1.0, 0.25, 1.0, 3.14159265358979, 2.5, 0.125, 0.75, 3.0, 1.5, 2.0};
    auto c = readBack(text(2, 2, b));
    ASSERT_TRUE(c->hasResult) << form;
    EXPECT_EQ(c->result.form, form);
    EXPECT_DOUBLE_EQ(c->result.K, 2.0);
    EXPECT_DOUBLE_EQ(c->result.tau, 0.75);
    EXPECT_EQ(c->result.n, 2);
    if (form != 1) {
      EXPECT_DOUBLE_EQ(c->result.T1, 3.0);
    }
    if (form == 2) {
      EXPECT_DOUBLE_EQ(c->result.T2, 1.5);
    }
    if (form == 1) {
      EXPECT_EQ(c->result.m, 1);
      EXPECT_DOUBLE_EQ(c->result.B1, 0.25);
      // Pi to the eleven digits of the E17 form.
      EXPECT_DOUBLE_EQ(c->result.A1, 3.1415926536);
      EXPECT_DOUBLE_EQ(c->result.A3, 0.125);
      EXPECT_EQ(c->result.T1, 0) << "form 1 has no T1 line";
    }
  }
}

TEST_F(DataFileFormatTest, BankEntriesCarryAllTwelveFieldsAndTheGain) {
  ModelBank bank;
  const ResultBlock b{1, 1, 3, 0.5, 0.25, 1, 2, 3, 4, 0.1, 5, 6, 7};
  // Entries are numbered from 1 and the slots from 0, so entry 4 lands in slot[3]. The neighbour
  // slot[2] has to keep -1, the form that stands for no result.
  setBankEntry(bank, 4, b);
  const ResultBlock back = bankEntry(bank, 4);
  // With no points and equal headers, the two texts can differ only in the result block.
  EXPECT_EQ(dataFileText(CurveView{ordinate, abscissa, comment}, 0, 1, transient, back),
            dataFileText(CurveView{ordinate, abscissa, comment}, 0, 1, transient, b));
  EXPECT_EQ(bank.slot[3].form, 1);
  EXPECT_EQ(bank.slot[2].form, -1);
  EXPECT_EQ(bank.slot[3].K, 7);
}

// Files the reader meets: what it accepts and what it reports.
struct ReaderCase {
  std::string name;
  std::string text;
  ReadFailure failure;
  // Lines are counted from 1, empty ones included.
  int line;   // of the failure (0: not checked)
  int count;  // points read when accepted
};

std::vector<ReaderCase> readerCases() {
  const std::string h2 = header(2);
  const std::string two = crlf({"1.    0.000E+00    0.000E+00", "2.    1.000E+00    5.000E-01"});
  // 37 is odd, so the low bytes run through all 256 values before repeating: the text holds line
  // ends, zeros and Ctrl+Z, and is the same on every run.
  std::string garbage;
  for (int i = 0; i < 600; ++i) garbage += char((i * 37) & 0xFF);
  return {
      {"empty file", "", ReadFailure::notDataFile, 2, 0},
      {"other program", crlf({"x", "Created by programm MIRTAN 2"}), ReadFailure::notDataFile, 2, 0},
      {"binary garbage", garbage, ReadFailure::notDataFile, 2, 0},
      {"LF line ends", "a\nCreated by programm MIRTAN\n\nNumber of points = 1\nK\nS\nN\n1.   1.0E+00   2.0E+00\n",
       ReadFailure::none, 0, 1},
      {"Ctrl+Z ends the file", h2 + two + "\x1a" + "garbage", ReadFailure::none, 0, 2},
      {"count 0", header(0), ReadFailure::none, 0, 0},
      {"count -5", header(-5), ReadFailure::damaged, 4, 0},
      {"count 70000", header(70000), ReadFailure::damaged, 4, 0},
      {"count not a number", crlf({"x", "Created by programm MIRTAN", "", "Number of points = two"}),
       ReadFailure::damaged, 4, 0},
      {"file ends after the header", h2, ReadFailure::damaged, 8, 0},
      {"file ends in line 5", crlf({"x", "Created by programm MIRTAN", "", "Number of points = 2"}) +
                                  std::string("Коэфицент усиления K(pouwer)="_cp),
       ReadFailure::damaged, 5, 0},
      {"damaged abscissa", h2 + crlf({"1.    0.0X0E+00    0.000E+00"}), ReadFailure::damaged, 8, 0},
      {"missing ordinate takes the next line", h2 + crlf({"1.    1.000E+00", "2.    1.000E+00    5.000E-01"}),
       ReadFailure::damaged, 10, 0},
      {"value beyond a real", h2 + crlf({"1.    1.000E+39    0.000E+00"}), ReadFailure::damaged, 8, 0},
      {"overlong comment", h2 + crlf({"1.    0.000E+00    0.000E+00 - " + std::string(1000, 'z'),
                                      "2.    1.000E+00    5.000E-01"}),
       ReadFailure::none, 0, 2},
      {"ends right after the points", h2 + two, ReadFailure::none, 0, 2},
      {"one empty line after the points", h2 + two + "\r\n", ReadFailure::none, 0, 2},
      {"blank lines and Ctrl+Z after the points", h2 + two + "\r\n  \r\n\t\n\x1a", ReadFailure::none, 0, 2},
      {"blank lines after a result block",
       h2 + two + crlf({"", "Передаточная функция вида        -  7"_cp, "", "   "}), ReadFailure::none, 0, 2},
      {"text after an empty line is a block", h2 + two + crlf({"", "more"}), ReadFailure::damaged, 0, 0},
      {"form line not a number", h2 + two + crlf({"", "Передаточная функция вида        -  x"_cp}),
       ReadFailure::damaged, 11, 0},
      {"form 7 reads nothing more", h2 + two + crlf({"", "Передаточная функция вида        -  7"_cp}),
       ReadFailure::none, 0, 2},
      {"truncated form-1 block",
       h2 + two + crlf({"", "Передаточная функция вида        -  1"_cp, "Передаточный коэффицент усиления =  1.0E+00"_cp,
                        "Полиномы числителя :"_cp, "                            B0   =  1.0E+00"}),
       ReadFailure::damaged, 0, 0},
      {"block value damaged",
       h2 + two + crlf({"", "Передаточная функция вида        -  0"_cp, "Передаточный коэффицент усиления =  1.0E+0x"_cp}),
       ReadFailure::damaged, 12, 0},
  };
}

TEST_F(DataFileFormatTest, ReaderRules) {
  for (const ReaderCase& rc : readerCases()) {
    ReadReport r;
    auto c = readBack(rc.text, &r);
    EXPECT_EQ(int(r.failure), int(rc.failure)) << rc.name << ": " << r.reason;
    if (rc.line != 0) {
      EXPECT_EQ(r.line, rc.line) << rc.name << ": " << r.reason;
    }
    // The count is compared only for accepted files; for a refused one the content is not checked.
    if (rc.failure == ReadFailure::none) {
      EXPECT_EQ(c->count, rc.count) << rc.name;
    }
  }
}

TEST_F(DataFileFormatTest, CommentIsTheRestOfTheLineAfterThreeCharactersCutAt35) {
  auto c = readBack(header(2) + crlf({"1.    0.000E+00    0.000E+00 - " + std::string(40, 'q'),
                                      "2.    1.000E+00    5.000E-01   "}));
  EXPECT_EQ(c->comment[1], std::string(35, 'q'));
  EXPECT_EQ(c->comment[2], "") << "blanks after the value make an empty comment";
}

TEST_F(DataFileFormatTest, GainLineWithoutItsLabelLeavesTheGainAsItWas) {
  std::string t = header(1) + crlf({"1.    0.000E+00    0.000E+00"});
  // The reader finds the gain by the label in this exact spelling, so correcting the spelling in
  // the reader or the writer would lose the gain of existing files. Both strings have ten
  // characters, so the rest of the text stays where it was.
  t.replace(t.find("K(pouwer)="), 10, "K(power)= ");
  auto c = std::make_unique<DataFileContent>();
  c->kPower = 7.5;
  EXPECT_EQ(readDataFile(t, *c).failure, ReadFailure::none);
  EXPECT_EQ(c->kPower, 7.5);
  EXPECT_EQ(c->count, 1);
}

TEST_F(DataFileFormatTest, FileWithoutBlockLeavesTheResultAsItWas) {
  auto c = std::make_unique<DataFileContent>();
  // Values put in beforehand show that the reader leaves the result alone when it meets no block;
  // hasResult is then the only sign that these fields do not come from the file.
  c->result.form = 2;
  c->result.T2 = 9;
  EXPECT_EQ(readDataFile(header(0), *c).failure, ReadFailure::none);
  EXPECT_FALSE(c->hasResult);
  EXPECT_EQ(c->result.form, 2);
  EXPECT_EQ(c->result.T2, 9);
}

TEST_F(DataFileFormatTest, FormZeroBlockKeepsTheFieldsItHasNoLineFor) {
  auto c = std::make_unique<DataFileContent>();
  // The block written below holds 0 for both T2 and m, but form 0 prints neither, so the 9 and the
  // 1 must survive the reading.
  c->result.T2 = 9;
  c->result.m = 1;
  const ResultBlock b{0, 0, 2, 0, 0, 0, 0, 0, 0, 0.5, 4, 0, 3};
  setPoint(1, 0, 0);
  ASSERT_EQ(readDataFile(text(1, 1, b), *c).failure, ReadFailure::none);
  EXPECT_EQ(c->result.form, 0);
  EXPECT_EQ(c->result.T1, 4);
  EXPECT_EQ(c->result.T2, 9);
  EXPECT_EQ(c->result.m, 1);
}

// More than 998 points: the first 998 are kept, the rest passed over, and
// the block after them is still read.
TEST_F(DataFileFormatTest, MoreThan998PointsKeepsThe998AndStillReadsTheBlock) {
  // Fills every slot from 1 to the table's end; time i and value i/1000 make the last point kept
  // recognisable as 0.998.
  for (int i = 1; i < kTableSize; ++i) setPoint(i, i, i / 1000.0);
  const ResultBlock b{0, 0, 1, 0, 0, 0, 0, 0, 0, 0.5, 4, 0, 3};
  std::string t = text(kMaxPoints, 1, b);
  // Two more point lines and a count that names them.
  const std::size_t blockAt = t.find("\r\n\r\n", t.find("Number")) + 2;
  // The search for an empty line starts at "Number" to get past the one in the header. Adding 2
  // steps over the line end of point 998, so the new lines go in between it and the empty line
  // that opens the block.
  t.insert(blockAt, "999.    9.990E+02    9.990E-01\r\n1000.    1.000E+03    1.000E+00\r\n");
  // The first "= 998" is in the count line, and 5 is its length. The count has to match the
  // inserted lines, or the reader would look for the block among the points.
  t.replace(t.find("= 998"), 5, "= 1000");
  ReadReport r;
  auto c = readBack(t, &r);
  EXPECT_EQ(r.failure, ReadFailure::none) << r.reason;
  // declaredCount is the number the file names, count the number of points kept.
  EXPECT_EQ(r.declaredCount, 1000);
  EXPECT_EQ(c->count, kMaxPoints);
  EXPECT_DOUBLE_EQ(c->ordinate[998], 0.998);
  ASSERT_TRUE(c->hasResult);
  EXPECT_EQ(c->result.T1, 4);
  EXPECT_EQ(c->result.K, 3);
}

TEST_F(DataFileFormatTest, FailureReportsThePointsReadSoFar) {
  ReadReport r;
  // Point 2 has a good abscissa but no readable ordinate, so it does not count as read and
  // pointsRead stays at 1, while the declared 3 is still reported.
  readBack(header(3) + crlf({"1.    0.000E+00    0.000E+00", "2.    1.0E+00    x"}), &r);
  EXPECT_EQ(r.failure, ReadFailure::damaged);
  EXPECT_TRUE(r.countRead);
  EXPECT_EQ(r.declaredCount, 3);
  EXPECT_EQ(r.pointsRead, 1);
}

// The samples shipped with the program read, and our writer gives back
// exactly their bytes.
TEST_F(DataFileFormatTest, SamplesReadAndWriteBackByteForByte) {
  int error = 0;
  const std::vector<std::string> samples = dos::findFiles(VELKANT_RUN_DIR "/*.DAT", error);
  // Without a lower limit an empty or missing directory would let the loop below pass without
  // checking anything.
  ASSERT_GE(samples.size(), 6u);
  for (const std::string& name : samples) {
    // findFiles gives names without their directory, so it is put in front again.
    const auto bytes = dos::readWholeFile(VELKANT_RUN_DIR "/" + name);
    ASSERT_TRUE(bytes) << name;
    const std::string original(bytes->begin(), bytes->end());
    ReadReport r;
    auto c = readBack(original, &r);
    ASSERT_EQ(r.failure, ReadFailure::none) << name << ": " << r.reason;
    CommentArray comments{};
    // The reader gives comments as optional texts while the writer wants heap comments, so they
    // are converted; points without one keep an empty reference and get no dash.
    for (int i = 1; i <= c->count; ++i)
      if (c->comment[std::size_t(i)]) comments[std::size_t(i)] = makeComment(*c->comment[std::size_t(i)]);
    constexpr std::string_view kImaginaryAxis = "ОсьIm"_cp;
    // The content read does not hold the axis names, so the kind of curve is taken from the column
    // heading in the file's own bytes, compared in their code page.
    const bool frequency = original.find(kImaginaryAxis) != std::string::npos;
    // Byte equality is possible although the reals are rounded: the values read have no more
    // digits than the writer puts out, so writing them again gives the same digits. A file without
    // a block gets the default one, which adds no lines.
    const std::string again =
        dataFileText(CurveView{c->ordinate, c->abscissa, comments}, c->count, c->kPower,
                     frequency ? AxisNames{"Im", "Re"} : AxisNames{"X", "t"}, c->hasResult ? c->result : ResultBlock{});
    EXPECT_EQ(again, original) << name;
  }
}

}  // namespace
