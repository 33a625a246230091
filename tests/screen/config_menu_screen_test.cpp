// The configuration menu, the language menu and the path dialog pixel for
// pixel in both languages, the language switch, Velkant.cfg written and
// left alone, every message of their failures, and the companion programs
// started from their directory.
#include "files/config_menu.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/dos_files.h"
#include "screen/popup.h"
#include "support/case_name.h"
#include "support/without_rights.h"
#include "tests/screen/screen_fixture.h"

namespace screen_test {
namespace {

namespace fs = std::filesystem;

// The message box of message n is on the shot, in the current language.
::testing::AssertionResult showsMessage(Pixels shot, int n) {
  // Glyphs are 8 pixels wide and the box is sized by the longer of title and text. For 17
  // characters W is 136, so 319.5 - 68 - 10 = 241.5 rounds to x1 = 242, and the text starts 10
  // pixels inside it. Both strings come from the message table as it stands now, so a shot taken
  // in one language must be checked before switching to another.
  const std::string_view title = messageText(0), text = messageText(n);
  const double W = 8.0 * double(std::max(title.size(), text.size()));
  const int x1 = int(std::lround(639.0 / 2 - W / 2 - 10));
  return textAt(shot, x1 + 10, 175, text, 15);
}

// Four bars, each one pixel thick, since both end coordinates of a bar are painted.
void frame(Expected& e, int x1, int y1, int x2, int y2, int colour) {
  e.bar(x1, y1, x2, y1, colour).bar(x1, y2, x2, y2, colour).bar(x1, y1, x1, y2, colour).bar(x2, y1, x2, y2, colour);
}

// Absolute screen coordinates. The shadow is the body shifted by 5 pixels right and down; gapX1 to
// gapX2 is the stretch of the frame's top edge that is cleared for the title.
struct PopupLayout {
  Rect shadow, body;
  int bodyColour;
  Rect frame;
  int gapX1, gapX2, titleX, titleY;
};

// A popup's window over what was under it.
Expected popupOver(Pixels under, const PopupLayout& p, std::string_view title) {
  // The region checked is the union of body and shadow. Its top right and bottom left corners, 5
  // by 5 pixels, belong to neither and must still show what was under the popup.
  Expected e(p.body.x1, p.body.y1, p.shadow.x2, p.shadow.y2, under);
  // The shadow goes first, because the body covers all of it but a strip at the right and the
  // bottom.
  e.bar(p.shadow.x1, p.shadow.y1, p.shadow.x2, p.shadow.y2, 8);
  e.bar(p.body.x1, p.body.y1, p.body.x2, p.body.y2, p.bodyColour);
  frame(e, p.frame.x1, p.frame.y1, p.frame.x2, p.frame.y2, 15);
  // The gap is cut after the frame is drawn and before the title, which sits across the frame's
  // top line.
  e.bar(p.gapX1, p.frame.y1, p.gapX2, p.frame.y1, p.bodyColour);
  e.text(p.titleX, p.titleY, title, 15);
  return e;
}

constexpr PopupLayout kConfigLayout{{405, 25, 600, 100}, {400, 20, 595, 95}, 1, {405, 25, 585, 90}, 445, 550, 450, 22};
constexpr PopupLayout kLanguageLayout{{355, 45, 500, 90}, {350, 40, 495, 85}, 9, {355, 45, 490, 80}, 380, 465, 385, 41};
constexpr PopupLayout kPathLayout{{155, 45, 600, 110}, {150, 40, 595, 105}, 1, {160, 45, 590, 100}, 310, 400, 330, 41};

// The texts of one language as they stand on the screen. Positions are worked out as 8 pixels
// times size(), so every string needs one byte per character.
struct Language {
  int language;
  std::string_view configTitle, languageTitle, pathTitle;
  std::array<std::string_view, 5> items;
  std::array<std::string_view, 2> languages;
  std::array<std::string_view, 4> rows;
};
// These are compared glyph by glyph with the screen: changing a spelling here without the same
// change in the program's text fails the tests. Tests that never call setLanguage use entry 1, so
// they rely on the fixture starting in Russian.
const Language kLanguages[] = {
    {kEnglish, "Configuration", " Lengvige", "Path",
     {"Set lengvige", "Set data path", "Set time o\"clok", "MIRTAN", "POLDENS"},
     {"English", "Russien"},
     {"Dates  :", "MIRTAN :", "POLDENS:", "Save config file"}},
    {kRussian, "Конфигурация"_cp, "  Языки"_cp, "Путь"_cp,
     {"Установка языка"_cp, "Установка пути"_cp, "Установка таймера"_cp, "МИРТАН"_cp, "ПОЛДЕНС"_cp},
     {"Английский"_cp, "Русский"_cp},
     {"Данных :"_cp, "МИРТАН :"_cp, "ПОЛДЕНС:"_cp, "Сохранить файл конфигурации"_cp}},
};

// Items count from 1 and lie 10 pixels apart: item 5 has its bar at y = 75 to 85 and its text at y
// = 76. The bar must be down before the texts, or it would wipe out the highlighted one.
Expected configMenuOver(Pixels under, const Language& l, int highlighted) {
  Expected e = popupOver(under, kConfigLayout, l.configTitle);
  for (int k = 1; k <= 5; ++k) {
    const int y = 35 + 10 * (k - 1);
    if (k == highlighted) e.bar(410, y, 580, y + 10, 12);
  }
  for (int k = 1; k <= 5; ++k) e.text(411, 36 + 10 * (k - 1), l.items[std::size_t(k - 1)], k == highlighted ? 14 : 15);
  return e;
}

Expected languageMenuOver(Pixels under, const Language& l, int highlighted) {
  Expected e = popupOver(under, kLanguageLayout, l.languageTitle);
  // Unlike the configuration menu, the bar starts in the same column as the text, x = 360. Item 2
  // gives y = 65 to 75.
  e.bar(360, 55 + 10 * (highlighted - 1), 485, 65 + 10 * (highlighted - 1), 12);
  for (int k = 1; k <= 2; ++k) e.text(360, 56 + 10 * (k - 1), l.languages[std::size_t(k - 1)], k == highlighted ? 14 : 15);
  return e;
}

// Rows count from 0 here: 0 to 2 are the three paths and 3 is the save row, whose bar lies at y =
// 80 to 90.
Expected pathDialogOver(Pixels under, const Language& l, const std::array<std::string, 3>& paths, int row) {
  Expected e = popupOver(under, kPathLayout, l.pathTitle);
  e.bar(165, 50 + 10 * row, 585, 60 + 10 * row, 12);
  for (int r = 0; r < 3; ++r) {
    e.text(166, 51 + 10 * r, l.rows[std::size_t(r)], 14);
    // The path follows its label directly. Each of the three labels is 8 characters long in both
    // languages, so a path starts at 166 + 64 = 230, the column the tests below use.
    e.text(166 + 8 * int(l.rows[std::size_t(r)].size()), 51 + 10 * r, paths[std::size_t(r)], 15);
  }
  e.text(265, 81, l.rows[3], 14);
  return e;
}

// Gives each test an empty directory of its own as the current one, because the program opens
// Velkant.cfg by its bare name.
class ConfigMenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    previous_ = fs::current_path();
    // The line number alone would not do: all rows of a parameterised test share one. The random
    // part keeps them and parallel runs apart.
    root_ = fs::temp_directory_path() / ("vcfg_" + std::to_string(std::random_device{}() % 100000) + "_" +
                                         std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line()));
    fs::create_directories(root_);
    fs::current_path(root_);
    dos::ioResult();
  }
  void TearDown() override {
    // The hook outlives the test that sets it, so it is removed here, or later tests would meet
    // the same failed writes.
    dos::setWriteStepHook({});
    // The directory is left before it is deleted; otherwise the process would stay in one that no
    // longer exists, and current_path() in the next SetUp would throw.
    fs::current_path(previous_);
    fs::remove_all(root_);
    ScreenTest::TearDown();
  }
  // The language is set before the table is rebuilt, so that messageText and the message boxes
  // follow it.
  void setLanguage(int language) {
    ws().Language = std::int16_t(language);
    buildMessageTable();
  }
  // Binary mode keeps each \r\n as the two bytes given. The stream is a temporary, closed at the
  // end of the statement, so the file is complete when the next line runs.
  static void writeFile(const fs::path& p, std::string_view bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  // A file that does not exist reads as an empty string, just like an empty one.
  static std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path root() const { return root_; }

 private:
  fs::path previous_, root_;
};

