// The statistics menu: its popup in both languages, Up and Down wrapping,
// Esc leaving everything as it was, and every item opening the comparison
// window on the transient range.
#include "compare/statistics_menu.h"

#include <array>
#include <string>
#include <vector>

#include "compare/curve_slots.h"
#include "shell/main_menu_actions.h"
#include "tests/screen/screen_fixture.h"
#include "workspace/plot.h"
#include "support/case_name.h"

namespace screen_test {
namespace {

void outline(Expected& e, int x1, int y1, int x2, int y2, int colour) {
  e.bar(x1, y1, x2, y1, colour).bar(x1, y2, x2, y2, colour).bar(x1, y1, x1, y2, colour).bar(x2, y1, x2, y2, colour);
}

const std::array<std::string_view, 3>& items() {
  static constexpr std::array<std::string_view, 3> english = {"Filtration", "Sglagivanie", "Interpolacia"};
  static constexpr std::array<std::string_view, 3> russian = {"Фильтрация"_cp, "Сглаживание"_cp, "Интерполяция"_cp};
  return ws().Language == kEnglish ? english : russian;
}

// The popup over `under` after the highlight went through `path` (items
// 1..3; the first is the opening one): each move redraws the old item on
// a blue bar and the new one on a red bar, in the viewport (110, 35)-(235, 65).
Expected menuOver(Pixels under, const std::vector<int>& path) {
  Expected e(100, 20, 250, 80, under);
  e.bar(105, 25, 250, 80, 8).bar(100, 20, 245, 75, 1);
  outline(e, 105, 25, 240, 70, 15);
  e.bar(125, 25, 215, 25, 1).text(130, 21, pickLanguage(" Statition", "Статистика"_cp), 15);
  const auto item = [&](int k, bool lit, bool withBar) {
    const int y = 35 + 10 * (k - 1);
    if (withBar) e.bar(110, y, 235, std::min(y + 10, 65), lit ? 12 : 1);
    e.text(111, y + 1, items()[std::size_t(k - 1)], lit ? 14 : 15);
  };
  for (int k = 1; k <= 3; ++k) item(k, k == path.front(), k == path.front());
  for (std::size_t i = 1; i < path.size(); ++i) {
    item(path[i - 1], false, true);
    item(path[i], true, true);
  }
  return e;
}

class StatisticsMenu : public ScreenTest {};

TEST_F(StatisticsMenu, PopupUpDownWrapAndEscLeavesAll) {
  for (int language : {kEnglish, kRussian}) {
    SCOPED_TRACE(language);
    ws().Language = std::int16_t(language);
    ws().CurrentScale = ScaleRange{-1, 7, -2, 9};
    patternPage();
    const auto before = snapshot();
    gfx::setViewPort(3, 4, 50, 60, false);
    play(shot("open") + "{Down}" + shot("two") + "{Up}{Up}" + shot("three") + "{Down}" + shot("round") +
         "x{F8}{Left}" + shot("others") + "{Esc}");
    statisticsMenu();
    EXPECT_TRUE(menuOver(before, {1}).matches(shotPixels("open")));
    EXPECT_TRUE(menuOver(before, {1, 2}).matches(shotPixels("two")));
    EXPECT_TRUE(menuOver(before, {1, 2, 1, 3}).matches(shotPixels("three")));
    EXPECT_TRUE(menuOver(before, {1, 2, 1, 3, 1}).matches(shotPixels("round")));
    EXPECT_TRUE(samePixels(shotPixels("round"), shotPixels("others"))) << "other keys do nothing";
    EXPECT_TRUE(samePixels(before, page()));
    EXPECT_TRUE(viewportIs(3, 4, 50, 60, false));
    const ScaleRange& r = ws().CurrentScale;
    EXPECT_TRUE(r.absMin == -1 && r.absMax == 7 && r.ordMin == -2 && r.ordMax == 9);
  }
}

struct ItemCase {
  const char* name;
  std::string keys;
};

class StatisticsItem : public ScreenTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(StatisticsItem, OpensTheComparisonWindowOnTheTransientRange) {
  english();
  WorkspaceState& s = ws();
  s.CurveKind = kFrequency;  // a frequency workspace still gets the transient range
  s.SavedScale[kTransient] = ScaleRange{0, 5, 0, 2};
  s.SavedScale[kFrequency] = ScaleRange{-3, 3, -3, 3};
  s.CurrentScale = ScaleRange{-3, 3, -3, 3};
  setPoints({{1, 0.5}, {2, 1}, {3, 1.5}});
  s.modelCurve.count = 7;
  play(GetParam().keys + "{Enter}" + shot("window") + "{Esc}");
  // Through the main menu's item 2.
  runMainMenuItem(2);
  EXPECT_EQ(s.modelCurve.count, 3) << "the model takes the object's count";
  const ScaleRange& r = s.CurrentScale;
  EXPECT_TRUE(r.absMin == 0 && r.absMax == 5 && r.ordMin == 0 && r.ordMax == 2);
  const auto window = shotPixels("window");
  EXPECT_TRUE(textAt(window, 225, 280, "Objekt", 0)) << "the slot panel";
  EXPECT_TRUE(textAt(window, 293, 280, "Model", 4));
  EXPECT_GT(countColour(window, 0, 211, 16, 630, 250), 50) << "the object drawn";
  // Right after start-up the model's three points all lie at (0, 0): its
  // two segments are the one red pixel of the plot's origin.
  computePlotMapping();
  const PixelPoint origin = valueToPixel(0, 0);
  EXPECT_EQ(pixel(window, 210 + int(origin.x), 15 + int(origin.y)), 4);
  EXPECT_EQ(countColour(window, 4, 210 + int(origin.x) + 1, 16, 560, 249), 0) << "no model curve elsewhere";
  // Back: the main screen frame, the rest cleared.
  EXPECT_TRUE(filled(2, 2, 637, 347, 0));
  EXPECT_TRUE(filled(0, 0, 639, 1, 15));
}

INSTANTIATE_TEST_SUITE_P(Items, StatisticsItem,
                         ::testing::Values(ItemCase{"Filtration", ""}, ItemCase{"Smoothing", "{Down}"},
                                           ItemCase{"Interpolation", "{Up}"}),
                         CaseName());

}  // namespace
}  // namespace screen_test
