// Popups with save-under, the progress indicator and the memory report.
#pragma once
#include "platform/graphics.h"
#include "platform/heap.h"
#include "state/program_end.h"

#include <string_view>

// One saved screen rectangle: its corners and the pixels under it, charged
// to the heap at the adapter's image size.
struct SavedRegion {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  gfx::Image image;
  heap::Block block;
};

// Saves the pixels of the rectangle, given in screen coordinates whatever
// the viewport. When the heap cannot hold them: graphics closed,
// "Not  memory" on the console, the program ends.
SavedRegion saveRegion(int x1, int y1, int x2, int y2);
// Puts the pixels back at (x1, y1) in copy mode and frees the buffer.
void restoreRegion(SavedRegion& region);


// Keeps the caller's viewport and puts it back on every path.
class ViewportGuard {
 public:
  ViewportGuard() : saved_(gfx::getViewSettings()) {}
  ~ViewportGuard() { restore(); }
  void restore() const {
    gfx::setViewPort(saved_.left, saved_.top, saved_.right, saved_.bottom, saved_.clip);
  }
  const gfx::ViewPort& saved() const { return saved_; }
  ViewportGuard(const ViewportGuard&) = delete;
  ViewportGuard& operator=(const ViewportGuard&) = delete;

 private:
  gfx::ViewPort saved_;
};

void selectWholeScreen();

struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// How a window looks: a shadow of colour 8, the body, a thin frame inside
// it, and the title in a gap of the frame's top edge (a line in the body's
// colour over the frame from gapX1 to gapX2).
struct PopupLook {
  Rect shadow;
  Rect body;
  int bodyColour = 1;
  Rect frame;
  int frameColour = 15;
  int gapX1 = 0, gapX2 = 0;
  int titleX = 0, titleY = 0, titleColour = 15;
  std::string_view title;
};
void drawPopup(const PopupLook& look);
// A popup opened over the whole screen: the pixels under its body and
// shadow saved, the popup drawn, and its inner viewport `view` selected.
// The caller keeps its own viewport and puts the pixels back.
SavedRegion openPopupWindow(const PopupLook& look, const Rect& view);
// The shadow of colour 8, the body and the thin frame of a window.
void drawPanel(const Rect& shadow, const Rect& body, int bodyColour, const Rect& frame, int frameColour);

// The progress indicator: at most one at a time.
void openProgress(int x1, int y1, int x2, int y2);
void stepProgress(int i, int n);
void closeProgress();

void showMemoryReport();
