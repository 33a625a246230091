// What the overlaid build draws and does differently, each next to the
// single-file build's counterpart: the scale line and the normalisation
// banner in blue, frequency responses normalised without the axis checks,
// model frequencies in a field that grows with the value, the method's
// name in the transfer-function panel, and the 37th message.
#include <string>

#include "files/data_file_format.h"
#include "numerics/ident_types.h"
#include "ident/methods_menu.h"
#include "ident/parameter_dialogs.h"
#include "ident/point_frequencies.h"
#include "ident/model_bank.h"
#include "ident/transfer_function_panel.h"
#include "platform/build_kind.h"
#include "platform/numtext.h"
#include "state/ident_state.h"
#include "tests/screen/screen_fixture.h"
#include "workspace/normalisation_math.h"
#include "workspace/plot.h"
#include "workspace/scale_normalise.h"
#include "support/clear_page.h"

namespace screen_test {
namespace {

class OverlaidDifferencesTest : public ScreenTest {
 protected:
  void TearDown() override {
    setRunningBuild(Build::singleFile);
    ScreenTest::TearDown();
  }
  // Runs `body` once in each build, start-up state made anew for each.
  template <class Body>
  void inBothBuilds(Body body) {
    for (Build build : {Build::singleFile, Build::overlaid}) {
      SCOPED_TRACE(build == Build::overlaid ? "overlaid build" : "single-file build");
      setRunningBuild(build);
      initWorkspace();
      clearPage();
      body(build == Build::overlaid);
    }
  }
};

TEST_F(OverlaidDifferencesTest, ScaleLineAndBannerAreBlueInTheOverlaidBuild) {
  inBothBuilds([](bool overlaid) {
    drawScaleLine();
    EXPECT_EQ(countColour(15, 210, 0, 630, 10) > 0, !overlaid) << "white values on the scale line";
    EXPECT_GT(countColour(1, 210, 0, 630, 10), 0) << "the names and labels are blue in both";
    ws().KPower = 2.5;
    showNormBanner();
    EXPECT_EQ(countColour(15, 210, 0, 630, 10) > 0, !overlaid) << "white banner texts";
    EXPECT_EQ(countColour(1, 210, 0, 630, 10) > 0, overlaid) << "blue banner texts";
  });
}

TEST_F(OverlaidDifferencesTest, FrequencyResponsesNeedOnlyFourPointsInTheOverlaidBuild) {
  inBothBuilds([](bool overlaid) {
    // Im of the first point is not 0 and the last point lies on no axis.
    setPoints({{2, -0.5}, {1.5, -1}, {1, -1.2}, {0.5, -0.8}});
    Real k = 1;
    ScaleRange r{};
    EXPECT_EQ(normaliseCurve(ws().pointTable, 4, 0, kFrequency, k, r),
              overlaid ? NormaliseOutcome::normalised : NormaliseOutcome::badData);
    EXPECT_EQ(k, overlaid ? 2 : 1);
    setPoints({{2, 0}, {1.5, -1}, {1, -1.2}});
    k = 1;
    EXPECT_EQ(normaliseCurve(ws().pointTable, 3, 0, kFrequency, k, r), NormaliseOutcome::badData)
        << "three points are refused in both";
  });
}

TEST_F(OverlaidDifferencesTest, ModelFrequencyFieldGrowsWithTheValueInTheOverlaidBuild) {
  struct Case {
    Real w;
    std::string single, overlaid;
  };
  const Case cases[] = {
      {0.5, "w=    0.5000", "w=0.5000"},      {12.25, "w=   12.2500", "w=12.2500"},
      {250, "w=  250.0000", "w=250.0000"},    {7500, "w= 7500.0000", "w=7500.0000"},
      {25000, "w=25000.0000", "w= 2.50E+04"}, {-3, "w=   -3.0000", "w=-3.0000"},
  };
  inBothBuilds([&](bool overlaid) {
    FrequencyArray f;
    f.block = heap::allocate(6000);
    for (std::size_t i = 0; i < std::size(cases); ++i) f.w[i + 1] = cases[i].w;
    labelModelFrequencies(f, int(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      const CommentRef& c = ws().modelCurve.comment[i + 1];
      ASSERT_TRUE(c) << i;
      EXPECT_EQ(c->text, overlaid ? cases[i].overlaid : cases[i].single) << "w = " << cases[i].w;
    }
  });
}

TEST_F(OverlaidDifferencesTest, PanelShowsTheMethodsNameOnlyInTheOverlaidBuild) {
  inBothBuilds([](bool overlaid) {
    IdentResult& r = identResult();
    r.form = 0;
    r.n = 2;
    r.T1 = 1.5;
    r.tau = 0.2;
    resultCaption() = "Strejc";
    storeResult(2);
    showTransferFunction(2);
    const int x = 220 + 200, y = 300 + 40;
    if (overlaid) { EXPECT_TRUE(textAt(x, y, "Strejc", 9)) << "the caption at (200, 40) of the panel"; }
    EXPECT_EQ(countColour(9, 221, 301, 629, 348) > 0, overlaid) << "light blue in the panel";
    // A slot filled from a file carries no caption.
    ResultBlock loaded = bankEntry(modelBank(), 2);
    setBankEntry(modelBank(), 3, loaded);
    EXPECT_TRUE(modelBank().slotCaption[2].empty());
  });
}

TEST_F(OverlaidDifferencesTest, TheOverlaidBuildHasAThirtySeventhMessage) {
  inBothBuilds([](bool overlaid) {
    EXPECT_EQ(messageCount(), overlaid ? 37 : 36);
    EXPECT_EQ(messageText(36), overlaid ? "\"Это все? (y/n)"_cp : "");
    english();
    EXPECT_EQ(messageText(36), overlaid ? "AT ALL? (Y/N)" : "");
  });
}

}  // namespace
}  // namespace screen_test