// Velkant.cfg has nine lines, three for each path: directory, name and extension. These six are
// the entries of MIRTAN and POLDENS, both empty.
const std::string kSixEmpty = "\r\n\r\n\r\n\r\n\r\n\r\n";

// ---- configuration menu --------------------------------------------------

TEST_F(ConfigMenuTest, MenuPixelForPixelAndThePutBackScreen) {
  for (const Language& l : kLanguages) {
    setLanguage(l.language);
    patternPage();
    const auto before = snapshot();
    // A viewport of only 14 rows, most of it outside the menu. A menu drawn relative to it,
    // clipped by it, or leaving another one set would show up in the checks below.
    gfx::setViewPort(20, 11, 620, 24, true);
    // Keys and shots are queued first and consumed while configMenu runs; a shot takes the picture
    // at its place among the keys. Four Downs lead from item 1 to item 5.
    play(shot("open") + "{Down}{Down}{Down}{Down}" + shot("fifth") + "{Down}" + shot("wrapped") + "{Up}" +
         shot("back") + "{Esc}");
    configMenu();
    EXPECT_TRUE(viewportIs(20, 11, 620, 24, true));
    EXPECT_TRUE(samePixels(before, page())) << "the screen under the menu is put back";
    // Moving leaves a plain item on its blue bar; the first picture is the
    // one the menu opens with.
    EXPECT_TRUE(configMenuOver(before, l, 1).matches(shotPixels("open")));
    EXPECT_TRUE(configMenuOver(before, l, 5).matches(shotPixels("fifth")));
    EXPECT_TRUE(configMenuOver(before, l, 1).matches(shotPixels("wrapped"))) << "Down on item 5 wraps to 1";
    EXPECT_TRUE(configMenuOver(before, l, 5).matches(shotPixels("back"))) << "Up on item 1 wraps to 5";
  }
}

