/*
 * Shows one section of the help file in a window over the current screen and puts the screen back
 * afterwards. The viewer saves the region under the window, has the loader find the section
 * between its marker lines, then runs a key loop that paints a page and turns it until Esc. The
 * page is a pair of 1-based line numbers which only the paging functions change, so the painting
 * code relies on them to stay within the section. Loading ends before the first page appears, and
 * paging works on the lines held in memory.
 */
#include "files/help_viewer.h"

#include <algorithm>

#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screen/clock_panel.h"
#include "screen/message_box.h"
#include "screen/popup.h"

namespace {

constexpr std::size_t kMarkerBlocks = 10;
constexpr char kBlock = '\xB2';  // "▓"
constexpr std::size_t kReadLength = 255;

// The hint under the text, the same in both languages; 24 and 25 are the
// arrows of the screen font.
constexpr std::string_view kHint = "Для промотра используй : <\x18>,<\x19>,<PgDn>,<PgUp>"_cp;

void showHelpLines(const HelpSection& section) {
  const int n = int(section.lines.size());
  gfx::setFillStyle(gfx::solidFill, 4);
  gfx::bar(0, 160, 425, 170);
  gfx::setColor(15);
  gfx::outTextXY(2, 161, kHint);
  HelpPage page = firstHelpPage(n);
  for (;;) {
    gfx::setFillStyle(gfx::solidFill, 15);
    gfx::bar(0, 0, 425, 160);
    gfx::setColor(1);
    // Sixteen lines at 10 pixels each fill rows 0 to 159, just above the hint. Line numbers start
    // at 1 and the vector at 0, hence the i - 1.
    for (int i = page.top; i <= page.bottom; ++i)
      gfx::outTextXY(0, 10 * (i - page.top), section.lines[std::size_t(i - 1)]);
    const int key = kbd::readCommandKey();
    if (key == kbd::kEsc) return;
    if (clockKeyHandled(key)) continue;
    turnHelpPage(page, n, key);
  }
}

}  // namespace

std::string helpMarker(bool start, std::string_view section) {
  const std::string blocks(kMarkerBlocks, kBlock);
  return blocks + std::string(start ? " Начало раздела "_cp : " Конец раздела "_cp) + std::string(section) +
         " " + blocks;
}

HelpLoad loadHelpSection(dos::TextFile& file, std::string_view section, HelpSection& out) {
  out = {};
  const std::string start = helpMarker(true, section);
  const std::string end = helpMarker(false, section);
  std::string line;
  for (;;) {
    if (file.eof()) return HelpLoad::noSection;
    if (file.readLine(line, kReadLength) != 0) return HelpLoad::readError;
    if (line == start) break;
  }
  while (int(out.lines.size()) < kHelpMaxLines) {
    // At the end of the file the run time reads an empty line.
    if (file.eof()) break;
    if (file.readLine(line, kReadLength) != 0) {
      out = {};
      return HelpLoad::readError;
    }
    // The marker is compared before the line is cut: with the 21-character name of the program
    // section the end marker has 10 + 15 + 21 + 1 + 10 = 57 characters, so cut to 53 it would
    // never match.
    if (file.eof() || line == end) break;
    // DEPARTURE: when the heap cannot hold another line, the lines loaded
    // so far are shown instead of the program failing.
    heap::Block block = heap::allocate(kHelpLineLength + 1);
    if (!block) break;
    if (line.size() > kHelpLineLength) line.resize(kHelpLineLength);
    out.lines.push_back(line);
    out.blocks.push_back(std::move(block));
  }
  return HelpLoad::loaded;
}

// A section of 5 lines gives 1..5; an empty one gives 1..0, which paints nothing.
HelpPage firstHelpPage(int n) { return HelpPage{1, std::min(n, kHelpPageLines)}; }

void turnHelpPage(HelpPage& page, int n, int key) {
  switch (key) {
    case kbd::Up:
      if (page.top > 1) {
        --page.top;
        --page.bottom;
      }
      break;
    case kbd::PgUp:
      // From top 18 a full step leads to 2; from 17 or less the first page is set afresh, so top
      // never falls below 1.
      if (page.top - kHelpPageLines > 1) {
        page.top -= kHelpPageLines;
        page.bottom -= kHelpPageLines;
      } else {
        page = firstHelpPage(n);
      }
      break;
    case kbd::Down:
      if (page.bottom < n) {
        ++page.top;
        ++page.bottom;
      }
      break;
    case kbd::PgDn:
      // The last step is shortened to keep the page full: with n = 40, 1..16 turns to 17..32, then
      // to 25..40, where a further PgDn moves by 0.
      if (n - page.bottom <= kHelpPageLines) {
        page.top += n - page.bottom;
        page.bottom = n;
      } else {
        page.top += kHelpPageLines;
        page.bottom += kHelpPageLines;
      }
      break;
    default:
      break;
  }
}

void helpViewer(std::string_view section) {
  ViewportGuard keep;
  selectWholeScreen();
  SavedRegion under = saveRegion(100, 100, 550, 300);
  drawPanel({105, 105, 550, 300}, {100, 100, 545, 295}, 15, {105, 105, 540, 290}, 1);
  gfx::setViewPort(110, 115, 535, 285, true);
  if (!dos::fileExists("velkant.hlp")) {
    showMessage(22);
  } else {
    dos::TextFile file;
    if (file.openRead("velkant.hlp") != 0) {
      dos::ioResult();
      showMessage(28);
    } else {
      HelpSection lines;
      const HelpLoad loaded = loadHelpSection(file, section, lines);
      if (loaded == HelpLoad::readError) showMessage(29);
      // A section that is not found or has no lines brings no message; the window just closes.
      if (loaded == HelpLoad::loaded && !lines.lines.empty()) showHelpLines(lines);
      file.close();
      dos::ioResult();
    }
  }
  restoreRegion(under);
}
