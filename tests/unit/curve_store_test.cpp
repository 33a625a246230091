/*
 * Checks the workspace's point table and what goes with it: start values, heap charge, deleting
 * points, comment blocks, the scale kept per curve kind and ordering by time. The fixture brings
 * up a fresh store before each test; the tests then write straight into the shared table through
 * ws() and call free functions that work on that same state. Points lie in slots 1..count, and
 * time, value and comment of a point have to move together.
 */
#include <gtest/gtest.h>

#include "platform/heap.h"
#include "state/workspace_state.h"
#include "workspace/edit_window.h"
#include "support/case_name.h"

namespace {

class CurveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first because initCurveStore takes its arrays from this heap;
    // StartUpChargesTheHeapForItsArrays counts down from the same 460000.
    heap::reset(460000);
    initCurveStore();
  }
  PointTable& table() { return ws().pointTable; }
  // Fills slots from 1 upwards and sets count, but leaves current and the comments as they are; a
  // test that needs them sets them itself.
  void setPoints(std::initializer_list<std::pair<Real, Real>> points) {
    int i = 1;
    for (auto [t, y] : points) {
      table().abscissa[i] = t;
      table().ordinate[i] = y;
      ++i;
    }
    table().count = std::int16_t(points.size());
  }
};

TEST_F(CurveStoreTest, StartValues) {
  const WorkspaceState& s = ws();
  EXPECT_EQ(s.pointTable.count, 0);
  EXPECT_EQ(s.pointTable.current, 0);
  EXPECT_EQ(s.CurveKind, kTransient);
  EXPECT_EQ(s.axisNames.ordinateName, "Y");
  EXPECT_EQ(s.axisNames.abscissaName, "X");
  EXPECT_EQ(s.CurrentScale.absMin, 0);
  EXPECT_EQ(s.CurrentScale.absMax, 1);
  EXPECT_EQ(s.CurrentScale.ordMin, 0);
  EXPECT_EQ(s.CurrentScale.ordMax, 1);
  EXPECT_EQ(s.SavedScale[kFrequency].absMin, -1);
  EXPECT_EQ(s.SavedScale[kFrequency].ordMax, 1);
  EXPECT_EQ(s.KPower, 1);
  EXPECT_EQ(s.Language, kRussian);
  EXPECT_EQ(s.plotMapping.originX, 20);
  EXPECT_EQ(s.plotMapping.originY, 225);
  // Runs over the whole table, slot 0 and the unused slots included.
  for (int i = 0; i < kTableSize; ++i) {
    ASSERT_EQ(s.pointTable.ordinate[i], 0);
    ASSERT_FALSE(s.pointTable.comment[i]);
    ASSERT_FALSE(s.modelCurve.comment[i]);
  }
}

TEST_F(CurveStoreTest, StartUpChargesTheHeapForItsArrays) {
  // 460000 - 24000 - 8000 leaves 428000 bytes.
  EXPECT_EQ(heap::memAvail(), 460000u - 2 * 12000 - 8000);
}

TEST_F(CurveStoreTest, DeletePointMovesTheRestDownWithComments) {
  setPoints({{1, 10}, {2, 20}, {3, 30}});
  table().comment[2] = makeComment("two");
  table().comment[3] = makeComment("three");
  table().current = 2;
  // Point 3 drops into slot 2, so current = 2 now names the former third point and is still within
  // count. Slot 3 must lose its comment, or the text would hang on a slot beyond the end.
  deletePoint(2);
  EXPECT_EQ(table().count, 2);
  EXPECT_EQ(table().current, 2);
  EXPECT_EQ(table().abscissa[2], 3);
  EXPECT_EQ(table().ordinate[2], 30);
  EXPECT_EQ(commentText(table().comment[2]), "three");
  EXPECT_FALSE(table().comment[3]);
}

TEST_F(CurveStoreTest, DeleteLastAndOnlyAndBeyond) {
  setPoints({{1, 10}, {2, 20}});
  table().comment[2] = makeComment("last");
  const std::size_t before = heap::memAvail();
  deletePoint(2);
  EXPECT_EQ(table().count, 1);
  EXPECT_FALSE(table().comment[2]);
  EXPECT_GT(heap::memAvail(), before);  // the comment's block was freed
  // Index 5 lies beyond the single point left, so nothing may change.
  deletePoint(5);
  EXPECT_EQ(table().count, 1);
  deletePoint(1);
  EXPECT_EQ(table().count, 0);
}

