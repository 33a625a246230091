/*
 * Runs a modal window in which six curve slots share one plot. commandWindowWith has openWindow
 * fill the slots from the workspace's object and model, then reads one key at a time and hands the
 * selected slot to a handler, until Esc leads to closeWindow. The handlers pass no curves to each
 * other: they work on the shared slots, ws() and the model bank, so one that changes a slot must
 * also bring its label, the scale and the plot up to date.
 */
#include "compare/command_window.h"

#include <string>
#include <string_view>

#include "compare/curve_arithmetic_command.h"
#include "screen/calculator.h"
#include "compare/curve_slots.h"
#include "compare/command_window_panel.h"
#include "files/help_sections.h"
#include "files/help_viewer.h"
#include "numerics/ident_types.h"
#include "ident/model_bank.h"
#include "ident/transfer_function_panel.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/numtext.h"
#include "print/print_window.h"
#include "screen/file_name_bar.h"
#include "screen/popup.h"
#include "state/ident_state.h"
#include "state/overlay_entries.h"
#include "workspace/plot.h"
#include "workspace/scale_normalise.h"
#include "workspace/view_window.h"

namespace {

// The scratch room a file is loaded into before it goes to its slot: a
// count, a gain and two value arrays of six-byte reals. Taken at the first
// load, given back when the window closes.
constexpr std::size_t kScratchBytes = 2 + 6 + 2 * kTableSize * 6;
heap::Block gScratch;

// The bar gets the bare name; the file name is kept for the name bar, cut to 64 characters when
// longer.
void relabel(int slot, const DataFileNames& names) {
  replaceSlotLabel(slot, names.bareName);
  curveSlot(slot).slotName = names.fileName.substr(0, 64);
}

void drawFileNameBarOf(int slot) { drawFileNameBar(curveSlot(slot).slotName); }

struct KeyText {
  bool key;
  std::string_view text;
};

// There is one moveTo, and each outText carries on where the last one ended, so the texts must
// come in reading order and bring their own spaces.
void drawKeyLine(int x, int y, std::initializer_list<KeyText> texts) {
  gfx::moveTo(x, y);
  for (const KeyText& t : texts) {
    gfx::setColor(t.key ? 12 : 15);
    gfx::outText(t.text);
  }
}

// Browsing borrows the key bar and the frame. Both are put back at the end, also for an empty
// slot, because the window's loop does not redraw the bar.
void viewSlot(int slot) {
  drawCommandKeyBar(2);
  drawSelectionFrame(slot, 12);
  showSlotGain(slot);
  CurveSlot& s = curveSlot(slot);
  if (s.filled) {
    drawPointMarker(s.count, 1, s.ordinate, s.abscissa);
    // Browsing starts at point 1 and hands back a point index; the second marker call needs that
    // index, since the user may have moved on from 1.
    const int k = viewWindowOn({s.ordinate, s.abscissa, s.comment}, s.count, 1);
    drawPointMarker(s.count, k, s.ordinate, s.abscissa);
    ViewportGuard keep;
    selectWholeScreen();
    gfx::setFillStyle(gfx::solidFill, 2);
    gfx::bar(20, 60, 190, 290);
    // Restored before the header, which is thus drawn in the viewport in force before the whole
    // screen was selected for the bar.
    keep.restore();
    drawViewHeader();
  }
  drawSelectionFrame(slot, 15);
  drawCommandKeyBar(1);
}

// With no save entry installed the command does nothing. An empty slot is still passed on, with
// count 0, and the slot takes the new name only when FileOpFailed is 0.
void saveSlot(int slot) {
  const auto save = overlay().saveDataFile;
  if (!save) return;
  CurveSlot& s = curveSlot(slot);
  const DataFileNames names =
      save(s.ordinate, s.abscissa, s.comment, s.filled ? s.count : 0, s.K, slot);
  if (ws().FileOpFailed == 0) relabel(slot, names);
}

void loadIntoSlot(int slot) {
  const auto load = overlay().loadDataFile;
  if (!load) return;
  // The block stays allocated between loads, so only the first load in a window can end the
  // program for lack of it.
  if (!gScratch) {
    gScratch = heap::allocate(kScratchBytes);
    if (!gScratch) endWithNotMemory();
  }
  // The file's comments pass through ModelCurve's and then belong to the slot.
  RealArray ordinate{}, abscissa{};
  std::int16_t count = 0;
  Real K = 1;
  CommentArray& comments = ws().modelCurve.comment;
  const DataFileNames names = load(0, ordinate, abscissa, comments, count, K, slot);
  // On failure nothing here has stored or relabelled anything yet, so these steps are all skipped
  // together.
  if (ws().FileOpFailed != 0) return;
  storeSlotCurve(count, slot, K, ordinate, abscissa, comments);
  // Must follow storeSlotCurve, which is given the comments from this same array.
  for (CommentRef& c : comments) c.reset();
  relabel(slot, names);
  widenScaleToSlots();
  drawSlotCurves();
}

// A table of the object's kind in a slot, with copies of its comments,
// named by the current file.
void storeTableInSlot(const PointTable& t, int slot) {
  const WorkspaceState& w = ws();
  // New comments are made from the texts, so the slot and the table do not share them and
  // releasing the slot leaves the table's own. Points count from 1; element 0 stays empty.
  CommentArray copies{};
  for (int i = 1; i <= t.count; ++i)
    if (t.comment[i]) copies[i] = makeComment(t.comment[i]->text);
  storeSlotCurve(t.count, slot, w.KPower, t.ordinate, t.abscissa, copies);
  curveSlot(slot).slotName = w.CurrentFileName.substr(0, 64);
}

// A curve of the object's kind shown in a slot of its own, or under a
// label of its own (curve empty) as the statistics menu's processing does.
void showExtraSlots(std::span<const ExtraSlotCurve> extra) {
  // Runs after slots 1 and 2 are filled, so an entry for one of them replaces its label and, if it
  // brings a curve, its contents.
  for (const ExtraSlotCurve& e : extra) {
    if (e.curve) storeTableInSlot(*e.curve, e.slot);
    replaceSlotLabel(e.slot, e.label);
  }
}

// The order matters: the slots are released before they are filled, the extra curves come after
// the object and the model, and the scale is widened only when all curves are in, just before they
// are drawn.
void openWindow(std::span<const ExtraSlotCurve> extra) {
  WorkspaceState& w = ws();
  drawWorkspaceFrame();
  showMemoryReport();
  releaseSlots();
  {
    ViewportGuard keep;
    selectSlotPanel();
    gfx::clearViewPort();
    gfx::setFillStyle(gfx::solidFill, 8);
    gfx::bar(0, 0, 410, 40);
    gfx::setLineStyle(gfx::solidLine, 0, gfx::thickWidth);
    gfx::rectangle(0, 0, 415, 40);
  }
  drawCommandKeyBar(1);
  {
    ViewportGuard keep;
    selectSlotPanel();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      const int x = slotColumn(slot);
      gfx::setFillStyle(gfx::solidFill, kSlotColours[std::size_t(slot - 1)]);
      gfx::bar(x, 30, x + 60, 35);
    }
  }
  storeTableInSlot(w.pointTable, 1);
  writeSlotLabel(1, pickLanguage("Objekt", "Обьект"_cp));
  const ModelCurve& m = w.modelCurve;
  storeSlotCurve(m.count, 2, w.KPower, m.ordinate, m.abscissa, m.comment);
  writeSlotLabel(2, pickLanguage("Model", "Модель"_cp));
  showExtraSlots(extra);
  // The bank is emptied before the current identification result goes in under slot 2, the
  // model's; the other way round the result would be lost.
  clearBank();
  storeResult(2);
  showTransferFunction(2);
  widenScaleToSlots();
  drawSlotCurves();
}

