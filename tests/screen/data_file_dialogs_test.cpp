// The save and load dialogs driven by key scripts: the files they write and
// read, every message of their failure table, the file list, the line
// editor, and what they put back (screen, viewport, current directory).
#include "files/data_file_dialogs.h"
#include "state/ident_state.h"
#include "support/case_name.h"

#include <sys/stat.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "files/data_file_format.h"
#include "files/file_list_window.h"
#include "numerics/ident_types.h"
#include "ident/model_bank.h"
#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "platform/heap.h"
#include "platform/numtext.h"
#include "tests/screen/screen_fixture.h"
#include "unit/dos_scratch_dir.h"

namespace screen_test {
namespace {

namespace fs = std::filesystem;

// The message box of message n is on the shot: its text, in white, where
// the box of that text's width puts it.
::testing::AssertionResult showsMessage(Pixels shot, int n) {
  const std::string_view title = messageText(n == 10 ? 11 : 0);
  const std::string_view text = messageText(n);
  const double W = 8.0 * double(std::max(title.size(), text.size()));
  const int x1 = int(std::lround(639.0 / 2 - W / 2 - 10));
  return textAt(shot, x1 + 10, 175, text, 15);
}

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeBytes(const fs::path& p, std::string_view bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// The screen is as before but for the memory report and the top line,
// where the file-name bar and the name written over it go.
::testing::AssertionResult sameOutsideBars(Pixels before, Pixels after) {
  for (const auto& r : {std::array{0, 11, gfx::kMaxX, 309}, std::array{201, 310, gfx::kMaxX, 330},
                        std::array{0, 331, gfx::kMaxX, gfx::kMaxY}}) {
    const auto same = samePixels(before, after, r[0], r[1], r[2], r[3]);
    if (!same) return same;
  }
  return ::testing::AssertionSuccess();
}

std::string times(std::string_view keys, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += keys;
  return s;
}
// Keys that empty the entry line (the cursor stands behind its text).
std::string clearEntry() { return times("{Bksp}", 80); }

class DataFileDialogTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    english();
    clearBank();
    previous_ = fs::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("vdlg_" + std::to_string(std::random_device{}() % 100000) + "_" +
                                         std::to_string(info->line()));
    fs::create_directories(root_ / "DATA");
    fs::current_path(root_);
    dos::ioResult();
    axes();
  }
  void TearDown() override {
    dos::setWriteStepHook({});
    fs::current_path(previous_);
    fs::remove_all(root_);
    ScreenTest::TearDown();
  }

