// Starting and ending graphics with the headless video backend.
#include <gtest/gtest.h>

#include "platform/video.h"
#include "tests/unit/graphics_test_fixture.h"

namespace gfx::test {
namespace {

class GraphicsInit : public GraphicsTest {
 protected:
  // The backend is checked before any other set-up, and the skip returns from here. GoogleTest
  // still calls TearDown afterwards, so closeGraph() also runs when no graphics were started.
  void SetUp() override {
    if (video::selectedBackend() != video::Backend::headless) GTEST_SKIP() << "needs VELKANT_VIDEO=headless";
    GraphicsTest::SetUp();
  }
  void TearDown() override {
    closeGraph();
    GraphicsTest::TearDown();
  }
};

TEST_F(GraphicsInit, DetectionOffersTheTwoPageMode) {
  int driver = kDetect, mode = 0;
  detectGraph(driver, mode);
  EXPECT_EQ(driver, kVgaDriver);
  EXPECT_EQ(mode, kMode640x350);
}

TEST_F(GraphicsInit, StartClearsBothPagesAndSetsTheDefaults) {
  // Page 1, the colour and the viewport are changed first, so the defaults found later can only
  // come from initGraph.
  setActivePage(1);
  putPixel(5, 5, 3);
  setColor(4);
  setViewPort(10, 10, 20, 20, false);
  int driver = kDetect;
  initGraph(driver, kMode640x350);
  EXPECT_EQ(graphResult(), grOk);
  EXPECT_EQ(driver, kVgaDriver);
  EXPECT_TRUE(video::isOpen()) << "the window is open";
  // Counts cannot be negative, so a zero sum means both pages are empty.
  EXPECT_EQ(countSet(0, 0, kMaxX, kMaxY, 0) + countSet(0, 0, kMaxX, kMaxY, 1), 0);
  EXPECT_EQ(activePage(), 0);
  EXPECT_EQ(getColor(), 15);
  EXPECT_EQ(getViewSettings().right, kMaxX);
  closeGraph();
  EXPECT_FALSE(video::isOpen()) << "and closed again";
  putPixel(1, 1, 2);  // the pages stay usable in memory
  EXPECT_EQ(getPixel(1, 1), 2);
}

TEST_F(GraphicsInit, OtherDriversAndModesAreRefused) {
  const struct {
    int driver, mode, result;
  } cases[] = {{kEgaDriver, kMode640x350, grOk}, {kVgaDriver, kMode640x350, grOk}, {1, kMode640x350, grInvalidDriver},
               {kVgaDriver, 2, grInvalidMode},   {kDetect, 0, grInvalidMode}};
  for (auto c : cases) {
    // initGraph writes to its driver argument, so each case passes a copy and keeps its own value
    // for the comparison.
    int driver = c.driver;
    initGraph(driver, c.mode);
    EXPECT_EQ(graphResult(), c.result) << c.driver << "," << c.mode;
    // A refusal replaces the driver with the error code: driver 1 comes back as grInvalidDriver,
    // while an accepted kEgaDriver stays as it was.
    EXPECT_EQ(driver, c.result == grOk ? c.driver : c.result) << c.driver << "," << c.mode;
    closeGraph();
  }
}

}  // namespace
}  // namespace gfx::test
