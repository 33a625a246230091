// velkant-ident's picture of a curve and its models: drawn in the file's
// units, with nothing but the picture's own panel at the left, every label
// within the picture, and a model that lies on another one named as the
// same in the legend.
#include "apps/velkant_ident/curve_plots.h"

#include <cmath>

#include "ident/method_table.h"
#include "platform/numtext.h"
#include "tests/screen/screen_fixture.h"
#include "support/clear_page.h"

namespace screen_test {
namespace {

constexpr int kLegendText = 248, kLegendFirstRow = 262, kLegendRow = 12;

MethodRow modelRow(int method, Real rms, const std::vector<Real>& t, Real scale, Real timeScale) {
  MethodRow row;
  row.method = method;
  row.result.failure = kIdentOk;
  row.fit = {rms, rms, int(t.size())};
  for (const Real x : t) {
    row.model.x.push_back(x);
    row.model.y.push_back(scale * (1 - std::exp(-x / timeScale)));
  }
  return row;
}

// A step from 5 to 7 logged at 11 points, normalised as the methods take
// it (zero level 5, gain 2), and three models of which two coincide.
CurveRun stepFromFive(Real timeScale = 1) {
  CurveRun run;
  run.file = "STEP.DAT";
  run.kind = kTransient;
  run.count = 11;
  run.kPower = 2;
  run.origin = 5;
  for (int i = 0; i <= 10; ++i) {
    run.t.push_back(i * 0.5 * timeScale);
    run.y.push_back(1 - std::exp(-i * 0.5));
  }
  run.rows = {modelRow(3, 0.05, run.t, 0.8, timeScale), modelRow(9, 0.001, run.t, 1, timeScale),
              modelRow(7, 0.002, run.t, 1, timeScale)};
  return run;
}

// As velkant-ident starts: the workspace in English, no graphics mode and
// no stroked font loaded (the small font's labels are wider then).
class CurvePlotPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heap::reset(heap::kDefaultBudget);
    initWorkspace();
    ws().Language = kEnglish;
    for (int p = gfx::kPages - 1; p >= 0; --p) {
      gfx::setActivePage(p);
      clearPage();
    }
  }
  // The legend's line as written: method, name and note in 35 characters.
  static std::string legendLine(int method, const std::string& note, const char* rms) {
    std::string text = std::to_string(method) + " " + std::string(methodName(kTransient, method));
    text = text.substr(0, 34 - note.size()) + note;
    text.resize(35, ' ');
    return text + rms;
  }
};

TEST_F(CurvePlotPictureTest, ModelsOnOneAnotherAreNamedTheSame) {
  const std::vector<std::string> legend = drawCurvePlot(stepFromFive());
  const std::vector<std::string> expected{"measured points", legendLine(9, "", "RMS 0.001"),
                                          legendLine(7, " same as 9", "RMS 0.002"), legendLine(3, "", "RMS 0.05")};
  EXPECT_EQ(legend, expected);
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(textAt(kLegendText, kLegendFirstRow + int(i) * kLegendRow, expected[i], 15)) << expected[i];
}

TEST_F(CurvePlotPictureTest, PointsAndModelsAreInTheFilesUnits) {
  drawCurvePlot(stepFromFive());
  EXPECT_DOUBLE_EQ(ws().CurrentScale.ordMax, 5 + 2 * (1 - std::exp(-5.0)));
  // From 5 up on an axis from 0: the lower half of the plot holds no point
  // (black) and no model (red), its upper third all of them.
  EXPECT_EQ(countColour(0, 211, 135, 629, 249) + countColour(4, 211, 135, 629, 249), 0);
  EXPECT_GT(countColour(0, 211, 16, 629, 100), 20);
  EXPECT_GT(countColour(4, 211, 16, 629, 100), 20);
}

TEST_F(CurvePlotPictureTest, NoEmptyBoxAndEveryLabelInside) {
  // Times to 30.5: the program's range line runs past its end, and the
  // label "30.5" of the last grid line past the plot's.
  drawCurvePlot(stepFromFive(6.1));
  EXPECT_EQ(countColour(1, 16, 16, 199, 299), 0) << "the view window's empty header";
  EXPECT_TRUE(textAt(24, 24, "velkant-ident", 15));
  EXPECT_TRUE(filled(631, 1, 638, 2, 9)) << "the range line ran past its end";
  EXPECT_TRUE(filled(637, 3, 638, 14, 9)) << "the range line ran past its end";
  EXPECT_TRUE(filled(631, 11, 636, 13, 8));
  // Right of the last grid line (column 605) only that line's label is
  // drawn: under the axis where it fits before the plot's edge, else over
  // the axis's name, and never cut there.
  const int axis = 15 + ws().plotMapping.originY;
  gfx::setTextStyle(gfx::smallFont, gfx::horizDir, 4);
  gfx::setUserCharSize(4, 5, 3, 3);
  const bool fitsUnder = 600 + gfx::textWidth(numtext::fixed(ws().CurrentScale.absMax, 3, 1)) <= 627;
  const int under = countColour(1, 606, axis + 2, 629, axis + 12), over = countColour(1, 606, axis - 25, 629, axis - 11);
  EXPECT_EQ(countColour(1, 628, axis - 25, 629, axis + 12), 0) << "the last label at the plot's edge";
  if (fitsUnder) EXPECT_GT(under, 10);
  else EXPECT_TRUE(under == 0 && over > 20) << "under the axis " << under << ", over it " << over;
}

TEST_F(CurvePlotPictureTest, LongNumbersAreDrawnInThousands) {
  CurveRun run = stepFromFive(1000);  // times to 5000
  run.kPower = 1e6;                    // values to a million
  drawCurvePlot(run);
  EXPECT_TRUE(textAt(24, 96, "X axis: x 1E+03", 15));
  EXPECT_TRUE(textAt(24, 108, "t axis: x 1E+03", 15));
  EXPECT_NEAR(ws().CurrentScale.absMax, 5, 1e-9);
  EXPECT_NEAR(ws().CurrentScale.ordMax, (5 + 1e6 * (1 - std::exp(-5.0))) / 1e3, 1e-9);
}

}  // namespace
}  // namespace screen_test
