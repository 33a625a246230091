#include "print/print_window.h"

#include <array>
#include <cmath>
#include <optional>

#include "platform/build_kind.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "print/graphics_dump.h"
#include "print/print_settings.h"
#include "screen/clock_panel.h"
#include "screen/entry_fields.h"
#include "screen/line_editor.h"
#include "screen/popup.h"
#include "state/workspace_state.h"

namespace {

constexpr int kGoPrintRow = 80;  // the highlight's y on "GO PRINT !"
constexpr int kCopiesRow = 50;   // the overlaid build's row 5
constexpr int kTransferPanelDelayMs = 1000;
constexpr int kStripDelayMs = 100;

// The plot and the transfer-function panel as the dump sees them.
constexpr DumpArea kPlotArea{1, 420, 1, 235, 7, 7};
constexpr DumpArea kPanelArea{1, 408, 1, 48, 2, 2};
// What the overlaid build prints of the whole screen in their place: the
// strip over the plot (scale line or banner) above or below the plot.
constexpr DumpArea kStripAbove{215, 630, 0, 10, 15, 12};
constexpr DumpArea kStripBelow{220, 630, 0, 10, 15, 12};
constexpr DumpArea kScreenPlot{211, 630, 16, 250, 7, 7};

// The last row the cursor reaches before "GO PRINT !".
int lastRow() { return overlaidBuild() ? kCopiesRow : 40; }

void highlight(int x2, int y, int colour) {
  gfx::setFillStyle(gfx::solidFill, colour);
  gfx::bar(0, y, x2, y + 10);
}

// Row 0's closing ")" at (175, 1): its character cell runs two columns past
// the window's right edge, where a bitmap character would be left out
// whole, but the glyph's own pixels all lie inside the window. It is drawn
// with the viewport's clipping off, so it shows as on the other rows.
void drawEdgeParenthesis() {
  const gfx::ViewPort view = gfx::getViewSettings();
  gfx::setViewPort(view.left, view.top, view.right, view.bottom, false);
  gfx::outTextXY(175, 1, ")");
  gfx::setViewPort(view.left, view.top, view.right, view.bottom, view.clip);
}

// Rows 0..4 with their values and the "GO PRINT" bar, over what is there.
void drawRows(const PrintSettings& s) {
  const bool english = ws().Language == kEnglish;
  gfx::setColor(15);
  gfx::outTextXY(1, 1, pickLanguage("Output coments :", "Вывод сообщения:"_cp));
  // Row 0 spells its values with some Latin letters in the Russian texts.
  gfx::outTextXY(129, 1, english ? (s.commentOnTop == 1 ? "Up" : "Down")
                                 : (s.commentOnTop == 1 ? "Bвepxу"_cp : "Bнизу"_cp));
  drawEdgeParenthesis();
  gfx::outTextXY(1, 11, pickLanguage("Set coments to graph", "Строка сообщения"_cp));
  gfx::outTextXY(1, 21, pickLanguage("Set print(", "Вывод("_cp));
  gfx::outTextXY(60, 21, s.inverse == 1 ? pickLanguage("Inverse", "Инверсный"_cp)
                                        : pickLanguage("Normal", "Нормальный"_cp));
  gfx::outTextXY(160, 21, ")");
  gfx::outTextXY(1, 31, pickLanguage("Set mode print-", "Режим печати -"_cp));
  gfx::outTextXY(140, 31, std::string(1, char('0' + s.printMode)));
  gfx::outTextXY(1, 41, pickLanguage("Out Tr.Form -", "Вывод    ПФ -"_cp));
  gfx::outTextXY(105, 41, s.printTransferForm == 1 ? pickLanguage("On", "Вкл."_cp)
                                                   : pickLanguage("Off", "Выкл."_cp));
  if (overlaidBuild()) {
    gfx::outTextXY(1, 51, pickLanguage("Copies number -", "Число копий   -"_cp));
    gfx::outTextXY(150, 51, std::to_string(s.copies));
  }
  gfx::setFillStyle(gfx::solidFill, 14);
  gfx::bar(40, 80, 130, 90);
  gfx::setColor(4);
  gfx::outTextXY(1, 81, pickLanguage("      GO PRINT !      ", "      НА ПЕЧАТЬ!      "_cp));
}

// The overlaid build's number of copies in a numeric field over its value;
// a whole number of 0 or more (text that is not a number gives 0).
void editCopies(int& copies) {
  Real value = copies;
  numericField(150, 50, 180, 60, copies, value);
  copies = value >= 0 && value <= 32767 ? int(std::lround(value)) : value > 32767 ? 32767 : 0;
}

// The settings loop: true when "GO PRINT !" was chosen.
bool chooseSettings(PrintSettings& s) {
  int y = 0;
  for (;;) {
    highlight(180, y, 4);
    drawRows(s);
    const int key = kbd::readCommandKey();
    if (clockKeyHandled(key)) continue;
    switch (key) {
      case kbd::kEsc:
        return false;
      case kbd::Up:
        highlight(180, y, 0);
        y = y == kGoPrintRow ? lastRow() : y == 0 ? kGoPrintRow : y - 10;
        break;
      case kbd::Down:
        highlight(180, y, 0);
        y = y == kGoPrintRow ? 0 : y == lastRow() ? kGoPrintRow : y + 10;
        break;
      case kbd::kEnter:
        switch (y) {
          case 0:
            chooseOfTwo(pickLanguage(" Up", "Вверху"_cp), pickLanguage(" Down", "Внизу"_cp), s.commentOnTop);
            break;
          case 10:
            editCommentText(s.commentText);
            break;
          case 20:
            chooseOfTwo(pickLanguage("Inverse", "Инверсный"_cp), pickLanguage("Normal", "Нормальный"_cp),
                        s.inverse);
            break;
          case 30:
            choosePrintMode(s.printMode);
            break;
          case 40:
            s.printTransferForm = std::uint8_t(1 - s.printTransferForm);
            break;
          case kCopiesRow:
            editCopies(s.copies);
            break;
          default:
            return true;
        }
        break;
      default:
        break;
    }
  }
}

// A popup of the print window: the screen under it kept, the whole screen
// while it draws; on every way out the pixels, the memory report and the
// caller's viewport come back.
class PrintPopup {
 public:
  PrintPopup(int x1, int y1, int x2, int y2) {
    selectWholeScreen();
    under_ = saveRegion(x1, y1, x2, y2);
  }
  ~PrintPopup() {
    selectWholeScreen();
    restoreRegion(under_);
    showMemoryReport();
  }
  PrintPopup(const PrintPopup&) = delete;
  PrintPopup& operator=(const PrintPopup&) = delete;