TEST_F(ConfigMenuTest, TimerItemDoesNothingAndTheMenuStays) {
  patternPage();
  const auto before = snapshot();
  play("{Down}{Down}{Enter}" + shot("after") + "{Esc}");
  configMenu();
  EXPECT_TRUE(configMenuOver(before, kLanguages[1], 3).matches(shotPixels("after")));
  // Going through the menu without saving must not create the file.
  EXPECT_FALSE(fs::exists("Velkant.cfg"));
}

// ---- language menu -------------------------------------------------------

TEST_F(ConfigMenuTest, LanguageMenuPixelForPixelStartsOnTheFirstItem) {
  for (const Language& l : kLanguages) {
    setLanguage(l.language);
    patternPage();
    const auto before = snapshot();
    // The single Esc at the end has to close both menus, as no other key follows. The first shot
    // expects item 1 highlighted in Russian too, though Russian is the second item.
    play("{Enter}" + shot("menus") + "{Down}" + shot("second") + "{Down}" + shot("wrapped") + "{Esc}");
    configMenu();
    EXPECT_TRUE(samePixels(before, page())) << "Esc closes both menus";
    EXPECT_EQ(ws().Language, l.language) << "Esc changes nothing";
    // The configuration menu around it; the window drawn over it.
    const auto menus = shotPixels("menus");
    // The rectangle left out is the language window with its shadow, which overlaps the left part
    // of the configuration menu.
    EXPECT_TRUE(configMenuOver(before, l, 1).any(350, 40, 500, 90).matches(menus));
    // The shot serves as its own background: the pixels the window does not cover equal
    // themselves, and the comparison is about the window alone.
    EXPECT_TRUE(languageMenuOver(menus, l, 1).matches(menus));
    EXPECT_TRUE(languageMenuOver(menus, l, 2).matches(shotPixels("second")));
    EXPECT_TRUE(languageMenuOver(menus, l, 1).matches(shotPixels("wrapped")));
  }
}

