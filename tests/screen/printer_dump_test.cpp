// The printer graphics dump: the bytes of each density and setting, the
// column bytes of small pictures, the printer status dialogue for each
// state of LPT1, a failed write and its retry, and Esc at every point.
#include "print/graphics_dump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host_services.h"
#include "print/escp_page.h"
#include "print/printer_channel.h"
#include "support/case_name.h"
#include "tests/screen/screen_fixture.h"

namespace screen_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr DumpArea kPlot{1, 420, 1, 235, 7, 7};

class DumpTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    dir_ = ::testing::TempDir() + "velkant_dump_" + std::to_string(::getpid());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    usePrinter(dir_ + "/LPT1.PRN");
  }
  void TearDown() override {
    host::printerClose();
    usePrinterPort(nullptr);
    ::unsetenv("VELKANT_LPT1");
    fs::remove_all(dir_);
    ScreenTest::TearDown();
  }
  static void usePrinter(const std::string& path) { ::setenv("VELKANT_LPT1", path.c_str(), 1); }
  Bytes printed() const {
    std::ifstream in(dir_ + "/LPT1.PRN", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The plot's viewport, all grey but for the dots given (viewport pixels).
  static void plotWithDots(std::initializer_list<std::pair<int, int>> dots) {
    gfx::setViewPort(210, 15, 630, 250, true);
    gfx::setFillStyle(gfx::solidFill, 7);
    gfx::bar(0, 0, 420, 235);
    for (auto [x, y] : dots) gfx::putPixel(x, y, 1);
  }
  std::string dir_;
};

// Bytes in the order they must come, the part under test.
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
Bytes text(std::string_view s) { return {s.begin(), s.end()}; }

// Message n as the message box shows it (the longer text is the message).
::testing::AssertionResult showsMessage(const std::vector<std::uint8_t>& shot, int n) {
  const std::string_view m = messageText(n);
  const int x = int(std::lround(319.5 - 4.0 * double(m.size()) - 10)) + 10;
  return textAt(shot, x, 175, m, 15);
}

// The printing checks the keyboard before each question and each band, so
// an answer must not be waiting yet when it looks: each look at the
// keyboard during a wait takes 1 ms.
std::string answer(const std::string& keys, int afterMs = 100) {
  return "{wait " + std::to_string(afterMs) + "}" + keys;
}

struct StreamCase {
  const char* name;
  std::uint8_t printMode, inverse, commentOnTop;
  const char* comment;
  Bytes head;        // everything before the first band
  Bytes bandHead;    // the graphics command and the column count of each band
  Bytes tail;        // everything after the last band
};

// A mode-1 run of the plot that Esc ended between bands: the header, whole
// bands, and ESC 2 without the comment.
::testing::AssertionResult cancelledAfterSomeBands(const Bytes& got) {
  const Bytes head{27, 2, 27, '3', 25};
  if (got.size() < head.size() + 2 || !std::equal(head.begin(), head.end(), got.begin()))
    return ::testing::AssertionFailure() << got.size() << " bytes without the header";
  const std::size_t bands = (got.size() - head.size() - 2) / 425;
  if (got.size() != head.size() + bands * 425 + 2) return ::testing::AssertionFailure() << "a band cut short";
  if (bands == 0 || bands >= 30) return ::testing::AssertionFailure() << bands << " bands";
  if (got[got.size() - 2] != 27 || got.back() != 2) return ::testing::AssertionFailure() << "no ESC 2 at the end";
  return ::testing::AssertionSuccess();
}

class DumpStreamTest : public DumpTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(DumpStreamTest, BandsOfThePlotBetweenHeaderAndTrailer) {
  const StreamCase& c = GetParam();
  // Dots: the top pixel of column 1, the bottom pixel of band 1 in column 2,
  // the whole of column 420 in band 2, a dot on the last row (235) and one
  // below it that the area leaves out.
  plotWithDots({{1, 1}, {2, 8}, {420, 9}, {420, 10}, {420, 11}, {420, 12}, {420, 13}, {420, 14}, {420, 15},
                {420, 16}, {5, 235}, {6, 236}});
  sendDump(kPlot, {c.commentOnTop, c.comment, c.inverse, c.printMode, 0}, 13);
  const Bytes got = printed();

  ASSERT_GE(got.size(), c.head.size() + c.tail.size());
  EXPECT_EQ(Bytes(got.begin(), got.begin() + std::ptrdiff_t(c.head.size())), c.head);
  EXPECT_EQ(Bytes(got.end() - std::ptrdiff_t(c.tail.size()), got.end()), c.tail);
  const std::size_t bandSize = c.bandHead.size() + 420 + 1;
  ASSERT_EQ(got.size() - c.head.size() - c.tail.size(), 30 * bandSize);

  const std::uint8_t blank = c.inverse ? 255 : 0;
  for (int band = 0; band < 30; ++band) {
    const auto start = got.begin() + std::ptrdiff_t(c.head.size() + std::size_t(band) * bandSize);
    const Bytes b(start, start + std::ptrdiff_t(bandSize));
    EXPECT_EQ(Bytes(b.begin(), b.begin() + std::ptrdiff_t(c.bandHead.size())), c.bandHead) << "band " << band;
    EXPECT_EQ(b.back(), 10) << "band " << band << " ends with LF alone";
    Bytes expected(420, blank);
    const auto dot = [&](int column, std::uint8_t bits) {
      expected[std::size_t(column - 1)] = c.inverse ? std::uint8_t(255 - bits) : bits;
    };
    if (band == 0) dot(1, 128), dot(2, 1);
    if (band == 1) dot(420, 255);
    if (band == 29) dot(5, 32);  // rows 233..240: 235 is the third
    EXPECT_EQ(Bytes(b.begin() + std::ptrdiff_t(c.bandHead.size()), b.end() - 1), expected) << "band " << band;
  }
}

const Bytes kEsc2{27, 2};

INSTANTIATE_TEST_SUITE_P(
    Densities, DumpStreamTest,
    ::testing::Values(
        StreamCase{"Mode1DoubleDensity", 1, 0, 0, "", {27, 2, 27, '3', 25}, {27, 'L', 164, 1}, {27, 2, 13, 10}},
        StreamCase{"Mode2HighSpeed", 2, 0, 0, "", kEsc2, {27, '*', 2, 164, 1}, {27, 2, 13, 10}},
        StreamCase{"Mode3Quadruple", 3, 0, 0, "", {27, 2, 27, '3', 21}, {27, '*', 3, 164, 1}, {27, 2, 13, 10}},
        StreamCase{"Mode4Normal", 4, 0, 0, "", kEsc2, {27, '*', 4, 164, 1}, {27, 2, 13, 10}},
        StreamCase{"Inverse", 1, 1, 0, "", {27, 2, 27, '3', 25}, {27, 'L', 164, 1}, {27, 2, 13, 10}},
        StreamCase{"CommentAfter", 4, 0, 0, "Plant 7", kEsc2, {27, '*', 4, 164, 1},
                   cat({kEsc2, text("Plant 7"), {13, 10}})},
        StreamCase{"CommentOnTop", 3, 1, 1, "Plant 7", cat({kEsc2, text("Plant 7"), {13, 10, 27, 2, 27, '3', 21}}),
                   {27, '*', 3, 164, 1}, kEsc2}),
    CaseName());

TEST_F(DumpTest, BackgroundTurnsWhiteWhileItsColumnIsSent) {
  plotWithDots({{1, 1}});
  gfx::putPixel(3, 3, 7);
  sendDump(kPlot, {}, 13);
  EXPECT_EQ(pixel(211, 16), 1) << "a dot keeps its colour";
  EXPECT_TRUE(filled(212, 16, 630, 250, 15)) << "all background of the area is white now";
  EXPECT_TRUE(filled(210, 15, 630, 15, 7)) << "row 0 lies outside the bands: it stays";
  EXPECT_TRUE(filled(210, 15, 210, 250, 7)) << "and so does column 0";
}

struct ColumnCase {
  const char* name;
  std::vector<int> colours;  // pixels (x, y)..(x, y + 7), top first
  int yBottom;               // in rows of the little picture
  std::uint8_t expected;
};

class ColumnByteTest : public DumpTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnByteTest, WeightsFromTheTopPin) {
  const ColumnCase& c = GetParam();
  gfx::setViewPort(100, 100, 120, 120, true);
  for (int i = 0; i < 8; ++i) gfx::putPixel(3, 2 + i, c.colours[std::size_t(i)]);
  const DumpArea area{3, 3, 2, 2 + c.yBottom, 7, 2};
  EXPECT_EQ(columnByte(area, 3, 2), c.expected);
  for (int i = 0; i < 8; ++i) {
    const bool background = c.colours[std::size_t(i)] == 7 || c.colours[std::size_t(i)] == 2 || i > c.yBottom;
    EXPECT_EQ(pixel(103, 102 + i), background ? 15 : c.colours[std::size_t(i)]) << "row " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ColumnByteTest,
    ::testing::Values(ColumnCase{"AllBackground", {7, 2, 7, 7, 2, 2, 7, 7}, 7, 0},
                      ColumnCase{"TopPixelOnly", {0, 7, 7, 7, 7, 7, 7, 7}, 7, 128},
                      ColumnCase{"BottomPixelOnly", {7, 7, 7, 7, 7, 7, 7, 4}, 7, 1},
                      ColumnCase{"EveryOtherRow", {1, 7, 15, 2, 9, 7, 14, 7}, 7, 0b10101010},
                      ColumnCase{"RowsBelowTheAreaPrintNothing", {1, 1, 1, 1, 1, 1, 1, 1}, 2, 0b11100000}),
    CaseName());

// The dump of a 40 x 40 square drawn back on paper at 720 dpi: as wide as
// its columns at the mode's density, as tall as 5 bands at its line
// spacing.
struct PreviewCase {
  const char* name;
  std::uint8_t printMode;
  int columnPixels;   // 720 / dots per inch
  int spacingUnits;   // line spacing in 1/216 inch
};

class DumpPreviewTest : public DumpTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(DumpPreviewTest, ASquareComesOutWithTheModesAspect) {
  const PreviewCase& c = GetParam();
  plotWithDots({});
  gfx::setFillStyle(gfx::solidFill, 0);
  gfx::bar(41, 17, 80, 56);  // columns 41..80, rows 17..56: bands 3 to 7
  PrintSettings settings;
  settings.printMode = c.printMode;
  sendDump(kPlot, settings, 13);
  const escp::Rendering r = escp::render(printed(), 720);
  ASSERT_TRUE(r.ok) << r.error;
  int left = r.page.width, right = -1, top = r.page.height, bottom = -1;
  for (int y = 0; y < r.page.height; ++y)
    for (int x = 0; x < r.page.width; ++x)
      if (r.page.at(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  EXPECT_EQ(right - left + 1, 40 * c.columnPixels);
  EXPECT_EQ(left, escp::kMarginAcross + 40 * c.columnPixels);
  const double tall = (4 * c.spacingUnits + 24) * 720.0 / 216;
  EXPECT_NEAR(bottom - top + 1, tall, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Modes, DumpPreviewTest,
                         ::testing::Values(PreviewCase{"Mode1", 1, 6, 25}, PreviewCase{"Mode2", 2, 6, 36},
                                           PreviewCase{"Mode3", 3, 3, 21}, PreviewCase{"Mode4", 4, 9, 36}),
                         CaseName());

// ---- the status dialogue ----------------------------------------------------

TEST_F(DumpTest, NoPrinterShowsMessage19AndSendsNothing) {
  english();
  usePrinter(dir_ + "/missing/LPT1.PRN");
  plotWithDots({});
  play(answer(shot("absent") + "{Enter}"));
  printRegion(kPlot, {});
  EXPECT_TRUE(showsMessage(shotPixels("absent"), 19));
  EXPECT_FALSE(fs::exists(dir_ + "/missing")) << "nothing created";
  EXPECT_TRUE(filled(210, 15, 630, 250, 7)) << "no band was read";
}

TEST_F(DumpTest, ABusyPrinterIsAskedForAgainUntilEsc) {
  english();
  const std::string fifo = dir_ + "/lpt1";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  usePrinter(fifo);  // a device nobody reads: it refuses to open
  plotWithDots({});
  play(answer(shot("busy1") + "{Enter}") + answer(shot("busy2") + "{Esc}"));
  const auto start = std::chrono::steady_clock::now();
  printRegion(kPlot, {});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  for (const char* s : {"busy1", "busy2"}) EXPECT_TRUE(showsMessage(shotPixels(s), 18)) << s;
  EXPECT_TRUE(filled(210, 15, 630, 250, 7)) << "no band was read";
}

TEST_F(DumpTest, ReadyPrinterAsksOnceThenPrints) {
  english();
  plotWithDots({});
  play(answer(shot("ready") + "{Enter}"));
  printRegion(kPlot, {});
  EXPECT_TRUE(showsMessage(shotPixels("ready"), 17));
  EXPECT_EQ(printed().size(), 5 + 30 * 425 + 4u);
}

TEST_F(DumpTest, EscAtTheReadyMessageStillSendsTheHeaderAndClosing) {
  plotWithDots({});
  play(answer("{Esc}"));
  printRegion(kPlot, {1, "top", 0, 1, 0});
  EXPECT_EQ(printed(), cat({kEsc2, text("top"), {13, 10}, kEsc2, {27, '3', 25}, kEsc2}));
}

TEST_F(DumpTest, EscWaitingBeforeTheDialogueEndsItSilently) {
  plotWithDots({});
  play("{Esc}" + shot("after") + "x");
  printRegion(kPlot, {});
  EXPECT_EQ(kbd::readKey(), 'x') << "the shot is taken at this read";
  EXPECT_TRUE(printed().empty());
  EXPECT_TRUE(filled(shotPixels("after"), 210, 15, 630, 250, 7)) << "no message box was left behind";
}

TEST_F(DumpTest, EscDuringTheBandsEndsWithEsc2) {
  plotWithDots({});
  play(answer("{Enter}") + "{wait 5}{Esc}");
  printRegion(kPlot, {});
  EXPECT_TRUE(cancelledAfterSomeBands(printed()));
}

// ---- failed writes --------------------------------------------------------

// A port that takes everything but fails the writes numbered in `failAt`.
struct FlakyPort {
  static inline Bytes taken;
  static inline std::vector<int> failAt;
  static inline int writes = 0;
  static int status() { return 1; }
  static long writeSome(const std::uint8_t* bytes, std::size_t count, int) {
    ++writes;
    for (int n : failAt)
      if (n == writes) return -1;
    taken.insert(taken.end(), bytes, bytes + count);
    return long(count);
  }
  static void close() {}
};
const PrinterPort kFlaky{FlakyPort::status, FlakyPort::writeSome, FlakyPort::close};

struct RetryCase {
  const char* name;
  int failingWrite;  // writes: 1 ESC 2, 2 ESC 3 25, 3.. the bands, 33 ESC 2, 34 comment, 35 CR LF
  int lostBytes;     // a header is not sent again, a band is
};

class RetryTest : public DumpTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(RetryTest, AFailedBandIsSentAgainAfterMessage21) {
  english();
  FlakyPort::taken.clear();
  FlakyPort::writes = 0;
  FlakyPort::failAt = {GetParam().failingWrite};
  usePrinterPort(&kFlaky);
  plotWithDots({{1, 1}});
  play(answer("{Enter}") + answer(shot("error") + "{Enter}"));
  printRegion(kPlot, {0, "c", 0, 1, 0});
  EXPECT_TRUE(showsMessage(shotPixels("error"), 21));
  const int lost = GetParam().lostBytes;
  EXPECT_EQ(FlakyPort::taken.size(), 5 + 30 * 425 + 2 + 1 + 2 - std::size_t(lost));
  EXPECT_EQ(FlakyPort::writes, lost == 0 ? 36 : 35) << "the failed band once more, the rest once";
  const Bytes firstBand(FlakyPort::taken.begin() + 5 - lost, FlakyPort::taken.begin() + 5 - lost + 425);
  EXPECT_EQ(firstBand[4], 128) << "the bands in their order from the top";
}

INSTANTIATE_TEST_SUITE_P(Writes, RetryTest,
                         ::testing::Values(RetryCase{"FirstBand", 3, 0}, RetryCase{"MiddleBand", 17, 0},
                                           RetryCase{"LastBand", 32, 0}, RetryCase{"Header", 1, 2}),
                         CaseName());

TEST_F(DumpTest, EscAtMessage21EndsTheRun) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  english();
  usePrinter("/dev/full");  // every write fails
  plotWithDots({});
  play(answer("{Enter}") + answer(shot("first") + "{Enter}") + answer(shot("again") + "{Esc}"));
  printRegion(kPlot, {});
  for (const char* s : {"first", "again"}) EXPECT_TRUE(showsMessage(shotPixels(s), 21)) << s;
}

TEST_F(DumpTest, EscIsHonouredWhileTheDeviceTakesNothing) {
  const std::string fifo = dir_ + "/lpt1";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const int room = ::fcntl(reader, F_SETPIPE_SZ, 4096);
  ASSERT_GT(room, 0);
  usePrinter(fifo);  // a device that stops taking bytes after `room`
  plotWithDots({});
  play(answer("{Enter}") + "{wait 40}{Esc}");
  const auto start = std::chrono::steady_clock::now();
  printRegion(kPlot, {});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(kStallLimitMs / 1000))
      << "gave up on Esc, not on the stall limit";
  Bytes got(std::size_t(room) + 1);
  const ssize_t n = ::read(reader, got.data(), got.size());
  ASSERT_GT(n, 0);
  got.resize(std::size_t(n));
  EXPECT_TRUE(cancelledAfterSomeBands(got));
  ::close(reader);
}

}  // namespace
}  // namespace screen_test
