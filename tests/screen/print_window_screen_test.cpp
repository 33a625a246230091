// The print settings window and its popups: their pictures at their places
// in both languages, the cursor's cycle, the defaults at every opening,
// Esc at every level, and what reaches the printer from each setting.
#include "print/print_window.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/host_services.h"
#include "support/case_name.h"
#include "support/overlaid_build.h"
#include "tests/screen/screen_fixture.h"

namespace screen_test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class PrintWindowTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    lpt_ = ::testing::TempDir() + "velkant_lpt_" + std::to_string(::getpid()) + ".prn";
    fs::remove(lpt_);
    ::setenv("VELKANT_LPT1", lpt_.c_str(), 1);
    // The plot and the transfer-function panel as the workspace leaves them.
    gfx::setFillStyle(gfx::solidFill, 7);
    gfx::bar(210, 15, 630, 250);
    gfx::setFillStyle(gfx::solidFill, 2);
    gfx::bar(220, 300, 630, 349);
  }
  void TearDown() override {
    host::printerClose();
    ::unsetenv("VELKANT_LPT1");
    fs::remove(lpt_);
    ScreenTest::TearDown();
  }
  Bytes printed() const {
    std::ifstream in(lpt_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string lpt_;
};

// The printing looks at the keyboard before it asks and before each band:
// the answer to "printer ready" must not be waiting before it is asked.
const std::string kAnswerReady = "{wait 100}{Enter}";
const std::string kGoPrint = "{Enter}" + kAnswerReady;

struct WindowTexts {
  std::string_view title, rows[5], down, normal, off, goPrint;
};

WindowTexts texts(bool english) {
  if (english)
    return {" Config",
            {"Output coments :", "Set coments to graph", "Set print(", "Set mode print-", "Out Tr.Form -"},
            "Down", "Normal", "Off", "      GO PRINT !      "};
  return {"Конфигурация"_cp,
          {"Вывод сообщения:"_cp, "Строка сообщения"_cp, "Вывод("_cp, "Режим печати -"_cp, "Вывод    ПФ -"_cp},
          "Bнизу"_cp,  // a Latin B
          "Нормальный"_cp, "Выкл."_cp, "      НА ПЕЧАТЬ!      "_cp};
}

// Text in a viewport whose right edge is `right`: a character that would
// cross it is left out whole.
void clippedText(Expected& e, int x, int y, std::string_view text, int colour, int right) {
  for (std::size_t i = 0; i < text.size() && x + 8 * int(i) + 7 <= right; ++i)
    e.text(x + 8 * int(i), y, text.substr(i, 1), colour);
}

// The window at its defaults, the highlight on row 0, over `under`.
Expected defaultWindow(bool english, Pixels under) {
  const WindowTexts t = texts(english);
  Expected e(200, 90, 410, 210, under);
  e.bar(206, 95, 406, 205, 8).bar(200, 90, 400, 200, 0);
  e.bar(206, 94, 394, 94, 9).bar(206, 196, 394, 196, 9).bar(206, 94, 206, 196, 9).bar(394, 94, 394, 196, 9);
  e.bar(240, 90, 368, 100, 0).text(244, 90, t.title, 9);
  e.bar(210, 100, 390, 110, 4);
  const int vx = 210, vy = 100;
  for (int k = 0; k < 5; ++k) e.text(vx + 1, vy + 10 * k + 1, t.rows[k], 15);
  e.text(vx + 129, vy + 1, t.down, 15);
  e.text(vx + 175, vy + 1, ")", 15);
  e.text(vx + 60, vy + 21, t.normal, 15).text(vx + 160, vy + 21, ")", 15);
  e.text(vx + 140, vy + 31, "1", 15).text(vx + 105, vy + 41, t.off, 15);
  e.bar(vx + 40, vy + 80, vx + 130, vy + 90, 14).text(vx + 1, vy + 81, t.goPrint, 4);
  return e;
}

TEST_F(PrintWindowTest, OpensAtItsDefaultsEveryTimeInBothLanguages) {
  const std::vector<std::uint8_t> before = snapshot();
  // Every setting changed, then Esc: nothing is printed and nothing kept.
  const std::string changeAll = "{Enter}{Enter}{Down}{Enter}ab{Enter}{Down}{Enter}{Enter}{Down}{Enter}{Down}{Enter}"
                                "{Down}{Enter}";
  play(shot("ru") + changeAll + "{Esc}" + shot("again") + "{Esc}");
  printWindow();
  printWindow();
  EXPECT_TRUE(samePixels(before, page(), 200, 90, 410, 210)) << "Esc puts the screen back";
  EXPECT_TRUE(viewportIs(0, 0, gfx::kMaxX, gfx::kMaxY, true));
  EXPECT_TRUE(printed().empty()) << "Esc prints nothing";
  for (const char* s : {"ru", "again"}) EXPECT_TRUE(defaultWindow(false, before).matches(shotPixels(s))) << s;
  english();
  play(shot("en") + "{Esc}");
  printWindow();
  EXPECT_TRUE(defaultWindow(true, before).matches(shotPixels("en")));
}

struct CursorCase {
  const char* name;
  const char* keys;
  int row;  // the highlight's y in the window
};

class PrintWindowCursor : public PrintWindowTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(PrintWindowCursor, CyclesThroughFiveRowsAndGoPrint) {
  play(std::string(GetParam().keys) + shot("at") + "{Esc}");
  printWindow();
  const auto at = shotPixels("at");
  for (int y = 0; y <= 80; y += 10) {
    if (y <= 40 || y == 80) {
      EXPECT_EQ(shotPixel(at, 210, 105 + y), y == GetParam().row ? 4 : 0) << "row at " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, PrintWindowCursor,
                         ::testing::Values(CursorCase{"UpFromRow0", "{Up}", 80}, CursorCase{"UpFromGoPrint", "{Up}{Up}", 40},
                                           CursorCase{"DownFromRow4", "{Down}{Down}{Down}{Down}{Down}", 80},
                                           CursorCase{"DownFromGoPrint", "{Up}{Down}", 0},
                                           CursorCase{"DownTwice", "{Down}{Down}", 20},
                                           CursorCase{"LettersOfTheArrows", "PPH", 10}),
                         CaseName());

TEST_F(PrintWindowTest, ChoiceOfTwoPopup) {
  english();
  play("{Enter}" + shot("open") + "{Down}" + shot("second") + "{Up}{Enter}" + shot("after") + "{Esc}");
  printWindow();
  Expected open(280, 140, 380, 180, shotPixels("second"));
  open.bar(285, 145, 380, 180, 8).bar(280, 140, 375, 175, 1);
  open.bar(284, 144, 371, 144, 15).bar(284, 172, 371, 172, 15).bar(284, 144, 284, 172, 15).bar(371, 144, 371, 172, 15);
  open.bar(295, 140, 360, 145, 1).text(297, 140, "Set output", 15);
  open.bar(286, 150, 366, 170, 1).bar(286, 150, 366, 160, 4).text(287, 151, " Up", 15).text(287, 161, " Down", 15);
  EXPECT_TRUE(open.matches(shotPixels("open")));
  EXPECT_EQ(shotPixel(shotPixels("second"), 286, 155), 1);
  EXPECT_EQ(shotPixel(shotPixels("second"), 286, 165), 4);
  // Enter on " Up": the popup is gone, row 0 shows "Up" over the old text.
  const auto after = shotPixels("after");
  EXPECT_TRUE(samePixels(shotPixels("second"), after, 381, 90, 410, 210)) << "outside the popup";
  Expected row0(339, 101, 354, 108, 4);
  row0.text(339, 101, "Up", 15);
  EXPECT_TRUE(row0.matches(after));
}

TEST_F(PrintWindowTest, PrintModePopupInRussian) {
  play("{Down}{Down}{Down}{Enter}" + shot("open") + "{Up}" + shot("wrapped") + "{Esc}" + shot("kept") + "{Esc}");
  printWindow();
  const auto open = shotPixels("open");
  Expected e(280, 140, 540, 200, open);
  e.bar(285, 145, 540, 200, 8).bar(280, 140, 535, 195, 1);
  e.bar(284, 144, 531, 144, 15).bar(284, 192, 531, 192, 15).bar(284, 144, 284, 192, 15).bar(531, 144, 531, 192, 15);
  e.bar(345, 140, 460, 145, 1).text(347, 140, "Уст-ка режима"_cp, 15);
  e.bar(286, 150, 530, 190, 1).bar(286, 150, 530, 160, 4);
  const char* lines[] = {"\"1\"-Двойная пл-сть(120 т/д)", "\"2\"-ДП высокая скорость",
                         "\"3\"-Повышенная пл-сть(240 т/д) ", "\"4\"-Нормальная пл-сть(80 т/д)"};
  for (int i = 0; i < 4; ++i) clippedText(e, 287, 151 + 10 * i, cp866::fromUtf8(lines[i]), 15, 530);
  EXPECT_TRUE(e.matches(open));
  EXPECT_EQ(shotPixel(shotPixels("wrapped"), 286, 185), 4) << "Up from line 1 reaches line 4";
  EXPECT_EQ(shotPixel(shotPixels("wrapped"), 286, 155), 1);
  Expected digit(350, 131, 357, 138, 4);
  digit.text(350, 131, "1", 15);
  EXPECT_TRUE(digit.matches(shotPixels("kept"))) << "Esc keeps mode 1";
}

TEST_F(PrintWindowTest, CommentEditorStartsAtTheTextsStart) {
  english();
  play("{Down}{Enter}" + shot("empty") + "ab{Left}{Left}X{Enter}{Enter}" + shot("again") + "{Esc}{Esc}");
  printWindow();
  const auto empty = shotPixels("empty");
  Expected e(100, 140, 510, 175, empty);
  e.bar(106, 145, 506, 175, 8).bar(100, 140, 500, 170, 1);
  e.bar(104, 144, 496, 144, 4).bar(104, 166, 496, 166, 4).bar(104, 144, 104, 166, 4).bar(496, 144, 496, 166, 4);
  e.bar(230, 140, 380, 158, 1).text(234, 140, "Set coments string", 15);
  e.bar(110, 150, 490, 160, 0).text(110, 152, "_", 15);
  EXPECT_TRUE(e.matches(empty)) << "the frame in the colour of the window's last text";
  // Typed at the start again on the second opening: "Xab" kept, cursor at 0.
  Expected again(110, 150, 490, 160, 0);
  again.text(110, 151, "Xab", 15).text(110, 152, "_", 15);
  EXPECT_TRUE(again.matches(shotPixels("again")));
}

// ---- what each setting prints ---------------------------------------------

struct RunCase {
  const char* name;
  const char* keys;      // in the window, before "GO PRINT !"
  Bytes head;            // the stream's first bytes
  Bytes bandHead;        // the first band's command and count
  std::uint8_t firstByte;  // column 1 of band 1: grey, so no dot
  Bytes tail;
  std::size_t size;
};

class PrintWindowRun : public PrintWindowTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(PrintWindowRun, TheSettingsReachThePrinter) {
  const RunCase& c = GetParam();
  play(std::string(c.keys) + kGoPrint);
  printWindow();
  const Bytes got = printed();
  ASSERT_EQ(got.size(), c.size);
  EXPECT_EQ(Bytes(got.begin(), got.begin() + std::ptrdiff_t(c.head.size())), c.head);
  const auto band = got.begin() + std::ptrdiff_t(c.head.size());
  EXPECT_EQ(Bytes(band, band + std::ptrdiff_t(c.bandHead.size())), c.bandHead);
  EXPECT_EQ(band[std::ptrdiff_t(c.bandHead.size())], c.firstByte);
  EXPECT_EQ(Bytes(got.end() - std::ptrdiff_t(c.tail.size()), got.end()), c.tail);
  EXPECT_TRUE(filled(211, 16, 630, 250, 15)) << "the plot's background is white now";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PrintWindowRun,
    ::testing::Values(
        RunCase{"Defaults", "{Up}", {27, 2, 27, '3', 25}, {27, 'L', 164, 1}, 0, {27, 2, 13, 10}, 5 + 30 * 425 + 4},
        RunCase{"Mode3", "{Down}{Down}{Down}{Enter}{Down}{Down}{Enter}{Down}{Down}", {27, 2, 27, '3', 21},
                {27, '*', 3, 164, 1}, 0, {27, 2, 13, 10}, 5 + 30 * 426 + 4},
        RunCase{"Mode4Inverse", "{Down}{Down}{Enter}{Enter}{Down}{Enter}{Up}{Enter}{Down}{Down}", {27, 2},
                {27, '*', 4, 164, 1}, 255, {27, 2, 13, 10}, 2 + 30 * 426 + 4},
        RunCase{"EscInPopupsKeepsTheDefaults",
                "{Enter}{Up}{Esc}{Down}{Down}{Enter}{Esc}{Down}{Enter}{Down}{Esc}{Up}{Up}{Enter}xyz{Esc}{Up}{Up}",
                {27, 2, 27, '3', 25}, {27, 'L', 164, 1}, 0, {27, 2, 13, 10}, 5 + 30 * 425 + 4},
        RunCase{"CommentOnTop", "{Enter}{Enter}{Down}{Enter}Hi{Enter}{Up}{Up}", {27, 2, 'H', 'i', 13, 10, 27, 2},
                {27, '3', 25, 27, 'L'}, 164, {27, 2}, 2 + 4 + 5 + 30 * 425 + 2},
        RunCase{"CommentBelow", "{Down}{Enter}Hi{Enter}{Up}{Up}", {27, 2, 27, '3', 25}, {27, 'L', 164, 1}, 0,
                {27, 2, 'H', 'i', 13, 10}, 5 + 30 * 425 + 6},
        // Typing stops at pixel 368: 46 of the 50 characters typed.
        RunCase{"CommentStopsAtColumn46", "{Down}{Enter}xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx{Enter}{Up}{Up}",
                {27, 2, 27, '3', 25}, {27, 'L', 164, 1}, 0, {'x', 'x', 13, 10}, 5 + 30 * 425 + 2 + 46 + 2}),
    CaseName());

TEST_F(PrintWindowTest, TheTransferFunctionPanelIsASecondRunASecondLater) {
  english();
  play("{Down}{Down}{Down}{Down}{Enter}" + shot("on") + "{Down}{Enter}{wait 100}" + shot("first") + "{Enter}" +
       "{wait 1200}" + shot("second") + "{Enter}");
  printWindow();
  Expected on(315, 141, 340, 148, 4);
  on.text(315, 141, "On", 15);  // the highlight went over "Off"
  EXPECT_TRUE(on.matches(shotPixels("on")));
  const Bytes got = printed();
  const std::size_t plot = 5 + 30 * 425 + 4, panel = 5 + 6 * 413 + 4;
  ASSERT_EQ(got.size(), plot + panel);
  EXPECT_EQ(Bytes(got.begin() + plot, got.begin() + plot + 9), (Bytes{27, 2, 27, '3', 25, 27, 'L', 152, 1}));
  const auto second = shotPixels("second");
  EXPECT_TRUE(filled(second, 211, 16, 630, 150, 15)) << "the plot was printed before the panel (above its question)";
  EXPECT_TRUE(filled(second, 221, 301, 628, 348, 2)) << "which waits for its own answer";
  EXPECT_TRUE(filled(221, 301, 628, 348, 15)) << "and then the panel";
}

// ---- the overlaid build ----------------------------------------------------

class OverlaidPrintWindowTest : public PrintWindowTest {
 protected:
  void SetUp() override {
    PrintWindowTest::SetUp();
    overlaid_.emplace();
  }
  void TearDown() override {
    overlaid_.reset();
    PrintWindowTest::TearDown();
  }
  std::optional<AsOverlaidBuild> overlaid_;
};

// One more row, the number of copies; the comment on top by default; the
// cursor through rows 0 to 5; the clock on key 25.
TEST_F(OverlaidPrintWindowTest, CopiesRowCommentOnTopAndTheClock) {
  english();
  play(shot("open") + "{Up}" + shot("up") + "{Up}" + shot("upagain") + "{Down}{Down}" + shot("down") +
       "{#25}" + shot("clock") + "{Esc}{Esc}");
  printWindow();
  const auto open = shotPixels("open");
  EXPECT_TRUE(textAt(open, 211, 151, "Copies number -", 15));
  EXPECT_TRUE(textAt(open, 360, 151, "1", 15));
  EXPECT_TRUE(textAt(open, 339, 101, "Up", 15)) << "the comment goes on top";
  EXPECT_TRUE(textAt(open, 385, 101, ")", 15)) << "row 0 closes its value";
  EXPECT_EQ(shotPixel(shotPixels("up"), 210, 185), 4) << "Up from row 0: GO PRINT";
  EXPECT_EQ(shotPixel(shotPixels("upagain"), 210, 155), 4) << "Up from GO PRINT: the copies row";
  EXPECT_EQ(shotPixel(shotPixels("down"), 210, 105), 4) << "Down from the copies row and GO PRINT: row 0";
  EXPECT_TRUE(filled(shotPixels("clock"), 150, 320, 200, 330, 7)) << "the clock panel";
  EXPECT_TRUE(printed().empty());
}

// Each copy prints screen areas only: the strip above the plot (two bands
// of 416 columns), then the plot of the whole screen (30 bands of 420), no
// comment text, and the screen stays as it was.
TEST_F(OverlaidPrintWindowTest, CopiesOfScreenAreasWithoutTheComment) {
  const auto before = snapshot();
  // Two copies, a comment that must not be sent.
  play("{Down}{Enter}Hi{Enter}{Down}{Down}{Down}{Down}" + fieldValue("2") + shot("two") + "{Down}{Enter}" +
       "{wait 500}{Enter}{wait 500}{Enter}{wait 500}{Enter}{wait 500}{Enter}");
  printWindow();
  EXPECT_TRUE(textAt(shotPixels("two"), 360, 151, "2", 15)) << "two copies";
  const Bytes got = printed();
  const std::size_t strip = 5 + 2 * 421 + 2, plot = 5 + 30 * 425 + 2;
  ASSERT_EQ(got.size(), 2 * (strip + plot));
  EXPECT_EQ(Bytes(got.begin(), got.begin() + 9), (Bytes{27, 2, 27, '3', 25, 27, 'L', 160, 1})) << "the strip first";
  EXPECT_EQ(Bytes(got.begin() + std::ptrdiff_t(strip), got.begin() + std::ptrdiff_t(strip) + 9),
            (Bytes{27, 2, 27, '3', 25, 27, 'L', 164, 1}))
      << "then the plot";
  EXPECT_EQ(std::search(got.begin(), got.end(), std::begin("Hi"), std::begin("Hi") + 2), got.end()) << "no comment";
  EXPECT_TRUE(samePixels(before, page(), 211, 16, 630, 250)) << "no white painting";
}

// The clock is offered in the window's popups too, and each goes on after it.
TEST_F(OverlaidPrintWindowTest, TheClockFromEachPopup) {
  for (const char* openPopup : {"{Enter}", "{Down}{Enter}", "{Down}{Down}{Down}{Enter}"}) {
    SCOPED_TRACE(openPopup);
    play(std::string(openPopup) + "{#25}" + shot("clock") + "{Esc}{Esc}");
    printWindow();
    EXPECT_TRUE(filled(shotPixels("clock"), 150, 320, 200, 330, 7)) << "the clock panel";
  }
  EXPECT_TRUE(printed().empty());
}

TEST_F(OverlaidPrintWindowTest, AnAbsentPrinterIsAskedForAgainUntilEsc) {
  english();
  const std::string missing = ::testing::TempDir() + "velkant_no_such_dir_" + std::to_string(::getpid());
  ::setenv("VELKANT_LPT1", (missing + "/LPT1.PRN").c_str(), 1);
  // Esc at the second question ends the printing: no further area is asked for.
  play("{Up}{Enter}{wait 100}" + shot("absent1") + "{Enter}{wait 100}" + shot("absent2") + "{Esc}");
  printWindow();
  for (const char* s : {"absent1", "absent2"}) {
    const auto shot = shotPixels(s);
    EXPECT_GT(shotCount(shot, 15, 100, 170, 540, 185), 100) << s << ": message 19 is shown";
  }
  EXPECT_FALSE(fs::exists(missing));
}

}  // namespace
}  // namespace screen_test