TEST_F(ConfigMenuTest, ChoosingALanguageSwitchesTheMessagesAndClosesTheMenus) {
  struct Case {
    int from;
    std::string keys;
    int to;
  };
  // The language menu opens on English, so two Enters choose it and a Down between them chooses
  // Russian. The last case picks the language already in use, which must close the menus as well.
  for (const Case& c : {Case{kRussian, "{Enter}{Enter}", kEnglish}, Case{kEnglish, "{Enter}{Down}{Enter}", kRussian},
                        Case{kEnglish, "{Enter}{Enter}", kEnglish}}) {
    setLanguage(c.from);
    patternPage();
    const auto before = snapshot();
    // The shot and the Esc after the choice are meant for the message box opened below. configMenu
    // must return having used only the keys of the case, or the box would be left without them.
    play(c.keys + shot("message") + "{Esc}");
    configMenu();
    EXPECT_TRUE(samePixels(before, page())) << "both menus closed";
    EXPECT_EQ(ws().Language, c.to);
    showMessage(3);
    const auto message = shotPixels("message");
    EXPECT_TRUE(showsMessage(message, 3)) << "the next message box speaks the new language";
    EXPECT_EQ(messageText(0), c.to == kEnglish ? std::string_view("message") : "сообщение"_cp);
  }
}

// ---- path dialog ---------------------------------------------------------

TEST_F(ConfigMenuTest, PathDialogPixelForPixelShowsTheFile) {
  // The three lines of an entry are joined as they are, with no separator added: the data entry
  // carries its backslash at the start of the name line, MIRTAN's at the end of the directory
  // line. The empty directory of POLDENS leaves just POLDENS.COM.
  writeFile("Velkant.cfg", "C:\\DATA\r\n\\*\r\n.DAT\r\nC:\\MIRTAN\\\r\nMIRTAN\r\n.EXE\r\n\r\nPOLDENS\r\n.COM\r\n");
  for (const Language& l : kLanguages) {
    setLanguage(l.language);
    patternPage();
    const auto before = snapshot();
    // From row 2 the first Up reaches row 1 and the second wraps to the save row. One Esc then
    // closes both the dialog and the menu.
    play("{Down}{Enter}" + shot("open") + "{Down}" + shot("second") + "{Up}{Up}" + shot("save") + "{Esc}");
    configMenu();
    EXPECT_TRUE(samePixels(before, page()));
    const std::array<std::string, 3> paths = {"C:\\DATA\\*.DAT", "C:\\MIRTAN\\MIRTAN.EXE", "POLDENS.COM"};
    const auto open = shotPixels("open");
    EXPECT_TRUE(pathDialogOver(open, l, paths, 0).matches(open));
    EXPECT_TRUE(pathDialogOver(open, l, paths, 1).matches(shotPixels("second")));
    EXPECT_TRUE(pathDialogOver(open, l, paths, 3).matches(shotPixels("save"))) << "Up on row 1 wraps to row 4";
  }
}

TEST_F(ConfigMenuTest, SavingWritesTheEditedPathsAndTheDialogShowsThemAgain) {
  // The first two keys open the dialog, the next Enter edits row 1 and the one after the text ends
  // the editing. The row stays selected, so a single Up wraps to the save row. Saving also closes
  // the menu, since no key is left for it.
  play("{Down}{Enter}{Enter}C:\\DATA\\*.*{Enter}{Up}{Enter}");
  configMenu();
  // The typed path is split before its last backslash and before its dot, which gives C:\DATA, \*
  // and .* on three lines.
  EXPECT_EQ(readFile("Velkant.cfg"), "C:\\DATA\r\n\\*\r\n.*\r\n" + kSixEmpty);
  play("{Down}{Enter}" + shot("again") + "{Esc}");
  configMenu();
  EXPECT_TRUE(textAt(shotPixels("again"), 166 + 64, 51, "C:\\DATA\\*.*", 15));
}

