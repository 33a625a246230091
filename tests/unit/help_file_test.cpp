// The help viewer's loading and paging rules, on small hostile files, and
// the help file that ships with the program: every section a screen asks
// for is there, whole, and every line fits the window.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "files/help_sections.h"
#include "files/help_viewer.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "tests/unit/dos_scratch_dir.h"

namespace {

// These tests build small help files in a scratch directory, load one named section from them and
// check which lines are kept, cut or dropped. numberedLines and section make the bytes, and
// HelpLoadTest::load writes, opens and loads them. The paging tests need no file: they feed keys
// to the page functions and compare the range of lines shown. The last tests read the help file of
// the run directory, both as raw bytes and through the same loader. Loaded lines are charged to a
// global heap, so its budget has to be set before any loading.
constexpr std::string_view kViewWindow = "\"Окно просмотра\""_cp;
const std::string kName(kViewWindow);

// Both ends are included, and from greater than to gives an empty string. The range 1 to 3 gives
// three lines of 8 bytes, CR LF counted.
std::string numberedLines(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "line " + std::to_string(i) + "\r\n";
  return s;
}

// The body has to end in CR LF or be empty. Otherwise the end marker would join its last line and
// no longer match as a whole line.
std::string section(const std::string& body, const std::string& name = kName) {
  return helpMarker(true, name) + "\r\n" + body + helpMarker(false, name) + "\r\n";
}

class HelpLoadTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    // One test shrinks the budget, so each test starts again from the default.
    heap::reset(heap::kDefaultBudget);
  }
  // The same file is overwritten at each call, so a test may load several times. The loader must
  // replace what out held before, as the tests that pass one section twice rely on.
  HelpLoad load(const std::string& bytes, HelpSection& out, const std::string& name = kName) {
    writeBytes("velkant.hlp", bytes);
    dos::TextFile f;
    EXPECT_EQ(f.openRead("velkant.hlp"), 0);
    return loadHelpSection(f, name, out);
  }
};

TEST_F(HelpLoadTest, MarkersAreTheBlocksTheWordsAndTheName) {
  const std::string blocks(10, '\xB2');
  // The marker is spelled out by hand here because the other tests build their files with
  // helpMarker itself and would not notice a change in it.
  EXPECT_EQ(helpMarker(true, kName), blocks + std::string(" Начало раздела "_cp) + kName + " " + blocks);
  EXPECT_EQ(helpMarker(false, kName), blocks + std::string(" Конец раздела "_cp) + kName + " " + blocks);
}

TEST_F(HelpLoadTest, SectionBetweenItsMarkersAmongOthers) {
  constexpr std::string_view kCommandWindow = "\"Командное окно\""_cp;
  const std::string other(kCommandWindow);
  HelpSection s;
  // Another complete section comes first, so the loader has to choose by name and not take the
  // first marker it meets.
  ASSERT_EQ(load("before\r\n" + section("x\r\n", other) + section(numberedLines(1, 3)) + "after\r\n", s),
            HelpLoad::loaded);
  EXPECT_EQ(s.lines, (std::vector<std::string>{"line 1", "line 2", "line 3"}));
}

struct MarkerCase {
  const char* name;
  std::string file;
  std::size_t lines;  // loaded
};

TEST_F(HelpLoadTest, MarkersCompareTheWholeLineExactly) {
  const std::string start = helpMarker(true, kName), end = helpMarker(false, kName);
  const std::string blocks(10, '\xB2');
  // In the last case the spoiled end marker no longer ends the section, which runs on to the end
  // of the file. Three numbered lines, the spoiled marker and "more" make five, and the last one
  // is dropped, which leaves 4.
  const MarkerCase cases[] = {
      {"extra blank at the end of the start", start + " \r\n" + numberedLines(1, 2) + end + "\r\n", 0},
      {"start in other case", blocks + std::string(" НАЧАЛО раздела "_cp) + kName + " " + blocks + "\r\n" +
                                  numberedLines(1, 2) + end + "\r\n",
       0},
      {"name without its quotes", helpMarker(true, "Окно просмотра"_cp) + "\r\n" + numberedLines(1, 2), 0},
      {"extra blank at the end of the end marker", start + "\r\n" + numberedLines(1, 3) + end + " \r\nmore\r\n", 4},
  };
  for (const MarkerCase& c : cases) {
    HelpSection s;
    const HelpLoad r = load(c.file, s);
    EXPECT_EQ(s.lines.size(), c.lines) << c.name;
    EXPECT_EQ(r, c.lines == 0 ? HelpLoad::noSection : HelpLoad::loaded) << c.name;
  }
}

TEST_F(HelpLoadTest, SectionRunningToTheEndOfTheFileLosesItsLastLine) {
  HelpSection s;
  ASSERT_EQ(load(helpMarker(true, kName) + "\r\n" + numberedLines(1, 4), s), HelpLoad::loaded);
  EXPECT_EQ(s.lines, (std::vector<std::string>{"line 1", "line 2", "line 3"}));
  // The only line is the last one and is dropped, yet the section counts as loaded because its
  // start marker was found.
  ASSERT_EQ(load(helpMarker(true, kName) + "\r\nonly", s), HelpLoad::loaded);
  EXPECT_TRUE(s.lines.empty());
}

