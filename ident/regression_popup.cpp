/*
 * Draws the ranked models as a fixed table and lets the user pick one. regressionRowTexts turns a
 * row into strings fitted to their columns, drawRow paints them at a height worked out from the
 * index, and chooseRegressionRow owns the window and the key loop. Moving the highlight repaints
 * just the row left and the row reached. There is no scrolling, so a row's place on the screen is
 * also its index in the run.
 */
#include "ident/regression_popup.h"

#include <algorithm>

#include "files/help_sections.h"
#include "files/help_viewer.h"
#include "ident/method_table.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/numtext.h"
#include "screen/popup.h"

namespace {

// The window: a blue body with a white frame over a dark grey shadow, as
// the methods menu has; its inner viewport holds two header lines, a rule,
// a row of 10 pixels a model, and the key line at the bottom.
constexpr Rect kShadow{65, 45, 580, 300}, kBody{60, 40, 575, 295}, kFrame{65, 45, 570, 290};
constexpr Rect kView{70, 52, 565, 285};
constexpr int kRowRight = kView.x2 - kView.x1;
constexpr int kFirstRowY = 24;
constexpr int kKeyLineY = 222;
// The columns, in pixels from the viewport's left edge.
constexpr int kNameX = 4, kFormX = 196, kClassicalX = 228, kClassicalRmsX = 284, kRefinedX = 356,
              kRefinedRmsX = 412;
// 23 characters of 8 pixels from kNameX end at 188, short of the form column at 196.
constexpr std::size_t kNameLength = 23;
// A group of a percent and an RMS column: its title is centred over both.
constexpr int kGroupWidth = kClassicalRmsX - kClassicalX + 7 * 8;

// Character cells are 8 pixels wide: "Classical" takes 72 of the group's 112 pixels, so it starts
// 20 pixels in.
void drawGroupTitle(int x, std::string_view title) {
  gfx::outTextXY(x + (kGroupWidth - 8 * int(title.size())) / 2, 1, title);
}

// A name longer than its column keeps its head and its last characters,
// which tell the variants apart ("...(вариант-1)" from "...(вариант-2)").
std::string shortName(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.size() <= kNameLength) return std::string(name);
  constexpr std::size_t kTail = 2;
  // A 30-character name keeps its first 19 characters, two dots and its last 2, 23 in all.
  return std::string(name.substr(0, kNameLength - kTail - 2)) + ".." + std::string(name.substr(name.size() - kTail));
}

// The floor keeps a very bad fit within six characters: -25000 shows as -999.9.
std::string percentText(Real p) { return numtext::fixed(std::max(p, -999.9), 6, 1); }
// A value too wide for the column loses its last decimals: 123.4567 becomes 123.456.
std::string rmsText(Real v) { return numtext::fixed(v, 7, 4).substr(0, 7); }

void drawHeader() {
  gfx::setColor(14);
  gfx::outTextXY(kNameX, 1, pickLanguage("Method", "Метод"_cp));
  gfx::outTextXY(kFormX, 1, pickLanguage("Form", "Вид"_cp));
  drawGroupTitle(kClassicalX, pickLanguage("Classical", "Классический"_cp));
  drawGroupTitle(kRefinedX, pickLanguage("Least squares", "По МНК"_cp));
  for (const int x : {kClassicalX, kRefinedX}) {
    gfx::outTextXY(x, 11, pickLanguage(" Fit,%", "Точн,%"_cp));
    // The refined group reuses the classical spacing, so kRefinedRmsX has to stay as far from
    // kRefinedX as kClassicalRmsX is from kClassicalX.
    gfx::outTextXY(x + kClassicalRmsX - kClassicalX, 11, pickLanguage("    RMS", "    СКО"_cp));
  }
  gfx::setColor(15);
  gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
  gfx::line(0, 21, kRowRight, 21);
}

