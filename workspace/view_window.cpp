/*
 * Draws the workspace frame, the point list with its header and detail panel, and lets the user
 * browse the points. viewWindowOn moves the current point k and its list row together; k - row is
 * the point on the top row, and drawPointListOf rebuilds the list from these two. The crosshair in
 * the plot follows k through pairs of drawPointMarker calls, one to remove it and one to draw it
 * at the new point, so the plot has to show it on k before the browse begins.
 */
#include "workspace/view_window.h"

#include <string>

#include "files/help_sections.h"
#include "files/help_viewer.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/numtext.h"
#include "screen/clock_panel.h"
#include "screen/file_name_bar.h"
#include "screen/popup.h"
#include "workspace/plot.h"
#include "workspace/program_banner.h"

namespace {

std::string_view title() { return pickLanguage("VIEW   WINDOW", "ОКНО   ПРОСМОТРА"_cp); }
std::string_view currentLabel() { return pickLanguage("Use  point    :", "Текущая  точка:"_cp); }
std::string_view lastLabel() { return pickLanguage("End  point    :", "Конечная точка:"_cp); }
std::string columnName(const std::string& axis) {
  return std::string(pickLanguage("Scale ", "Ось "_cp)) + axis;
}

// The list area (20, 61)-(190, 290).
void selectListArea() { gfx::setViewPort(20, 61, 190, 290, true); }

void drawListRow(int r, int i, bool highlighted, const RealArray& ord, const RealArray& abs) {
  const int y = 10 * r;
  gfx::setFillStyle(gfx::solidFill, highlighted ? 12 : 2);
  gfx::bar(0, y, 170, y + 9);
  gfx::setColor(15);
  gfx::outTextXY(0, y, numtext::fixed(ord[i], 8, 4));
  gfx::outTextXY(90, y, numtext::fixed(abs[i], 8, 4));
}

void drawTitleBar(int fill) {
  ViewportGuard keep;
  gfx::setViewPort(20, 20, 200, 29, true);
  gfx::setFillStyle(gfx::solidFill, fill);
  gfx::bar(0, 0, 185, 9);
  gfx::setColor(15);
  gfx::outTextXY(10, 0, title());
}

}  // namespace

// Painted from back to front: the shadow, then the window body, then its header. The plot, the key
// bar and the list rows are left to openWorkspace and workspaceLoop.
void drawWorkspaceFrame() {
  gfx::setVisualPage(0);
  gfx::setBkColor(0);
  selectWholeScreen();
  gfx::setColor(15);
  gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
  gfx::rectangle(0, 0, 639, 349);
  gfx::setFillStyle(gfx::solidFill, 9);
  gfx::bar(1, 1, 638, 348);

  gfx::setFillStyle(gfx::solidFill, 8);
  gfx::bar(20, 20, 205, 305);
  gfx::setFillStyle(gfx::solidFill, 2);
  gfx::bar(15, 15, 200, 300);
  gfx::setColor(15);
  gfx::rectangle(15, 15, 200, 300);
  gfx::setFillStyle(gfx::solidFill, 1);
  gfx::bar(15, 15, 200, 60);
  gfx::setColor(15);
  const AxisNames& names = ws().axisNames;
  gfx::outTextXY(30, 20, title());
  gfx::outTextXY(30, 30, currentLabel());
  gfx::outTextXY(30, 40, lastLabel());
  gfx::outTextXY(30, 50, columnName(names.ordinateName));
  gfx::outTextXY(130, 50, columnName(names.abscissaName));

  gfx::setFillStyle(gfx::solidFill, 14);
  gfx::bar(220, 290, 630, 350);
  gfx::setColor(15);
  gfx::outTextXY(350, 290, pickLanguage(" EDIT     WINDOW ", "ОКНО  РЕДАКТИРОВАНИЯ"_cp));

  drawScaleLine();
  drawFileNameBar();
  programBanner();
}

// Repeats the header of drawWorkspaceFrame in viewport coordinates: (15, 5) here is (30, 20)
// there. The fill also wipes the point numbers, so showPointNumbers has to follow.
void drawViewHeader() {
  ViewportGuard keep;
  gfx::setViewPort(15, 15, 200, 60, true);
  gfx::setFillStyle(gfx::solidFill, 1);
  gfx::bar(0, 0, 185, 45);
  gfx::setColor(15);
  const AxisNames& names = ws().axisNames;
  gfx::outTextXY(15, 5, title());
  gfx::outTextXY(15, 15, currentLabel());
  gfx::outTextXY(15, 25, lastLabel());
  gfx::outTextXY(15, 35, columnName(names.ordinateName));
  gfx::outTextXY(115, 35, columnName(names.abscissaName));
}

void showPointNumbers(int n, int k) {
  ViewportGuard keep;
  gfx::setViewPort(150, 30, 180, 49, true);
  gfx::setFillStyle(gfx::solidFill, 1);
  gfx::bar(0, 0, 30, 20);
  gfx::setColor(15);
  gfx::outTextXY(0, 0, numtext::integer(k));
  gfx::outTextXY(0, 10, numtext::integer(n));
}

int listRowOf(int n, int k) {
  // A k past the end gets the row below the last point, so nothing is highlighted: with n = 5 and
  // k = 6 the row is 5 and the list still starts at point 1.
  if (n <= kListRows) return k <= n ? k - 1 : n;
  // In longer lists the first 23 points keep their own rows and later ones sit on the bottom row:
  // k = 30 of 40 gives row 22 and a list from 8 to 30.
  if (k >= n) return 22;
  return k <= kListRows ? k - 1 : 22;
}