 private:
  ViewportGuard keep_;
  SavedRegion under_;
};

// The title gap of a popup (a bar of the body's colour over the frame's top)
// and the title in it.
void popupTitle(const Rect& gap, int bodyColour, int titleX, std::string_view title) {
  gfx::setFillStyle(gfx::solidFill, bodyColour);
  gfx::bar(gap.x1, gap.y1, gap.x2, gap.y2);
  gfx::setColor(15);
  gfx::outTextXY(titleX, gap.y1, title);
}

// The popup's own viewport, cleared and filled with the body's colour.
void popupBody(const Rect& view, int width, int height) {
  gfx::setViewPort(view.x1, view.y1, view.x2, view.y2, true);
  gfx::clearViewPort();
  gfx::setFillStyle(gfx::solidFill, 1);
  gfx::bar(0, 0, width, height);
}

// Up and Down over `lines` lines of a popup `width` wide; the line chosen by
// Enter (0-based), or nothing on Esc.
template <class DrawLines>
std::optional<int> chooseLine(int lines, int width, DrawLines drawLines) {
  int line = 0;
  for (;;) {
    highlight(width, 10 * line, 4);
    gfx::setColor(15);
    drawLines();
    const int key = kbd::readCommandKey();
    if (clockKeyHandled(key)) continue;
    switch (key) {
      case kbd::kEsc:
        return std::nullopt;
      case kbd::kEnter:
        return line;
      case kbd::Up:
        highlight(width, 10 * line, 1);
        line = line == 0 ? lines - 1 : line - 1;
        break;
      case kbd::Down:
        highlight(width, 10 * line, 1);
        line = line == lines - 1 ? 0 : line + 1;
        break;
      default:
        break;
    }
  }
}

}  // namespace

void chooseOfTwo(std::string_view first, std::string_view second, std::uint8_t& flag) {
  PrintPopup popup(280, 140, 380, 180);
  drawPanel({285, 145, 380, 180}, {280, 140, 375, 175}, 1, {284, 144, 371, 172}, 15);
  popupTitle({295, 140, 360, 145}, 1, 297, pickLanguage("Set output", " Вывод"_cp));
  popupBody({286, 150, 366, 170}, 80, 20);
  const std::optional<int> line = chooseLine(2, 80, [&] {
    gfx::outTextXY(1, 1, first);
    gfx::outTextXY(1, 11, second);
  });
  if (line) flag = *line == 0 ? 1 : 0;
}

