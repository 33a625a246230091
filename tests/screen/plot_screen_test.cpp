// The plot: frame, axes, grid and labels for the ranges that matter, the
// object curve in both modes with the box test on segments, the XOR marker
// and its wide cases, the callouts, and the scale line.
#include "workspace/plot.h"
#include "support/case_name.h"

#include <cmath>
#include <vector>

#include "platform/numtext.h"
#include "screen/popup.h"
#include "tests/screen/screen_fixture.h"
#include "support/clear_page.h"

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

// The grid of each range, worked out by hand from the grid's rules: one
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

// The frame drawn from the case's own list of primitives, in the frame's
// order: background, thick white axes, red names, "0", dotted grid lines
// with their labels in blue; then `more` over it in solid thin lines.
template <class Draw>
std::vector<std::uint8_t> frameOf(const GridCase& c, const AxisNames& names, Draw more) {
  return drawnAlone([&] {
    gfx::setViewPort(kPlotLeft, kPlotTop, kPlotRight, kPlotBottom, true);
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
    gfx::setTextStyle(gfx::defaultFont, gfx::horizDir, 1);
    gfx::setLineStyle(gfx::solidLine, 0, gfx::normWidth);
    more();
  });
}
std::vector<std::uint8_t> frameOf(const GridCase& c, const AxisNames& names) {
  return frameOf(c, names, [] {});
}

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class PlotGrid : public ScreenTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(PlotGrid, AxesGridAndLabels) {
  const GridCase& c = GetParam();
  ws().CurrentScale = c.range;
  ws().axisNames = {"X", "t"};
  const PointTable& t = ws().pointTable;
  gfx::setViewPort(220, 300, 630, 349, true);
  drawObjectPlot(0, 1, t.ordinate, t.abscissa, 0, t.comment);
  EXPECT_TRUE(viewportIs(220, 300, 630, 349, true)) << "the caller's viewport stays";
  EXPECT_EQ(ws().plotMapping.originX, c.originX);
  EXPECT_EQ(ws().plotMapping.originY, c.originY);
  EXPECT_TRUE(samePixels(frameOf(c, ws().axisNames), page(), kPlotLeft, kPlotTop, kPlotRight, kPlotBottom));
  EXPECT_TRUE(filled(0, 0, gfx::kMaxX, kPlotTop - 1, 0)) << "nothing above the plot";
  EXPECT_EQ(gfx::getTextSettings().font, gfx::defaultFont) << "back to the default font";
}

INSTANTIATE_TEST_SUITE_P(Ranges, PlotGrid, ::testing::ValuesIn(kGrids),
                         CaseName());

class PlotTest : public ScreenTest {
 protected:
  // The default range: abscissa a maps to x = 20 + 375a, ordinate o to
  // y = 225 - 215o (plot viewport coordinates).
  static PixelPoint at(Real a, Real o) { return {std::lround(20 + 375 * a), std::lround(225 - 215 * o)}; }
  // The frame of the default range (worked out above) with `draw` over it
  // in the plot viewport.
  template <class Draw>
  static std::vector<std::uint8_t> frameWith(Draw draw) {
    return frameOf(kGrids[0], ws().axisNames, draw);
  }
  static void circleAt(PixelPoint p) { gfx::circle(int(p.x), int(p.y), 2); }
  static void lineOf(PixelPoint a, PixelPoint b) { gfx::line(int(a.x), int(a.y), int(b.x), int(b.y)); }
  static ::testing::AssertionResult plotIs(const std::vector<std::uint8_t>& expected) {
    return samePixels(expected, page(), kPlotLeft, kPlotTop, kPlotRight, kPlotBottom);
  }
};

// Point 2 lies right of the box, so in mode 0 the segments 1-2 and 2-3 are
// left out: point 1 is a circle, 3-4 a line. In mode 1 every point is a
// circle, wherever it lies.
TEST_F(PlotTest, SegmentsWithAnEndOutsideTheBoxAreLeftOut) {
  setPoints({{0.1, 0.2}, {1.2, 0.5}, {0.5, 0.4}, {0.8, 0.9}});
  const PointTable& t = ws().pointTable;
  drawObjectPlot(4, 5, t.ordinate, t.abscissa, 0, t.comment);
  EXPECT_TRUE(plotIs(frameWith([] {
    gfx::setColor(0);
    circleAt(at(0.1, 0.2));
    lineOf(at(0.5, 0.4), at(0.8, 0.9));
  })));
  drawObjectPlot(4, 5, t.ordinate, t.abscissa, 1, t.comment);
  EXPECT_TRUE(plotIs(frameWith([] {
    gfx::setColor(0);
    for (auto [a, o] : {std::pair{0.1, 0.2}, {1.2, 0.5}, {0.5, 0.4}, {0.8, 0.9}}) circleAt(at(a, o));
  })));
}

