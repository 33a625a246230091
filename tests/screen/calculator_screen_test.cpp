// The calculator's popup: its picture, the right-aligned display, the
// second code of an extended key acting as a character, what it leaves
// behind, and the keys that open it in the workspace and the comparison
// window.
#include "screen/calculator.h"

#include <string>

#include "compare/command_window.h"
#include "compare/curve_slots.h"
#include "screen/popup.h"
#include "tests/screen/screen_fixture.h"
#include "workspace/workspace_loop.h"

namespace screen_test {
namespace {

void outline(Expected& e, int x1, int y1, int x2, int y2, int colour) {
  e.bar(x1, y1, x2, y1, colour).bar(x1, y2, x2, y2, colour).bar(x1, y1, x1, y2, colour).bar(x2, y1, x2, y2, colour);
}

// The popup over `under`, the display showing `text` right-aligned at
// x = 130 of (255, 205)-(390, 215).
Expected calculatorOver(Pixels under, std::string_view text) {
  Expected e(250, 200, 400, 250, under);
  e.bar(255, 205, 400, 250, 8).bar(250, 200, 395, 245, 1);
  outline(e, 254, 204, 391, 216, 14);
  e.bar(255, 205, 390, 215, 0).text(255 + 130 - 8 * int(text.size()), 206, text, 15);
  return e;
}

class CalculatorScreen : public ScreenTest {};

TEST_F(CalculatorScreen, DisplayRightAlignedAndScreenLeftAsItWas) {
  patternPage();
  const auto before = snapshot();
  gfx::setViewPort(5, 6, 100, 120, false);
  play(shot("open") + "2+3" + shot("three") + "{Enter}" + shot("five") + "{F9}" + shot("cleared") +
       "1234567890123456789" + shot("long") + "{Esc}");
  calculator();
  EXPECT_TRUE(calculatorOver(before, "0").matches(shotPixels("open")));
  EXPECT_TRUE(calculatorOver(before, "3").matches(shotPixels("three")));
  EXPECT_TRUE(calculatorOver(before, "        5.00000").matches(shotPixels("five")));
  EXPECT_TRUE(calculatorOver(before, "0").matches(shotPixels("cleared"))) << "F9's code 67 is C";
  EXPECT_TRUE(calculatorOver(before, "123456789012345").matches(shotPixels("long")));
  for (const char* name : {"open", "five"}) {
    EXPECT_TRUE(filled(shotPixels(name), 1, 310, 200, 310, 7)) << name << ": the memory report";
    EXPECT_TRUE(samePixels(before, shotPixels(name), 0, 0, gfx::kMaxX, 199)) << name;
  }
  // Closed: the memory report again, everything else as it was.
  EXPECT_TRUE(samePixels(before, page(), 0, 0, gfx::kMaxX, 309));
  EXPECT_TRUE(samePixels(before, page(), 201, 310, gfx::kMaxX, gfx::kMaxY));
  EXPECT_TRUE(filled(1, 310, 200, 310, 7));
  EXPECT_TRUE(viewportIs(5, 6, 100, 120, false));
  const gfx::TextSettings t = gfx::getTextSettings();
  EXPECT_EQ(t.horiz, gfx::leftText);
  EXPECT_EQ(t.vert, gfx::topText);
}

TEST_F(CalculatorScreen, F8InTheWorkspaceOpensIt) {
  play("{Enter}" + shot("workspace") + "{F8}" + shot("calculator") + "4{Esc}" + shot("back") + "{Esc}");
  curveSourceMenu();
  const auto workspace = shotPixels("workspace");
  EXPECT_TRUE(calculatorOver(workspace, "0").matches(shotPixels("calculator")));
  EXPECT_TRUE(samePixels(workspace, shotPixels("back")));
}

TEST_F(CalculatorScreen, F10InTheComparisonWindowOpensIt) {
  setPoints({{0.2, 0.2}, {0.6, 0.6}});
  play(shot("window") + "{F10}" + shot("calculator") + "{Esc}" + shot("back") + "{Esc}");
  commandWindow();
  const auto window = shotPixels("window");
  EXPECT_TRUE(calculatorOver(window, "0").matches(shotPixels("calculator")));
  EXPECT_TRUE(samePixels(window, shotPixels("back")));
}

}  // namespace
}  // namespace screen_test