// The identification result does not outlive the window: its form becomes -1 and the gain 1, so a
// caller that still needs them must copy them beforehand. ModelCurve loses its comments here, but
// not its count or values.
void closeWindow() {
  releaseSlots();
  gScratch.release();
  clearBank();
  identResult().form = -1;
  resultGain() = 1;
  for (CommentRef& c : ws().modelCurve.comment) c.reset();
}

}  // namespace

// Variant 1 gives the command keys on two lines, any other value the browsing keys on one. The bar
// is wiped first, so no text of the longer variant is left behind.
void drawCommandKeyBar(int variant) {
  ViewportGuard keep;
  selectSlotPanel();
  gfx::setFillStyle(gfx::solidFill, 8);
  gfx::bar(2, 1, 410, 19);
  const bool english = ws().Language == kEnglish;
  if (variant == 1 && english) {
    drawKeyLine(2, 1, {{true, " F1"}, {false, "-Help"}, {true, " F2"}, {false, "-Save "},
                       {true, "F3"}, {false, "-Load "}, {true, "F7"}, {false, "-Print"}});
    drawKeyLine(2, 10, {{true, "<Enter>"}, {false, "-View"}, {true, " F8"}, {false, ": A-B=C "},
                        {true, "<Ctrl>+F8"}, {false, ": A+B=C "}});
  } else if (variant == 1) {
    drawKeyLine(2, 2, {{true, " F1"}, {false, "-Помощь "_cp}, {true, "F2"}, {false, "-Сохранить "_cp},
                       {true, "F3"}, {false, "-Загрузить "_cp}, {true, "F7"}, {false, "-Печать"_cp}});
    drawKeyLine(2, 10, {{true, " <Enter>"}, {false, "-Просмотр"_cp}, {true, " F8"}, {false, ": A-B=C "},
                        {true, "<Ctrl>+F8"}, {false, ": A+B=C "}});
  } else if (english) {
    drawKeyLine(2, 2, {{true, " F1"}, {false, "-Help "}, {true, "<Up>"}, {false, ","}, {true, "<Dn>"},
                       {false, "-View point "}, {true, "<Esc>"}, {false, "-Exit"}});
  } else {
    drawKeyLine(2, 2, {{true, " F1"}, {false, "-Помощь "_cp}, {true, "<Up>"}, {false, ","},
                       {true, "<Dn>"}, {false, "-Выбор точки"_cp}, {true, " <Esc>"},
                       {false, "-Выход"_cp}});
  }
}

