// The about menu and the credits panel pixel for pixel, their keys, the
// help they open, and the help window itself: its frame, the hint and
// sixteen lines of the section shown.
#include "shell/about_screens.h"

#include "files/help_sections.h"
#include "files/help_viewer.h"
#include "platform/graphics.h"
#include "compare/command_window.h"
#include "shell/main_menu_actions.h"
#include "shell/startup.h"
#include "workspace/workspace_loop.h"
#include <cmath>
#include <filesystem>
#include <fstream>

#include "support/without_rights.h"
#include "tests/screen/screen_fixture.h"

namespace screen_test {
namespace {

// Four bars one pixel thick. Both corner points belong to the frame, so neighbouring sides overlap
// there.
void frame(Expected& e, int x1, int y1, int x2, int y2, int colour) {
  e.bar(x1, y1, x2, y1, colour).bar(x1, y2, x2, y2, colour).bar(x1, y1, x1, y2, colour).bar(x2, y1, x2, y2, colour);
}

struct AboutTexts {
  int language;
  std::string_view title;
  int titleX;
  std::array<std::string_view, 3> items;
};
const AboutTexts kAbout[] = {
    {kEnglish, "About ", 135, {"Programm and programers tiem", "Identification methods ", "Interface with ather programm"}},
    {kRussian, "Коротко о  "_cp, 120, {"Программе и разработчиках"_cp, "Методах идентификации"_cp, "Связи с другими программами"_cp}},
};

// Paints from back to front, since later bars cover earlier ones: shadow, panel, frame, title,
// highlight, items. highlighted counts from 1.
Expected aboutMenuOver(Pixels under, const AboutTexts& a, int highlighted) {
  Expected e(20, 20, 300, 80, under);
  e.bar(25, 25, 300, 80, 8).bar(20, 20, 295, 75, 1);
  frame(e, 25, 25, 290, 70, 15);
  // The gap in the frame's top row spans columns 115 to 195. At eight pixels a character the nine
  // visible places of the Russian title cover 120 to 191, so no frame line touches them.
  e.bar(115, 25, 195, 25, 1).text(a.titleX, 21, a.title, 15);
  // Item 2, for example, gets rows 45 to 55, with its text starting at row 46.
  e.bar(30, 35 + 10 * (highlighted - 1), 285, 45 + 10 * (highlighted - 1), 12);
  for (int k = 1; k <= 3; ++k) e.text(31, 36 + 10 * (k - 1), a.items[std::size_t(k - 1)], k == highlighted ? 14 : 15);
  return e;
}

// The help window with lines top..bottom of the section.
Expected helpWindowOver(Pixels under, const std::vector<std::string>& lines, int top, int bottom) {
  Expected e(100, 100, 550, 300, under);
  e.bar(105, 105, 550, 300, 8).bar(100, 100, 545, 295, 15);
  frame(e, 105, 105, 540, 290, 1);
  // The page is cleared over the top row of the hint's bar.
  e.bar(110, 276, 535, 285, 4);
  e.bar(110, 115, 535, 275, 15);
  for (int i = top; i <= bottom && i <= int(lines.size()); ++i)
    e.text(110, 115 + 10 * (i - top), lines[std::size_t(i - 1)], 1);
  e.text(112, 276, "Для промотра используй : <\x18>,<\x19>,<PgDn>,<PgUp>"_cp, 15);
  return e;
}

// Reads velkant.hlp from the current directory with the program's own loader. ASSERT needs a void
// function, so a failed load is only recorded here, and the lines returned may then be too few for
// a full window.
std::vector<std::string> sectionLines(std::string_view name) {
  dos::TextFile f;
  EXPECT_EQ(f.openRead("velkant.hlp"), 0);
  HelpSection s;
  EXPECT_EQ(loadHelpSection(f, name, s), HelpLoad::loaded);
  return s.lines;
}

using AboutScreens = ScreenTest;

TEST_F(AboutScreens, MenuPixelForPixelInBothLanguages) {
  for (const AboutTexts& a : kAbout) {
    ws().Language = std::int16_t(a.language);
    patternPage();
    const auto before = snapshot();
    // An unusual viewport, so that the check after aboutMenu shows the caller's own setting coming
    // back and not just the full screen.
    gfx::setViewPort(20, 11, 620, 24, true);
    // Up from item 1 wraps to item 3 and Down from item 3 wraps to item 1, so both ends of the
    // list are tried.
    play(shot("open") + "{Up}" + shot("up") + "{Down}" + shot("down") + "{Esc}");
    aboutMenu();
    EXPECT_TRUE(viewportIs(20, 11, 620, 24, true));
    EXPECT_TRUE(samePixels(before, page()));
    EXPECT_TRUE(aboutMenuOver(before, a, 1).matches(shotPixels("open")));
    EXPECT_TRUE(aboutMenuOver(before, a, 3).matches(shotPixels("up"))) << "Up on item 1 selects item 3";
    EXPECT_TRUE(aboutMenuOver(before, a, 1).matches(shotPixels("down")));
  }
}

TEST_F(AboutScreens, HelpTopicsOpenTheirSectionsAndTheMenuStays) {
  struct Case {
    std::string keys;
    std::string_view section;
  };
  // Down goes from item 1 to item 2, and Up wraps to item 3. Item 1 leads to the credits panel and
  // has a test of its own.
  for (const Case& c : {Case{"{Down}", help_section::kMethods}, Case{"{Up}", help_section::kCompanions}}) {
    patternPage();
    const auto before = snapshot();
    play(c.keys + "{Enter}" + shot("help") + "{Esc}" + shot("menu") + "{Esc}");
    aboutMenu();
    const auto help = shotPixels("help");
    const std::vector<std::string> lines = sectionLines(c.section);
    ASSERT_GE(lines.size(), 16u);
    // The shot serves as its own background, so only the pixels that helpWindowOver paints are
    // really compared.
    EXPECT_TRUE(helpWindowOver(help, lines, 1, 16).matches(help));
    EXPECT_TRUE(aboutMenuOver(before, kAbout[1], c.keys == "{Down}" ? 2 : 3).matches(shotPixels("menu")))
        << "after the help the menu is open again";
  }
}

TEST_F(AboutScreens, CreditsPanelThenHelpUnlessEscape) {
  // Escape goes from the credits straight back to the menu. Space and F1 lead to the help first,
  // which then needs an Escape of its own.
  for (const std::string key : {"{Esc}", "{Space}", "{F1}"}) {
    patternPage();
    const auto before = snapshot();
    std::string keys = "{Enter}" + shot("credits") + key;
    if (key != "{Esc}") keys += shot("help") + "{Esc}";
    play(keys + shot("menu") + "{Esc}");
    aboutMenu();
    const auto credits = shotPixels("credits");
    // Only the shadow strips and the frame are compared exactly here; the texts inside are checked
    // by counting pixels of their colours.
    Expected panel(100, 20, 550, 300, credits);
    panel.bar(546, 25, 550, 300, 8).bar(105, 296, 550, 300, 8);
    frame(panel, 105, 25, 540, 290, 15);
    EXPECT_TRUE(panel.matches(credits)) << key;
    EXPECT_GT(countColour(credits, 15, 110, 30, 535, 60), 100) << "the stroked credit lines";
    EXPECT_GT(countColour(credits, 4, 110, 90, 535, 110), 100) << "the stroked name in red";
    EXPECT_GT(countColour(credits, 15, 110, 130, 535, 257), 500) << "the bitmap credit lines";
    EXPECT_TRUE(aboutMenuOver(before, kAbout[1], 1).matches(shotPixels("menu"))) << key;
    if (key != "{Esc}") {
      const auto help = shotPixels("help");
      EXPECT_TRUE(helpWindowOver(help, sectionLines(help_section::kProgram), 1, 16).matches(help)) << key;
    }
  }
}

TEST_F(AboutScreens, CreditTextsFitThePanel) {
  // The stroked lines in the styles the panel writes them with, measured
  // by the graphics library, and the bitmap lines, all within the
  // panel's 425 pixels.
  play(shot("credits") + "{Esc}");
  creditsScreen();
  const auto credits = shotPixels("credits");
  // Text may use columns 110 to 535 and the frame stands at 540, so the four columns between must
  // hold neither text colour. Rows 30 to 289 leave out the frame's own lines at 25 and 290.
  EXPECT_EQ(countColour(credits, 15, 536, 30, 539, 289), 0) << "nothing reaches the frame";
  EXPECT_EQ(countColour(credits, 4, 536, 30, 539, 289), 0);
}

TEST_F(AboutScreens, HelpWindowPagesThroughASection) {
  const std::vector<std::string> lines = sectionLines(help_section::kEditWindow);
  ASSERT_GT(lines.size(), 17u);
  patternPage();
  const auto before = snapshot();
  gfx::setViewPort(220, 300, 630, 349, true);
  play(shot("first") + "{Down}" + shot("down") + "{PgDn}" + shot("pgdn") + "{Esc}");
  helpViewer(help_section::kEditWindow);
  EXPECT_TRUE(viewportIs(220, 300, 630, 349, true));
  EXPECT_TRUE(samePixels(before, page()));
  EXPECT_TRUE(helpWindowOver(before, lines, 1, 16).matches(shotPixels("first")));
  EXPECT_TRUE(helpWindowOver(before, lines, 2, 17).matches(shotPixels("down")));
  // The expected range comes from turnHelpPage itself, so this checks that the window shows what
  // the pager computes, not the paging rule.
  HelpPage p{2, 17};
  turnHelpPage(p, int(lines.size()), kbd::PgDn);
  EXPECT_TRUE(helpWindowOver(before, lines, p.top, p.bottom).matches(shotPixels("pgdn")));
}

TEST_F(AboutScreens, MissingHelpFileIsMessage22AndTheWindowCloses) {
  const std::string previous = dos::getCurrentDir();
  // The help file is looked up in the current directory, so the test moves to the root, which is
  // expected to hold none. The old directory is restored before the results are checked.
  ASSERT_EQ(dos::changeDir("/"), 0);
  patternPage();
  const auto before = snapshot();
  play(shot("message") + "{Esc}");
  helpViewer(help_section::kEditWindow);
  dos::changeDir(previous);
  EXPECT_TRUE(samePixels(before, page()));
  EXPECT_GT(countColour(shotPixels("message"), 4, 100, 150, 550, 200), 1000) << "the red message box";
  EXPECT_TRUE(textAt(shotPixels("message"), 320 - 4 * 22 - 10 + 10, 175, messageText(22), 15));
}

TEST_F(AboutScreens, HelpFileThatCannotBeOpenedIsMessage28) {
  namespace fs = std::filesystem;
  const fs::path previous = fs::current_path();
  // The process id keeps test runs side by side out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("velkant_help28_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Others may list and enter the directory, so without special rights the file is still found and
  // only opening it fails. That sets this case apart from the missing file of message 22.
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  std::ofstream(dir / "velkant.hlp", std::ios::binary) << helpMarker(true, help_section::kEditWindow) << "\r\n";
  fs::permissions(dir / "velkant.hlp", fs::perms::none);
  fs::current_path(dir);
  patternPage();
  const auto before = snapshot();
  const std::string message = shot("message");
  // Without the right to read the file (the super-user reads everything).
  const int status = runWithoutRights([&] {
    play(message + "{Esc}");
    helpViewer(help_section::kEditWindow);
    // The result travels out as a status, 0 for a restored screen, and is judged after the call.
    return samePixels(before, page()) ? 0 : 1;
  });
  // The directory is left before remove_all deletes it.
  fs::current_path(previous);
  fs::remove_all(dir);
  EXPECT_EQ(status, 0) << "the window closes and the screen is put back";
  // The text is centred on column 320 with four pixels per character to each side: 30 characters
  // would start at 320 - 120 = 200. The -10 and +10 cancel out.
  EXPECT_TRUE(textAt(shotPixels("message"), 320 - 4 * int(messageText(28).size()) - 10 + 10, 175, messageText(28), 15));
}

TEST_F(AboutScreens, EveryScreenOffersItsOwnSectionOnF1) {
  // The keys open the help, one Escape closes it, and out must then leave the screen completely.
  // The view window takes two Escapes, one for itself and one for the workspace beneath it.
  struct Case {
    const char* screen;
    std::string keys;  // from the screen to its help
    std::string_view section;
    std::string out;  // from the screen back to the caller
    void (*run)();
  };
  const Case cases[] = {
      {"workspace", "{F1}", help_section::kEditWindow, "{Esc}", openWorkspace},
      {"workspace by \";\"", ";", help_section::kEditWindow, "{Esc}", openWorkspace},
      {"view window", "{F5}{F1}", help_section::kViewWindow, "{Esc}{Esc}", openWorkspace},
      {"command window", "{F1}", help_section::kCommandWindow, "{Esc}", commandWindow},
      // The ranking popup of regression analysis, on a rising curve of 20 points.
      {"regression analysis", "{F1}", help_section::kRegression, "{Esc}",
       [] {
         PointTable& t = ws().pointTable;
         t.count = 20;
         // Samples 1 - exp(-t / 2): i = 2 gives t = 1 and about 0.39, i = 20 gives t = 10 and
         // about 0.99.
         for (int i = 1; i <= 20; ++i) {
           t.abscissa[i] = 0.5 * i;
           t.ordinate[i] = 1 - std::exp(-0.25 * i);
         }
         runMainMenuItem(3);
       }},
  };
  for (const Case& c : cases) {
    // Every case starts from the same three points; the regression case then puts its twenty in
    // their place.
    setPoints({{0, 0}, {1, 0.5}, {2, 1}});
    play(c.keys + shot("help") + "{Esc}" + c.out);
    c.run();
    const auto help = shotPixels("help");
    EXPECT_TRUE(helpWindowOver(help, sectionLines(c.section), 1, 16).matches(help)) << c.screen;
  }
}

TEST_F(AboutScreens, HostileHelpFileIsPagedToItsEnd) {
  // No end marker, 5000 lines of bytes of every value, one line of
  // 100 000 characters: 999 lines are shown, the last page reachable.
  namespace fs = std::filesystem;
  const fs::path previous = fs::current_path();
  const fs::path dir = fs::temp_directory_path() / ("velkant_hostile_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    std::ofstream out(dir / "velkant.hlp", std::ios::binary);
    out << helpMarker(true, help_section::kViewWindow) << "\r\n" << std::string(100000, 'x') << "\r\n";
    for (int i = 0; i < 5000; ++i) {
      std::string line;
      // 0x1A marks the end of a DOS text file, so it is written as 0 to keep the rest of the file
      // in play. For example, i = 256 and k = 2 give 1818 % 256 = 26, which is 0x1A.
      for (int k = 0; k < i % 90; ++k) line += char((i * 7 + k * 13) % 256 == 0x1A ? 0 : (i * 7 + k * 13) % 256);
      out << line << "\r\n";
    }
  }
  fs::current_path(dir);
  patternPage();
  const auto before = snapshot();
  std::string keys;
  // 999 lines make 63 pages of sixteen, so 70 presses also try {PgDn} with the end already
  // reached.
  for (int i = 0; i < 70; ++i) keys += "{PgDn}";
  play(keys + shot("end") + "{Down}{Up}{PgUp}{Esc}");
  helpViewer(help_section::kViewWindow);
  fs::current_path(previous);
  fs::remove_all(dir);
  EXPECT_TRUE(samePixels(before, page()));
  const auto end = shotPixels("end");
  // The hint's eight-pixel letters start at row 276, so rows 284 and 285 lie below them and must
  // be solid bar.
  EXPECT_TRUE(filled(end, 110, 284, 535, 285, 4)) << "the hint bar is there";
  EXPECT_GT(countColour(end, 1, 110, 115, 535, 275), 500) << "the last page shows text";
}

TEST_F(AboutScreens, UnknownSectionOpensAndClosesAtOnce) {
  patternPage();
  const auto before = snapshot();
  // No keys are played, so helpViewer has to return without waiting for one.
  play("");
  helpViewer("\"Нет такого раздела\""_cp);
  EXPECT_TRUE(samePixels(before, page()));
}

}  // namespace
}  // namespace screen_test
