/*
 * Checks the keyboard layer: scan codes turned into key bytes, the buffer filled by window events,
 * scripts with waits and shots, and the program's end when no key can come. A test first picks the
 * source with useWindowKeys(), useScript() or start(), then reads through readKey(), keyPressed()
 * or readCommandKey(). Source, clock and screen are shared by the whole process, so the fixture
 * sets a virtual clock and puts the key source and screen back afterwards. Tests that end the
 * program do so in a child process, and only its exit status, error output and files reach the
 * parent.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/png_writer.h"

namespace kbd {
namespace {

namespace fs = std::filesystem;

// The flags are Shift, Ctrl and Alt, in that order.
constexpr Modifiers kPlain{}, kShift{true, false, false}, kCtrl{false, true, false}, kAlt{false, false, true};

// Copies just the first count entries, so a key that yields nothing compares equal to an empty
// vector.
std::vector<int> bytesOf(const KeyBytes& k) {
  return std::vector<int>(k.bytes.begin(), k.bytes.begin() + k.count);
}

// Counts bytes, not keys: F1 uses up two. The count must not exceed what is waiting, because a
// read with no key left to come ends the process.
std::vector<int> readAll(int count) {
  std::vector<int> keys;
  for (int i = 0; i < count; ++i) keys.push_back(readKey());
  return keys;
}

// A file that cannot be opened reads as empty, so callers assert that the shot exists before
// comparing contents.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Delays and waits then advance a counter instead of sleeping, which lets tests compare
    // elapsed times exactly.
    pcclock::useVirtualClock(true);
    // The process id keeps test processes running side by side out of each other's directory.
    // Tests within one process reuse the name, since TearDown() removes the directory each time.
    dir_ = fs::temp_directory_path() / ("velkant-kbd-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // A script left playing would otherwise feed its keys to the next test.
    useWindowKeys();
    gfx::setActivePage(0);
    gfx::setVisualPage(0);
    // These are the two pixels the shot tests colour.
    gfx::putPixel(10, 10, 0);
    gfx::putPixel(11, 10, 0);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

struct BiosCase {
  int scan;
  Modifiers mods;
  std::vector<int> bytes;
  const char* what;
};

TEST(BiosKey, KeysBecomeThePcKeyBytes) {
  // The function keys follow fixed offsets from the scan code: 25 with Shift (59 gives 84), 35
  // with Ctrl (66 gives 101) and 45 with Alt (68 gives 113). Alt with the digit row adds 118, so 2
  // gives 120. Ctrl with a letter gives its place in the alphabet, and Alt with a letter gives 0
  // and the unchanged scan code. The Ctrl codes of the cursor keys follow no single offset and are
  // listed one by one.
  const BiosCase cases[] = {
      {59, kPlain, {0, 59}, "F1"},          {68, kPlain, {0, 68}, "F10"},
      {59, kShift, {0, 84}, "Shift+F1"},    {68, kShift, {0, 93}, "Shift+F10"},
      {59, kCtrl, {0, 94}, "Ctrl+F1"},      {66, kCtrl, {0, 101}, "Ctrl+F8"},
      {59, kAlt, {0, 104}, "Alt+F1"},       {68, kAlt, {0, 113}, "Alt+F10"},
      {72, kPlain, {0, 72}, "Up"},          {80, kShift, {0, 80}, "Shift+Down"},
      {75, kPlain, {0, 75}, "Left"},        {77, kPlain, {0, 77}, "Right"},
      {71, kPlain, {0, 71}, "Home"},        {79, kPlain, {0, 79}, "End"},
      {73, kPlain, {0, 73}, "PgUp"},        {81, kPlain, {0, 81}, "PgDn"},
      {82, kPlain, {0, 82}, "Ins"},         {83, kPlain, {0, 83}, "Del"},
      {75, kCtrl, {0, 115}, "Ctrl+Left"},   {77, kCtrl, {0, 116}, "Ctrl+Right"},
      {79, kCtrl, {0, 117}, "Ctrl+End"},    {81, kCtrl, {0, 118}, "Ctrl+PgDn"},
      {71, kCtrl, {0, 119}, "Ctrl+Home"},   {73, kCtrl, {0, 132}, "Ctrl+PgUp"},
      {28, kPlain, {13}, "Enter"},          {28, kCtrl, {10}, "Ctrl+Enter"},
      {1, kPlain, {27}, "Esc"},             {15, kPlain, {9}, "Tab"},
      {15, kShift, {0, 15}, "Shift+Tab"},   {14, kPlain, {8}, "Backspace"},
      {14, kCtrl, {127}, "Ctrl+Backspace"}, {57, kCtrl, {32}, "Ctrl+Space"},
      {30, kCtrl, {1}, "Ctrl+A"},           {44, kCtrl, {26}, "Ctrl+Z"},
      {16, kCtrl, {17}, "Ctrl+Q"},          {50, kCtrl, {13}, "Ctrl+M"},
      {21, kCtrl, {25}, "Ctrl+Y"},          {26, kCtrl, {27}, "Ctrl+["},
      {43, kCtrl, {28}, "Ctrl+\\"},         {27, kCtrl, {29}, "Ctrl+]"},
      {7, kCtrl, {30}, "Ctrl+6"},           {12, kCtrl, {31}, "Ctrl+-"},
      {3, kCtrl, {0, 3}, "Ctrl+2"},         {16, kAlt, {0, 16}, "Alt+Q"},
      {25, kAlt, {0, 25}, "Alt+P"},         {30, kAlt, {0, 30}, "Alt+A"},
      {38, kAlt, {0, 38}, "Alt+L"},         {50, kAlt, {0, 50}, "Alt+M"},
      {2, kAlt, {0, 120}, "Alt+1"},         {11, kAlt, {0, 129}, "Alt+0"},
      {12, kAlt, {0, 130}, "Alt+-"},        {13, kAlt, {0, 131}, "Alt+="},
      {30, {false, true, true}, {0, 30}, "Ctrl+Alt+A: Alt wins"},
      // Typing keys come as text; enhanced-only and modifier keys give nothing.
      {30, kPlain, {}, "a"},                {30, kShift, {}, "Shift+A"},
      {57, kPlain, {}, "Space"},            {2, kPlain, {}, "1"},
      {72, kCtrl, {}, "Ctrl+Up"},           {72, kAlt, {}, "Alt+Up"},
      {1, kAlt, {}, "Alt+Esc"},             {42, kPlain, {}, "Left Shift"},
      {0, kPlain, {}, "no key"},            {84, kPlain, {}, "beyond Del"},
      {88, kPlain, {}, "F12"},              {-1, kPlain, {}, "negative"},
  };
  for (const BiosCase& c : cases) EXPECT_EQ(bytesOf(biosKey(c.scan, c.mods)), c.bytes) << c.what;
}

TEST_F(KeyboardTest, TypedTextArrivesInCodePage866) {
  useWindowKeys();
  EXPECT_FALSE(keyPressed());
  postText("Привет, ё!");
  postText("€x");  // no euro sign in code page 866: dropped
  EXPECT_TRUE(keyPressed());
  // Eleven characters make eleven bytes here, although the seven Cyrillic letters take two bytes
  // each in UTF-8.
  const std::string_view expected = "Привет, ё!x"_cp;
  std::string got;
  while (keyPressed()) got += char(readKey());
  EXPECT_EQ(got, expected);
}

TEST_F(KeyboardTest, AKeyDeliveredByItsKeyDownIsNotTypedAgain) {
  useWindowKeys();
  postKeyDown(56, kAlt);  // the Alt key itself
  // Alt+A is delivered here as 0, 30, so the "a" that follows must be swallowed.
  postKeyDown(30, kAlt);
  postText("a");  // what the window types for Alt+A
  // A plain A yields no bytes on its key-down, so this time the text after it is the key and must
  // be kept.
  postKeyDown(30, kPlain);
  postText("a");
  postKeyDown(59, kPlain);
  EXPECT_EQ(readAll(5), (std::vector<int>{0, 30, 'a', 0, 59}));
  EXPECT_FALSE(keyPressed());
}

TEST_F(KeyboardTest, AFullBufferDropsWholeKeys) {
  useWindowKeys();
  postText("a");
  // The buffer holds 32 bytes. After "a" there is room for 15 two-byte keys, 31 bytes in all; the
  // 16th F2 needs two bytes where one is left, so it is dropped whole.
  for (int i = 0; i < 20; ++i) postKeyDown(60, kPlain);  // F2 beyond the room is dropped, never half of it
  // Shift yields no bytes, so the text below follows a key-down that delivered nothing and is not
  // taken for a repeat of F2.
  postKeyDown(42, kShift);
  postText("bc");  // room for "b" only
  std::vector<int> expected = {'a'};
  for (int i = 0; i < 15; ++i) expected.insert(expected.end(), {0, 60});
  expected.push_back('b');
  EXPECT_EQ(readAll(32), expected);
  EXPECT_FALSE(keyPressed());
  // Reading the buffer empty makes room again.
  postText("d");
  EXPECT_EQ(readKey(), 'd');
}

TEST_F(KeyboardTest, ScriptKeysAreReadOneByteAtATime) {
  ASSERT_TRUE(useScript("a{F1}{Ctrl+F8}Ж{Esc}", "test"));
  // Seven bytes for five keys: F1 and Ctrl+F8 take two reads each.
  EXPECT_EQ(readAll(7), (std::vector<int>{'a', 0, 59, 0, 101, 0x86, 27}));
}

TEST_F(KeyboardTest, CommandKeysTakeTheExtendedCode) {
  ASSERT_TRUE(useScript("{F1}x{#0}{#83}S{Enter}", "test"));
  EXPECT_EQ(readCommandKey(), F1);
  EXPECT_EQ(readCommandKey(), 'x');
  // The leading 0 is swallowed and the byte after it returned, so 0, 83 comes back as 83, which is
  // also the code of "S".
  EXPECT_EQ(readCommandKey(), Del);
  EXPECT_EQ(readCommandKey(), Del);  // a plain "S" has the same code
  EXPECT_EQ(readCommandKey(), kEnter);
}

TEST_F(KeyboardTest, WindowKeysAreIgnoredWhileAScriptPlays) {
  ASSERT_TRUE(useScript("a", "test"));
  postText("z");
  postKeyDown(59, kPlain);
  EXPECT_EQ(readKey(), 'a');
  // The window's keys were discarded, not queued behind the script's.
  EXPECT_FALSE(keyPressed());
}

TEST_F(KeyboardTest, AWaitHoldsKeysBackOnTheProgramsClock) {
  ASSERT_TRUE(useScript("{wait 500}a{wait 200}b", "test"));
  const std::int64_t start = pcclock::nowMs();
  // The wait counts from when it is reached, not from a fixed time. At 300 ms it still holds;
  // after the second delay 600 ms have passed and its 500 are over.
  EXPECT_FALSE(keyPressed());
  delayMs(300);
  EXPECT_FALSE(keyPressed());
  delayMs(300);
  EXPECT_TRUE(keyPressed());
  EXPECT_EQ(readKey(), 'a');
  // Reading over a wait lets the clock run to its end without sleeping.
  const std::int64_t before = pcclock::nowMs();
  EXPECT_EQ(readKey(), 'b');
  // The second wait starts only when this read reaches it, so the time spent before reading "a"
  // does not shorten it.
  EXPECT_EQ(pcclock::nowMs() - before, 200);
  // The delays give 600 and the second wait 200. It is a lower bound because polling may move the
  // clock as well.
  EXPECT_GE(pcclock::nowMs() - start, 800);
}

TEST_F(KeyboardTest, PollingAloneLetsAWaitRunOut) {
  ASSERT_TRUE(useScript("{wait 50}a", "test"));
  const std::int64_t start = pcclock::nowMs();
  // Nothing here calls delayMs(), so keyPressed() itself has to move the virtual clock. The limit
  // turns a clock that stands still into a failure instead of a hang.
  int polls = 0;
  while (!keyPressed() && polls < 1000) ++polls;
  EXPECT_LT(polls, 1000);
  EXPECT_GE(pcclock::nowMs() - start, 50);
  EXPECT_EQ(readKey(), 'a');
}

TEST_F(KeyboardTest, DelayAdvancesTheVirtualClockExactly) {
  const std::int64_t start = pcclock::nowMs();
  delayMs(1234);
  delayMs(0);
  // Zero and negative delays must neither advance the clock nor turn it back.
  delayMs(-5);
  EXPECT_EQ(pcclock::nowMs() - start, 1234);
}

TEST_F(KeyboardTest, AShotShowsTheScreenAtTheReadThatReachesIt) {
  const fs::path shot = dir_ / "shot.png";
  const fs::path expected = dir_ / "expected.png";
  ASSERT_TRUE(useScript("a{shot " + shot.string() + "}b", "test"));
  EXPECT_EQ(readKey(), 'a');
  // Reading "a" must not run ahead into the shot step that follows it.
  EXPECT_FALSE(fs::exists(shot));
  gfx::putPixel(10, 10, 4);  // drawn before the read: in the shot
  // The expected picture goes through the same writer, so the two files can be compared byte for
  // byte.
  const auto page = gfx::pagePixels(gfx::visualPage());
  ASSERT_TRUE(png::writeShot(expected, page));
  EXPECT_EQ(readKey(), 'b');
  gfx::putPixel(11, 10, 5);  // drawn after it: not
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_EQ(fileText(shot), fileText(expected));
}

TEST_F(KeyboardTest, AskingWhetherAKeyIsWaitingAlsoTakesTheShot) {
  const fs::path shot = dir_ / "polled.png";
  // The wait after the shot holds "a" back, so the poll answers no although it has already carried
  // out the shot.
  ASSERT_TRUE(useScript("{shot " + shot.string() + "}{wait 10}a", "test"));
  EXPECT_FALSE(keyPressed());
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(KeyboardTest, ARunOutScriptEndsTheProgramWithStatus3AndAFinalShot) {
  const fs::path finalShot = dir_ / "final.png";
  gfx::putPixel(10, 10, 14);
  ASSERT_TRUE(png::writeShot(dir_ / "expected.png", gfx::pagePixels(gfx::visualPage())));
  // The block runs in a child process, so the variable it sets does not leak into this one, while
  // the picture it writes stays on disk. The first read gets "a"; the second finds the script used
  // up and ends the program.
  EXPECT_EXIT(
      {
        ::setenv("VELKANT_FINAL_SHOT", finalShot.c_str(), 1);
        useScript("a", "test");
        readKey();
        readKey();
      },
      ::testing::ExitedWithCode(3), "no more keys");
  ASSERT_TRUE(fs::exists(finalShot));
  EXPECT_EQ(fileText(finalShot), fileText(dir_ / "expected.png"));
}

// Relative shot names, of the script and of the final shot, are taken from
// the directory where the script started, whatever is current later.
TEST_F(KeyboardTest, RelativeShotsLandInTheDirectoryTheScriptStartedIn) {
  fs::create_directories(dir_ / "start");
  fs::create_directories(dir_ / "elsewhere");
  const fs::path previous = fs::current_path();
  fs::current_path(dir_ / "start");
  // The script starts here, so this directory must be remembered before the change below.
  ASSERT_TRUE(useScript("a{shot sub.png}b", "test"));
  fs::current_path(dir_ / "elsewhere");
  EXPECT_EQ(readKey(), 'a');
  EXPECT_EQ(readKey(), 'b');
  EXPECT_TRUE(fs::exists(dir_ / "start" / "sub.png"));
  EXPECT_EQ(fs::current_path(), dir_ / "elsewhere") << "the current directory is put back";
  EXPECT_EXIT(
      {
        ::setenv("VELKANT_FINAL_SHOT", "final.png", 1);
        fs::current_path(dir_ / "start");
        useScript("", "test");
        fs::current_path(dir_ / "elsewhere");
        readKey();
      },
      ::testing::ExitedWithCode(3), "no more keys");
  // The current directory belongs to the whole process and must not stay inside the tree that
  // TearDown() removes.
  fs::current_path(previous);
  EXPECT_TRUE(fs::exists(dir_ / "start" / "final.png"));
  EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere"));
}

TEST_F(KeyboardTest, ARunOutScriptAnswersNoKeyButEndsAnEndlessPoll) {
  ASSERT_TRUE(useScript("", "test"));
  // A single poll of a finished script just answers no, so a program that checks for a key and
  // carries on is not stopped. Only polling without end leads to the exit below.
  EXPECT_FALSE(keyPressed());
  EXPECT_EXIT(
      {
        useScript("", "test");
        for (;;) keyPressed();
      },
      ::testing::ExitedWithCode(3), "no more keys");
}

TEST_F(KeyboardTest, WithoutAWindowNoKeyCanCome) {
  useWindowKeys();
  // With no script and no window to deliver keys, a blocking read could never return, so it ends
  // the program instead.
  EXPECT_EXIT(readKey(), ::testing::ExitedWithCode(3), "no more keys");
}

TEST_F(KeyboardTest, AFaultyScriptIsReportedWithItsPosition) {
  ASSERT_TRUE(useScript("x", "test"));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(useScript("ab\n  {Foo}", "keys.txt"));
  // The second argument of useScript() serves as the name in the message, followed by line, column
  // and fault. Two spaces before the brace make the column 3.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "keys.txt:2:3: unknown key name {Foo}\n");
  EXPECT_EQ(readKey(), 'x');  // the script already playing stays
}

TEST_F(KeyboardTest, StartReadsTheScriptNamedByTheEnvironment) {
  const fs::path file = dir_ / "keys.txt";
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // start() reads it. The line end in the file yields no key.
  std::ofstream(file) << "q{F2}\r\n";
  ::setenv("VELKANT_KEYS", file.c_str(), 1);
  EXPECT_TRUE(start());
  EXPECT_EQ(readAll(3), (std::vector<int>{'q', 0, 60}));

  // Opening the file again truncates it, so only the faulty script remains.
  std::ofstream(file) << "q\n{F13}";
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(start());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), file.string() + ":2:1: unknown key name {F13}\n");

  ::setenv("VELKANT_KEYS", (dir_ / "missing.txt").c_str(), 1);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(start());
  // Only the file name is looked for, not the rest of the wording.
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("missing.txt"), std::string::npos);
  ::unsetenv("VELKANT_KEYS");
}

}  // namespace
}  // namespace kbd
