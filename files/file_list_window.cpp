#include "files/file_list_window.h"

#include <algorithm>
#include <string_view>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screen/popup.h"

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 8;
constexpr int kCells = kColumns * kRows;
constexpr int kCellWidth = 95;
constexpr int kCellHeight = 8;
// A directory entry's name has at most 12 characters.
constexpr std::size_t kShownLength = 12;

struct ListState {
  const std::vector<std::string>& files;
  int pageStart = 0;  // index of the file in cell (0, 0)
  int selected = 0;   // index of the selected file
};

int cellX(int cell) { return kCellWidth * (cell / kRows); }
int cellY(int cell) { return kCellHeight * (cell % kRows); }

void drawName(const ListState& s, int file) {
  const int cell = file - s.pageStart;
  gfx::outTextXY(cellX(cell), cellY(cell), std::string_view(s.files[std::size_t(file)]).substr(0, kShownLength));
}

void drawBar(int cell, bool selected) {
  gfx::setFillStyle(gfx::solidFill, selected ? 4 : 0);
  gfx::bar(cellX(cell), cellY(cell), cellX(cell) + kCellWidth - 1, cellY(cell) + kCellHeight - 1);
}

void drawPage(const ListState& s) {
  const int last = std::min(int(s.files.size()), s.pageStart + kCells);
  for (int file = s.pageStart; file < last; ++file) drawName(s, file);
}

// The selection moves to `file`, on the same page.
void moveSelection(ListState& s, int file) {
  drawBar(s.selected - s.pageStart, false);
  drawName(s, s.selected);
  s.selected = file;
  drawBar(s.selected - s.pageStart, true);
  drawName(s, s.selected);
}

// The page starts one file earlier or later; the selection keeps its cell.
void scroll(ListState& s, int by) {
  gfx::clearViewPort();
  drawBar(s.selected - s.pageStart, true);
  s.selected += by;
  s.pageStart += by;
  drawPage(s);
}

}  // namespace

FileList makeFileList(std::vector<std::string> found) {
  FileList list;
  list.nodes.reserve(found.size());
  for (std::size_t i = 0; i < found.size(); ++i) {
    heap::Block node = heap::allocate(kFileNodeBytes);
    // DEPARTURE: a directory with more files than the heap holds nodes for
    // lists those that fit; the run time would end the program there.
    if (!node) {
      found.resize(i);
      break;
    }
    list.nodes.push_back(std::move(node));
  }
  list.names = std::move(found);
  return list;
}

std::string fileListWindow(const std::vector<std::string>& files) {
  if (files.empty()) return {};
  ViewportGuard keep;
  selectWholeScreen();
  SavedRegion under = saveRegion(110, 120, 490, 200);
  showMemoryReport();
  gfx::setViewPort(110, 126, 490, 190, true);
  gfx::clearViewPort();

  ListState s{files};
  drawBar(0, true);
  drawPage(s);
  const int lastFile = int(files.size()) - 1;
  for (;;) {
    const int key = kbd::readCommandKey();
    if (key == kbd::kEnter) break;
    const int cell = s.selected - s.pageStart;
    if (key == kbd::Up && s.selected > 0) {
      if (cell == 0) scroll(s, -1);
      else moveSelection(s, s.selected - 1);
    } else if (key == kbd::Down && s.selected < lastFile) {
      if (cell == kCells - 1) scroll(s, 1);
      else moveSelection(s, s.selected + 1);
    }
  }
  restoreRegion(under);
  showMemoryReport();
  return files[std::size_t(s.selected)];
}
