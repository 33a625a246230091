// The curve source menu and the workspace command loop: the function-key
// bar, choosing a kind, a new curve, and the keys of the loop driven by
// scripts (point entry, Tab, Del and its letter "S", F5, Esc).
#include "workspace/workspace_loop.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/numtext.h"
#include "tests/screen/screen_fixture.h"
#include "workspace/plot.h"

namespace screen_test {
namespace {

struct KeyLabel {
  std::string_view key, label;
};

// The bar (220, 255)-(630, 285): three lines from (1, 0), (1, 10), (1, 20)
// of its viewport, key names in colour 4 and labels in colour 0.
Expected functionKeyBar(const std::vector<std::vector<KeyLabel>>& lines) {
  Expected e(220, 255, 630, 285, 15);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    int x = 221;
    for (const KeyLabel& k : lines[l]) {
      e.text(x, 255 + 10 * int(l), k.key, 4);
      x += 8 * int(k.key.size());
      e.text(x, 255 + 10 * int(l), k.label, 0);
      x += 8 * int(k.label.size());
    }
  }
  return e;
}

using WorkspaceLoopTest = ScreenTest;

TEST_F(WorkspaceLoopTest, FunctionKeyBarInBothLanguages) {
  gfx::setViewPort(220, 300, 630, 349, true);
  english();
  drawFunctionKeyBar();
  EXPECT_TRUE(functionKeyBar({{{"F1", "-Help"}, {" F2", "-Save"}, {" F3", "-Load"}, {" F4", "-Normalizathion"}},
                              {{"F5", "-Window View"}, {" F6", "-Methods"}, {" F7", "-Print"}, {" F8", "-Calculator"}},
                              {{"F9", "-Scale"}, {" F10", "-Graph Edit"}, {" <Esc>", "-Exit in main menu"}}})
                  .matches());
  EXPECT_TRUE(viewportIs(220, 300, 630, 349, true)) << "the caller's viewport stays";
  ws().Language = kRussian;
  drawFunctionKeyBar();
  EXPECT_TRUE(functionKeyBar({{{"F1", "-Помощь"_cp},
                               {" F2", "-Сохранить"_cp},
                               {" F3", "-Загрузить"_cp},
                               {" F4", "-Нормирование"_cp}},
                              {{"F5", "-Окно Просмотра"_cp},
                               {" F6", "-Методы"_cp},
                               {" F7", "-Печать"_cp},
                               {" F8", "- Кальк-ор"_cp}},
                              {{"F9", "-Масштаб"_cp}, {" F10", "-Граф.Редактор"_cp}, {" <Esc>", "-Выход в гл.меню"_cp}}})
                  .matches());
}

// The menu (200, 20)-(500, 100) as it opens over `under`: item 1 on its
// red bar, the others written on the blue body.
Expected openedSourceMenu(Pixels under) {
  Expected e(200, 20, 500, 100, under);
  e.bar(205, 25, 500, 100, 8).bar(200, 20, 495, 95, 1);
  e.bar(205, 25, 485, 25, 15).bar(205, 90, 485, 90, 15).bar(205, 25, 205, 90, 15).bar(485, 25, 485, 90, 15);
  e.bar(280, 25, 415, 25, 1).text(290, 22, " Identification", 15);
  const char* items[] = {"At the tranzaction curve", "At the fricvency curve", "New curve"};
  e.bar(210, 40, 480, 50, 12);
  for (int i = 1; i <= 3; ++i) e.text(211, 41 + 10 * (i - 1), items[i - 1], i == 1 ? 14 : 15);
  return e;
}

TEST_F(WorkspaceLoopTest, CurveSourceMenuLooksAndMovesWithWrap) {
  english();
  patternPage();
  const auto before = snapshot();
  play(shot("open") + "{Up}" + shot("up") + "{Down}" + shot("down") + "{Esc}");
  curveSourceMenu();
  EXPECT_TRUE(openedSourceMenu(before).matches(shotPixels("open")));
  EXPECT_TRUE(samePixels(before, shotPixels("open"), 0, 101, 639, 349)) << "nothing drawn outside";
  // Up from item 1 wraps to 3; on each move the old item is redrawn plain
  // on a blue bar over its row.
  const auto up = shotPixels("up");
  EXPECT_TRUE(filled(up, 210, 60, 480, 60, 12));
  EXPECT_TRUE(filled(up, 210, 40, 480, 40, 1));
  EXPECT_TRUE(textAt(up, 211, 61, "New curve", 14));
  EXPECT_TRUE(textAt(up, 211, 41, "At the tranzaction curve", 15));
  const auto down = shotPixels("down");
  EXPECT_TRUE(textAt(down, 211, 41, "At the tranzaction curve", 14)) << "Down from 3 wraps to 1";
  EXPECT_TRUE(filled(down, 210, 40, 480, 40, 12));
  EXPECT_TRUE(samePixels(before, page())) << "Esc puts the screen back";
}

TEST_F(WorkspaceLoopTest, NewCurveAsksOnlyWithTwoPointsOrMore) {
  english();
  struct Case {
    int count;
    const char* answer;  // the key for message 12, if it is asked
  };
  for (const Case& c : {Case{0, ""}, Case{1, ""}, Case{2, "n"}, Case{5, "{Esc}"}}) {
    ws().pointTable.count = std::int16_t(c.count);
    play("{Up}{Enter}" + std::string(*c.answer ? shot("question") : "") + c.answer + "{Esc}");
    curveSourceMenu();
    EXPECT_EQ(ws().pointTable.count, 0) << c.count << " points: cleared whatever the answer";
    EXPECT_FALSE(kbd::keyPressed());
    if (*c.answer) {
      const auto q = shotPixels("question");
      EXPECT_TRUE(textAt(q, 154 + 10, 175, "WARNING! POINTS WILL BE LOST.SAVE(Y/N) ", 15));
    }
  }
}

class WorkspaceKeys : public ScreenTest {
 protected:
  // The workspace after a choice in the curve source menu, with `keys`
  // (which end on the workspace's Esc) typed there.
  static void runWorkspace(int kind, const std::string& keys) {
    play((kind == kFrequency ? "{Down}{Enter}" : "{Enter}") + keys);
    curveSourceMenu();
    EXPECT_FALSE(kbd::keyPressed()) << "every key was read";
  }
  // The plot as drawn on its own; its viewport's first row and column lie
  // outside the grey field and show the workspace's ground.
  static ::testing::AssertionResult plotAs(Pixels shot, int mode) {
    const PointTable& t = ws().pointTable;
    const auto plot = drawnAlone([&] { drawObjectPlot(t.count, t.current, t.ordinate, t.abscissa, mode, t.comment); });
    return samePixels(plot, shot, kPlotLeft + 1, kPlotTop + 1, kPlotRight, kPlotBottom);
  }
  // Rows 0 and 1 take the point, row 3 confirms it; the mark goes back to row 0.
  static std::string point(const std::string& x, const std::string& t) {
    return fieldValue(x) + "{Down}" + fieldValue(t) + "{Down}{Down}{Enter}{Up}{Up}{Up}";
  }
};

TEST_F(WorkspaceKeys, TypedTransientPointsComeInTimeOrder) {
  runWorkspace(kTransient, point("0.5", "5") + point("0.3", "3") + point("0.4", "4") + shot("typed") + "{Esc}");
  EXPECT_EQ(abscissas(), (std::vector<Real>{3, 4, 5}));
  EXPECT_EQ(ws().pointTable.current, 4);
  EXPECT_EQ(ws().CurveKind, kTransient);
  const auto s = shotPixels("typed");
  for (int r = 0; r < 3; ++r)
    EXPECT_TRUE(textAt(s, 20, 61 + 10 * r, numtext::fixed(0.3 + 0.1 * r, 8, 4), 15)) << "list row " << r;
  Expected numbers(150, 30, 180, 49, 1);
  numbers.text(150, 30, "4", 15).text(150, 40, "3", 15);
  EXPECT_TRUE(numbers.matches(s));
  EXPECT_TRUE(filled(s, 220, 300, 249, 309, 12)) << "row 0 selected";
  EXPECT_TRUE(textAt(s, 250, 300, "X(4) =   0.0000", 0));
  EXPECT_TRUE(textAt(s, 250, 310, "t(4) =   0.0000", 0));
  EXPECT_TRUE(plotAs(s, 0)) << "the plot of the three points, the marker on none of them";
}

TEST_F(WorkspaceKeys, ChoosingAKindSetsNamesAndItsRange) {
  runWorkspace(kFrequency, "{Esc}");
  EXPECT_EQ(ws().CurveKind, kFrequency);
  EXPECT_EQ(ws().axisNames.ordinateName, "Im");
  EXPECT_EQ(ws().axisNames.abscissaName, "Re");
  EXPECT_EQ(ws().CurrentScale.absMin, -1);
  EXPECT_EQ(ws().CurrentScale.ordMin, -1);
  // After the workspace the main loop's green frame is drawn again.
  EXPECT_EQ(gfx::currentPalette()[0], 0x00AA00u) << "a green background";
  EXPECT_TRUE(filled(0, 0, 639, 1, 15));
  EXPECT_TRUE(filled(2, 2, 637, 347, 0));

  // A range changed in the workspace is kept for its kind by Esc.
  runWorkspace(kFrequency, "{F9}" + fieldValue("3") + " {Esc}");
  EXPECT_EQ(ws().SavedScale[kFrequency].ordMax, 3);
  runWorkspace(kTransient, "{Esc}");
  EXPECT_EQ(ws().axisNames.ordinateName, "X");
  EXPECT_EQ(ws().axisNames.abscissaName, "t");
  EXPECT_EQ(ws().CurrentScale.ordMax, 1);
  EXPECT_EQ(ws().CurrentScale.absMin, 0);
  runWorkspace(kFrequency, "{Esc}");
  EXPECT_EQ(ws().CurrentScale.ordMax, 3) << "the changed range comes back";
  EXPECT_EQ(ws().CurrentScale.ordMin, -1);
}

TEST_F(WorkspaceKeys, DelAndItsLetter) {
  setPoints({{1, 0.1}, {2, 0.2}, {3, 0.3}});
  // On the new-point position Del does nothing; on the last point it leaves
  // current on the new-point position.
  runWorkspace(kTransient, "S{Del}{Down}{Down}{Down}{Down}{Enter}" + shot("last") + "S{Esc}");
  EXPECT_EQ(ws().pointTable.count, 2);
  EXPECT_EQ(ws().pointTable.current, 3);
  EXPECT_EQ(abscissas(), (std::vector<Real>{1, 2}));
  EXPECT_TRUE(textAt(shotPixels("last"), 250, 300, "X(3) =   0.3000", 0)) << "row 4 went to the last point";
  // Del in the middle: current shows the point that moved into its place.
  setPoints({{1, 0.1}, {2, 0.2}, {3, 0.3}});
  runWorkspace(kTransient, "{Down}{Down}{Down}{Down}{Enter}{Enter}{Del}" + shot("middle") + "{Esc}");
  EXPECT_EQ(abscissas(), (std::vector<Real>{1, 3}));
  EXPECT_EQ(ws().pointTable.current, 2);
  EXPECT_TRUE(textAt(shotPixels("middle"), 250, 300, "X(2) =   0.3000", 0));
}

TEST_F(WorkspaceKeys, TabSwitchesTheDrawModeAndRedraws) {
  setPoints({{0.2, 0.2}, {0.4, 0.6}, {0.8, 0.7}});
  runWorkspace(kTransient, "{Tab}" + shot("points") + "{Tab}" + shot("lines") + "{Esc}");
  EXPECT_EQ(ws().DrawMode, 0);
  for (auto [name, mode] : {std::pair{"points", 1}, {"lines", 0}}) EXPECT_TRUE(plotAs(shotPixels(name), mode)) << name;
}

TEST_F(WorkspaceKeys, F5StartsOnTheLastPointAndLeavesCurrentWhereItStopped) {
  setPoints({{1, 0.1}, {2, 0.2}, {3, 0.3}});
  runWorkspace(kTransient, "{F5}" + shot("view") + "{Up}{Esc}" + shot("back") + "{Esc}");
  EXPECT_EQ(ws().pointTable.current, 2);
  const auto v = shotPixels("view");
  EXPECT_TRUE(filled(v, 220, 290, 340, 299, 14)) << "the edit header is inactive";
  EXPECT_TRUE(filled(v, 175, 61 + 20, 190, 61 + 29, 12)) << "point 3 highlighted";
  const auto b = shotPixels("back");
  EXPECT_TRUE(filled(b, 220, 290, 340, 299, 1)) << "the edit header is active again";
  EXPECT_TRUE(textAt(b, 250, 300, "X(2) =   0.2000", 0)) << "the edit window shows the point last viewed";
}

TEST_F(WorkspaceKeys, F5WithAnEmptyTableChangesNothing) {
  runWorkspace(kTransient, shot("before") + "{F5}" + shot("after") + "{Esc}");
  EXPECT_EQ(ws().pointTable.current, 1);
  EXPECT_TRUE(samePixels(shotPixels("before"), shotPixels("after")));
}

TEST_F(WorkspaceKeys, F4NormalisesByTheDrawModeInForce) {
  setPoints({{0.1, 2}, {0.2, 3}, {0.3, 4}, {0.4, 6}});
  // Tab: points mode, so F4 divides by the largest value; F4 restores.
  runWorkspace(kTransient, "{Tab}{F4}" + shot("byLargest") + "{F4}{Tab}{F4}{Esc}");
  const PointTable& t = ws().pointTable;
  EXPECT_EQ(ws().DrawMode, 0);
  EXPECT_EQ(ws().KPower, 4) << "then lines mode: by first and last value";
  EXPECT_EQ(t.ordinate[2], 0.25);
  EXPECT_EQ(t.ordinate[0], 2);
  // The banner of the first normalisation shows K = 6.
  EXPECT_TRUE(textAt(shotPixels("byLargest"), 572, 2, "6.0000", 15));
}

TEST_F(WorkspaceKeys, LetterDOpensTheGraphEditor) {
  runWorkspace(kTransient, "D{Right}{Enter}{Esc}{Esc}");
  EXPECT_EQ(ws().pointTable.count, 1);
  EXPECT_EQ(ws().pointTable.current, 2);
  EXPECT_DOUBLE_EQ(ws().pointTable.abscissa[1], 0.01);
}

TEST_F(WorkspaceKeys, F7PrintsThePlotAndDrawsItAgain) {
  const std::string lpt = ::testing::TempDir() + "velkant_ws_lpt_" + std::to_string(::getpid()) + ".prn";
  std::remove(lpt.c_str());
  ::setenv("VELKANT_LPT1", lpt.c_str(), 1);
  // "GO PRINT !" at once; "printer ready" answered once it is asked.
  runWorkspace(kTransient, point("0.5", "5") + point("0.8", "9") + "{F7}{Up}{Enter}{wait 100}{Enter}{wait 100}" +
                               shot("after") + "{Esc}");
  ::unsetenv("VELKANT_LPT1");
  std::ifstream in(lpt, std::ios::binary);
  const std::string printed{std::istreambuf_iterator<char>(in), {}};
  std::remove(lpt.c_str());
  EXPECT_EQ(printed.size(), 5 + 30 * 425 + 4u) << "the plot in mode 1";
  EXPECT_TRUE(plotAs(shotPixels("after"), 0)) << "the white left by the dump is drawn over";
}

}  // namespace
}  // namespace screen_test
