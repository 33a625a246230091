/*
 * Runs the object-curve workspace from the source menu to the key loop. curveSourceMenu passes the
 * chosen kind to chooseKind, which sets the scale and axis names and calls openWorkspace; that
 * draws the screen and stays in workspaceLoop until Esc. The cases of the loop work on the shared
 * point table and scale, and those that change the curve repaint through redrawAfterChange. The
 * save, load and methods entries come from overlay() and are tested before use. current may be
 * count + 1, which stands for a new point.
 */
#include "workspace/workspace_loop.h"

#include <array>
#include <string_view>

#include "screen/calculator.h"
#include "files/help_sections.h"
#include "files/help_viewer.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "print/print_window.h"
#include "screen/clock_panel.h"
#include "screen/message_box.h"
#include "screen/popup.h"
#include "screen/screen_frame.h"
#include "state/overlay_entries.h"
#include "state/workspace_state.h"
#include "workspace/edit_window.h"
#include "workspace/graph_editor.h"
#include "workspace/plot.h"
#include "workspace/scale_normalise.h"
#include "workspace/view_window.h"

namespace {

struct KeyLabel {
  std::string_view key, english, russian;
};

// One inner array per line of the key bar; the empty last entry only fills the third line up to
// four and is skipped when drawing.
constexpr std::array<std::array<KeyLabel, 4>, 3> kFunctionKeys = {{
    {{{"F1", "-Help", "-Помощь"_cp},
      {" F2", "-Save", "-Сохранить"_cp},
      {" F3", "-Load", "-Загрузить"_cp},
      {" F4", "-Normalizathion", "-Нормирование"_cp}}},
    {{{"F5", "-Window View", "-Окно Просмотра"_cp},
      {" F6", "-Methods", "-Методы"_cp},
      {" F7", "-Print", "-Печать"_cp},
      {" F8", "-Calculator", "- Кальк-ор"_cp}}},
    {{{"F9", "-Scale", "-Масштаб"_cp},
      {" F10", "-Graph Edit", "-Граф.Редактор"_cp},
      {" <Esc>", "-Exit in main menu", "-Выход в гл.меню"_cp},
      {}}},
}};

// i counts from 1; for items 1 and 2 it is also the kind that curveSourceMenu passes on.
void drawCurveSourceItem(int i, bool highlighted, bool withBar = true) {
  static constexpr std::array<std::string_view, 3> kEnglish = {
      "At the tranzaction curve", "At the fricvency curve", "New curve"};
  static constexpr std::array<std::string_view, 3> kRussian = {
      "По переходному процессу"_cp, "По частотной характеристике"_cp, "Новая кривая"_cp};
  const int y = 10 * (i - 1);
  if (withBar) {
    gfx::setFillStyle(gfx::solidFill, highlighted ? 12 : 1);
    gfx::bar(0, y, 270, y + 10);
  }
  gfx::setColor(highlighted ? 14 : 15);
  gfx::outTextXY(1, y + 1, pickLanguage(kEnglish[i - 1], kRussian[i - 1]));
}

void chooseKind(int kind) {
  WorkspaceState& s = ws();
  // Scale and names are set first because openWorkspace draws them at once. It returns only when
  // the user leaves, so the screen frame is redrawn after the whole session.
  restoreScale(kind);
  s.axisNames = kind == kTransient ? AxisNames{"X", "t"} : AxisNames{"Im", "Re"};
  s.CurveKind = std::int16_t(kind);
  openWorkspace();
  drawScreenFrame();
}

// The count goes to 0 whatever the answer; the stored values and comments stay in the arrays.
void offerSaveThenClear() {
  offerToSaveCurve();
  ws().pointTable.count = 0;
}

// The list row is derived afresh from count and current, so call this after both are final.
void redrawAfterChange() {
  const WorkspaceState& s = ws();
  const PointTable& t = s.pointTable;
  showPointNumbers(t.count, t.current);
  drawPointList(t.count, t.current, listRowOf(t.count, t.current));
  drawObjectPlot(t.count, t.current, t.ordinate, t.abscissa, s.DrawMode, t.comment);
}

void drawPlotOfTable() {
  const WorkspaceState& s = ws();
  const PointTable& t = s.pointTable;
  drawObjectPlot(t.count, t.current, t.ordinate, t.abscissa, s.DrawMode, t.comment);
}

}  // namespace

void offerToSaveCurve() {
  WorkspaceState& s = ws();
  const PointTable& t = s.pointTable;
  const OverlayEntries& units = overlay();
  // With fewer than two points no question is asked and nothing is saved.
  if (t.count > 1 && units.askYesNo && units.askYesNo(messageText(0), messageText(12))) {
    if (units.saveDataFile) units.saveDataFile(t.ordinate, t.abscissa, t.comment, t.count, s.KPower, 1);
  }
}

void curveSourceMenu() {
  ViewportGuard keep;
  selectWholeScreen();
  SavedRegion under = saveRegion(200, 20, 500, 100);
  drawPopup({{205, 25, 500, 100}, {200, 20, 495, 95}, 1, {205, 25, 485, 90}, 15, 280, 415, 290, 22,
             15, pickLanguage(" Identification", " Идентификация"_cp)});
  gfx::setViewPort(210, 40, 480, 80, true);
  int item = 1;
  // On opening only the highlighted item gets a bar; the others are written
  // on the blue body, so the red bar keeps its last row.
  for (int i = 1; i <= 3; ++i) drawCurveSourceItem(i, i == item, i == item);
  for (;;) {
    const int key = kbd::readCommandKey();
    if (clockKeyHandled(key)) continue;
    if (key == kbd::kEsc) {
      restoreRegion(under);
      return;
    }
    if (key == kbd::Up || key == kbd::Down) {
      drawCurveSourceItem(item, false);
      if (key == kbd::Up) item = item == 1 ? 3 : item - 1;
      else item = item == 3 ? 1 : item + 1;
      drawCurveSourceItem(item, true);
    } else if (key == kbd::kEnter) {
      if (item == 3) {
        // The menu stays open after clearing, so the user still picks a kind for the new curve.
        offerSaveThenClear();
        continue;
      }
      // The menu is taken off first, as chooseKind holds control for the whole session.
      restoreRegion(under);
      chooseKind(item);
      return;
    }
  }
}