// A program path longer than its lines: the row shows at once what is
// written, and the dialog opened again shows the same.
TEST_F(ConfigMenuTest, ARowShowsWhatIsWrittenForALongEntry) {
  // LONGPROGNAME is cut to 8 characters and .EXEC to 4 with its dot. From row 2 it takes two Ups
  // to reach the save row.
  play("{Down}{Enter}{Down}{Enter}C:\\T\\LONGPROGNAME.EXEC{Enter}" + shot("edited") + "{Up}{Up}{Enter}");
  configMenu();
  EXPECT_EQ(readFile("Velkant.cfg"), "\r\n\r\n\r\nC:\\T\\\r\nLONGPROG\r\n.EXE\r\n\r\n\r\n\r\n");
  const auto edited = shotPixels("edited");
  EXPECT_TRUE(textAt(edited, 166 + 64, 61, "C:\\T\\LONGPROG.EXE", 15));
  // C:\T\LONGPROG.EXE has 17 characters and the typed text had 22, so remains of the longer text
  // would show in these two cells.
  EXPECT_TRUE(textAt(edited, 166 + 64 + 8 * 17, 61, "  ", 15)) << "nothing after the extension";
  play("{Down}{Enter}" + shot("again") + "{Esc}");
  configMenu();
  EXPECT_TRUE(textAt(shotPixels("again"), 166 + 64, 61, "C:\\T\\LONGPROG.EXE", 15));
}

TEST_F(ConfigMenuTest, EscapeLeavesTheFileUntouchedAfterEditing) {
  const std::string old = "OLD\r\n\\*\r\n.DAT\r\n" + kSixEmpty;
  writeFile("Velkant.cfg", old);
  // Two rows are edited and each edit is ended with Enter, so the changes are accepted in the
  // dialog but never saved. The file must keep its bytes all the same.
  play("{Down}{Enter}{Enter}{Bksp}{Bksp}NEW{Enter}{Down}{Enter}C:\\X.EXE{Enter}{Esc}");
  configMenu();
  EXPECT_EQ(readFile("Velkant.cfg"), old);
}

struct DialogFailure {
  const char* name;
  std::string file;         // Velkant.cfg before, "" for none
  int stepFailure;          // a write that fails at the temporary's creation with this status, 0 for none
  int messageOnOpen;        // 0 for none
  int messageOnSave;        // 0 for none
  std::string pathShown;    // the data path the dialog opens with
};

class PathDialogFailure : public ConfigMenuTest, public ::testing::WithParamInterface<DialogFailure> {};

// The keys are put together from the row: each message expected takes a shot and an Esc of its
// own. A message on opening does not stop the dialog, which is still shown and saved afterwards.
TEST_P(PathDialogFailure, ShowsItsMessageAndKeepsTheOldFile) {
  const DialogFailure& c = GetParam();
  if (!c.file.empty()) writeFile("Velkant.cfg", c.file);
  if (c.stepFailure != 0)
    dos::setWriteStepHook([s = c.stepFailure](dos::WriteStep step, std::string_view path) {
      // A result other than 0 makes the step fail with that status; 0 lets it go on. Only the
      // creation of a file ending in .cfg is hit.
      return step == dos::WriteStep::created && path.ends_with(".cfg") ? s : 0;
    });
  std::string keys = "{Down}{Enter}";
  if (c.messageOnOpen != 0) keys += shot("opening") + "{Esc}";
  keys += shot("dialog") + "{Up}{Enter}";
  if (c.messageOnSave != 0) keys += shot("saving") + "{Esc}";
  play(keys);
  configMenu();
  if (c.messageOnOpen != 0) { EXPECT_TRUE(showsMessage(shotPixels("opening"), c.messageOnOpen)); }
  if (c.messageOnSave != 0) { EXPECT_TRUE(showsMessage(shotPixels("saving"), c.messageOnSave)); }
  const auto dialog = shotPixels("dialog");
  EXPECT_TRUE(textAt(dialog, 166, 51, "Данных :"_cp, 14));
  if (!c.pathShown.empty()) { EXPECT_TRUE(textAt(dialog, 166 + 64, 51, c.pathShown, 15)); }
  // Paths are drawn in colour 15, so none of it may follow the expected path. For A\*.* the count
  // starts at 230 + 40 = 270; with no path expected it covers the whole field from 230.
  EXPECT_EQ(countColour(dialog, 15, 166 + 64 + 8 * int(c.pathShown.size()), 51, 584, 58), 0) << "nothing more shown";
  if (c.stepFailure != 0) { EXPECT_EQ(readFile("Velkant.cfg"), c.file) << "the old file is whole"; }
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(root())) names.push_back(e.path().filename().string());
  // The directory would stay empty only if there was no file before and the write failed. Each row
  // of the table expects one file: the old one kept, or the one newly written.
  EXPECT_EQ(names.size(), c.file.empty() && c.stepFailure != 0 ? 0u : 1u) << "no temporary is left";
}

