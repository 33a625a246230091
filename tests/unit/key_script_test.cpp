/*
 * Checks how the text of a key script is parsed into steps and how a player hands those steps out
 * over time. The parsing tests compare key bytes, wait and shot steps, and the position and
 * wording of errors. The player tests pass the time in as plain numbers, so nothing sleeps:
 * front() gives the step due at that moment and consume() moves past it. A wait is not consumed by
 * the caller; front() goes past it once its time is up.
 */
#include "platform/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keyscript {
namespace {

// The bytes the program would read from a script made of key steps only.
std::vector<int> keysOf(std::string_view text) {
  const ParseResult r = parse(text);
  // EXPECT is used because the fatal ASSERT macros only work in functions returning void. After a
  // failed parse the loop still runs over whatever steps there are.
  EXPECT_TRUE(r.ok) << text << ": " << r.error.message;
  std::vector<int> keys;
  for (const Step& s : r.steps) {
    EXPECT_EQ(s.kind, StepKind::key) << text;
    keys.push_back(s.code);
  }
  return keys;
}

// An extended key takes two entries, a 0 and then its code, so {F1} is 0, 59 and {Ctrl+F8} is 0,
// 101.
struct KeyCase {
  const char* text;
  std::vector<int> bytes;
};

TEST(KeyScriptParse, NamedKeysGiveTheirCodes) {
  const KeyCase cases[] = {
      {"{Enter}", {13}},      {"{Esc}", {27}},        {"{Tab}", {9}},         {"{Bksp}", {8}},
      {"{Space}", {32}},      {"{Up}", {0, 72}},      {"{Down}", {0, 80}},    {"{Left}", {0, 75}},
      {"{Right}", {0, 77}},   {"{PgUp}", {0, 73}},    {"{PgDn}", {0, 81}},    {"{Home}", {0, 71}},
      {"{End}", {0, 79}},     {"{Ins}", {0, 82}},     {"{Del}", {0, 83}},     {"{F1}", {0, 59}},
      {"{F2}", {0, 60}},      {"{F3}", {0, 61}},      {"{F4}", {0, 62}},      {"{F5}", {0, 63}},
      {"{F6}", {0, 64}},      {"{F7}", {0, 65}},      {"{F8}", {0, 66}},      {"{F9}", {0, 67}},
      {"{F10}", {0, 68}},     {"{Ctrl+F8}", {0, 101}},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(keysOf(c.text), c.bytes) << c.text;
}

TEST(KeyScriptParse, CharactersAndBytes) {
  const KeyCase cases[] = {
      {"ab 1", {'a', 'b', ' ', '1'}},
      {"Аяё", {0x80, 0xEF, 0xF1}},          // Cyrillic in UTF-8 becomes code page 866
      {"a\r\nb\nc", {'a', 'b', 'c'}},         // line ends are ignored
      {"{{x}", {'{', 'x', '}'}},             // "{{" is a brace; a lone "}" types itself
      {"\t", {9}},
      {"{#0}{#13}{#255}", {0, 13, 255}},
      {"{#0}{#59}", {0, 59}},                // an extended key spelt as bytes
      {"", {}},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(keysOf(c.text), c.bytes) << c.text;
}

TEST(KeyScriptParse, WaitAndShotSteps) {
  // The space inside "a b.png" belongs to the file name while the one before the brace is trimmed.
  // A wait of 0 still makes a step of its own.
  const ParseResult r = parse("1{wait 1500}{shot /tmp/x/a b.png }{wait 0}2");
  ASSERT_TRUE(r.ok) << r.error.message;
  // Fatal, because the indexing below would run past the end of a shorter vector.
  ASSERT_EQ(r.steps.size(), 5u);
  EXPECT_EQ(r.steps[0].code, '1');
  EXPECT_EQ(r.steps[1].kind, StepKind::wait);
  EXPECT_EQ(r.steps[1].waitMs, 1500);
  EXPECT_EQ(r.steps[2].kind, StepKind::shot);
  EXPECT_EQ(r.steps[2].path, "/tmp/x/a b.png");
  EXPECT_EQ(r.steps[3].kind, StepKind::wait);
  EXPECT_EQ(r.steps[3].waitMs, 0);
  EXPECT_EQ(r.steps[4].code, '2');
}

struct ErrorCase {
  const char* text;
  int line, column;
  const char* message;  // a part of the message
};

TEST(KeyScriptParse, FaultsAreReportedWithTheirPosition) {
  const ErrorCase cases[] = {
      {"ab{Foo}", 1, 3, "unknown key name {Foo}"},
      {"x\r\n  {F11}", 2, 3, "unknown key name {F11}"},
      {"жж{Bar}", 1, 3, "unknown key name {Bar}"},  // columns count characters, not bytes
      {"{Enter}{enter}", 1, 8, "unknown key name {enter}"},
      {"{}", 1, 1, "unknown key name {}"},
      {"{shotfile}", 1, 1, "unknown key name"},
      {"{#256}", 1, 1, "0..255"},
      {"{#}", 1, 1, "0..255"},
      {"{#-1}", 1, 1, "0..255"},
      {"{#1x}", 1, 1, "0..255"},
      {"{wait}", 1, 1, "milliseconds"},
      {"{wait x}", 1, 1, "milliseconds"},
      {"{wait 5x}", 1, 1, "milliseconds"},
      {"{wait -5}", 1, 1, "milliseconds"},
      {"{wait 99999999999}", 1, 1, "milliseconds"},
      {"{shot}", 1, 1, "file name"},
      {"{shot   }", 1, 1, "file name"},
      {"a\n{Enter", 2, 1, "without \"}\""},
      {"{Ent\ner}", 1, 1, "without \"}\""},
      {"ok€", 1, 3, "no key in code page 866"},
      {"a\xff", 1, 2, "not UTF-8"},
  };
  for (const ErrorCase& c : cases) {
    const ParseResult r = parse(c.text);
    ASSERT_FALSE(r.ok) << c.text;
    EXPECT_EQ(r.error.line, c.line) << c.text;
    EXPECT_EQ(r.error.column, c.column) << c.text;
    EXPECT_NE(r.error.message.find(c.message), std::string::npos) << c.text << ": " << r.error.message;
  }
}

TEST(KeyScriptPlayer, AWaitCountsFromWhenItIsReached) {
  Player p{parse("a{wait 100}b").steps};
  ASSERT_EQ(front(p, 0)->code, 'a');
  consume(p);
  // Reached at 40: blocks until 140.
  EXPECT_EQ(front(p, 40)->kind, StepKind::wait);
  EXPECT_EQ(p.waitEndsMs, 140);
  // The end is exclusive: reached at 40, the wait of 100 still holds at 139 and is over at 140.
  EXPECT_EQ(front(p, 139)->kind, StepKind::wait);
  const Step* s = front(p, 140);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->code, 'b');
  consume(p);
  // A finished script gives null, and asking again later does not change that.
  EXPECT_EQ(front(p, 500), nullptr);
  EXPECT_EQ(front(p, 600), nullptr);
}

TEST(KeyScriptPlayer, ShotsAreHandedOutInOrder) {
  Player p{parse("{shot a.png}{wait 5}{shot b.png}x").steps};
  EXPECT_EQ(front(p, 0)->path, "a.png");
  consume(p);
  EXPECT_EQ(front(p, 0)->kind, StepKind::wait);
  // The wait was reached at 0, so at 5 front() steps over it to the second shot without a
  // consume() in between.
  EXPECT_EQ(front(p, 5)->path, "b.png");
  consume(p);
  EXPECT_EQ(front(p, 5)->code, 'x');
}

}  // namespace
}  // namespace keyscript
