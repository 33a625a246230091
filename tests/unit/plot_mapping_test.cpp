/*
 * Checks how values become pixels. computePlotMapping turns the current scale range into an origin
 * and two scales kept in the shared workspace, and valueToPixel places values by them, so the
 * range has to be set and the mapping computed before a value is converted. The list row
 * arithmetic is checked apart and needs no such setup.
 */
#include <gtest/gtest.h>

#include "platform/heap.h"
#include "state/workspace_state.h"
#include "workspace/plot.h"
#include "workspace/view_window.h"
#include "support/case_name.h"

namespace {

struct MappingCase {
  const char* name;
  ScaleRange range;
  int originX, originY;
  double absScale, ordScale;
};

class PlotMapping : public ::testing::TestWithParam<MappingCase> {
 protected:
  void SetUp() override {
    heap::reset(460000);
    initCurveStore();
  }
};

TEST_P(PlotMapping, OriginAndScales) {
  const MappingCase& c = GetParam();
  ws().CurrentScale = c.range;
  computePlotMapping();
  const auto& m = ws().plotMapping;
  EXPECT_EQ(m.originX, c.originX);
  EXPECT_EQ(m.originY, c.originY);
  EXPECT_DOUBLE_EQ(m.absScale, c.absScale);
  EXPECT_DOUBLE_EQ(m.ordScale, c.ordScale);
}

// The axes span 375 by 215 pixels from (20, 225). For -1..1 the scale is 375/2 = 187.5 and the
// origin 20 + 187.5 = 207.5, rounded to 208; for 2..4 the pixel of 0 falls at 20 - 2*187.5 = -355.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PlotMapping,
    ::testing::Values(
        MappingCase{"DefaultTransient", {0, 1, 0, 1}, 20, 225, 375, 215},
        MappingCase{"Frequency", {-1, 1, -1, 1}, 208, 118, 187.5, 107.5},
        MappingCase{"AbscissaAboveZero", {2, 4, 0, 1}, -355, 225, 187.5, 215},
        MappingCase{"OrdinateAboveZero", {0, 1, 1, 3}, 20, 333, 375, 107.5},
        // A collapsed range is mapped as 0..1 and never divided by.
        MappingCase{"CollapsedOrdinate", {0, 1, 0, 0}, 20, 225, 375, 215},
        MappingCase{"InvertedAbscissa", {3, 1, 0, 1}, 20, 225, 375, 215},
        // The pixel of 0 far beyond 16 bits is held, not wrapped round.
        MappingCase{"FarFromZero", {9999999998, 9999999999, 9999999998, 9999999999}, -32767, 32767,
                    375, 215}),
    CaseName());

TEST(ValueToPixel, RoundsHalvesAwayFromZeroAndHoldsWideValues) {
  heap::reset(460000);
  initCurveStore();
  ws().CurrentScale = {-1, 1, -1, 1};
  computePlotMapping();
  EXPECT_EQ(valueToPixel(0, 0).x, 208);
  EXPECT_EQ(valueToPixel(0, 0).y, 118);
  // 208 + 1/375*187.5 = 208.5 -> 209
  EXPECT_EQ(valueToPixel(1.0 / 375.0, 0).x, 209);
  EXPECT_EQ(valueToPixel(1e30, 0).x, 2147483647L);
  EXPECT_EQ(valueToPixel(0, 1e30).y, -2147483647L);
}

struct RowCase {
  int n, k, row;
};

TEST(ListRowOf, FirstPageAndBeyond) {
  // With up to 23 entries, k stands on row k - 1, and k = n + 1 takes the row after the last. With
  // 30 entries the row stops at 22.
  const RowCase cases[] = {
      {0, 1, 0},  {5, 1, 0},  {5, 5, 4},   {5, 6, 5},   {23, 23, 22}, {23, 24, 23},
      {30, 30, 22}, {30, 31, 22}, {30, 10, 9}, {30, 23, 22}, {30, 24, 22},
  };
  for (const RowCase& c : cases)
    EXPECT_EQ(listRowOf(c.n, c.k), c.row) << "n=" << c.n << " k=" << c.k;
}

}  // namespace