void showSlotGain(int slot) {
  const CurveSlot& s = curveSlot(slot);
  // Returns before the wipe, so for an empty slot the gain shown earlier stays on the screen.
  if (!s.filled) return;
  ViewportGuard keep;
  selectWholeScreen();
  gfx::setFillStyle(gfx::solidFill, 1);
  gfx::bar(550, 0, 630, 10);
  gfx::setColor(15);
  gfx::outTextXY(560, 1, "K=" + numtext::fixed(s.K, 6, 2));
}

void commandWindow() { commandWindowWith({}); }

void commandWindowWith(std::span<const ExtraSlotCurve> extra) {
  openWindow(extra);
  int current = 2;
  for (;;) {
    // Repainted on every pass, so a handler that moves the selection or renames a slot need not
    // draw these itself.
    drawFileNameBarOf(current);
    drawSelectionFrame(current, 15);
    showTransferFunction(current);
    // The dispatch does not tell plain keys from extended ones: ";" is F1,
    // "e" is Ctrl+F8, and so on.
    const int key = kbd::readCommandKey();
    if (key == kbd::kEsc) break;
    switch (key) {
      case kbd::kTab:
        // 1 - DrawMode swaps 0 and 1; the curves are then redrawn in the new mode.
        ws().DrawMode = std::uint8_t(1 - ws().DrawMode);
        drawSlotCurves();
        break;
      case kbd::Left:
      case kbd::Right:
        moveSelection(current, key);
        break;
      case kbd::F1:
        helpViewer(help_section::kCommandWindow);
        break;
      case kbd::F2:
        saveSlot(current);
        break;
      case kbd::F3:
        loadIntoSlot(current);
        break;
      case kbd::F7:
        printWindow();
        widenScaleToSlots();
        drawSlotCurves();
        showTransferFunction(current);
        break;
      case kbd::F9:
        // Unlike after a load or a print, the scale is not widened to the slots here, so the
        // dialog's choice stands.
        scaleDialog();
        drawSlotCurves();
        break;
      case kbd::kEnter:
        viewSlot(current);
        break;
      case kbd::F8:
        arithmeticCommand(kDifference, current);
        break;
      case kbd::CtrlF8:
        arithmeticCommand(kSum, current);
        break;
      case kbd::F10:
        calculator();
        break;
      default:
        break;
    }
  }
  closeWindow();
}