void openWorkspace() {
  drawWorkspaceFrame();
  showMemoryReport();
  PointTable& t = ws().pointTable;
  // Selects the free place after the last point, so the plot draws no marker.
  t.current = std::int16_t(t.count + 1);
  drawPlotOfTable();
  workspaceLoop();
}

void drawFunctionKeyBar() {
  ViewportGuard keep;
  gfx::setViewPort(220, 255, 630, 285, true);
  gfx::setFillStyle(gfx::solidFill, 15);
  gfx::bar(0, 0, 410, 30);
  for (int line = 0; line < 3; ++line) {
    gfx::moveTo(1, 10 * line);
    for (const KeyLabel& k : kFunctionKeys[line]) {
      if (k.key.empty()) continue;
      gfx::setColor(4);
      gfx::outText(k.key);
      gfx::setColor(0);
      gfx::outText(pickLanguage(k.english, k.russian));
    }
  }
}

void workspaceLoop() {
  WorkspaceState& s = ws();
  PointTable& t = s.pointTable;
  selectEditArea();
  drawFunctionKeyBar();
  drawEditHeader(true);
  showPointNumbers(t.count, t.current);
  drawPointList(t.count, t.current, listRowOf(t.count, t.current));
  int row = 0;
  const OverlayEntries& units = overlay();
  for (;;) {
    // Runs before each key is read, so a case that moves row or clears the window needs no redraw
    // of its own.
    drawEditRows(row);
    // The extended prefix is dropped: ";" acts as F1, "S" as Del, and so on.
    const int key = kbd::readCommandKey();
    if (clockKeyHandled(key)) continue;
    switch (key) {
      case kbd::kTab:
        // Flips between 0, lines, and 1, circles; the points themselves do not change.
        s.DrawMode = std::uint8_t(1 - s.DrawMode);
        drawPlotOfTable();
        break;
      case kbd::Up:
      case kbd::Down:
        moveRow(row, key == kbd::Up);
        break;
      case kbd::kEnter:
        editRowAction(row);
        break;
      case kbd::F1:
        helpViewer(help_section::kEditWindow);
        break;
      case kbd::F2:
        if (units.saveDataFile) {
          s.CurrentFileName =
              units.saveDataFile(t.ordinate, t.abscissa, t.comment, t.count, s.KPower, 1).fileName;
          showMemoryReport();
        }
        break;
      case kbd::F3:
        if (units.loadDataFile) {
          // DEPARTURE: the old comments go only when the load completed; a
          // failed load leaves the curve as it was.
          const int before = t.count;
          const DataFileNames names = units.loadDataFile(t.count, t.ordinate, t.abscissa, t.comment,
                                                         t.count, s.KPower, 1);
          clearEditWindow();
          if (s.FileOpFailed == 0) {
            s.CurrentFileName = names.fileName;
            // A load of 6 points over 10 clears comments 7 to 10, which no longer have a point.
            for (int i = t.count + 1; i <= before; ++i) t.comment[i].reset();
            t.current = std::int16_t(t.count + 1);
          }
          if (s.KPower > 1) showNormBanner();
          redrawAfterChange();
          showMemoryReport();
        }
        break;
      case kbd::F4:
        clearEditWindow();
        normalise(t.count, s.DrawMode);
        redrawAfterChange();
        break;
      case kbd::F5:
        // DEPARTURE: with an empty table current stays on the new point;
        // index 0 holds the normalisation's reference, not a point to edit.
        if (t.current > t.count && t.count > 0) t.current = t.count;
        drawEditHeader(false);
        // The plot has to show the marker on current before the browse, because viewWindowOn moves
        // it by first removing it. With 10 points and current 11, current has just become 10.
        drawPlotOfTable();
        t.current = std::int16_t(viewWindow(t.count, t.current));
        showPointNumbers(t.count, t.current);
        drawPlotOfTable();
        clearEditWindow();
        drawEditHeader(true);
        break;
      case kbd::F6:
        if (units.methodsMenu) {
          // Stored under the curve kind so that restoreScale can bring the range back after the
          // methods menu.
          storeScale(s.CurveKind);
          units.methodsMenu(s.CurveKind);
          restoreScale(s.CurveKind);
          selectEditArea();
          drawEditHeader(true);
          drawFunctionKeyBar();
          redrawAfterChange();
          showMemoryReport();
        }
        break;
      case kbd::F7:
        printWindow();
        drawPlotOfTable();
        showMemoryReport();
        break;
      case kbd::F8:
        calculator();
        break;
      case kbd::F9:
        scaleDialog();
        clearEditWindow();
        // The axis names may have changed, so the header is repainted; that wipes the point
        // numbers, which redrawAfterChange then writes again.
        drawViewHeader();
        redrawAfterChange();
        showMemoryReport();
        break;
      case kbd::F10:
        graphEditor(s.CurveKind);
        clearEditWindow();
        redrawAfterChange();
        break;
      case kbd::Del:
        deletePoint(t.current);
        clearEditWindow();
        redrawAfterChange();
        break;
      case kbd::kEsc:
        // chooseKind restores the scale by kind on the next entry, so the one in use is stored
        // before leaving.
        storeScale(s.CurveKind);
        return;
      default:
        break;
    }
  }
}
