/*
 * Runs the F4 normalisation and the F9 scale dialog on the shared workspace state. normalise hands
 * the point table, KPower and CurrentScale to normaliseCurve and shows the outcome as a message, a
 * banner or the scale line. scaleDialog edits the four range ends and the two axis names in a
 * loop, and checkRanges follows each edit so that no axis is left with its maximum at or below its
 * minimum. Neither redraws the plot; the workspace loop does that afterwards.
 */
#include "workspace/scale_normalise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/build_kind.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/numtext.h"
#include "screen/clock_panel.h"
#include "screen/entry_fields.h"
#include "screen/message_box.h"
#include "screen/popup.h"
#include "state/workspace_state.h"
#include "workspace/normalisation_math.h"
#include "workspace/plot.h"

namespace {

constexpr int kNormalisationError = 4;
constexpr int kScaleError = 27;

}  // namespace

// The banner and the scale line share one strip at the top of the screen, so each outcome that
// changed the curve covers what the other left there. After badData the curve and the strip's
// contents stay as they were.
void normalise(int n, int mode) {
  WorkspaceState& s = ws();
  switch (normaliseCurve(s.pointTable, n, mode, s.CurveKind, s.KPower, s.CurrentScale)) {
    case NormaliseOutcome::badData:
      showMessage(kNormalisationError);
      break;
    case NormaliseOutcome::normalised:
      showNormBanner();
      break;
    case NormaliseOutcome::restored:
      drawScaleLine();
      break;
  }
}

void showNormBanner() {
  ViewportGuard keep;
  selectWholeScreen();
  gfx::setFillStyle(gfx::solidFill, 8);
  gfx::bar(216, 3, 636, 13);
  gfx::setFillStyle(gfx::solidFill, 12);
  gfx::bar(210, 0, 630, 10);
  gfx::setColor(overlaidBuild() ? 1 : 15);
  gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
  const bool english = ws().Language == kEnglish;
  gfx::outTextXY(300, 2, english ? "Normalizathion data" : "Нормированный п/п"_cp);
  gfx::outTextXY(english ? 500 : 470, 2, english ? "K(power)=" : "К(усиления)="_cp);
  gfx::outTextXY(572, 2, numtext::fixed(ws().KPower, 6, 4));
}

namespace {

void drawScaleRows(int selected) {
  const ScaleRange& r = ws().CurrentScale;
  const AxisNames& names = ws().axisNames;
  // Rows 0 to 3 have to keep the order used by rangeEnd, or an edit would change a different value
  // from the one highlighted.
  const std::array<Real, 4> values = {r.ordMax, r.ordMin, r.absMax, r.absMin};
  for (int row = 0; row < 6; ++row) {
    gfx::setFillStyle(gfx::solidFill, row == selected ? 12 : 7);
    gfx::bar(0, 10 * row, 116, 10 * row + 10);
    gfx::setColor(15);
    if (row < 4) gfx::outTextXY(0, 10 * row, numtext::fixed(values[row], 10, 2));
    else gfx::outTextXY(0, 10 * row, row == 4 ? names.ordinateName : names.abscissaName);
  }
}

Real& rangeEnd(int row) {
  ScaleRange& r = ws().CurrentScale;
  switch (row) {
    case 0: return r.ordMax;
    case 1: return r.ordMin;
    case 2: return r.absMax;
    default: return r.absMin;
  }
}

// The key that closes message 27 counts as the dialog's next key.
int checkRanges() {
  ScaleRange& r = ws().CurrentScale;
  // -1 means that no message was shown, so the dialog goes on.
  int key = -1;
  // Equal ends count as wrong too, and the pair goes back to 0..1. To move from 0..1 to 5..6 the
  // maximum has to be entered first: a minimum of 5 against a maximum of 1 brings the message and
  // the reset.
  if (r.ordMax <= r.ordMin) {
    key = showMessage(kScaleError);
    r.ordMax = 1;
    r.ordMin = 0;
  }
  if (r.absMax <= r.absMin) {
    key = showMessage(kScaleError);
    r.absMax = 1;
    r.absMin = 0;
  }
  return key;
}

}  // namespace

void scaleDialog() {
  ViewportGuard keep;
  selectWholeScreen();
  SavedRegion under = saveRegion(220, 90, 420, 210);
  showMemoryReport();
  const bool english = ws().Language == kEnglish;
  drawPopup({{226, 94, 420, 210}, {220, 90, 414, 206}, 11, {226, 94, 408, 202}, 5, 278, 356, 288, 92,
             12, english ? "Shkale" : "Масштаб"_cp});
  gfx::setFillStyle(gfx::solidFill, 15);
  gfx::bar(240, 170, 390, 200);
  gfx::setColor(0);
  const int hx = english ? 250 : 260;
  gfx::outTextXY(hx, 170, english ? "<Up>,<Dn>-Select" : "<Up>,<Dn>-Выбор"_cp);
  gfx::outTextXY(hx, 180, english ? "<Enter> - Edit " : "<Enter> - Ввод "_cp);
  gfx::outTextXY(hx, 190, english ? "<Spase> - Exit " : "<Spase> - Выход "_cp);

  AxisNames& names = ws().axisNames;
  gfx::setColor(1);
  gfx::outTextXY(230, 105, names.ordinateName + "(max)=");
  gfx::outTextXY(230, 115, names.ordinateName + "(min)=");
  gfx::outTextXY(230, 125, names.abscissaName + "(max)=");
  gfx::outTextXY(230, 135, names.abscissaName + "(min)=");
  gfx::outTextXY(230, 145, "Y(name)=" + names.ordinateName);
  gfx::outTextXY(230, 155, "X(name)=" + names.abscissaName);

  gfx::setViewPort(288, 105, 404, 165, true);
  int row = 0;
  for (;;) {
    drawScaleRows(row);
    const int key = kbd::readCommandKey();
    if (clockKeyHandled(key)) continue;
    if (key == ' ' || key == kbd::kEsc) break;
    if (key == kbd::Up) {
      row = row == 0 ? 5 : row - 1;
    } else if (key == kbd::Down) {
      row = row == 5 ? 0 : row + 1;
    } else if (key == kbd::kEnter) {
      if (row < 4) {
        Real& end = rangeEnd(row);
        numericField(0, 10 * row, 105, 10 * row + 9, end, end);
      } else {
        std::string& name = row == 4 ? names.ordinateName : names.abscissaName;
        textField(0, 10 * row, 105, 10 * row + 9, name, name);
      }
      const int closing = checkRanges();
      if (closing == ' ' || closing == kbd::kEsc) break;
    }
  }
  // The region was saved with the whole screen selected and is put back the same way. The scale
  // line comes after it because it shows the ranges and names just edited.
  selectWholeScreen();
  restoreRegion(under);
  keep.restore();
  drawScaleLine();
  showMemoryReport();
}