TEST_F(CurveStoreTest, CommentsAreCutTo35Characters) {
  const CommentRef c = makeComment(std::string(50, 'a'));
  EXPECT_EQ(commentText(c).size(), 35u);
}

TEST_F(CurveStoreTest, ReleaseCommentsFreesOnlyTheFirstN) {
  setPoints({{1, 1}, {2, 2}, {3, 3}});
  for (int i = 1; i <= 3; ++i) table().comment[i] = makeComment("c");
  releaseComments(2);
  EXPECT_FALSE(table().comment[1]);
  EXPECT_FALSE(table().comment[2]);
  EXPECT_TRUE(table().comment[3]);
  EXPECT_EQ(table().count, 3);
  // A count of 0 releases nothing.
  releaseComments(0);
  EXPECT_TRUE(table().comment[3]);
}

TEST_F(CurveStoreTest, ScaleOfEachKindSurvives) {
  restoreScale(kFrequency);
  EXPECT_EQ(ws().CurrentScale.absMin, -1);
  ws().CurrentScale.absMax = 7;
  // An edit of CurrentScale reaches the saved scale of a kind only through storeScale; without
  // this call the 7 would be lost when the transient scale is loaded.
  storeScale(kFrequency);
  restoreScale(kTransient);
  EXPECT_EQ(ws().CurrentScale.absMax, 1);
  restoreScale(kFrequency);
  EXPECT_EQ(ws().CurrentScale.absMax, 7);
}

struct OrderCase {
  const char* name;
  std::vector<double> timesTyped;  // each confirmed as a new point
  std::vector<double> expected;
};

class TransientOrdering : public CurveStoreTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(TransientOrdering, NewPointsKeepAscendingTime) {
  const OrderCase& c = GetParam();
  PointTable& t = table();
  for (double time : c.timesTyped) {
    // The point is written just behind the ordered ones and sorted in before count is raised, so
    // the count passed leaves it out. For 5, 3, 4: 3 moves ahead of 5, then 4 goes between them.
    const int k = t.count + 1;
    t.abscissa[k] = time;
    t.ordinate[k] = time * 10;  // the value travels with its time
    t.comment[k] = makeComment(std::to_string(int(time * 10)));
    orderTransientPoint(t.count, k);
    ++t.count;
  }
  ASSERT_EQ(t.count, int(c.expected.size()));
  for (int i = 1; i <= t.count; ++i) {
    EXPECT_EQ(t.abscissa[i], c.expected[i - 1]) << "point " << i;
    EXPECT_EQ(t.ordinate[i], c.expected[i - 1] * 10) << "point " << i;
    EXPECT_EQ(commentText(t.comment[i]), std::to_string(int(c.expected[i - 1] * 10)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransientOrdering,
    ::testing::Values(OrderCase{"FiveThreeFour", {5, 3, 4}, {3, 4, 5}},
                      OrderCase{"Ascending", {1, 2, 3}, {1, 2, 3}},
                      OrderCase{"Descending", {3, 2, 1}, {1, 2, 3}},
                      OrderCase{"EqualTimesKeepEntryOrder", {2, 1, 2}, {1, 2, 2}}),
    CaseName());

TEST_F(CurveStoreTest, EqualTimesNeverMove) {
  PointTable& t = table();
  setPoints({{1, 1}, {2, 2}});
  t.abscissa[3] = 2;
  // The ordinates 2 and 3 tell the two points at time 2 apart, so a swap would show.
  t.ordinate[3] = 3;
  orderTransientPoint(2, 3);
  EXPECT_EQ(t.ordinate[2], 2);
  EXPECT_EQ(t.ordinate[3], 3);
}

TEST_F(CurveStoreTest, EditedTimeMovesUpPastSmallerSuccessors) {
  PointTable& t = table();
  setPoints({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
  t.abscissa[1] = 3.5;  // point 1 edited to lie after points 2 and 3
  // Here the point is already one of the four, so the count passed includes it. 3.5 passes 2 and
  // 3, which each move down a slot, and stops before 4.
  orderTransientPoint(4, 1);
  EXPECT_EQ(t.abscissa[1], 2);
  EXPECT_EQ(t.abscissa[2], 3);
  EXPECT_EQ(t.abscissa[3], 3.5);
  EXPECT_EQ(t.ordinate[3], 1);
  EXPECT_EQ(t.abscissa[4], 4);
}

}  // namespace
