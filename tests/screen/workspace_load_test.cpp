// F3 in the workspace: a load that fails keeps the curve and its comments;
// one that completes replaces them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "numerics/ident_types.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "shell/startup.h"
#include "state/ident_state.h"
#include "state/workspace_state.h"
#include "workspace/edit_window.h"
#include "workspace/workspace_loop.h"
#include "support/case_name.h"

namespace {

namespace fs = std::filesystem;

class WorkspaceLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    heap::reset(460000);
    initGraphics();
    initWorkspace();
    home_ = fs::current_path();
    dir_ = fs::path(::testing::TempDir()) / ("velkant_ws_load_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    fs::current_path(dir_);
    PointTable& t = ws().pointTable;
    t.count = 3;
    for (int i = 1; i <= 3; ++i) {
      t.abscissa[i] = i;
      t.ordinate[i] = 0.25 * i;
      t.comment[i] = makeComment("point " + std::to_string(i));
    }
    t.current = 4;
  }
  void TearDown() override {
    fs::current_path(home_);
    fs::remove_all(dir_);
  }
  static std::string erase() {
    std::string s;
    for (int i = 0; i < 80; ++i) s += "{Bksp}";
    return s;
  }
  void run(const std::string& keys) {
    ASSERT_TRUE(kbd::useScript(keys, "test"));
    selectEditArea();
    workspaceLoop();
    EXPECT_FALSE(kbd::keyPressed()) << "every key was read";
  }
  fs::path home_, dir_;
};

TEST_F(WorkspaceLoad, AFailedLoadKeepsTheCurveAndItsComments) {
  // No configuration: message 3, then the dialog; the file is missing:
  // message 13. The save question before the load is answered no.
  run("{F3}n{Enter}" + erase() + "MISSING.DAT{Enter}{Enter}{Esc}");
  const PointTable& t = ws().pointTable;
  EXPECT_EQ(ws().FileOpFailed, 1);
  EXPECT_EQ(t.count, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(commentText(t.comment[i]), "point " + std::to_string(i));
  EXPECT_EQ(ws().CurrentFileName, "");
}

TEST_F(WorkspaceLoad, ACompletedLoadReplacesPointsAndComments) {
  std::ofstream f(dir_ / "TWO.DAT", std::ios::binary);
  f << "Points of  \x8f\xa5\xe0\xa5\xe5\xae\xa4\xad\xeb\xa9 \xaf\xe0\xae\xe6\xa5\xe1\xe1\r\n"
       "Created by programm MIRTAN\r\n\r\nNumber of points = 2\r\n"
       "\x8a\xae\xeb\xe4\xa8\xe6\xa5\xad\xe2 \xe3\xe1\xa8\xab\xa5\xad\xa8\xef K(pouwer)= 1.0000000000E+00\r\n"
       "Step is constant \r\nN\r\n"
       "1.    5.000E-01    2.500E-01 - start\r\n"
       "2.    1.000E+00    5.000E-01\r\n";
  f.close();
  run("{F3}n{Enter}" + erase() + "TWO.DAT{Enter}{Esc}");
  const PointTable& t = ws().pointTable;
  ASSERT_EQ(ws().FileOpFailed, 0);
  EXPECT_EQ(t.count, 2);
  EXPECT_EQ(t.current, 3);
  EXPECT_EQ(commentText(t.comment[1]), "start");
  EXPECT_FALSE(t.comment[2]);
  EXPECT_FALSE(t.comment[3]) << "the old third comment was released";
  EXPECT_DOUBLE_EQ(t.abscissa[1], 0.5);
}

// A file that is not a data file loads as two columns of t, y when it is
// one: its points without comments, KPower 1, and the slot's transfer
// function gone. Neither format, or a damaged row, keeps the old curve.
struct TextLoadCase {
  const char* name;
  std::string text;
  int failed;  // FileOpFailed
  int count;   // points afterwards
};

class WorkspaceTextLoad : public WorkspaceLoad, public ::testing::WithParamInterface<TextLoadCase> {};

TEST_P(WorkspaceTextLoad, LoadsTwoColumnsOrKeepsTheCurve) {
  std::ofstream(dir_ / "CURVE.CSV", std::ios::binary) << GetParam().text;
  ws().KPower = 2.5;
  modelBank().slot[0].form = 0;
  // A refused file shows its message, which the extra Enter closes.
  run("{F3}n{Enter}" + erase() + "CURVE.CSV{Enter}" + (GetParam().failed ? "{Enter}" : "") + "{Esc}");
  const PointTable& t = ws().pointTable;
  EXPECT_EQ(ws().FileOpFailed, GetParam().failed);
  ASSERT_EQ(t.count, GetParam().count);
  if (GetParam().failed) {
    EXPECT_EQ(ws().KPower, 2.5);
    EXPECT_EQ(modelBank().slot[0].form, 0);
    EXPECT_EQ(commentText(t.comment[1]), "point 1");
    return;
  }
  EXPECT_EQ(ws().KPower, 1);
  EXPECT_EQ(modelBank().slot[0].form, -1);
  EXPECT_DOUBLE_EQ(t.abscissa[2], 0.5);
  EXPECT_DOUBLE_EQ(t.ordinate[4], 1);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(t.comment[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Files, WorkspaceTextLoad,
    ::testing::Values(TextLoadCase{"Csv", "t,y\r\n0,0\r\n0.5,0.4\r\n1,0.8\r\n1.5,1\r\n", 0, 4},
                      TextLoadCase{"QuotedSemicolons", "\"0\";\"0\"\n\"0.5\";\"0.4\"\n\"1\";\"0.8\"\n\"1.5\";\"1\"\n", 0, 4},
                      TextLoadCase{"Neither", "just words\n", 1, 3},
                      TextLoadCase{"DamagedRow", "0 0\n0.5 0.4\n1 x\n", 1, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