  static void axes() { ws().axisNames = AxisNames{"X", "t"}; }
  std::string root() const { return root_.string(); }
  fs::path root_path() const { return root_; }
  fs::path data() const { return root_ / "DATA"; }
  // Velkant.cfg in the starting directory: directory, name and extension lines.
  void config(std::string_view dir, std::string_view name, std::string_view ext) const {
    writeBytes(root_ / "Velkant.cfg", std::string(dir) + "\r\n" + std::string(name) + "\r\n" + std::string(ext) +
                                          "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  }
  // The data directory as the default the dialogs offer.
  void configData(std::string_view name, std::string_view ext) const { config(data().string(), name, ext); }
  std::string dataPrefix() const { return data().string() + "\\"; }

  // The object curve: three points, the second with a comment.
  static void threePoints() {
    setPoints({{0, 0}, {0.5, 0.25}, {1, 1}});
    PointTable& t = ws().pointTable;
    t.comment[2] = makeComment("half way");
    ws().KPower = 2.5;
  }
  static std::string fileOf(const PointTable& t, Real kPower, int slot) {
    return dataFileText(CurveView{t.ordinate, t.abscissa, t.comment}, t.count, kPower, ws().axisNames,
                        bankEntry(modelBank(), slot));
  }
  DataFileNames save(int slot = 1) {
    const PointTable& t = ws().pointTable;
    return saveDataFile(t.ordinate, t.abscissa, t.comment, t.count, ws().KPower, slot);
  }
  DataFileNames load(int slot = 1) {
    PointTable& t = ws().pointTable;
    return loadDataFile(t.count, t.ordinate, t.abscissa, t.comment, t.count, ws().KPower, slot);
  }
  // The directory the test started from is current again.
  ::testing::AssertionResult backHome() const {
    if (fs::current_path() == root_) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "current directory " << fs::current_path();
  }
  std::vector<std::string> filesIn(const fs::path& dir) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path previous_, root_;
};

// ---- save --------------------------------------------------------------

TEST_F(DataFileDialogTest, SaveWritesTheCurveWithItsResultAndSaysOk) {
  threePoints();
  const ResultBlock tf{0, 0, 2, 0, 0, 0, 0, 0, 0, 0.5, 3, 0, 2.5};
  setBankEntry(modelBank(), 1, tf);
  configData("\\CURVE", ".DAT");
  patternPage();
  const auto before = snapshot();
  play(shot("dialog") + "{Enter}" + shot("ok") + "{Enter}");
  const DataFileNames names = save();

  EXPECT_EQ(readBytes(data() / "CURVE.DAT"), fileOf(ws().pointTable, 2.5, 1));
  EXPECT_EQ(filesIn(data()), std::vector<std::string>{"CURVE.DAT"}) << "no scratch file is left";
  EXPECT_EQ(names.fileName, dataPrefix() + "CURVE.DAT");
  EXPECT_EQ(names.bareName, "CURVE");
  EXPECT_EQ(ws().FileOpFailed, 0);
  EXPECT_TRUE(backHome());

  const auto dialog = shotPixels("dialog");
  EXPECT_TRUE(textAt(dialog, 224, 90, "Save to file", 1));
  EXPECT_TRUE(textAt(dialog, 111, 111, dataPrefix() + "CURVE.DAT", 15));
  const std::string size = numtext::integer(long(dos::diskSize("")));
  EXPECT_TRUE(textAt(dialog, 110, 140, size + "byte - all at the drive", 1));
  const auto ok = shotPixels("ok");
  EXPECT_TRUE(showsMessage(ok, 10));
  EXPECT_TRUE(filled(ok, 157, 160, 280, 175, 7)) << "the progress bar, full under the message";
  EXPECT_TRUE(filled(ok, 360, 160, 438, 175, 7));
  // Everything under the dialog is back; the file-name bar names the file
  // on both pages.
  EXPECT_TRUE(sameOutsideBars(before, page()));
  for (int p = 0; p < gfx::kPages; ++p)
    EXPECT_TRUE(textAt(gfx::pagePixels(p), 2, 2, names.fileName.substr(0, 24), 15)) << "page " << p;
  const gfx::ViewPort v = gfx::getViewSettings();
  EXPECT_EQ(v.right - v.left, gfx::kMaxX) << "the caller's viewport";
}

// The dialog window pixel for pixel over what was on the screen: shadow,
// body, frame with the gap for the title, the entry line with its text and
// cursor, and (save only) the two disk-space lines.
TEST_F(DataFileDialogTest, DialogWindowsPixelForPixel) {
  threePoints();
  configData("\\CURVE", ".DAT");
  const std::string text = dataPrefix() + "CURVE.DAT";
  ASSERT_LT(text.size(), 46u) << "the test wants the whole text visible";
  const auto window = [&](Pixels under, std::string_view title) {
    Expected e(100, 90, 510, 210, under);
    e.bar(106, 95, 506, 205, 8).bar(100, 90, 500, 200, 14);
    e.bar(106, 94, 494, 94, 1).bar(106, 196, 494, 196, 1).bar(106, 94, 106, 196, 1).bar(494, 94, 494, 196, 1);
    e.bar(220, 90, 370, 100, 14).text(224, 90, title, 1);
    e.bar(110, 110, 490, 120, 0).text(111, 111, text, 15).text(110 + 8 * int(text.size()), 112, "_", 15);
    return e;
  };
  patternPage();
  const auto before = snapshot();
  play(shot("save") + "{Esc}");
  save();
  Expected saving = window(before, "Save to file");
  saving.text(110, 140, numtext::integer(long(dos::diskSize(""))) + "byte - all at the drive", 1);
  // The free space may change while the test runs: its digits are open.
  saving.any(110, 150, 490, 157);
  EXPECT_TRUE(saving.matches(shotPixels("save")));

  ws().Language = kRussian;
  buildMessageTable();
  configData("\\CURVE", ".DAT");
  setPoints({{0, 0}});
  play(shot("load") + "{Esc}");
  load();
  EXPECT_TRUE(window(before, "Загрузить из файла"_cp).matches(shotPixels("load")));
}

TEST_F(DataFileDialogTest, SaveWithoutPointsShowsMessageOneAndNoDialog) {
  ws().CurrentFileName = "C:\\OLD\\A.DAT";
  play(shot("msg") + "{Enter}");
  const DataFileNames names = save();
  EXPECT_TRUE(showsMessage(shotPixels("msg"), 1));
  EXPECT_EQ(shotCount(shotPixels("msg"), 14, 100, 90, 500, 200), 0) << "no dialog";
  EXPECT_EQ(names.fileName, "C:\\OLD\\A.DAT") << "the workspace keeps its name";
  EXPECT_EQ(ws().FileOpFailed, 1) << "nothing was saved";
}

TEST_F(DataFileDialogTest, SaveEscapeWritesNothingAndClearsTheNames) {
  threePoints();
  configData("\\CURVE", ".DAT");
  patternPage();
  const auto before = snapshot();
  play("{Esc}");
  const DataFileNames names = save();
  EXPECT_TRUE(filesIn(data()).empty());
  EXPECT_EQ(names.fileName, "");
  EXPECT_EQ(ws().FileOpFailed, 1);
  EXPECT_TRUE(sameOutsideBars(before, page()));
  EXPECT_TRUE(samePixels(before, page(), 0, 0, gfx::kMaxX, 10)) << "no file-name bar";
  EXPECT_TRUE(backHome());
}

// One row of the save's failure table: the keys after the dialog opens, the
// message it shows (0: none), and what is on disk afterwards.
struct SaveFailure {
  const char* name;
  std::string keys;        // {M} stands where the message's shot goes
  int message;
  std::string oldContent;  // DATA\CURVE.DAT before ("": none)
};

class SaveFailureTest : public DataFileDialogTest, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(SaveFailureTest, ClosesWithTheMessageAndKeepsWhatWasThere) {
  const SaveFailure& c = GetParam();
  threePoints();
  configData("\\CURVE", ".DAT");
  if (!c.oldContent.empty()) writeBytes(data() / "CURVE.DAT", c.oldContent);
  std::string keys = c.keys;
  const std::size_t at = keys.find("{M}");
  if (at != std::string::npos) keys.replace(at, 3, shot("msg"));
  play(keys);
  const DataFileNames names = save();
  if (c.message != 0) {
    EXPECT_TRUE(showsMessage(shotPixels("msg"), c.message));
  }
  EXPECT_EQ(ws().FileOpFailed, 1);
  EXPECT_FALSE(names.fileName.empty()) << "the names are set by Enter";
  if (!c.oldContent.empty()) {
    EXPECT_EQ(readBytes(data() / "CURVE.DAT"), c.oldContent);
    EXPECT_EQ(filesIn(data()), std::vector<std::string>{"CURVE.DAT"});
  } else {
    EXPECT_TRUE(filesIn(data()).empty()) << "nothing written";
  }
  EXPECT_TRUE(backHome());
}

const SaveFailure kSaveFailures[] = {
    {"StarInName", clearEntry() + "A*.DAT{Enter}{M}{Enter}", 8, ""},
    {"PathNotFound", clearEntry() + "NOPE\\CURVE.DAT{Enter}{M}{Enter}", 6, ""},
    {"OverwriteRefused", "{Enter}{M}n", 7, "old file\r\n"},
    {"OverwriteEscaped", "{Enter}{M}{Esc}", 7, "old file\r\n"},
    // The system creates no file whose name holds a wildcard character.
    {"QuestionMarkInName", clearEntry() + "A?.DAT{Enter}{M}{Enter}", 9, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, SaveFailureTest, ::testing::ValuesIn(kSaveFailures),
                         CaseName());

TEST_F(DataFileDialogTest, SaveOverwritesWhenTheAnswerIsYes) {
  threePoints();
  configData("\\CURVE", ".DAT");
  writeBytes(data() / "CURVE.DAT", "old file\r\n");
  play("{Enter}Y{Enter}");
  save();
  EXPECT_EQ(readBytes(data() / "CURVE.DAT"), fileOf(ws().pointTable, 2.5, 1));
  EXPECT_EQ(filesIn(data()), std::vector<std::string>{"CURVE.DAT"});
  EXPECT_EQ(ws().FileOpFailed, 0);
}

// Saves that fail while the file is written or before it is created, over
// an old DATA\CURVE.DAT whose overwrite is confirmed: message 9, the old
// file stays, and no scratch file is left.
struct WriteFailure {
  const char* name;
  void (*spoil)(const fs::path& data);
};

class WriteFailureTest : public DataFileDialogTest, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(WriteFailureTest, ShowsMessageNineAndKeepsTheOldFile) {
  threePoints();
  configData("\\CURVE", ".DAT");
  writeBytes(data() / "CURVE.DAT", "old file\r\n");
  GetParam().spoil(data());
  if (std::string(GetParam().name) == "ReadOnlyTarget" && std::ofstream(data() / "CURVE.DAT", std::ios::app))
    GTEST_SKIP() << "this user may write to read-only files";
  play("{Enter}y" + shot("msg") + "{Enter}");
  save();
  EXPECT_TRUE(showsMessage(shotPixels("msg"), 9));
  EXPECT_EQ(readBytes(data() / "CURVE.DAT"), "old file\r\n");
  EXPECT_EQ(filesIn(data()), std::vector<std::string>{"CURVE.DAT"});
  EXPECT_EQ(ws().FileOpFailed, 1);
  EXPECT_TRUE(backHome());
}

const WriteFailure kWriteFailures[] = {
    // The disk fills up while the file is written.
    {"FullDisk",
     [](const fs::path&) {
       dos::setWriteStepHook([](dos::WriteStep step, std::string_view path) {
         return step == dos::WriteStep::written && path.ends_with("CURVE.DAT") ? 101 : 0;
       });
     }},
    {"FlushRefused",
     [](const fs::path&) {
       dos::setWriteStepHook([](dos::WriteStep step, std::string_view path) {
         return step == dos::WriteStep::flushed && path.ends_with("CURVE.DAT") ? 101 : 0;
       });
     }},
    // A value the file cannot hold fails like a write.
    {"ValueBeyondTheRangeOfAReal", [](const fs::path&) { ws().pointTable.ordinate[3] = 1e39; }},
    // The system creates no file over a read-only one.
    {"ReadOnlyTarget",
     [](const fs::path& data) {
       fs::permissions(data / "CURVE.DAT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, WriteFailureTest, ::testing::ValuesIn(kWriteFailures),
                         CaseName());

// A named pipe of the target's name is not a file to replace: message 9,
// and the pipe stays (nothing waits for a reader).
TEST_F(DataFileDialogTest, SaveOntoAPipeFailsWithMessageNine) {
  threePoints();
  configData("\\CURVE", ".DAT");
  ASSERT_EQ(::mkfifo((data() / "CURVE.DAT").c_str(), 0600), 0);
  play("{Enter}" + shot("msg") + "{Enter}");  // a pipe is no file: no overwrite question
  save();
  EXPECT_TRUE(showsMessage(shotPixels("msg"), 9));
  EXPECT_TRUE(fs::is_fifo(data() / "CURVE.DAT"));
  EXPECT_EQ(filesIn(data()), std::vector<std::string>{"CURVE.DAT"});
  EXPECT_EQ(ws().FileOpFailed, 1);
}

// A directory of the target's name: nothing can take its place.
TEST_F(DataFileDialogTest, SaveOverADirectoryFailsWithMessageNine) {
  threePoints();
  configData("\\CURVE", ".DAT");
  fs::create_directory(data() / "CURVE.DAT");
  play("{Enter}" + shot("msg") + "{Enter}");
  save();
  EXPECT_TRUE(showsMessage(shotPixels("msg"), 9));
  EXPECT_TRUE(fs::is_directory(data() / "CURVE.DAT"));
  EXPECT_EQ(filesIn(data()), std::vector<std::string>{"CURVE.DAT"});
  EXPECT_EQ(ws().FileOpFailed, 1);
}

// Files and directories of names like NAME.$$$ and NAME.$$0 are the user's:
// however many there are, the save neither touches them nor fails on them.
TEST_F(DataFileDialogTest, SaveLeavesFilesOfScratchLikeNamesAlone) {
  threePoints();
  configData("\\CURVE", ".DAT");
  writeBytes(data() / "CURVE.DAT", "old file\r\n");
  fs::create_directory(data() / "CURVE.$$$");
  std::vector<std::string> expected{"CURVE.$$$"};
  for (const char* ext : {"$$B", "$$0", "$$1", "$$2", "$$3", "$$4", "$$5", "$$6", "$$7", "$$8", "$$9"}) {
    writeBytes(data() / (std::string("CURVE.") + ext), "mine\r\n");
    expected.push_back(std::string("CURVE.") + ext);
  }
  expected.push_back("CURVE.DAT");
  std::sort(expected.begin(), expected.end());
  play("{Enter}y{Enter}");
  save();
  EXPECT_EQ(ws().FileOpFailed, 0);
  EXPECT_EQ(readBytes(data() / "CURVE.DAT"), fileOf(ws().pointTable, 2.5, 1));
  EXPECT_EQ(readBytes(data() / "CURVE.$$B"), "mine\r\n");
  EXPECT_EQ(filesIn(data()), expected);
}

// A start directory deeper than a path may be is found again after the
// dialog entered the data directory, and so is its configuration file.
TEST_F(DataFileDialogTest, ReturnsToAStartDirectoryDeeperThanAPathMayBe) {
  threePoints();
  enterDeepChain();
  writeBytes("Velkant.cfg", data().string() + "\r\n\\CURVE\r\n.DAT\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  for (int round = 0; round < 2; ++round) {
    play(shot("dialog") + "{Esc}");
    save();
    EXPECT_TRUE(textAt(shotPixels("dialog"), 111, 111, dataPrefix() + "CURVE.DAT", 15))
        << "round " << round << ": the configuration file was read";
    EXPECT_TRUE(fs::exists("Velkant.cfg")) << "round " << round << ": back in the start directory";
  }
  removeDeepChainBelow(root());
}

TEST_F(DataFileDialogTest, WithoutConfigurationTheDefaultIsTheCurrentDirectory) {
  threePoints();
  play(shot("msg") + "{Enter}" + shot("dialog") + "{Esc}");
  save();
  EXPECT_TRUE(showsMessage(shotPixels("msg"), 3));
  EXPECT_TRUE(textAt(shotPixels("dialog"), 111, 111, root() + "/*.*", 15));
  EXPECT_TRUE(backHome());
}

TEST_F(DataFileDialogTest, ConfiguredDirectoryMissingFallsBackToTheCurrentOne) {
  threePoints();
  config(root() + "/GONE", "\\*", ".DAT");
  play(shot("msg") + "{Enter}" + shot("dialog") + "{Esc}");
  save();
  EXPECT_TRUE(showsMessage(shotPixels("msg"), 5));
  EXPECT_TRUE(textAt(shotPixels("dialog"), 111, 111, root() + "\\*.DAT", 15));
}

// ---- load --------------------------------------------------------------

// A file of n points t = i, X = i / 10 with a comment on the first point
// and a form-2 transfer function.
std::string sampleFile(int n, Real kPower = 4) {
  RealArray x{}, t{};
  CommentArray c{};
  for (int i = 1; i <= n; ++i) {
    t[std::size_t(i)] = i;
    x[std::size_t(i)] = i / 10.0;
  }
  c[1] = makeComment("первая точка"_cp);
  const ResultBlock tf{2, 0, 1, 0, 0, 0, 0, 0, 0, 0.25, 3, 1.5, kPower};
  return dataFileText(CurveView{x, t, c}, n, kPower, AxisNames{"X", "t"}, tf);
}

TEST_F(DataFileDialogTest, LoadByNameFillsTheCurveTheSlotAndTheScale) {
  configData("\\LOADME", ".DAT");
  writeBytes(data() / "LOADME.DAT", sampleFile(5));
  ws().CurrentScale = ScaleRange{-1, 100, -2, 100};
  patternPage();
  const auto before = snapshot();
  play("{Enter}");
  const DataFileNames names = load(3);

  const PointTable& t = ws().pointTable;
  ASSERT_EQ(t.count, 5);
  EXPECT_EQ(t.abscissa[5], 5);
  EXPECT_DOUBLE_EQ(t.ordinate[2], 0.2);
  EXPECT_EQ(commentText(t.comment[1]), "первая точка"_cp);
  EXPECT_FALSE(t.comment[2]);
  EXPECT_EQ(ws().KPower, 4);
  const ResultBlock slot = bankEntry(modelBank(), 3);
  EXPECT_EQ(slot.form, 2);
  EXPECT_EQ(slot.T2, 1.5);
  EXPECT_EQ(modelBank().slot[0].form, -1) << "only the slot named";
  // Maxima from 0 up to the points, minima kept.
  const ScaleRange& r = ws().CurrentScale;
  EXPECT_EQ(r.absMax, 5);
  EXPECT_DOUBLE_EQ(r.ordMax, 0.5);
  EXPECT_EQ(r.absMin, -1);
  EXPECT_EQ(r.ordMin, -2);
  EXPECT_EQ(names.fileName, dataPrefix() + "LOADME.DAT");
  EXPECT_EQ(names.bareName, "LOADME");
  EXPECT_EQ(ws().FileOpFailed, 0);
  EXPECT_TRUE(backHome());
  EXPECT_TRUE(sameOutsideBars(before, page()));
  for (int p = 0; p < gfx::kPages; ++p)
    EXPECT_TRUE(textAt(gfx::pagePixels(p), 2, 2, names.fileName.substr(0, 24), 15)) << "page " << p;
}

TEST_F(DataFileDialogTest, LoadAsksToSaveOnlyWithMoreThanOnePoint) {
  configData("\\LOADME", ".DAT");
  writeBytes(data() / "LOADME.DAT", sampleFile(2));
  setPoints({{0, 0}});
  play("{Enter}");  // one point: no question
  load();
  EXPECT_EQ(ws().pointTable.count, 2);

  play(shot("ask") + "n{Enter}");
  load();
  EXPECT_TRUE(showsMessage(shotPixels("ask"), 12));
  EXPECT_EQ(ws().FileOpFailed, 0);

  // Yes: the save dialog first (left with Esc), then the load goes on.
  play("y" + shot("save") + "{Esc}{Enter}");
  load();
  EXPECT_TRUE(textAt(shotPixels("save"), 224, 90, "Save to file", 1));
  EXPECT_EQ(ws().FileOpFailed, 0);
  EXPECT_EQ(ws().pointTable.count, 2);
}

// The caller's curve before a load that must not change it.
struct HeldCurve {
  std::vector<Real> values;
  std::string comment;
  int count;
  Real kPower;
  ResultBlock slot;
};

class LoadFailureTest : public DataFileDialogTest {
 protected:
  void SetUp() override {
    DataFileDialogTest::SetUp();
    threePoints();
    setBankEntry(modelBank(), 1, ResultBlock{0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 2, 0, 2.5});
    held_ = hold();
  }
  static HeldCurve hold() {
    const PointTable& t = ws().pointTable;
    return {{t.abscissa[1], t.abscissa[2], t.abscissa[3], t.ordinate[1], t.ordinate[2], t.ordinate[3]},
            std::string(commentText(t.comment[2])),
            t.count,
            ws().KPower,
            bankEntry(modelBank(), 1)};
  }
  ::testing::AssertionResult untouched() const {
    const HeldCurve now = hold();
    if (now.values != held_.values || now.comment != held_.comment || now.count != held_.count ||
        now.kPower != held_.kPower || now.slot.form != held_.slot.form || now.slot.T1 != held_.slot.T1)
      return ::testing::AssertionFailure() << "the curve changed: count " << now.count << ", K " << now.kPower;
    return ::testing::AssertionSuccess();
  }
  // Runs the load with the answer "n" to the save question, `keys` after it.
  DataFileNames loadAnswering(const std::string& keys) {
    play("n" + keys);
    return load();
  }

 private:
  HeldCurve held_;
};

struct LoadFailure {
  const char* name;
  std::string file;  // DATA\BAD.DAT ("": none)
  std::string keys;  // after the save question; {M} is the message's shot
  int message;
};

class LoadFailureTable : public LoadFailureTest, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(LoadFailureTable, ShowsTheMessageAndLeavesTheCurveWhole) {
  const LoadFailure& c = GetParam();
  configData("\\BAD", ".DAT");
  if (!c.file.empty()) writeBytes(data() / "BAD.DAT", c.file);
  std::string keys = c.keys;
  keys.replace(keys.find("{M}"), 3, shot("msg"));
  const DataFileNames names = loadAnswering(keys);
  EXPECT_TRUE(showsMessage(shotPixels("msg"), c.message));
  EXPECT_EQ(ws().FileOpFailed, 1);
  EXPECT_EQ(names.fileName, "") << "names only after a completed load";
  EXPECT_TRUE(untouched());
  EXPECT_TRUE(backHome());
}

std::string damagedHalfway() {
  std::string f = sampleFile(6);
  f.replace(f.find("4.    4.000E+00"), 15, "4.    4.0#0E+00");
  return f;
}
std::string notMirtan() {
  std::string f = sampleFile(3);
  f.replace(f.find("MIRTAN"), 6, "OTHER!");
  return f;
}
std::string truncatedBlock() {
  const std::string f = sampleFile(3);
  return f.substr(0, f.rfind("Запаздывание"_cp));
}

const LoadFailure kLoadFailures[] = {
    {"NotFound", "", "{Enter}{M}{Enter}", 13},
    {"StarOnlyInPartOfTheName", "", clearEntry() + "B*.DAT{Enter}{M}{Enter}", 13},
    {"WildcardMatchesNothing", "", clearEntry() + "*.XYZ{Enter}{M}{Enter}", 23},
    {"PathNotFound", "", clearEntry() + "NOPE\\BAD.DAT{Enter}{M}{Enter}", 6},
    {"NotAMirtanFile", notMirtan(), "{Enter}{M}{Enter}", 15},
    {"DamagedHalfway", damagedHalfway(), "{Enter}{M}{Enter}", 14},
    {"TruncatedBlock", truncatedBlock(), "{Enter}{M}{Enter}", 14},
    {"CountOutOfRange", std::string(sampleFile(3)).replace(sampleFile(3).find("= 3"), 3, "= 70000"),
     "{Enter}{M}{Enter}", 14},
    {"NegativeCount", std::string(sampleFile(3)).replace(sampleFile(3).find("= 3"), 3, "= -5"),
     "{Enter}{M}{Enter}", 14},
    {"BinaryGarbage", std::string("\x01\xff\r\n\x00\x1b garbage", 14), "{Enter}{M}{Enter}", 15},
};

INSTANTIATE_TEST_SUITE_P(Table, LoadFailureTable, ::testing::ValuesIn(kLoadFailures),
                         CaseName());

// The progress window stands under message 14 with the bar up to the point
// whose line failed: point 3 of 10, 3/10 of its 281 pixels, which ends
// left of the message box.
TEST_F(LoadFailureTest, ProgressReachesThePointThatFailed) {
  configData("\\BAD", ".DAT");
  std::string f = sampleFile(10);
  f.replace(f.find("3.    3.000E+00"), 15, "3.    3.0#0E+00");
  writeBytes(data() / "BAD.DAT", f);
  loadAnswering("{Enter}" + shot("msg") + "{Enter}");
  const auto s = shotPixels("msg");
  EXPECT_TRUE(showsMessage(s, 14));
  EXPECT_EQ(pixel(s, 152, 152), 1) << "the progress window's body";
  EXPECT_TRUE(filled(s, 157, 160, 236, 175, 7)) << "the bar of points 1 to 3";
  EXPECT_TRUE(filled(s, 246, 160, 262, 175, 0)) << "no step beyond the failing point";
}

TEST_F(LoadFailureTest, EscapeLeavesTheCurveWhole) {
  configData("\\BAD", ".DAT");
  loadAnswering("{Esc}");
  EXPECT_EQ(ws().FileOpFailed, 1);
  EXPECT_TRUE(untouched());
}

TEST_F(DataFileDialogTest, LoadOfMoreThan998PointsKeeps998AndTheTransferFunction) {
  configData("\\BIG", ".DAT");
  std::string f = sampleFile(kMaxPoints);
  const std::size_t blockAt = f.find("\r\n\r\n", f.find("Number")) + 2;
  f.insert(blockAt, "999.    9.990E+02    9.990E+01\r\n");
  f.replace(f.find("= 998"), 5, "= 999");
  writeBytes(data() / "BIG.DAT", f);
  play("{Enter}");
  load(4);
  EXPECT_EQ(ws().FileOpFailed, 0);
  EXPECT_EQ(ws().pointTable.count, kMaxPoints);
  EXPECT_EQ(modelBank().slot[3].form, 2);
  EXPECT_EQ(modelBank().slot[3].T1, 3);
}

// ---- the file list ---------------------------------------------------------

class FileListTest : public DataFileDialogTest {
 protected:
  void SetUp() override {
    DataFileDialogTest::SetUp();
    configData("\\*", ".DAT");
    for (int i = 1; i <= 33; ++i) writeBytes(data() / name(i), sampleFile(i + 3));
    fs::create_directory(data() / "ZDIR.DAT");  // a directory is not listed
  }
  static std::string name(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "F%02d.DAT", i);
    return buf;
  }
  // The name in cell (col, row) of the list on a shot, on its bar colour.
  static ::testing::AssertionResult cell(Pixels shot, int col, int row, const std::string& text, int bar) {
    const int x = 110 + 95 * col, y = 126 + 8 * row;
    if (pixel(shot, x + 94, y + 7) != bar)
      return ::testing::AssertionFailure() << "bar of cell (" << col << ", " << row << ") is " << pixel(shot, x + 94, y + 7);
    return textAt(shot, x, y, text, 15);
  }
};

TEST_F(FileListTest, ThirtyThreeFilesScrollByOneAndBack) {
  play("{Enter}" + shot("first") + times("{Down}", 31) + shot("32nd") + "{Down}" + shot("33rd") + "{Esc}" +
       times("{Up}", 31) + shot("top") + "{Up}" + shot("back") + "{Enter}");
  const DataFileNames names = load();
  const auto first = shotPixels("first");
  EXPECT_TRUE(cell(first, 0, 0, "F01.DAT", 4));
  EXPECT_TRUE(cell(first, 1, 0, "F09.DAT", 0)) << "down each column, then the next";
  EXPECT_TRUE(cell(first, 3, 7, "F32.DAT", 0));
  EXPECT_TRUE(cell(shotPixels("32nd"), 3, 7, "F32.DAT", 4));
  const auto scrolled = shotPixels("33rd");
  EXPECT_TRUE(cell(scrolled, 0, 0, "F02.DAT", 0));
  EXPECT_TRUE(cell(scrolled, 3, 7, "F33.DAT", 4));
  EXPECT_TRUE(cell(shotPixels("top"), 0, 0, "F02.DAT", 4)) << "Esc was ignored";
  const auto back = shotPixels("back");
  EXPECT_TRUE(cell(back, 0, 0, "F01.DAT", 4));
  EXPECT_TRUE(cell(back, 3, 7, "F32.DAT", 0));
  EXPECT_EQ(names.fileName, dataPrefix() + "F01.DAT");
  EXPECT_EQ(ws().pointTable.count, 4);
}

TEST_F(FileListTest, ChosenFileIsShownInTheEntryLineAndLoaded) {
  play("{Enter}{Down}{Down}{Right}{Enter}");
  const DataFileNames names = load();
  EXPECT_EQ(names.bareName, "F03");
  EXPECT_EQ(ws().pointTable.count, 6);
  EXPECT_TRUE(backHome());
}

TEST_F(FileListTest, WildcardsThatOpenTheList) {
  for (const char* pattern : {"*.*", "*.DAT", "F33.*"}) {
    play(clearEntry() + pattern + "{Enter}{Enter}");
    const DataFileNames names = load();
    EXPECT_EQ(ws().FileOpFailed, 0) << pattern;
    EXPECT_EQ(names.bareName, std::string(pattern) == "F33.*" ? "F33" : "F01") << pattern;
  }
}

// Each file of the list takes a node of 51 bytes (56 with the heap's
// granules) while the list lives; what the heap cannot hold is not listed.
TEST(FileList, NodesAreChargedToTheHeapWhileTheListLives) {
  heap::reset(heap::kDefaultBudget);
  const std::size_t before = heap::memAvail();
  std::vector<std::string> names;
  for (int i = 1; i <= 33; ++i) names.push_back("F" + std::to_string(i) + ".DAT");
  {
    const FileList list = makeFileList(names);
    EXPECT_EQ(list.names, names);
    EXPECT_EQ(before - heap::memAvail(), 33 * 56u);
  }
  EXPECT_EQ(heap::memAvail(), before);
  heap::reset(10 * 56);
  const FileList small = makeFileList(names);
  EXPECT_EQ(small.names, std::vector<std::string>(names.begin(), names.begin() + 10));
  heap::reset(heap::kDefaultBudget);
}

// ---- names without regard to case ------------------------------------------

// Files on the disk (host names under DATA, each a sample file of that many
// points), the name typed after the data directory (as the keys give it,
// UTF-8), and the file loaded:
// its number of points, or 0 for the first case twin in directory order.
struct CaseLoad {
  const char* name;
  std::vector<std::pair<std::string, int>> files;
  std::string typed;
  int points;
};

class CaseLoadTest : public DataFileDialogTest, public ::testing::WithParamInterface<CaseLoad> {};

// The first entry of a directory, in its own order, equal to `name` but for case.
std::string firstTwin(const fs::path& dir, std::string_view name) {
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string a = e.path().filename().string(), b(name);
    std::transform(a.begin(), a.end(), a.begin(), ::toupper);
    std::transform(b.begin(), b.end(), b.begin(), ::toupper);
    if (a == b) return e.path().filename().string();
  }
  return {};
}

TEST_P(CaseLoadTest, LoadsTheFileWhateverTheCaseTyped) {
  const CaseLoad& c = GetParam();
  configData("\\X", ".DAT");
  for (const auto& [name, points] : c.files) writeBytes(data() / name, sampleFile(points));
  int expected = c.points;
  if (expected == 0) {
    const std::string first = firstTwin(data(), c.files.front().first);
    for (const auto& [name, points] : c.files)
      if (name == first) expected = points;
  }
  play(clearEntry() + root() + c.typed + "{Enter}");
  const DataFileNames names = load();
  EXPECT_EQ(ws().FileOpFailed, 0);
  EXPECT_EQ(ws().pointTable.count, expected);
  EXPECT_EQ(names.fileName, root() + cp866::fromUtf8(c.typed)) << "shown as typed";
  EXPECT_TRUE(backHome());
}

const CaseLoad kCaseLoads[] = {
    {"LowerTypedUpperOnDisk", {{"LAG3.DAT", 3}}, "\\DATA\\lag3.dat", 3},
    {"UpperTypedLowerOnDisk", {{"lag3.dat", 4}}, "\\DATA\\LAG3.DAT", 4},
    {"MixedCase", {{"Lag3.Dat", 5}}, "\\DATA\\lAG3.dAT", 5},
    {"CyrillicLetters", {{"КРИВАЯ.DAT", 6}}, "\\DATA\\кривая.dat", 6},
    {"DirectoryInAnotherCase", {{"LAG3.DAT", 3}}, "\\data\\lag3.dat", 3},
    {"ExactTwinWinsUpper", {{"LAG3.DAT", 3}, {"lag3.dat", 4}}, "\\DATA\\LAG3.DAT", 3},
    {"ExactTwinWinsLower", {{"LAG3.DAT", 3}, {"lag3.dat", 4}}, "\\DATA\\lag3.dat", 4},
    {"TwinsFirstInDirectoryOrder", {{"LAG3.DAT", 3}, {"lag3.dat", 4}}, "\\DATA\\Lag3.dat", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, CaseLoadTest, ::testing::ValuesIn(kCaseLoads), CaseName());

// A file on the disk, the name typed for the save: the overwrite question
// comes, and the file that is there takes the new curve under its own name.
struct CaseSave {
  const char* name;
  std::string onDisk, typed;
};

class CaseSaveTest : public DataFileDialogTest, public ::testing::WithParamInterface<CaseSave> {};

TEST_P(CaseSaveTest, ReplacesTheFileThatIsThere) {
  const CaseSave& c = GetParam();
  threePoints();
  configData("\\X", ".DAT");
  writeBytes(data() / c.onDisk, "old file\r\n");
  play(clearEntry() + root() + c.typed + "{Enter}" + shot("question") + "y{Enter}");
  save();
  EXPECT_TRUE(showsMessage(shotPixels("question"), 7));
  EXPECT_EQ(ws().FileOpFailed, 0);
  EXPECT_EQ(readBytes(data() / c.onDisk), fileOf(ws().pointTable, 2.5, 1));
  EXPECT_EQ(filesIn(data()), std::vector<std::string>{c.onDisk}) << "no second file";
}

const CaseSave kCaseSaves[] = {
    {"LowerTypedUpperOnDisk", "LAG1.DAT", "\\DATA\\lag1.dat"},
    {"UpperTypedLowerOnDisk", "lag1.dat", "\\DATA\\LAG1.DAT"},
    {"CyrillicLetters", "КРИВАЯ.DAT", "\\DATA\\кривая.dat"},
    {"DirectoryInAnotherCase", "LAG1.DAT", "\\data\\Lag1.Dat"},
};

INSTANTIATE_TEST_SUITE_P(Table, CaseSaveTest, ::testing::ValuesIn(kCaseSaves), CaseName());

// Saving over a file keeps what the user gave it: its permission bits, and
// a link stays a link to the file that takes the curve.
TEST_F(DataFileDialogTest, SaveOverAFileKeepsItsModeAndFollowsALink) {
  threePoints();
  configData("\\CURVE", ".DAT");
  fs::create_directory(data() / "real");
  writeBytes(data() / "real" / "CURVE.DAT", "old file\r\n");
  fs::permissions(data() / "real" / "CURVE.DAT", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("real/CURVE.DAT", data() / "CURVE.DAT");
  play("{Enter}y{Enter}");
  save();
  EXPECT_EQ(ws().FileOpFailed, 0);
  EXPECT_TRUE(fs::is_symlink(data() / "CURVE.DAT"));
  EXPECT_EQ(readBytes(data() / "real" / "CURVE.DAT"), fileOf(ws().pointTable, 2.5, 1));
  EXPECT_EQ(fs::status(data() / "real" / "CURVE.DAT").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

// Patterns and directories typed in any case list the files of every case.
TEST_F(DataFileDialogTest, TheFileListMatchesWithoutRegardToCase) {
  configData("\\X", ".DAT");
  writeBytes(data() / "a1.dat", sampleFile(3));
  writeBytes(data() / "A2.DAT", sampleFile(4));
  writeBytes(data() / "a3.Dat", sampleFile(5));
  writeBytes(data() / "a4.txt", sampleFile(6));
  play(clearEntry() + root() + "\\data\\*.dAT{Enter}" + shot("list") + "{Enter}");
  load();
  EXPECT_EQ(ws().pointTable.count, 3) << "the first of the list loaded";
  const auto list = shotPixels("list");
  for (int row = 0; row < 3; ++row) {
    const std::string expected[] = {"a1.dat", "A2.DAT", "a3.Dat"};
    EXPECT_TRUE(textAt(list, 110, 126 + 8 * row, expected[row], 15)) << "row " << row;
  }
  EXPECT_FALSE(textAt(list, 110, 126 + 8 * 3, "a4.txt", 15));
}

// ---- the line editor, the default name, the existence check ------------------

struct EntryCase {
  const char* name;
  std::string initial, keys;
  std::optional<std::string> typed;
};

class FileNameEntryTest : public ScreenTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(FileNameEntryTest, Edits) {
  const EntryCase& c = GetParam();
  gfx::setViewPort(110, 110, 490, 120, true);
  play(c.keys);
  EXPECT_EQ(fileNameEntry(c.initial), c.typed);
}

const EntryCase kEntryCases[] = {
    {"TypeAtTheEnd", "AB", "C{Enter}", "ABC"},
    {"InsertBeforeTheCursor", "ABC", "{Left}{Left}X{Enter}", "AXBC"},
    {"BackspaceLeftOfTheCursor", "ABC", "{Left}{Bksp}{Enter}", "AC"},
    {"DelUnderTheCursor", "ABC", "{Left}{Left}{Del}{Enter}", "AC"},
    {"DelBehindTheTextDoesNothing", "AB", "{Del}{Enter}", "AB"},
    {"RightPassesTheEndAndTypingAppends", "AB", "{Right}{Right}X{Enter}", "ABX"},
    {"LeftStopsAtTheStart", "A", "{Left}{Left}{Left}B{Enter}", "BA"},
    {"OtherExtendedKeysAreIgnored", "AB", "{F1}{Up}{Enter}", "AB"},
    {"PlainCharactersOfThoseCodesAreTyped", "", ";H{Enter}", ";H"},
    {"TypingStopsAtColumn46", "", std::string(50, 'x') + "{Enter}", std::string(46, 'x')},
    {"LongDefaultTakesNoTypingButShortens", std::string(50, 'd'), "e{Bksp}{Enter}", std::string(49, 'd')},
    {"Escape", "AB", "CD{Esc}", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Keys, FileNameEntryTest, ::testing::ValuesIn(kEntryCases),
                         CaseName());

TEST_F(ScreenTest, FileNameEntryDrawsTheTextAndTheCursorBehindIt) {
  gfx::setViewPort(110, 110, 490, 120, true);
  play(shot("entry") + "{Enter}");
  fileNameEntry("A.DAT");
  const auto s = shotPixels("entry");
  EXPECT_TRUE(textAt(s, 111, 111, "A.DAT", 15));
  EXPECT_TRUE(textAt(s, 150, 112, "_", 15)) << "x = 40";
}

TEST_F(DataFileDialogTest, ReadDataPathDefaultCutsTheLinesAndEntersTheDirectory) {
  fs::create_directory(root_path() / "D");
  config("D", std::string("\\NAMELONGER"), ".DATA");
  const DataPathDefault d = readDataPathDefault();
  EXPECT_EQ(d.directory, "D");
  EXPECT_EQ(d.name, "\\NAMELON");
  EXPECT_EQ(d.extension, ".DAT");
  EXPECT_EQ(fs::current_path(), root_path() / "D");
}

TEST_F(DataFileDialogTest, FileExistsLooksInTheCurrentDirectoryThenTheList) {
  writeBytes(data() / "IN.DAT", "x");
  writeBytes(fs::path(root()) / "HERE.DAT", "x");
  fs::create_directory(fs::path(root()) / "SUB.DAT");
  EXPECT_TRUE(fileExists("HERE", ".DAT", ""));
  EXPECT_FALSE(fileExists("IN", ".DAT", ""));
  EXPECT_TRUE(fileExists("IN", ".DAT", "NOWHERE;" + data().string()));
  EXPECT_TRUE(fileExists("IN", ".DAT", "DATA"));
  EXPECT_FALSE(fileExists("SUB", ".DAT", "")) << "a directory";
  EXPECT_FALSE(fileExists("H*", ".DAT", "")) << "a wildcard";
  EXPECT_FALSE(fileExists("", "", ""));
}

}  // namespace
}  // namespace screen_test