TEST_F(HelpLoadTest, LongLinesAreCutTo53Characters) {
  const std::string sixty(60, 'a'), huge(100000, 'b');
  HelpSection s;
  ASSERT_EQ(load(section(sixty + "\r\n" + huge + "\r\nshort\r\n"), s), HelpLoad::loaded);
  // Three lines in, three lines out: the rest of a cut line is skipped and does not come back as
  // further lines.
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0], std::string(53, 'a'));
  EXPECT_EQ(s.lines[1], std::string(53, 'b'));
  EXPECT_EQ(s.lines[2], "short");
}

TEST_F(HelpLoadTest, At999LinesLoadingStops) {
  HelpSection s;
  ASSERT_EQ(load(section(numberedLines(1, 5000)), s), HelpLoad::loaded);
  ASSERT_EQ(s.lines.size(), 999u);
  EXPECT_EQ(s.lines.back(), "line 999");
  EXPECT_EQ(s.blocks.size(), 999u) << "each line held is charged to the heap";
}

TEST_F(HelpLoadTest, BinaryGarbageIsJustLines) {
  std::string garbage;
  // The factor 131 is odd, so 256 steps run through all byte values, CR and LF among them. Only
  // 0x1A, the DOS end-of-text character, is replaced by 0.
  for (int i = 0; i < 20000; ++i) garbage += char((i * 131 + 7) % 256 == 0x1A ? 0 : (i * 131 + 7) % 256);
  HelpSection s;
  EXPECT_EQ(load(garbage, s), HelpLoad::noSection);
  EXPECT_EQ(load(helpMarker(true, kName) + "\r\n" + garbage, s), HelpLoad::loaded);
  EXPECT_LE(s.lines.size(), 999u);
  for (const std::string& line : s.lines) EXPECT_LE(line.size(), 53u);
}

TEST_F(HelpLoadTest, ShortHeapShowsTheLinesThatFit) {
  HelpSection s;
  // The budget holds ten charges of 56 bytes. Running out of heap is no error: the lines loaded so
  // far stay and the result is still loaded.
  heap::reset(10 * 56);
  ASSERT_EQ(load(section(numberedLines(1, 50)), s), HelpLoad::loaded);
  EXPECT_EQ(s.lines.size(), 10u);
}

// Paging: the lines shown after each key.
struct PageCase {
  const char* name;
  // The number of lines in the section. The pages compared with it count lines from 1 and include
  // both ends.
  int n;
  std::vector<int> keys;
  HelpPage shown;
};

TEST(HelpPaging, KeysMoveTheSixteenLinesShown) {
  using namespace kbd;
  // The window stays within the section. With 40 lines PgDn goes from 1-16 to 17-32, and the next
  // one stops at 25-40 instead of 33-48. PgUp then goes back a full 16 lines from there, to 9-24.
  // A section shorter than a page shows all its lines and does not move.
  const PageCase cases[] = {
      {"first page of 20", 20, {}, {1, 16}},
      {"Down four times", 20, {Down, Down, Down, Down}, {5, 20}},
      {"a fifth Down changes nothing", 20, {Down, Down, Down, Down, Down}, {5, 20}},
      {"PgUp after the end", 20, {Down, Down, Down, Down, Down, PgUp}, {1, 16}},
      {"PgDn on 20 lines", 20, {PgDn}, {5, 20}},
      {"PgDn on 40 lines", 40, {PgDn}, {17, 32}},
      {"PgDn twice on 40 lines", 40, {PgDn, PgDn}, {25, 40}},
      {"PgDn three times on 40 lines", 40, {PgDn, PgDn, PgDn}, {25, 40}},
      {"PgUp from 25-40", 40, {PgDn, PgDn, PgUp}, {9, 24}},
      {"PgUp from 17-32", 40, {PgDn, PgUp}, {1, 16}},
      {"Up at the top", 40, {Up}, {1, 16}},
      {"Up after Down", 40, {Down, Down, Up}, {2, 17}},
      {"short section: Down", 10, {Down, PgDn, PgUp, Up}, {1, 10}},
      {"other keys change nothing", 40, {Left, Right, 13, 32}, {1, 16}},
  };
  for (const PageCase& c : cases) {
    HelpPage page = firstHelpPage(c.n);
    for (int key : c.keys) turnHelpPage(page, c.n, key);
    EXPECT_EQ(page.top, c.shown.top) << c.name;
    EXPECT_EQ(page.bottom, c.shown.bottom) << c.name;
  }
}