// In the second row the file ends after four of its nine lines. The dialog then opens with no path
// at all, although the three lines of the data path were there. Status 5 at the creation leads to
// message 30 and status 101 to message 31.
const DialogFailure kDialogFailures[] = {
    {"NoFileOpensEmptyAndWritesOne", "", 0, 0, 0, ""},
    {"FileCutShortIsMessageFive", "C:\\DATA\r\n\\*\r\n.*\r\nC:\\T\\\r\n", 0, 5, 0, ""},
    {"FileThatCannotBeCreatedIsMessageThirty", "A\r\n\\*\r\n.*\r\n" + kSixEmpty, 5, 0, 30, "A\\*.*"},
    {"FullDiskIsMessageThirtyOne", "A\r\n\\*\r\n.*\r\n" + kSixEmpty, 101, 0, 31, "A\\*.*"},
};
INSTANTIATE_TEST_SUITE_P(Rows, PathDialogFailure, ::testing::ValuesIn(kDialogFailures),
                         CaseName());

TEST_F(ConfigMenuTest, UnreadableFileIsMessageThirty) {
  writeFile("Velkant.cfg", "A\r\n\\*\r\n.*\r\n" + kSixEmpty);
  ::chmod("Velkant.cfg", 0);
  // The first Esc closes the message, the second the dialog that opens after it together with the
  // menu.
  const std::string keys = "{Down}{Enter}" + shot("opening") + "{Esc}{Esc}";
  // The super-user reads every file: the dialog runs without those rights.
  ASSERT_EQ(runWithoutRights([&] {
              play(keys);
              configMenu();
              return 0;
            }),
            0);
  EXPECT_TRUE(showsMessage(shotPixels("opening"), 30));
}

// ---- companion programs --------------------------------------------------

constexpr std::string_view kToolDir = "tool dir; 2";

