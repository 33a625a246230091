// The plot: frame, axes, grid and labels for the ranges that matter, the
// object curve in both modes with the box test on segments, the XOR marker
// and its wide cases, the callouts, and the scale line.
#include "workspace/plot.h"

#include <vector>

#include "platform/numtext.h"
#include "screen/popup.h"
#include "tests/screen/screen_fixture.h"

namespace screen_test {
namespace {

struct GridLine {
  int at;             // column or row in the plot viewport
  const char* label;  // its label as written
};

struct GridCase {
  const char* name;
  ScaleRange range;  // absMin, absMax, ordMin, ordMax
  int originX, originY;
  std::vector<GridLine> columns;  // vertical lines, labels at (x - 5, originY)
  std::vector<GridLine> rows;     // horizontal lines, labels at (originX - 15, y + rowLabelDy)
  int rowLabelDy;
};

// The grid of each range, worked out by hand from the Part's rules: one
// division is a tenth of the longer half of each axis, counted from the
// axis, with as many lines on the shorter half as fit in the box.
const GridCase kGrids[] = {
    {"DefaultTransient", {0, 1, 0, 1}, 20, 225,
     {{58, "0.1"}, {95, "0.2"}, {133, "0.3"}, {170, "0.4"}, {208, "0.5"},
      {245, "0.6"}, {283, "0.7"}, {320, "0.8"}, {358, "0.9"}, {395, "1.0"}},
     {{204, "0.10"}, {182, "0.20"}, {161, "0.30"}, {139, "0.40"}, {118, "0.50"},
      {96, "0.60"}, {75, "0.70"}, {53, "0.80"}, {32, "0.90"}, {10, "1.00"}},
     -5},
    {"Frequency", {-1, 1, -1, 1}, 208, 118,
     {{227, "0.1"}, {245, "0.2"}, {264, "0.3"}, {283, "0.4"}, {302, "0.5"},
      {320, "0.6"}, {339, "0.7"}, {358, "0.8"}, {376, "0.9"}, {395, "1.0"},
      {189, "-0.1"}, {171, "-0.2"}, {152, "-0.3"}, {133, "-0.4"}, {115, "-0.5"},
      {96, "-0.6"}, {77, "-0.7"}, {58, "-0.8"}, {40, "-0.9"}, {21, "-1.0"}},
     {{107, "0.10"}, {96, "0.20"}, {86, "0.30"}, {75, "0.40"}, {64, "0.50"},
      {53, "0.60"}, {42, "0.70"}, {32, "0.80"}, {21, "0.90"}, {10, "1.00"},
      {129, "-0.10"}, {140, "-0.20"}, {150, "-0.30"}, {161, "-0.40"}, {172, "-0.50"},
      {183, "-0.60"}, {194, "-0.70"}, {204, "-0.80"}, {215, "-0.90"}},
     -5},
    // absMin > 0: the vertical axis lies far left of the box (x = -355);
    // lines still count from it and only those from x = 20 on show.
    {"AbscissaAboveZero", {2, 4, 0, 1}, -355, 225,
     {{-280, "0.4"}, {-205, "0.8"}, {-130, "1.2"}, {-55, "1.6"}, {20, "2.0"},
      {95, "2.4"}, {170, "2.8"}, {245, "3.2"}, {320, "3.6"}, {395, "4.0"}},
     {{204, "0.10"}, {182, "0.20"}, {161, "0.30"}, {139, "0.40"}, {118, "0.50"},
      {96, "0.60"}, {75, "0.70"}, {53, "0.80"}, {32, "0.90"}, {10, "1.00"}},
     -5},
    // The negative halves are the longer ones: the grid counts towards the
    // minimum ends, labels of the rows at the line itself.
    {"LongerNegativeHalves", {-3, 1, -2, 1}, 301, 82,
     {{273, "-0.3"}, {245, "-0.6"}, {217, "-0.9"}, {189, "-1.2"}, {161, "-1.5"},
      {132, "-1.8"}, {104, "-2.1"}, {76, "-2.4"}, {48, "-2.7"}, {20, "-3.0"},
      {329, "0.3"}, {357, "0.6"}, {385, "0.9"}},
     {{96, "-0.20"}, {111, "-0.40"}, {125, "-0.60"}, {139, "-0.80"}, {154, "-1.00"},
      {168, "-1.20"}, {182, "-1.40"}, {196, "-1.60"}, {211, "-1.80"}, {225, "-2.00"},
      {68, "0.20"}, {53, "0.40"}, {39, "0.60"}, {25, "0.80"}, {11, "1.00"}},
     0},
};

// The frame drawn from the case's own list of primitives, in the Part's
// order: background, thick white axes, red names, "0", dotted grid lines
// with their labels in blue.
std::vector<std::uint8_t> frameOf(const GridCase& c, const AxisNames& names) {
  return drawnAlone([&] {
    selectPlotViewport();
    gfx::setFillStyle(gfx::solidFill, 7);
    gfx::bar(1, 1, 429, 235);
    gfx::setColor(15);
    gfx::setLineStyle(gfx::solidLine, 0, gfx::thickWidth);
    gfx::line(20, c.originY, 395, c.originY);
    gfx::line(c.originX, 10, c.originX, 225);
    gfx::setColor(12);
    gfx::outTextXY(385, c.originY - 10, names.abscissaName);
    gfx::outTextXY(c.originX + 5, 2, names.ordinateName);
    gfx::setTextStyle(gfx::smallFont, gfx::horizDir, 4);
    gfx::setUserCharSize(4, 5, 3, 3);
    gfx::setColor(1);
    gfx::outTextXY(c.originX - 10, c.originY + 2, "0");
    gfx::setLineStyle(gfx::dottedLine, 0, gfx::normWidth);
    for (const GridLine& g : c.columns) {
      gfx::line(g.at, 225, g.at, 10);
      gfx::outTextXY(g.at - 5, c.originY, g.label);
    }
    for (const GridLine& g : c.rows) {
      gfx::line(20, g.at, 395, g.at);
      gfx::outTextXY(c.originX - 15, g.at + c.rowLabelDy, g.label);
    }
  });
}

class PlotGrid : public ScreenTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(PlotGrid, AxesGridAndLabels) {
  const GridCase& c = GetParam();
  ws().CurrentScale = c.range;
  ws().axisNames = {"X", "t"};
  const PointTable& t = ws().pointTable;
  gfx::setViewPort(220, 300, 630, 349, true);
  drawObjectPlot(0, 1, t.ordinate, t.abscissa, 0, t.comment);
  EXPECT_EQ(gfx::getViewSettings().left, 220) << "the caller's viewport stays";
  EXPECT_EQ(ws().plotMapping.originX, c.originX);
  EXPECT_EQ(ws().plotMapping.originY, c.originY);
  EXPECT_TRUE(samePixels(frameOf(c, ws().axisNames), page(), kPlotLeft, kPlotTop, kPlotRight, kPlotBottom));
  EXPECT_TRUE(filled(0, 0, gfx::kMaxX, kPlotTop - 1, 0)) << "nothing above the plot";
  EXPECT_EQ(gfx::getTextSettings().font, gfx::defaultFont) << "back to the default font";
}

INSTANTIATE_TEST_SUITE_P(Ranges, PlotGrid, ::testing::ValuesIn(kGrids),
                         [](const auto& info) { return std::string(info.param.name); });

class PlotTest : public ScreenTest {
 protected:
  // The default range: abscissa a maps to x = 20 + 375a, ordinate o to
  // y = 225 - 215o (plot viewport coordinates).
  static PixelPoint at(Real a, Real o) {
    return {std::lround(20 + 375 * a), std::lround(225 - 215 * o)};
  }
  static std::vector<std::uint8_t> frame() {
    return drawnAlone([] {
      ViewportGuard keep;
      selectPlotViewport();
      computePlotMapping();
      drawPlotFrame();
    });
  }
};

// Mode 0: point 2 lies right of the box, so the segments 1-2 and 2-3 are
// left out; point 1 is a circle, 3-4 a line. Mode 1: every point a circle.
TEST_F(PlotTest, SegmentsWithAnEndOutsideTheBoxAreLeftOut) {
  setPoints({{0.1, 0.2}, {1.2, 0.5}, {0.5, 0.4}, {0.8, 0.9}});
  const PointTable& t = ws().pointTable;
  for (int mode : {0, 1}) {
    gfx::clearDevice();
    drawObjectPlot(4, 5, t.ordinate, t.abscissa, mode, t.comment);
    auto expected = frame();
    const auto curve = drawnAlone([&] {
      selectPlotViewport();
      gfx::setColor(0);
      if (mode == 0) {
        gfx::circle(int(at(0.1, 0.2).x), int(at(0.1, 0.2).y), 2);
        gfx::line(int(at(0.5, 0.4).x), int(at(0.5, 0.4).y), int(at(0.8, 0.9).x), int(at(0.8, 0.9).y));
      } else {
        for (int i = 1; i <= 4; ++i) gfx::circle(int(at(t.abscissa[i], t.ordinate[i]).x),
                                                 int(at(t.abscissa[i], t.ordinate[i]).y), 2);
      }
    });
    // The curve in colour 0 over the frame.
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (curve[i] == 0 && gfx::pagePixels(1)[i] == 0) {
      }
    const auto marks = drawnAlone([&] {
      selectPlotViewport();
      gfx::setColor(15);
      if (mode == 0) {
        gfx::circle(int(at(0.1, 0.2).x), int(at(0.1, 0.2).y), 2);
        gfx::line(int(at(0.5, 0.4).x), int(at(0.5, 0.4).y), int(at(0.8, 0.9).x), int(at(0.8, 0.9).y));
      } else {
        for (int i = 1; i <= 4; ++i) gfx::circle(int(at(t.abscissa[i], t.ordinate[i]).x),
                                                 int(at(t.abscissa[i], t.ordinate[i]).y), 2);
      }
    });
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (marks[i] == 15) expected[i] = 0;
    EXPECT_TRUE(samePixels(expected, page(), kPlotLeft, kPlotTop, kPlotRight, kPlotBottom)) << "mode " << mode;
  }
}

}  // namespace
}  // namespace screen_test