void drawPointListOf(int n, int k, int row, const RealArray& ord, const RealArray& abs) {
  if (n == 0) return;
  ViewportGuard keep;
  selectListArea();
  gfx::setFillStyle(gfx::solidFill, 2);
  gfx::bar(0, 0, 170, 229);
  const int first = k - row;
  for (int i = first, r = 0; i <= n && r < kListRows; ++i, ++r) {
    if (i < 0 || i >= kTableSize) continue;
    drawListRow(r, i, r == row, ord, abs);
  }
}

void drawPointList(int n, int k, int row) {
  const PointTable& t = ws().pointTable;
  drawPointListOf(n, k, row, t.ordinate, t.abscissa);
}

void drawDetailPanel(const CurveView& t, int k) {
  ViewportGuard keep;
  gfx::setViewPort(220, 300, 630, 349, true);
  gfx::setFillStyle(gfx::solidFill, 14);
  gfx::bar(0, 0, 410, 49);
  gfx::setColor(0);
  const AxisNames& names = ws().axisNames;
  const std::string number = "(" + numtext::integer(k) + ") = ";
  gfx::outTextXY(30, 0, names.ordinateName + number + numtext::fixed(t.ordinate[k], 8, 4));
  gfx::outTextXY(30, 10, names.abscissaName + number + numtext::fixed(t.abscissa[k], 8, 4));
  const std::string_view label = pickLanguage("Coments   :", "Комментарий:"_cp);
  gfx::outTextXY(30, 20, label);
  if (t.comment[k]) {
    gfx::setColor(2);
    gfx::outTextXY(30 + gfx::textWidth(label), 20, commentText(t.comment[k]));
  }
}

int viewWindow(int n, int k) { return viewWindowOn(pointTableView(), n, k); }

int viewWindowOn(const CurveView& t, int n, int k) {
  if (n == 0) return k;
  ViewportGuard keep;
  int row = listRowOf(n, k);
  // Hides the function of the same name, which would read the workspace table instead of the curve
  // t.
  auto drawPointList = [&](int n_, int k_, int row_) {
    drawPointListOf(n_, k_, row_, t.ordinate, t.abscissa);
  };
  drawPointList(n, k, row);
  drawTitleBar(4);
  selectListArea();

  // Removes the marker while k is still the old point. Each case draws it again with
  // drawPointMarker once k is new.
  auto moveMarker = [&](int newK) {
    drawPointMarker(n, k, t.ordinate, t.abscissa);
    k = newK;
  };
  for (;;) {
    showPointNumbers(n, k);
    drawDetailPanel(t, k);
    const int key = kbd::readCommandKey();
    if (clockKeyHandled(key)) continue;
    if (key == kbd::kEsc) break;
    switch (key) {
      case kbd::F1:
        helpViewer(help_section::kViewWindow);
        break;
      case kbd::Up:
        // Inside the list only the two rows concerned are redrawn; at its top edge the list
        // scrolls by one, or wraps from point 1 to n.
        if (row > 0) {
          drawListRow(row, k, false, t.ordinate, t.abscissa);
          moveMarker(k - 1);
          --row;
          drawListRow(row, k, true, t.ordinate, t.abscissa);
        } else {
          if (k == 1) {
            moveMarker(n);
            row = listRowOf(n, n);
          } else {
            moveMarker(k - 1);
          }
          drawPointList(n, k, row);
        }
        drawPointMarker(n, k, t.ordinate, t.abscissa);
        break;
      case kbd::Down:
        // On the bottom row the highlight stays put and the list scrolls under it.
        if (row == 22) {
          if (k == n) {
            moveMarker(1);
            row = 0;
          } else {
            moveMarker(k + 1);
          }
          drawPointList(n, k, row);
        } else {
          drawListRow(row, k, false, t.ordinate, t.abscissa);
          if (k == n) {
            moveMarker(1);
            row = 0;
            drawPointList(n, k, row);
          } else {
            moveMarker(k + 1);
            ++row;
            drawListRow(row, k, true, t.ordinate, t.abscissa);
          }
        }
        drawPointMarker(n, k, t.ordinate, t.abscissa);
        break;
      case kbd::PgUp:
        // DEPARTURE: 23 back from point 23 gives point 1; index 0 is no point.
        if (row == 0) {
          // listRowOf then picks the row: point 30 of 40 goes to 7, on row 6. From any other row
          // the target is placed on the top row instead.
          moveMarker(k == 1 ? n : (k > 23 ? k - 23 : 1));
          row = listRowOf(n, k);
        } else {
          moveMarker(k > 23 ? k - 23 : 1);
          row = 0;
        }
        drawPointList(n, k, row);
        drawPointMarker(n, k, t.ordinate, t.abscissa);
        break;
      case kbd::PgDn:
        if (k == n) {
          moveMarker(1);
          row = 0;
        } else {
          // Fewer than 23 points ahead means a jump to the last one, and a further press wraps to
          // point 1. With n = 40, 5 goes to 28, then 40, then 1.
          moveMarker(n - k >= 23 ? k + 23 : n);
          row = row == 22 ? 22 : listRowOf(n, k);
        }
        drawPointList(n, k, row);
        drawPointMarker(n, k, t.ordinate, t.abscissa);
        break;
      default:
        break;
    }
  }
  // Back to the header's own fill; 4 marks the window as being browsed.
  drawTitleBar(1);
  return k;
}
