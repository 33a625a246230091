// How the window shows the 640x350 picture: the factor it opens with on a
// screen of a given usable size, and where the picture goes when the
// window is resized.
#include "platform/video.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace {

// A usable screen area, the factor wanted and the factor expected; monitorAspect makes the picture
// 480 high per unit of scale instead of 350.
struct OpeningCase {
  const char* name;
  int areaWidth, areaHeight;
  int wanted;
  bool monitorAspect;
  int scale;
};

class FirstWindowScale : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(FirstWindowScale, LargestUpToTheWantedThatFits) {
  const OpeningCase& c = GetParam();
  EXPECT_EQ(video::firstWindowScale(c.areaWidth, c.areaHeight, c.wanted, c.monitorAspect), c.scale);
}

// The factor is the smallest of the wanted one, width/640 and height/350 rounded down, but at
// least 1. 1920x1050 holds exactly three; one row or one column less gives two. With the monitor's
// shape the height counts in 480s, so 1080 gives two and 1440 three.
INSTANTIATE_TEST_SUITE_P(
    Screens, FirstWindowScale,
    ::testing::Values(OpeningCase{"FullHdTakesThree", 1920, 1050, 3, false, 3},
                      OpeningCase{"FullHdOneShortOfThree", 1920, 1049, 3, false, 2},
                      OpeningCase{"WidthDecides", 1919, 1200, 3, false, 2},
                      OpeningCase{"LaptopTakesTwoOfFour", 1366, 740, 4, false, 2},
                      OpeningCase{"SmallScreenTakesOne", 800, 600, 3, false, 1},
                      OpeningCase{"WantedIsTheLimit", 3840, 2160, 2, false, 2},
                      OpeningCase{"NotEvenOneFitsStillOne", 600, 300, 4, false, 1},
                      OpeningCase{"NoAreaStillOne", 0, 0, 2, false, 1},
                      OpeningCase{"MonitorShapeIs480High", 1920, 1080, 3, true, 2},
                      OpeningCase{"MonitorShapeExactlyThree", 1920, 1440, 3, true, 3}),
    CaseName());

struct ResizeCase {
  const char* name;
  int areaWidth, areaHeight;
  bool monitorAspect;
  video::Rect picture;
};

class PictureRect : public ::testing::TestWithParam<ResizeCase> {};

// The factor is whole in the first three cases only; the shrunken window and the monitor's shape
// take a fractional one.
TEST_P(PictureRect, WholeFactorCentred) {
  const ResizeCase& c = GetParam();
  const video::Rect r = video::pictureRect(c.areaWidth, c.areaHeight, c.monitorAspect);
  EXPECT_EQ(r.x, c.picture.x);
  EXPECT_EQ(r.y, c.picture.y);
  EXPECT_EQ(r.width, c.picture.width);
  EXPECT_EQ(r.height, c.picture.height);
}

// What the picture leaves free is halved and rounded down: 1919 − 1280 = 639 gives x = 319. A
// window of 320x350 is narrower than the picture, so the factor is 320/640 = 0.5, the height 175
// and y = 87. With the monitor's shape 600/480 = 1.25 gives 800x600, centred at x = 100.
INSTANTIATE_TEST_SUITE_P(
    Windows, PictureRect,
    ::testing::Values(ResizeCase{"ExactlyTwo", 1280, 700, false, {0, 0, 1280, 700}},
                      ResizeCase{"GrownToThree", 1930, 1060, false, {5, 5, 1920, 1050}},
                      ResizeCase{"JustShortOfThreeStaysTwo", 1919, 1200, false, {319, 250, 1280, 700}},
                      ResizeCase{"ShrunkBelowOneKeepsTheShape", 320, 350, false, {0, 87, 320, 175}},
                      ResizeCase{"MonitorShapeFillsTheHeight", 1000, 600, true, {100, 0, 800, 600}}),
    CaseName());

}  // namespace
