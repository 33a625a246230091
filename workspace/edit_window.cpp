/*
 * Draws the five rows of the edit window and carries out the chosen one. Rows 0 to 2 change the
 * current point in place, row 3 accepts it and moves on, and row 4 steps back. The current index
 * may stand one past the count: that entry is a point still being typed, and row 3 adds it to the
 * curve, sorting first and counting afterwards.
 */
#include "workspace/edit_window.h"

#include <string>
#include <utility>

#include "platform/graphics.h"
#include "platform/numtext.h"
#include "screen/entry_fields.h"
#include "screen/popup.h"
#include "workspace/plot.h"
#include "workspace/view_window.h"

namespace {

std::string pointRow(const std::string& name, int k, Real value) {
  return name + "(" + numtext::integer(k) + ") = " + numtext::fixed(value, 8, 4);
}

void exchange(int a, int b, RealArray& ord, RealArray& abs, CommentArray& com) {
  std::swap(ord[a], ord[b]);
  std::swap(abs[a], abs[b]);
  std::swap(com[a], com[b]);
}

}  // namespace

// Rows are drawn relative to this area, whose size 630 - 220 = 410 by 349 - 300 = 49 is what the
// bars fill, so it must be selected before them.
void selectEditArea() { gfx::setViewPort(220, 300, 630, 349, true); }

void drawEditHeader(bool active) {
  ViewportGuard keep;
  selectWholeScreen();
  gfx::setFillStyle(gfx::solidFill, active ? 1 : 14);
  gfx::bar(220, 290, 630, 299);
  gfx::setColor(15);
  gfx::outTextXY(350, 290, pickLanguage("EDIT     WINDOW ", "ОКНО  РЕДАКТИРОВАНИЯ"_cp));
}

void clearEditWindow() {
  gfx::setFillStyle(gfx::solidFill, 14);
  gfx::bar(0, 0, 410, 49);
}

void drawEditRows(int r) {
  const PointTable& t = ws().pointTable;
  const AxisNames& names = ws().axisNames;
  const int k = t.current;
  gfx::setFillStyle(gfx::solidFill, 12);
  gfx::bar(0, 10 * r, 410, 10 * r + 9);
  gfx::setColor(0);
  gfx::moveTo(30, 0);
  gfx::outText(pointRow(names.ordinateName, k, t.ordinate[k]));
  gfx::moveTo(30, 10);
  gfx::outText(pointRow(names.abscissaName, k, t.abscissa[k]));
  gfx::moveTo(30, 20);
  gfx::outText(pickLanguage("Comments   :", "Комментарий:"_cp));
  if (t.comment[k]) gfx::outText(commentText(t.comment[k]));
  gfx::moveTo(30, 30);
  gfx::outText(pickLanguage("Input point and go to the next point",
                            "Ввод точки и переход к следующей точке"_cp));
  gfx::moveTo(30, 40);
  gfx::outText(pickLanguage("Go to the previos point", "Возврат к предыдущей точке"_cp));
}

void moveRow(int& r, bool up) {
  gfx::setFillStyle(gfx::solidFill, 14);
  gfx::bar(0, 10 * r, 410, 10 * r + 10);
  if (up) r = r == 0 ? 4 : r - 1;
  else r = r == 4 ? 0 : r + 1;
}

// Swaps point k with its neighbours until it fits; its comment travels with it. The other points
// must already be in order. k equal to n + 1 means a new point: with n 3, abscissas 1, 3, 5 and a
// 2 in entry 4, two swaps give 1, 2, 3, 5. Comparisons are strict, so equal abscissas are not
// exchanged.
void orderTransientPointIn(int n, int k, RealArray& ord, RealArray& abs, CommentArray& com) {
  const int points = k == n + 1 ? n + 1 : n;
  if (points < 2 || k < 1) return;
  if (k == n + 1 && abs[k - 1] <= abs[k]) return;
  if (k > 1 && abs[k - 1] > abs[k]) {
    for (int j = k; j > 1 && abs[j - 1] > abs[j]; --j) exchange(j - 1, j, ord, abs, com);
  }
  if (k < n && abs[k + 1] < abs[k]) {
    for (int j = k; j < n && abs[j + 1] < abs[j]; ++j) exchange(j, j + 1, ord, abs, com);
  }
}

void orderTransientPoint(int n, int k) {
  PointTable& t = ws().pointTable;
  orderTransientPointIn(n, k, t.ordinate, t.abscissa, t.comment);
}

void redrawPointViews() {
  const WorkspaceState& s = ws();
  const PointTable& t = s.pointTable;
  drawPointList(t.count, t.current, listRowOf(t.count, t.current));
  drawObjectPlot(t.count, t.current, t.ordinate, t.abscissa, s.DrawMode, t.comment);
  showPointNumbers(t.count, t.current);
}

void editRowAction(int r) {
  WorkspaceState& s = ws();
  PointTable& t = s.pointTable;
  const int k = t.current;
  switch (r) {
    case 0:
      numericField(100, 0, 200, 9, t.ordinate[k], t.ordinate[k]);
      showMemoryReport();
      break;
    case 1:
      numericField(100, 10, 200, 19, t.abscissa[k], t.abscissa[k]);
      showMemoryReport();
      break;
    case 2: {
      if (!t.comment[k]) t.comment[k] = makeComment("");
      std::string text = t.comment[k]->text;
      textField(120, 20, 400, 29, text, text);
      // The text is replaced inside the block, so another table holding the same reference shows
      // the edit too.
      t.comment[k]->text = text.substr(0, kCommentLength);
      showMemoryReport();
      break;
    }
    case 3:
      clearEditWindow();
      // This needs the count from before the point is added, since k equal to n + 1 marks it as
      // new.
      if (s.CurveKind == kTransient) orderTransientPoint(t.count, t.current);
      if (t.current > t.count) {
        // With count 997 and current 998 nothing is added, so typing points stops at 997.
        if (t.current < kMaxPoints) {
          ++t.count;
          ++t.current;
        }
      } else {
        ++t.current;
      }
      redrawPointViews();
      break;
    case 4:
      if (t.count > 0) {
        clearEditWindow();
        // The marker is drawn in XOR: this call erases it at the old point, the one below draws it
        // at the new. One past the count, the first call does nothing, as nothing was drawn there.
        drawPointMarker(t.count, t.current, t.ordinate, t.abscissa);
        t.current = t.current == 1 ? t.count : std::int16_t(t.current - 1);
        drawPointMarker(t.count, t.current, t.ordinate, t.abscissa);
      }
      showPointNumbers(t.count, t.current);
      drawPointList(t.count, t.current, listRowOf(t.count, t.current));
      break;
    default:
      break;
  }
}