void drawKeyLine() {
  struct Part {
    bool key;
    std::string_view text;
  };
  const Part english[] = {{true, "<Up>,<Dn>"}, {false, "-choose "}, {true, "<Enter>"}, {false, "-take "},
                           {true, "<Esc>"},     {false, "-exit "},   {true, "F1"},      {false, "-help"}};
  const Part russian[] = {{true, "<Up>,<Dn>"}, {false, "-выбор "_cp}, {true, "<Enter>"}, {false, "-принять "_cp},
                          {true, "<Esc>"},     {false, "-выход "_cp}, {true, "F1"},      {false, "-помощь"_cp}};
  gfx::moveTo(kNameX, kKeyLineY);
  for (const Part& p : ws().Language == kEnglish ? std::span<const Part>(english) : std::span<const Part>(russian)) {
    gfx::setColor(p.key ? 14 : 15);
    gfx::outText(p.text);
  }
}

// The bar wipes the row's former texts and highlight, so a row can be redrawn in place. Colour 1
// matches the window body.
void drawRow(const RegressionRow& row, int index, bool selected) {
  const int y = kFirstRowY + 10 * index;
  gfx::setFillStyle(gfx::solidFill, selected ? 12 : 1);
  gfx::bar(0, y - 1, kRowRight, y + 8);
  const RegressionRowTexts t = regressionRowTexts(row);
  gfx::setColor(15);
  gfx::outTextXY(kNameX, y, t.name);
  gfx::outTextXY(kFormX, y, t.form);
  gfx::outTextXY(kClassicalX, y, t.classicalPercent);
  gfx::outTextXY(kClassicalRmsX, y, t.classicalRms);
  gfx::outTextXY(kRefinedX, y, t.refinedPercent);
  gfx::outTextXY(kRefinedRmsX, y, t.refinedRms);
}

}  // namespace

RegressionRowTexts regressionRowTexts(const RegressionRow& row) {
  RegressionRowTexts t;
  t.name = shortName(methodName(kTransient, row.method));
  t.form = numtext::integer(row.classical.form);
  if (row.refined.form != row.classical.form) t.form += ">" + numtext::integer(row.refined.form);
  t.classicalPercent = percentText(row.classicalScore.percent);
  t.classicalRms = rmsText(row.classicalScore.rms);
  t.refinedPercent = percentText(row.refinedScore.percent);
  t.refinedRms = rmsText(row.refinedScore.rms);
  return t;
}

int chooseRegressionRow(const RegressionRun& run) {
  const int rows = int(run.rows.size());
  if (rows == 0) return -1;
  ViewportGuard keep;
  const std::string_view title = pickLanguage(" Regression analysis ", " Регрессионный анализ "_cp);
  // Centres the title on the body: the middle is 318, and 21 characters at half a cell, 4 pixels,
  // each put its start at 234.
  const int titleX = (kBody.x1 + kBody.x2 + 1) / 2 - 4 * int(title.size());
  SavedRegion under = openPopupWindow(
      {kShadow, kBody, 1, kFrame, 15, titleX - 2, titleX + 8 * int(title.size()) + 1, titleX, kBody.y1 + 2, 15, title},
      kView);
  drawHeader();
  // At most (222 - 24) / 10 = 19 rows fit above the key line. The run is sorted best first, so
  // rows beyond that are the weakest and cannot be chosen.
  const int shown = std::min(rows, (kKeyLineY - kFirstRowY) / 10);
  for (int i = 0; i < shown; ++i) drawRow(run.rows[std::size_t(i)], i, i == 0);
  drawKeyLine();
  int selected = 0;
  for (;;) {
    const int key = kbd::readCommandKey();
    if (key == kbd::kEsc || key == kbd::kEnter) {
      restoreRegion(under);
      return key == kbd::kEnter ? selected : -1;
    }
    if (key == kbd::F1) {
      helpViewer(help_section::kRegression);
    } else if (key == kbd::Up || key == kbd::Down) {
      drawRow(run.rows[std::size_t(selected)], selected, false);
      // Up from row 0 wraps to shown - 1, the last row drawn, which need not be the last of the
      // run.
      if (key == kbd::Up) selected = selected == 0 ? shown - 1 : selected - 1;
      else selected = selected == shown - 1 ? 0 : selected + 1;
      drawRow(run.rows[std::size_t(selected)], selected, true);
    }
  }
}
