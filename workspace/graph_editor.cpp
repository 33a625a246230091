/*
 * Lets the user add points to the object curve by moving a crosshair over the plot with the arrow
 * keys, fixing a point with Enter and dropping the last one with Del. The work is done on an
 * Editor holding its own copy of the coordinates, and graphEditor writes that copy back to the
 * workspace table when Esc ends the key loop. Point comments are not copied, so ordering a
 * transient response changes them in the table at once. Through every step the crosshair occupies
 * the slot just after the last entered point, so n and E move together.
 */
#include "workspace/graph_editor.h"

#include <cmath>
#include <string>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/numtext.h"
#include "screen/clock_panel.h"
#include "screen/entry_fields.h"
#include "screen/message_box.h"
#include "screen/popup.h"
#include "state/workspace_state.h"
#include "workspace/edit_window.h"
#include "workspace/plot.h"
#include "workspace/view_window.h"

namespace {

// Shown both when an arrow step passes the range end and when Enter finds the table full.
constexpr int kOutOfRange = 16;

// Entered points take slots 1..n, and slot E = n + 1 holds the crosshair, so the arrays need one
// spare slot beyond the last point. Slot 0 is copied along because normalisation keeps its offset
// or divisor there.
struct Editor {
  RealArray ord{}, abs{};
  int n = 0;
  int E = 1;
  Real ordStep = 0, absStep = 0;
};

void drawHelp() {
  const bool english = ws().Language == kEnglish;
  const AxisNames& names = ws().axisNames;
  const int dy = english ? 0 : 3;
  gfx::setColor(12);
  gfx::outTextXY(310, 257, english ? "        GRAF EDIT" : " ГРАФИЧЕСКОЕ  РЕДАКТИРОВАНИЕ "_cp);
  gfx::setColor(0);
  const std::string axes = names.ordinateName + "(" + names.abscissaName + ")";
  gfx::outTextXY(240, 285 + dy, std::string(english ? "F2(F3) - CHANGE STEP FOR SCALE "
                                                    : "F2(F3) - Изменение шага по оси "_cp) + axes);
  gfx::outTextXY(240, 295 + dy, english ? "USE :<LEFT>,<RIGHT>,<DOWN>,<UP> "
                                        : "Для перемещения прицела используйте стрелки"_cp);
  gfx::outTextXY(240, 305 + dy, english ? "<ENTER> - INPUT  CURENT POINT "
                                        : "<ENTER> - Ввод текущей точки "_cp);
  gfx::outTextXY(240, 315 + dy, english ? "<Del>   - DELETE PREVIOS POINT "
                                        : "<Del>   - Удаление предыдущей точки "_cp);
  gfx::outTextXY(240, 325 + dy, english ? "<Esc>   - EXIT IN EDIT WINDOW "
                                        : "<Esc>   - Возврат в окно редактирования"_cp);
}

void showSteps(const Editor& e) {
  ViewportGuard keep;
  gfx::setViewPort(420, 265, 600, 285, true);
  gfx::setFillStyle(gfx::solidFill, 14);
  gfx::bar(0, 0, 180, 20);
  gfx::setColor(2);
  const std::string prefix(pickLanguage("Step scale ", "Шаг по оси "_cp));
  const AxisNames& names = ws().axisNames;
  gfx::outTextXY(0, 1, prefix + names.ordinateName + " = " + numtext::fixed(e.ordStep, 8, 4));
  gfx::outTextXY(0, 11, prefix + names.abscissaName + " = " + numtext::fixed(e.absStep, 8, 4));
}

void showCursorPoint(const Editor& e) {
  ViewportGuard keep;
  gfx::setViewPort(270, 265, 410, 285, true);
  gfx::setFillStyle(gfx::solidFill, 14);
  gfx::bar(0, 0, 140, 20);
  gfx::setColor(1);
  const AxisNames& names = ws().axisNames;
  // With the limit of 997 points E reaches 998 at most, so three characters hold it.
  const std::string number = "(" + numtext::integer(e.E).substr(0, 3) + ") = ";
  gfx::outTextXY(0, 1, names.ordinateName + number + numtext::fixed(e.ord[e.E], 8, 4));
  gfx::outTextXY(0, 11, names.abscissaName + number + numtext::fixed(e.abs[e.E], 8, 4));
}

// Points 1..n in colour 0: point 1 as a circle, the others as segments,
// each only inside the box, with their callouts.
void drawEditorPoints(const Editor& e) {
  ViewportGuard keep;
  selectPlotViewport();
  // Comments come from the workspace table while the coordinates come from e; both must be in the
  // same order before this runs.
  const CommentArray& comments = ws().pointTable.comment;
  gfx::setColor(0);
  gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
  for (int i = 1; i <= e.n; ++i) {
    const PixelPoint p = valueToPixel(e.abs[i], e.ord[i]);
    if (!insidePlotBox(p)) continue;
    if (i == 1) {
      gfx::setColor(0);
      plotCircle(p, 2);
    } else {
      const PixelPoint prev = valueToPixel(e.abs[i - 1], e.ord[i - 1]);
      // A segment needs both ends inside the box, and the jump skips the callout too. If point 3
      // lies outside, segments 2-3 and 3-4 are missing and point 4 has no callout.
      if (!insidePlotBox(prev)) continue;
      gfx::setColor(0);
      gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
      plotLine(prev, p);
    }
    drawCallout(i, p.x, p.y, comments, 15);
  }
}

void redrawFrame() {
  ViewportGuard keep;
  selectPlotViewport();
  drawPlotFrame();
}

void showTable(const Editor& e) {
  showPointNumbers(e.n, e.E);
  drawPointListOf(e.n, e.E, listRowOf(e.n, e.E), e.ord, e.abs);
}

void marker(const Editor& e) { drawPointMarker(e.E, e.E, e.ord, e.abs); }

// One arrow press; the bound is the range end plus or minus a hundredth
// of that end's own value.
void stepCoordinate(const Editor& e, Real& value, Real step, Real end, bool upwards) {
  marker(e);
  value += upwards ? step : -step;
  const bool beyond = upwards ? value > end + end / 100 : value < end - end / 100;
  if (beyond) {
    showMessage(kOutOfRange);
    value = end;
  }
  marker(e);
}

}  // namespace