class CompanionTest : public ConfigMenuTest {
 protected:
  // A program whose name and directory hold a blank and a ";": it writes
  // the directory it runs in into "ran".
  void program() {
    // If the path went to a shell unquoted, it would be split at the blanks and cut at the
    // semicolons. Since the script writes to a relative name, the place of "ran" and its content
    // both tell where it was started.
    fs::create_directories(root() / kToolDir);
    const fs::path p = root() / kToolDir / "A B;C.SH";
    writeFile(p, "#!/bin/sh\npwd > ran\n");
    fs::permissions(p, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  }
  // The argument holds MIRTAN's three lines joined by \r\n, without a line end after the last,
  // which is added here.
  std::string configured(std::string_view mirtan) {
    return "\r\n*\r\n.DAT\r\n" + std::string(mirtan) + "\r\n\r\n\r\n";
  }
};

TEST_F(CompanionTest, ProgramRunsFromItsDirectoryAndTheOldOneComesBack) {
  program();
  // The slash at the end is needed, because directory and name are joined without a separator.
  const std::string dir = (root() / kToolDir).string() + "/";
  writeFile("Velkant.cfg", configured(dir + "\r\nA B;C\r\n.SH"));
  patternPage();
  const auto before = snapshot();
  // Three Downs lead to item 4, MIRTAN. The menu is still open after the program ends, so it needs
  // its own Esc.
  play("{Down}{Down}{Down}{Enter}" + shot("after") + "{Esc}");
  configMenu();
  EXPECT_EQ(fs::current_path(), root()) << "the current directory is the one before";
  EXPECT_EQ(readFile(root() / kToolDir / "ran"), (root() / kToolDir).string() + "\n");
  EXPECT_TRUE(configMenuOver(before, kLanguages[1], 4).matches(shotPixels("after"))) << "the menu stays, drawn";
}

// The entry spells the directory and the program in another case than the
// disk: both are found as a data file would be.
TEST_F(CompanionTest, ProgramIsFoundInAnotherCase) {
  fs::create_directories(root() / "tools");
  const fs::path p = root() / "tools" / "mirtan.exe";
  writeFile(p, "#!/bin/sh\npwd > ran\n");
  fs::permissions(p, fs::perms::owner_all);
  writeFile("Velkant.cfg", configured("TOOLS\\\r\nMIRTAN\r\n.EXE"));
  play("{Down}{Down}{Down}{Enter}" + shot("after") + "{Esc}");
  configMenu();
  EXPECT_EQ(readFile(root() / "tools" / "ran"), (root() / "tools").string() + "\n");
  EXPECT_FALSE(showsMessage(shotPixels("after"), 23));
}

// A program that renames the directory velkant was started in: velkant
// comes back to that directory under its new name, Velkant.cfg and all.
TEST_F(CompanionTest, ProgramThatRenamesTheStartDirectoryComesBackToIt) {
  fs::create_directories(root() / kToolDir);
  const fs::path p = root() / kToolDir / "MOVE.SH";
  writeFile(p, "#!/bin/sh\nmv ../start ../moved\n");
  fs::permissions(p, fs::perms::owner_all);
  // The start directory has to lie beside the tool directory, because the script reaches it as
  // ../start from there.
  fs::create_directories(root() / "start");
  fs::current_path(root() / "start");
  writeFile("Velkant.cfg", configured((root() / kToolDir).string() + "/\r\nMOVE\r\n.SH"));
  play("{Down}{Down}{Down}{Enter}{Esc}");
  configMenu();
  ASSERT_TRUE(fs::exists(root() / "moved"));
  // The old path no longer exists at this point, so returning by the remembered name would fail.
  EXPECT_EQ(fs::current_path(), root() / "moved");
}

struct CompanionFailure {
  const char* name;
  std::string file;  // Velkant.cfg, "" for none
  std::string here;  // a file of the current directory, "" for none
  std::string keys;  // to the item
  int message;
};

class CompanionFailureTest : public CompanionTest, public ::testing::WithParamInterface<CompanionFailure> {};

TEST_P(CompanionFailureTest, ShowsItsMessageAndStartsNothing) {
  const CompanionFailure& c = GetParam();
  // The program is there and could run in every case, so a missing "ran" really means that nothing
  // was started.
  program();
  if (!c.file.empty()) writeFile("Velkant.cfg", c.file);
  // This script names the tool directory in its output path, so a start from the current directory
  // would leave "ran" in the same place and be caught by the same check.
  if (!c.here.empty()) writeFile(c.here, "#!/bin/sh\npwd > \"" + std::string(kToolDir) + "/ran\"\n");
  play(c.keys + "{Enter}" + shot("message") + "{Esc}{Esc}");
  configMenu();
  EXPECT_TRUE(showsMessage(shotPixels("message"), c.message));
  EXPECT_FALSE(fs::exists(root() / kToolDir / "ran"));
  EXPECT_EQ(fs::current_path(), root());
}

// Up from item 1 wraps, so one Up is POLDENS and two are MIRTAN. Message 3 stands for no file, 32
// for a file that ends inside the entry, and 23 for an entry that is empty or cannot be started.
const CompanionFailure kCompanionFailures[] = {
    {"NoConfigurationFile", "", "", "{Up}{Up}", 3},
    {"EmptyEntryOfPoldens", "\r\n*\r\n.DAT\r\n" + kSixEmpty, "", "{Up}", 23},
    {"EmptyEntryOfMirtan", "\r\n*\r\n.DAT\r\n" + kSixEmpty, "", "{Up}{Up}", 23},
    {"FileCutShort", "\r\n*\r\n.DAT\r\n" + std::string(kToolDir) + "/\r\n", "", "{Up}{Up}", 32},
    {"NotInItsDirectory", "\r\n*\r\n.DAT\r\n\r\nA B;C\r\n.SH\r\n\r\n\r\n\r\n", "", "{Up}{Up}", 23},
    // Found in the current directory, but its own cannot be entered.
    {"DirectoryThatCannotBeEntered", "\r\n*\r\n.DAT\r\nnone/\r\nA B;C\r\n.SH\r\n\r\n\r\n\r\n", "A B;C.SH",
     "{Up}{Up}", 23},
    // A file without the right to run it.
    {"FileThatIsNoProgram", "\r\n*\r\n.DAT\r\n\r\nDATA\r\n.TXT\r\n\r\n\r\n\r\n", "DATA.TXT", "{Up}{Up}", 23},
};
INSTANTIATE_TEST_SUITE_P(Rows, CompanionFailureTest, ::testing::ValuesIn(kCompanionFailures),
                         CaseName());

}  // namespace
}  // namespace screen_test
