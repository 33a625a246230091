// The progress indicator of screen/popup.h as the numerics' progress
// report: opened at its rectangle, stepped and closed as they say.
#pragma once
#include "numerics/progress.h"
#include "screen/popup.h"

class ProgressWindow final : public ProgressReport {
 public:
  explicit ProgressWindow(const Rect& place) : place_(place) {}
  void open() override { openProgress(place_.x1, place_.y1, place_.x2, place_.y2); }
  void step(int i, int n) override { stepProgress(i, n); }
  void close() override { closeProgress(); }

 private:
  Rect place_;
};

// Where the identification's simulations and responses show it.
inline constexpr Rect kSimulationProgress{100, 200, 500, 240};
// Where the curve arithmetic shows it.
inline constexpr Rect kArithmeticProgress{150, 300, 450, 340};