void graphEditor(int curveKind) {
  WorkspaceState& s = ws();
  PointTable& t = s.pointTable;
  Editor e;
  e.ord = t.ordinate;
  e.abs = t.abscissa;
  e.n = t.count;

  ViewportGuard keep;
  // The panel and the saved region are given in screen coordinates, so the whole screen is
  // selected first, and again before the region is put back.
  selectWholeScreen();
  SavedRegion under = saveRegion(220, 255, 630, 349);
  showMemoryReport();
  drawPanel({225, 260, 630, 349}, {220, 255, 625, 345}, 14, {225, 260, 620, 340}, 1);
  gfx::setFillStyle(gfx::solidFill, 14);
  gfx::bar(290, 255, 580, 270);
  drawHelp();

  {
    ViewportGuard plot;
    selectPlotViewport();
    computePlotMapping();
    drawPlotFrame();
  }
  drawEditorPoints(e);
  // The crosshair starts at whatever slot n + 1 of the table holds. Since Esc writes back the
  // whole arrays, reopening the editor on an unchanged table resumes at the same place.
  e.E = e.n + 1;
  marker(e);

  const ScaleRange& r = s.CurrentScale;
  // One press moves a hundredth of the upper end's magnitude: a range of 0..50 gives a step of
  // 0.5. The lower end is used only when the range is reversed.
  e.ordStep = r.ordMax < r.ordMin ? std::fabs(r.ordMin) / 100 : std::fabs(r.ordMax) / 100;
  e.absStep = r.absMax < r.absMin ? std::fabs(r.absMin) / 100 : std::fabs(r.absMax) / 100;
  showSteps(e);
  showTable(e);

  for (;;) {
    showCursorPoint(e);
    const int key = kbd::readCommandKey();
    if (clockKeyHandled(key)) continue;
    if (key == kbd::kEsc) break;
    switch (key) {
      case kbd::Up:
        stepCoordinate(e, e.ord[e.E], e.ordStep, r.ordMax, true);
        break;
      case kbd::Down:
        stepCoordinate(e, e.ord[e.E], e.ordStep, r.ordMin, false);
        break;
      case kbd::Right:
        stepCoordinate(e, e.abs[e.E], e.absStep, r.absMax, true);
        break;
      case kbd::Left:
        stepCoordinate(e, e.abs[e.E], e.absStep, r.absMin, false);
        break;
      case kbd::F2:
      case kbd::F3: {
        ViewportGuard plot;
        selectPlotViewport();
        // A reference into e, so that one call serves both axes: F2 for the ordinate step, F3 for
        // the abscissa step.
        Real& step = key == kbd::F2 ? e.ordStep : e.absStep;
        const int y = key == kbd::F2 ? 250 : 260;
        numericField(320, y, 404, y + 10, step, step);
        plot.restore();
        showSteps(e);
        break;
      }
      case kbd::kEnter: {
        // DEPARTURE: the table holds at most 997 entered points; Enter then
        // shows message 16 and adds nothing.
        if (e.n >= kMaxEntered) {
          showMessage(kOutOfRange);
          break;
        }
        // Taken before the ordering, which may move another point into slot E. The kept pair goes
        // into the new slot E below, so the crosshair stays where Enter was pressed.
        const Real keepOrd = e.ord[e.E], keepAbs = e.abs[e.E];
        redrawFrame();
        // Must run before n grows, as the ordering expects the count without the new point. Other
        // curve kinds keep their order of entry.
        if (curveKind == kTransient) orderTransientPointIn(e.n, e.E, e.ord, e.abs, t.comment);
        ++e.n;
        drawEditorPoints(e);
        ++e.E;
        showTable(e);
        e.ord[e.E] = keepOrd;
        e.abs[e.E] = keepAbs;
        marker(e);
        break;
      }
      case kbd::Del:
        if (e.n > 0) {
          // The crosshair's coordinates overwrite the last point, which removes it without moving
          // the crosshair. With n = 5 and E = 6, slot 5 takes slot 6's values, then n = 4 and E =
          // 5.
          e.ord[e.n] = e.ord[e.E];
          e.abs[e.n] = e.abs[e.E];
          --e.n;
          --e.E;
          redrawFrame();
          drawEditorPoints(e);
          showTable(e);
          marker(e);
        }
        break;
      default:
        break;
    }
  }
  // Esc keeps all changes; there is no way to leave without them. The arrays go back whole,
  // including the crosshair's slot, which current now points to.
  t.count = std::int16_t(e.n);
  t.current = std::int16_t(e.E);
  t.ordinate = e.ord;
  t.abscissa = e.abs;
  selectWholeScreen();
  restoreRegion(under);
  showMemoryReport();
}
