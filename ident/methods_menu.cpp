/*
 * Shows the methods of one kind as a popup list, takes the choice and its parameters, and runs the
 * method on the point table. A curve of fewer than four points is refused before anything is
 * drawn. Once the popup is up, each way out restores the region saved under it. The caption and
 * the workspace frame are renewed only after a run that succeeded.
 */
#include "ident/methods_menu.h"

#include <optional>
#include <string>

#include "ident/ident_batch.h"
#include "numerics/ident_types.h"
#include "ident/method_dispatch.h"
#include "ident/method_table.h"
#include "ident/parameter_dialogs.h"
#include "ident/point_frequencies.h"
#include "platform/build_kind.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screen/file_name_bar.h"
#include "screen/message_box.h"
#include "screen/popup.h"
#include "screen/progress_window.h"
#include "state/ident_state.h"
#include "state/overlay_entries.h"
#include "workspace/scale_normalise.h"
#include "workspace/view_window.h"

namespace {

// Row i starts at y = 10 * (i - 1) within the popup's viewport, so row 3 spans 20 to 30. The bar
// wipes the old colour and text before the name is written again.
void drawMenuRow(int kind, int i, bool selected) {
  const int y = 10 * (i - 1);
  gfx::setFillStyle(gfx::solidFill, selected ? 12 : 1);
  gfx::bar(0, y, 285, y + 10);
  gfx::setColor(15);
  gfx::outTextXY(10, y + 1, methodName(kind, i));
}

void failAndReturn(SavedRegion& under) {
  showMessage(25);
  restoreRegion(under);
}

}  // namespace

void methodsMenu(int kind) {
  WorkspaceState& s = ws();
  PointTable& t = s.pointTable;
  if (t.count < 4) {
    showMessage(24);
    return;
  }
  if (s.KPower == 1) normalise(t.count, s.DrawMode);

  const gfx::ViewPort caller = gfx::getViewSettings();
  selectWholeScreen();
  showMemoryReport();
  SavedRegion under = saveRegion(150, 60, 460, 310);
  drawPopup({{155, 65, 460, 310}, {150, 60, 455, 305}, 1, {155, 65, 450, 300}, 10, 190, 405, 180,
             62, 15,
             pickLanguage("   Identification  methods ", "    Методы идентификации "_cp)});
  gfx::setViewPort(160, 70, 445, 299, true);

  const int entries = methodCount(kind);
  int selected = 1;
  drawMenuRow(kind, 1, true);
  for (int i = 2; i <= entries; ++i) {
    gfx::setColor(15);
    gfx::outTextXY(10, 10 * (i - 1) + 1, methodName(kind, i));
  }

  for (;;) {
    const int key = kbd::readCommandKey();
    if (key == kbd::Up || key == kbd::Down) {
      // The old row is repainted before the choice moves, as its number is lost afterwards. The
      // choice wraps round: Up on row 1 goes to the last row.
      drawMenuRow(kind, selected, false);
      if (key == kbd::Up) selected = selected == 1 ? entries : selected - 1;
      else selected = selected == entries ? 1 : selected + 1;
      drawMenuRow(kind, selected, true);
    } else if (key == kbd::kEsc) {
      restoreRegion(under);
      showMemoryReport();
      gfx::setViewPort(caller.left, caller.top, caller.right, caller.bottom, caller.clip);
      return;
    } else if (key == kbd::kEnter) {
      // The lookup cannot give nullptr here, since selected stays within 1..entries.
      if (const int notice = findMethod(kind, selected)->notice; notice != 0) showMessage(notice);
      const int code = kind == kTransient ? transientParamsDialog(t.count) : frequencyParamsDialog();
      // Any other code keeps the loop going, so a cancelled dialog returns to the list with the
      // same row selected.
      if (code == kDialogOk) break;
    }
  }

  IdentResult& r = identResult();
  if (kind == kTransient) {
    ProgressWindow progress(kSimulationProgress);
    runTransientMethod(selected, progress);
    if (r.failure != 0) {
      failAndReturn(under);
      return;
    }
  } else {
    std::optional<FrequencyArray> f = readPointFrequencies(t.count);
    if (!f) {
      restoreRegion(under);
      return;
    }
    ProgressWindow progress(kSimulationProgress);
    runFrequencyMethod(f->w, progress);
    if (r.failure != 0) {
      failAndReturn(under);
      return;
    }
    // The run has replaced the point frequencies in f->w by the model's, so the labels can be made
    // only now, for as many points as the model has.
    labelModelFrequencies(*f, s.modelCurve.count);
  }

  resultCaption() = overlaidBuild() ? std::string(methodName(kind, selected)) : std::string();
  restoreRegion(under);
  // The hook may be unset, so it is tested before the call.
  if (const auto window = overlay().commandWindow) window();
  drawWorkspaceFrame();
  drawFileNameBar();
  showNormBanner();
}