// The help file of the run directory, as the build generated it.
std::string shippedHelpFile() {
  // Binary mode keeps the CR LF pairs as they are. A file that cannot be opened gives an empty
  // string, which the tests' first assertions catch.
  std::ifstream in(std::string(VELKANT_RUN_DIR) + "/velkant.hlp", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShippedHelpFile, EveryLineEndsInCrLfAndFitsTheWindow) {
  const std::string file = shippedHelpFile();
  // This has to come first: on an empty file size() - 2 would wrap round and substr would throw.
  ASSERT_FALSE(file.empty());
  ASSERT_EQ(file.substr(file.size() - 2), "\r\n");
  std::size_t pos = 0;
  int number = 0;
  while (pos < file.size()) {
    const std::size_t end = file.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos) << "line " << number + 1 << " has no CR LF";
    const std::string line = file.substr(pos, end - pos);
    ++number;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "line " << number;
    // Lines that begin with ten blocks are markers. The viewer compares them but does not show
    // them, so the width limit is not applied to them.
    if (line.rfind(std::string(10, '\xB2'), 0) != 0) { EXPECT_LE(line.size(), 53u) << "line " << number; }
    pos = end + 2;
  }
}

TEST(ShippedHelpFile, EverySectionAScreenAsksForIsThereWhole) {
  heap::reset(heap::kDefaultBudget);
  const std::string file = shippedHelpFile();
  for (std::string_view name : help_section::kAll) {
    const std::string start = helpMarker(true, name) + "\r\n", end = helpMarker(false, name) + "\r\n";
    const std::size_t from = file.find(start);
    ASSERT_NE(from, std::string::npos) << cp866::toUtf8(name);
    const std::size_t to = file.find(end, from);
    ASSERT_NE(to, std::string::npos) << cp866::toUtf8(name) << " has no end marker";
    dos::TextFile f;
    ASSERT_EQ(f.openRead(std::string(VELKANT_RUN_DIR) + "/velkant.hlp"), 0);
    HelpSection s;
    ASSERT_EQ(loadHelpSection(f, name, s), HelpLoad::loaded);
    std::string body;
    for (const std::string& line : s.lines) body += line + "\r\n";
    // The bytes between the markers must equal the loaded lines joined again. A line cut at 53
    // characters, a section beyond 999 lines or a heap too small would all show up here as a
    // difference.
    EXPECT_EQ(body, file.substr(from + start.size(), to - from - start.size()))
        << cp866::toUtf8(name) << ": the viewer shows every line";
    EXPECT_GE(s.lines.size(), 16u) << cp866::toUtf8(name) << " fills at least a page";
  }
}

// What the help tells, found in the section the screen's F1 shows: the
// print window and the file dialogs under the workspace, the order of the
// frequency method, the areas of sequential integration.
TEST(ShippedHelpFile, SectionsTellWhatTheScreensDo) {
  heap::reset(heap::kDefaultBudget);
  struct Told {
    std::string_view section;
    const char* text;  // one line's words, UTF-8
    // False means that no line of the section may contain the text.
    bool present;
  };
  using namespace help_section;
  const Told told[] = {
      {kEditWindow, "ПЕЧАТЬ (F7)", true},
      {kEditWindow, "Режим печати     - плотность графики:", true},
      {kEditWindow, "3 - повышенная, 240 точек на дюйм", true},
      {kEditWindow, "Строка сообщения - текст до 255 символов, который", true},
      {kEditWindow, "Вывод ПФ         - печатать ли после графика и", true},
      {kEditWindow, "СОХРАНЕНИЕ В ФАЙЛ (F2)", true},
      {kEditWindow, "ЗАГРУЗКА ИЗ ФАЙЛА (F3)", true},
      {kEditWindow, "или расширение \".*\" (например *.DAT, *.CSV, DATA.*)", true},
      {kEditWindow, "Из списка выходят только клавишей <Enter>: <Esc>", true},
      {kEditWindow, "регистраторы, в том числе CSV: столбцы разделяют", true},
      {kCommandWindow, "загрузки (F3) и печати (F7) - те же, что в окне", true},
      {kMethods, "0.1). \"Предпологаемый порядок\" этого окна (1..3,", true},
      {kMethods, "порядок в этом окне методу не нужен", false},
      {kMethods, "кривой 1 - h(t) (над переходным процессом) до", true},
      {kMethods, "под кривой до момента", false},
  };
  for (const Told& t : told) {
    dos::TextFile f;
    ASSERT_EQ(f.openRead(std::string(VELKANT_RUN_DIR) + "/velkant.hlp"), 0);
    HelpSection s;
    ASSERT_EQ(loadHelpSection(f, t.section, s), HelpLoad::loaded) << cp866::toUtf8(t.section);
    // The loaded lines hold code page 866 bytes, so the text is converted before it is searched
    // for. It has to lie within one line; words wrapped onto the next are not matched.
    const std::string line = cp866::fromUtf8(t.text);
    const bool found = std::any_of(s.lines.begin(), s.lines.end(),
                                   [&](const std::string& l) { return l.find(line) != std::string::npos; });
    EXPECT_EQ(found, t.present) << cp866::toUtf8(t.section) << ": " << t.text;
  }
}

}  // namespace
