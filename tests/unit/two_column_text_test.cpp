// Two-column text and CSV curves: what is read as points, what is passed
// over, and what refuses the file with its line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "files/two_column_text.h"
#include "platform/heap.h"
#include "support/case_name.h"

namespace {

// One accepted layout. `points` lists the expected pairs from index 0, while the curve's own
// arrays are checked from index 1.
struct TextCase {
  // Becomes the suffix of the test's name through the lambda at the instantiation, so GoogleTest
  // needs it unique within the suite and made of letters, digits or underscores.
  const char* name;
  std::string text;
  std::vector<std::pair<Real, Real>> points;
};

class CurveTextRead : public ::testing::TestWithParam<TextCase> {};

TEST_P(CurveTextRead, ReadsThePoints) {
  auto c = std::make_unique<DataFileContent>();
  // Leftovers of an earlier content, each different from what is expected after the read; without
  // them the checks at the end could pass on values the read never touched.
  c->kPower = 5;
  c->hasResult = true;
  c->result.form = 0;
  const ReadReport r = readCurveText(GetParam().text, *c);
  ASSERT_EQ(r.failure, ReadFailure::none) << r.reason;
  // Stops the test here on a wrong count, since the loop below indexes by the expected points.
  ASSERT_EQ(c->count, int(GetParam().points.size()));
  for (std::size_t i = 0; i < GetParam().points.size(); ++i) {
    EXPECT_DOUBLE_EQ(c->abscissa[i + 1], GetParam().points[i].first) << i;
    EXPECT_DOUBLE_EQ(c->ordinate[i + 1], GetParam().points[i].second) << i;
    EXPECT_FALSE(c->comment[i + 1]);
  }
  EXPECT_EQ(c->kPower, 1);
  EXPECT_FALSE(c->hasResult);
  EXPECT_EQ(c->result.form, -1);
}

// In the semicolon case the comma is a decimal sign: "0,5;1,25" gives 0.5 and 1.25. The byte order
// mark is a literal of its own because a hex escape takes in every hex digit after it, and the "0"
// of the first point would join \xBF.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CurveTextRead,
    ::testing::Values(
        TextCase{"Blanks", "0 0\n1 0.5\n2 0.75\n", {{0, 0}, {1, 0.5}, {2, 0.75}}},
        TextCase{"CsvWithHeadingAndCrLf", "t,y\r\n0,0\r\n0.5,0.25\r\n", {{0, 0}, {0.5, 0.25}}},
        TextCase{"QuotedFields", "\"time\";\"value\"\n\"0\";\"1.5\"\n\" 1 \";\"2E-1\"\n", {{0, 1.5}, {1, 0.2}}},
        TextCase{"QuotedHeadingHoldingASeparator", "\"t, s\",\"y, V\"\n1,2\n3,4\n", {{1, 2}, {3, 4}}},
        TextCase{"ByteOrderMarkBeforeTheFirstPoint", "\xEF\xBB\xBF" "0,0\n1,0.5\n", {{0, 0}, {1, 0.5}}},
        TextCase{"SemicolonsWithDecimalCommas", "t;y\n0;0\n0,5;1,25\n\"1,5\";\"2\"\n", {{0, 0}, {0.5, 1.25}, {1.5, 2}}},
        TextCase{"CommentsTabsAndBlankLines", "# logged\n\n0\t0\n  # again\n1\t1\n\n\x1a\n", {{0, 0}, {1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  std::string text;
  ReadFailure failure;
  int line;
  // Only a part of the message, searched for as a substring, so the rest of the wording may
  // change.
  std::string reason;
};

class CurveTextRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CurveTextRefusal, NamesTheLine) {
  auto c = std::make_unique<DataFileContent>();
  const ReadReport r = readCurveText(GetParam().text, *c);
  EXPECT_EQ(r.failure, GetParam().failure);
  EXPECT_EQ(r.line, GetParam().line);
  EXPECT_NE(r.reason.find(GetParam().reason), std::string::npos) << r.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CurveTextRefusal,
    ::testing::Values(
        RefusalCase{"NoNumbers", "hello\nworld\n", ReadFailure::notDataFile, 1, "neither"},
        RefusalCase{"Empty", "", ReadFailure::notDataFile, 1, "neither"},
        RefusalCase{"ThreeColumns", "0 0\n1 1 1\n", ReadFailure::damaged, 2, "two numbers"},
        RefusalCase{"EmptyFieldBetweenTheValues", "0,0\n1,,0.5\n", ReadFailure::damaged, 2, "two numbers"},
        RefusalCase{"EmptyFirstField", "0;0\n;1;0.5\n", ReadFailure::damaged, 2, "two numbers"},
        RefusalCase{"TextAfterThePoints", "0 0\n1 1\nend\n", ReadFailure::damaged, 3, "two numbers"},
        RefusalCase{"BeyondTheRangeOfAReal", "0 0\n1 0.5\n2 1e307\n", ReadFailure::damaged, 3, "range"},
        RefusalCase{"NotANumberInQuotes", "0,0\n1,\"x\"\n", ReadFailure::damaged, 2, "two numbers"},
        RefusalCase{"EqualTimes", "0 0\n1 1\n1 2\n", ReadFailure::damaged, 3, "ascending"},
        RefusalCase{"FallingTime", "t y\n0 0\n2 1\n1 2\n", ReadFailure::damaged, 4, "ascending"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurveText, KeepsThe998FirstOfMoreRows) {
  std::string text;
  for (int i = 0; i < 1200; ++i) text += std::to_string(i) + " " + std::to_string(i % 7) + "\n";
  auto c = std::make_unique<DataFileContent>();
  const ReadReport r = readCurveText(text, *c);
  ASSERT_EQ(r.failure, ReadFailure::none);
  EXPECT_EQ(c->count, kMaxPoints);
  EXPECT_EQ(r.declaredCount, 1200);
  // Row k has t = k − 1, so the last point kept, row 998, is at 997.
  EXPECT_EQ(c->abscissa[kMaxPoints], kMaxPoints - 1);
}

// At the edge of what a curve holds: 998 rows are the whole curve either
// way, row 998 at t = 997 included; of 999 rows the first 998 are kept, or
// over the whole span every second row (stride (999 + 997) / 998 = 2): 500
// points, the last row 999 at t = 998.
TEST(CurveText, TheEdgeOfACurveAt998Rows) {
  // (998 + 997) / 998 is 1 in whole numbers, so a log that just fits is not thinned.
  EXPECT_EQ(rowStride(998), 1);
  EXPECT_EQ(rowStride(999), 2);
  struct Edge {
    int rows;
    LongCurve keep;
    int count, lastTime;
  };
  for (const Edge e : {Edge{998, LongCurve::firstRows, 998, 997}, Edge{998, LongCurve::wholeSpan, 998, 997},
                       Edge{999, LongCurve::firstRows, 998, 997}, Edge{999, LongCurve::wholeSpan, 500, 998}}) {
    std::string text;
    for (int i = 0; i < e.rows; ++i) text += std::to_string(i) + " " + std::to_string(i % 7) + "\n";
    auto c = std::make_unique<DataFileContent>();
    const ReadReport r = readCurveText(text, *c, e.keep);
    ASSERT_EQ(r.failure, ReadFailure::none);
    EXPECT_EQ(r.declaredCount, e.rows);
    // The count is also the index of the last point read below, so a wrong one must end the test
    // first.
    ASSERT_EQ(c->count, e.count) << e.rows;
    EXPECT_EQ(r.pointsRead, e.count) << e.rows;
    EXPECT_EQ(c->abscissa[std::size_t(e.count)], e.lastTime) << e.rows;
    // The ordinate shows that time and value come from the same row: 997 % 7 = 3, 998 % 7 = 4.
    EXPECT_EQ(c->ordinate[std::size_t(e.count)], e.lastTime % 7) << e.rows;
  }
}

// 2994 rows, three times what a curve holds: one in three is kept, over
// the whole span.
TEST(CurveText, KeepsEveryThirdOfALongLogOverItsWholeSpan) {
  // The heading is not a row: the text has 2995 lines, but 2994 are declared.
  std::string text = "t,y\n";
  for (int i = 0; i < 2994; ++i) text += std::to_string(i) + "," + std::to_string(i % 7) + "\n";
  auto c = std::make_unique<DataFileContent>();
  // The stride is (2994 + 997) / 998 = 3, which keeps t = 0, 3, … 2991: exactly 998 points, with
  // the last two rows dropped.
  const ReadReport r = readCurveText(text, *c, LongCurve::wholeSpan);
  ASSERT_EQ(r.failure, ReadFailure::none);
  EXPECT_EQ(r.declaredCount, 2994);
  ASSERT_EQ(c->count, kMaxPoints);
  // Both ends and the middle: point 500 is at t = 3 · 499 = 1497, with ordinate 1497 % 7 = 6.
  for (const int i : {1, 2, 500, 998}) {
    EXPECT_EQ(c->abscissa[std::size_t(i)], 3 * (i - 1)) << i;
    EXPECT_EQ(c->ordinate[std::size_t(i)], (3 * (i - 1)) % 7) << i;
  }
}

}  // namespace