TEST_F(PlotTest, FirstPointOutsideTheBoxHasNoCircleInMode0) {
  setPoints({{0.5, -0.2}, {0.5, 0.5}, {0.7, 0.6}});  // point 1 below the box
  const PointTable& t = ws().pointTable;
  drawObjectPlot(3, 4, t.ordinate, t.abscissa, 0, t.comment);
  EXPECT_TRUE(plotIs(frameWith([] {
    gfx::setColor(0);
    lineOf(at(0.5, 0.5), at(0.7, 0.6));
  })));
}

TEST_F(PlotTest, NoMarkerOnTheNewPointPosition) {
  setPoints({{0.2, 0.2}, {0.4, 0.6}});
  const PointTable& t = ws().pointTable;
  const auto plain = frameWith([] {
    gfx::setColor(0);
    circleAt(at(0.2, 0.2));
    lineOf(at(0.2, 0.2), at(0.4, 0.6));
  });
  drawObjectPlot(2, 3, t.ordinate, t.abscissa, 0, t.comment);
  EXPECT_TRUE(plotIs(plain));
  drawObjectPlot(2, 2, t.ordinate, t.abscissa, 0, t.comment);
  EXPECT_FALSE(plotIs(plain)) << "the marker shows on the last point";
}

// The marker of a point inside the plot: a 21 x 21 square around it and
// centre lines from it to the four edges, all XOR colour 11.
TEST_F(PlotTest, MarkerIsXorAndDrawingItTwiceErasesIt) {
  patternPage();
  setPoints({{0.4, 0.5}});
  computePlotMapping();
  const PointTable& t = ws().pointTable;
  const auto before = snapshot();
  gfx::setViewPort(220, 300, 630, 349, true);
  drawPointMarker(1, 1, t.ordinate, t.abscissa);
  EXPECT_TRUE(viewportIs(220, 300, 630, 349, true));
  const auto expected = drawnAlone([&] {
    selectPlotViewport();
    gfx::setColor(15);
    const int X = 170, Y = 118;  // 20 + 375 * 0.4, round(225 - 107.5)
    gfx::rectangle(X - 10, Y - 10, X + 10, Y + 10);
    gfx::setLineStyle(gfx::centerLine, 0, gfx::normWidth);
    gfx::setWriteMode(gfx::xorPut);
    for (auto [x, y] : {std::pair{420, Y}, {0, Y}, {X, 0}, {X, 235}}) gfx::line(X, Y, x, y);
  });
  const Pixels now = page();
  for (std::size_t i = 0; i < before.size(); ++i)
    ASSERT_EQ(now[i], before[i] ^ expected[i] ^ (expected[i] ? 15 ^ 11 : 0)) << i % 640 << ", " << i / 640;
  drawPointMarker(1, 1, t.ordinate, t.abscissa);
  EXPECT_TRUE(samePixels(before, page()));
}

struct WideCase {
  const char* name;
  Real abscissa, ordinate;
  bool row, column;  // what is drawn: the whole row Y, the whole column X
};

// Values far outside the range give pixels beyond the adapter's 16-bit
// range: only the line of the coordinate that still fits is drawn.
const WideCase kWide[] = {
    {"AbscissaBeyond", 1e6, 0.5, true, false},
    {"OrdinateBeyond", 0.4, -1e6, false, true},
    {"BothBeyond", -1e6, 1e6, false, false},
};

void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }

class MarkerBeyondTheAdapter : public PlotTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(MarkerBeyondTheAdapter, OnlyTheLineThatFits) {
  const WideCase& c = GetParam();
  patternPage();
  setPoints({{c.abscissa, c.ordinate}});
  computePlotMapping();
  const auto before = snapshot();
  drawPointMarker(1, 1, ws().pointTable.ordinate, ws().pointTable.abscissa);
  for (int y = 0; y < gfx::kHeight; ++y)
    for (int x = 0; x < gfx::kWidth; ++x) {
      const bool onRow = c.row && y == kPlotTop + 118 && x >= kPlotLeft && x <= kPlotRight;
      const bool onColumn = c.column && x == kPlotLeft + 170 && y >= kPlotTop && y <= kPlotBottom;
      ASSERT_EQ(pixel(x, y), pixel(before, x, y) ^ (onRow || onColumn ? 11 : 0)) << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Wide, MarkerBeyondTheAdapter, ::testing::ValuesIn(kWide),
                         CaseName());

struct CalloutCase {
  const char* comment;
  int dx1, dy1, dx2, dy2, tx, ty;  // leader corners and the number's place, from the point
};

// The first "*" among the first four characters picks the direction.
const CalloutCase kCallouts[] = {
    {"*", 10, -10, 25, -10, 10, -20},       {"**", 10, -10, 25, -10, 10, -20},
    {"a*", -10, -10, -25, -10, -25, -20},   {"ab*c", -10, 10, -25, 10, -25, 2},
    {"abc*", 10, 10, 25, 10, 10, 2},
};

TEST_F(PlotTest, CalloutInItsFourDirections) {
  PointTable& t = ws().pointTable;
  for (const CalloutCase& c : kCallouts) {
    clearPage();
    t.comment[7] = makeComment(c.comment);
    selectPlotViewport();
    drawCallout(7, 200, 100, t.comment, 15);
    const auto expected = drawnAlone([&] {
      selectPlotViewport();
      gfx::setColor(15);
      gfx::line(200, 100, 200 + c.dx1, 100 + c.dy1);
      gfx::line(200 + c.dx1, 100 + c.dy1, 200 + c.dx2, 100 + c.dy2);
      gfx::setTextStyle(gfx::smallFont, gfx::horizDir, 3);
      gfx::outTextXY(200 + c.tx, 100 + c.ty, "  7");
    });
    EXPECT_TRUE(samePixels(expected, page())) << c.comment;
    EXPECT_EQ(gfx::getTextSettings().font, gfx::defaultFont);
  }
}

TEST_F(PlotTest, NoCalloutWithoutAStarInTheFirstFour) {
  PointTable& t = ws().pointTable;
  selectPlotViewport();
  for (const char* comment : {"", "abcd*", "no star"}) {
    t.comment[3] = comment[0] ? makeComment(comment) : CommentRef{};
    drawCallout(3, 200, 100, t.comment, 15);
  }
  EXPECT_TRUE(filled(0, 0, gfx::kMaxX, gfx::kMaxY, 0));
}

TEST_F(PlotTest, CurveCarriesCalloutsInWhite) {
  setPoints({{0.2, 0.2}, {0.4, 0.6}});
  PointTable& t = ws().pointTable;
  t.comment[2] = makeComment("*max");
  drawObjectPlot(2, 3, t.ordinate, t.abscissa, 0, t.comment);
  EXPECT_TRUE(plotIs(frameWith([] {
    gfx::setColor(0);
    circleAt(at(0.2, 0.2));
    lineOf(at(0.2, 0.2), at(0.4, 0.6));
    const PixelPoint p = at(0.4, 0.6);
    gfx::setColor(15);
    gfx::line(int(p.x), int(p.y), int(p.x) + 10, int(p.y) - 10);
    gfx::line(int(p.x) + 10, int(p.y) - 10, int(p.x) + 25, int(p.y) - 10);
    gfx::setTextStyle(gfx::smallFont, gfx::horizDir, 3);
    gfx::outTextXY(int(p.x) + 10, int(p.y) - 20, "  2");
  })));
}

TEST_F(PlotTest, ScaleLineShowsBothRangesInTheirColours) {
  ws().axisNames = {"Im", "Re"};
  ws().CurrentScale = {-1, 2.5, -0.125, 1};
  gfx::setViewPort(220, 300, 630, 349, true);
  drawScaleLine();
  EXPECT_TRUE(viewportIs(220, 300, 630, 349, true));
  EXPECT_EQ(gfx::getTextSettings().font, gfx::defaultFont);
  const auto expected = drawnAlone([] {
    gfx::setFillStyle(gfx::solidFill, 8);
    gfx::bar(216, 3, 636, 13);
    gfx::setFillStyle(gfx::solidFill, 12);
    gfx::bar(210, 0, 630, 10);
    gfx::setTextStyle(gfx::smallFont, gfx::horizDir, 4);
    gfx::moveTo(215, 1);
    for (auto [label, value] : {std::pair{"Im(max)=", " 1.000"}, {"Im(min)=", "-0.125"},
                                {"Re(max)=", " 2.500"}, {"Re(min)=", "-1.000"}}) {
      gfx::setColor(1);
      gfx::outText(label);
      gfx::setColor(15);
      gfx::outText(value);
      gfx::outText(" ");
    }
  });
  EXPECT_TRUE(samePixels(expected, page()));
}

}  // namespace
}  // namespace screen_test