void editCommentText(std::string& text) {
  PrintPopup popup(100, 140, 510, 175);
  // The frame keeps the colour in force, that of the window's last text.
  drawPanel({106, 145, 506, 175}, {100, 140, 500, 170}, 1, {104, 144, 496, 166}, gfx::getColor());
  popupTitle({230, 140, 380, 158}, 1, 234, pickLanguage("Set coments string", "Строка коментария "_cp));
  gfx::setViewPort(110, 150, 490, 160, true);
  gfx::clearViewPort();
  const std::optional<std::string> edited =
      editLine(text, {.textX = 0, .maxLength = kCommentTextLength, .cursorAtEnd = false, .offersClock = true});
  if (edited) text = *edited;
}

void choosePrintMode(std::uint8_t& mode) {
  static constexpr std::array<std::string_view, 4> kEnglishLines{
      "\"1\"-Duble Densety(120 pnt/inch)", "\"2\"-DD  high speed", "\"3\"-High Densety(240 pnt/inch) ",
      "\"4\"-Normal Density(80 pnt/inch)"};
  static constexpr std::array<std::string_view, 4> kRussianLines{
      "\"1\"-Двойная пл-сть(120 т/д)"_cp, "\"2\"-ДП высокая скорость"_cp,
      "\"3\"-Повышенная пл-сть(240 т/д) "_cp, "\"4\"-Нормальная пл-сть(80 т/д)"_cp};
  PrintPopup popup(280, 140, 540, 200);
  drawPanel({285, 145, 540, 200}, {280, 140, 535, 195}, 1, {284, 144, 531, 192}, 15);
  popupTitle({345, 140, 460, 145}, 1, 347, pickLanguage("Set print mode", "Уст-ка режима"_cp));
  popupBody({286, 150, 530, 190}, 244, 40);
  const auto& lines = ws().Language == kEnglish ? kEnglishLines : kRussianLines;
  const std::optional<int> line = chooseLine(4, 244, [&] {
    for (int i = 0; i < 4; ++i) gfx::outTextXY(1, 10 * i + 1, lines[std::size_t(i)]);
  });
  if (line) mode = std::uint8_t(*line + 1);
}

PrintSettings defaultPrintSettings() {
  PrintSettings s;
  if (overlaidBuild()) s.commentOnTop = 1;
  return s;
}

namespace {

// One copy of the overlaid build: screen areas only, the strip over the
// plot above or below it and the panel last. False when the user gave up
// on one of its areas.
bool printCopy(const PrintSettings& s) {
  const auto area = [&s](const DumpArea& a) {
    selectWholeScreen();
    return printRegion(a, s);
  };
  if (s.commentOnTop == 1) {
    if (!area(kStripAbove)) return false;
    kbd::delayMs(kStripDelayMs);
  }
  if (!area(kScreenPlot)) return false;
  if (s.commentOnTop == 0) {
    kbd::delayMs(kTransferPanelDelayMs);
    if (!area(kStripBelow)) return false;
  }
  if (s.printTransferForm == 1) {
    kbd::delayMs(kStripDelayMs);
    gfx::setViewPort(220, 300, 630, 349, true);
    if (!printRegion(kPanelArea, s)) return false;
  }
  return true;
}

}  // namespace

void printWindow() {
  ViewportGuard keep;
  PrintSettings settings = defaultPrintSettings();
  {
    selectWholeScreen();
    SavedRegion under = saveRegion(200, 90, 410, 210);
    showMemoryReport();
    drawPanel({206, 95, 406, 205}, {200, 90, 400, 200}, 0, {206, 94, 394, 196}, 9);
    gfx::setFillStyle(gfx::solidFill, 0);
    gfx::bar(240, 90, 368, 100);
    gfx::setColor(9);
    gfx::outTextXY(244, 90, pickLanguage(" Config", "Конфигурация"_cp));
    gfx::setViewPort(210, 100, 390, 190, true);
    gfx::clearViewPort();
    const bool go = chooseSettings(settings);
    selectWholeScreen();
    gfx::setWriteMode(gfx::copyPut);
    restoreRegion(under);
    if (!go) {
      showMemoryReport();
      return;
    }
  }
  keep.restore();
  if (overlaidBuild()) {
    // DEPARTURE: giving up on an area (Esc, no printer) ends the printing,
    // instead of asking again for each area of each copy still to come.
    for (int copy = 0; copy < settings.copies && printCopy(settings); ++copy) {
    }
    showMemoryReport();
    return;
  }
  gfx::setViewPort(210, 15, 630, 250, true);
  printRegion(kPlotArea, settings);
  if (settings.printTransferForm == 1) {
    kbd::delayMs(kTransferPanelDelayMs);
    gfx::setViewPort(220, 300, 630, 349, true);
    printRegion(kPanelArea, settings);
  }
  showMemoryReport();
}
