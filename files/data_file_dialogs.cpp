#include "files/data_file_dialogs.h"

#include <algorithm>
#include <memory>

#include "files/config_file.h"
#include "files/two_column_text.h"
#include "files/data_file_format.h"
#include "files/data_file_question.h"
#include "files/file_list_window.h"
#include "numerics/ident_types.h"
#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/numtext.h"
#include "screen/file_name_bar.h"
#include "screen/line_editor.h"
#include "screen/message_box.h"
#include "screen/popup.h"
#include "state/ident_state.h"

namespace {

constexpr std::size_t kEntryLength = 79;

bool hasSeparator(std::string_view s) { return s.find_first_of("\\/") != std::string_view::npos; }

// The separator a path already uses: "/" for host paths, else "\".
char separatorOf(std::string_view s) { return s.find('/') != std::string_view::npos ? '/' : '\\'; }

// Where the dialog stands when it opens, so that every way out puts back
// the screen under it, the caller's viewport and the starting directory.
class DialogFrame {
 public:
  explicit DialogFrame(std::string_view title) {
    selectWholeScreen();
    under_ = saveRegion(100, 90, 510, 210);
    showMemoryReport();
    ws().FileOpFailed = 0;
    drawPanel({106, 95, 506, 205}, {100, 90, 500, 200}, 14, {106, 94, 494, 196}, 1);
    gfx::bar(220, 90, 370, 100);  // opens the top edge for the title
    gfx::outTextXY(224, 90, title);
    gfx::setViewPort(110, 110, 490, 120, true);
    gfx::clearViewPort();
  }
  ~DialogFrame() { close(); }
  DialogFrame(const DialogFrame&) = delete;
  DialogFrame& operator=(const DialogFrame&) = delete;

  void returnToStartDir() const { startDir_.enter(); }
  void close() {
    if (closed_) return;
    closed_ = true;
    selectWholeScreen();
    restoreRegion(under_);
    keep_.restore();
    returnToStartDir();
    dos::ioResult();
  }
  // Every way out but a completed save or load.
  DataFileNames fail(DataFileNames names = {}) {
    close();
    ws().FileOpFailed = 1;
    return names;
  }
  DataFileNames failWith(int message, DataFileNames names = {}) {
    showMessage(message);
    return fail(std::move(names));
  }

 private:
  ViewportGuard keep_;
  SavedRegion under_;
  // DEPARTURE: the starting directory is held open and entered again by
  // handle, not by its name of 79 characters, so a directory of any depth,
  // or one renamed meanwhile, is found again.
  dos::DirectoryHandle startDir_;
  bool closed_ = false;
};

// A typed name taken apart the DOS way.
struct EnteredName {
  std::string dir;       // as typed, with its trailing separator
  std::string current;   // the directory to make current
  std::string name, ext;
};

// DEPARTURE: the pieces are not cut to 67, 8 and 4 characters; host names
// and directories are longer, and a cut name would be another file.
EnteredName splitEntered(std::string_view text) {
  const dos::SplitPath p = dos::fsplit(text);
  EnteredName e{p.dir, p.dir, p.name, p.ext};
  // The trailing separator goes, except that of a root directory, which
  // is entered rather than left as a bare drive.
  if (hasSeparator(e.current)) {
    e.current.pop_back();
    if (e.current.empty() || (e.current.size() == 2 && e.current[1] == ':')) e.current = p.dir;
  }
  return e;
}

// The bar at the top left that names the file, on both graphics pages; the
// active page stays active.
void drawFileNameBarText(std::string_view text) {
  const auto draw = [text] { paintFileNameBar(text, 15); };
  const int page = gfx::activePage();
  gfx::setActivePage(1 - page);
  draw();
  gfx::setActivePage(page);
  draw();
}

// Whether the file may be created under this name: never with a wildcard
// character (a read-only file is refused by the writer).
bool creatable(const std::string& target) {
  return !target.empty() && target.find_first_of("*?") == std::string::npos;
}

// The progress bar grows with the points while their values are checked;
// a value the file cannot hold fails like a write, the bar stopping there.
bool writableWithProgress(const CurveView& curve, int count, Real kPower, int slot) {
  bool writable = writableValue(kPower);
  for (int i = 1; writable && i <= count; ++i) {
    const std::size_t k = std::size_t(i);
    writable = writableValue(curve.abscissa[k]) && writableValue(curve.ordinate[k]);
    stepProgress(i, count);
  }
  return writable && writableBlock(bankEntry(modelBank(), slot));
}

// Copies a completely read file into the caller's curve.
void takeOver(const DataFileContent& c, RealArray& ordinate, RealArray& abscissa, CommentArray& comment,
              std::int16_t& count, Real& kPower, int slot) {
  for (int i = 1; i <= c.count; ++i) {
    const std::size_t k = std::size_t(i);
    ordinate[k] = c.ordinate[k];
    abscissa[k] = c.abscissa[k];
    comment[k] = c.comment[k] ? makeComment(*c.comment[k]) : CommentRef();
  }
  count = std::int16_t(c.count);
  kPower = c.kPower;
  if (c.hasResult) setBankEntry(modelBank(), slot, c.result);
}

// The plot's range after a load: the maxima start from 0, the minima from
// what they were.
void widenScaleToPoints(const RealArray& ordinate, const RealArray& abscissa, int count) {
  ScaleRange& r = ws().CurrentScale;
  r.absMax = 0;
  r.ordMax = 0;
  for (int i = 1; i <= count; ++i) {
    const std::size_t k = std::size_t(i);
    r.absMax = std::max(r.absMax, abscissa[k]);
    r.ordMax = std::max(r.ordMax, ordinate[k]);
    r.absMin = std::min(r.absMin, abscissa[k]);
    r.ordMin = std::min(r.ordMin, ordinate[k]);
  }
}

std::string bareNameOf(std::string_view path) { return dos::fsplit(path).name; }

}  // namespace

std::optional<std::string> fileNameEntry(std::string_view initial) {
  return editLine(initial, {.textX = 1, .maxLength = kEntryLength, .cursorAtEnd = true});
}

DataPathDefault readDataPathDefault() {
  ConfigLines lines;
  const ConfigStatus status = readConfigEntry(kDataPath, lines);
  if (status == ConfigStatus::missing || status == ConfigStatus::openFailed) {
    showMessage(3);
    std::string here = dos::getCurrentDir();
    // DEPARTURE: a host directory is separated by "/", and a root already
    // ends in its separator.
    if (hasSeparator(here) && here.back() != separatorOf(here)) here.push_back(separatorOf(here));
    return DataPathDefault{std::move(here), std::string(1, '*'), std::string(".*")};
  }
  DataPathDefault d{std::move(lines.directory), std::move(lines.name), std::move(lines.extension)};
  if (dos::changeDir(d.directory) != 0) {
    dos::ioResult();
    showMessage(5);
    d.directory = dos::getCurrentDir();
    dos::changeDir(d.directory);
  }
  dos::ioResult();
  return d;
}

bool fileExists(std::string_view name, std::string_view extension, std::string_view directories) {
  // DEPARTURE: name and extension are not cut to 8 and 4 characters; host
  // names are longer, and a cut name would be another file.
  const std::string file = std::string(name) + std::string(extension);
  const std::string found = dos::fsearch(file, directories);
  const bool exists = !found.empty() && dos::fileExists(found);
  dos::ioResult();
  return exists;
}

void showDiskSpace(int x1, int y1, int x2, int y2, int /*drive*/) {
  // The program has one drive: the file system of the current directory.
  ViewportGuard keep;
  selectWholeScreen();
  gfx::setViewPort(x1, y1, x2, y2, true);
  gfx::setColor(1);
  gfx::outTextXY(0, 0, numtext::integer(long(dos::diskSize(""))) +
                           std::string(pickLanguage("byte - all at the drive", "байт - всего на диске"_cp)));
  gfx::outTextXY(0, 10, numtext::integer(long(dos::diskFree(""))) +
                            std::string(pickLanguage("byte - free at the drive", "байт - свободно на диске"_cp)));
  selectWholeScreen();
}

DataFileNames saveDataFile(const RealArray& ordinate, const RealArray& abscissa, const CommentArray& comment,
                           int count, Real kPower, int slot) {
  WorkspaceState& s = ws();
  if (count <= 0) {
    showMessage(1);
    // DEPARTURE: nothing was saved, so the flag says so (a 0 left from an
    // earlier save would tell the caller this one completed).
    s.FileOpFailed = 1;
    return {s.CurrentFileName, bareNameOf(s.CurrentFileName)};
  }
  DialogFrame frame(pickLanguage("Save to file", "Сохранить в файл"_cp));
  const DataPathDefault path = readDataPathDefault();
  showDiskSpace(110, 140, 490, 160, 0);
  const std::optional<std::string> typed = fileNameEntry(path.directory + path.name + path.extension);
  if (!typed) return frame.fail();

  const EnteredName e = splitEntered(*typed);
  DataFileNames names{e.dir + e.name + e.ext, e.name};
  if ((e.name + e.ext).find('*') != std::string::npos) return frame.failWith(8, names);
  if (dos::changeDir(e.current) != 0) return frame.failWith(6, names);
  if (fileExists(e.name, e.ext, e.current) && !askMessage(7)) return frame.fail(names);

  // DEPARTURE: the file is written whole beside the target and replaces it
  // in one step, so a failed or interrupted save leaves the old file as it
  // was.
  const std::string target = e.name + e.ext;
  if (!creatable(target)) return frame.failWith(9, names);
  openProgress(150, 150, 450, 190);
  stepProgress(0, count);
  const CurveView curve{ordinate, abscissa, comment};
  const bool saved =
      writableWithProgress(curve, count, kPower, slot) &&
      dos::replaceFile(target, dataFileText(curve, count, kPower, ws().axisNames, bankEntry(modelBank(), slot))) == 0;
  if (!saved) {
    showMessage(9);
    closeProgress();
    return frame.fail(names);
  }
  frame.returnToStartDir();
  showMessage(10);
  closeProgress();
  selectWholeScreen();
  drawFileNameBarText(*typed);
  frame.close();
  return names;
}

DataFileNames loadDataFile(int countNow, RealArray& ordinate, RealArray& abscissa, CommentArray& comment,
                           std::int16_t& count, Real& kPower, int slot) {
  if (countNow > 1 && askMessage(12)) saveDataFile(ordinate, abscissa, comment, countNow, kPower, slot);
  DialogFrame frame(pickLanguage("Load from file", "Загрузить из файла"_cp));
  const DataPathDefault path = readDataPathDefault();
  const std::optional<std::string> typed = fileNameEntry(path.directory + path.name + path.extension);
  if (!typed) return frame.fail();

  EnteredName e = splitEntered(*typed);
  if (dos::changeDir(e.current) != 0) return frame.failWith(6);
  if (e.name == "*" || e.ext == ".*") {
    int error = 0;
    FileList found = makeFileList(dos::findFiles(e.name + e.ext, error));
    if (found.names.empty()) {
      showMessage(23);
      frame.close();
      showMemoryReport();
      return frame.fail();
    }
    const dos::SplitPath chosen = dos::fsplit(fileListWindow(found.names));
    found = FileList{};
    e.name = chosen.name;
    e.ext = chosen.ext;
    gfx::clearViewPort();
    gfx::setColor(15);
    gfx::outTextXY(1, 1, e.dir + e.name + e.ext);
  }
  if (!fileExists(e.name, e.ext, e.current)) return frame.failWith(13);
  const std::optional<std::vector<std::uint8_t>> bytes = dos::readWholeFile(e.name + e.ext);
  if (!bytes) return frame.failWith(14);

  // DEPARTURE: the whole file is read before anything of the caller's
  // changes, so a file that fails halfway leaves the old curve whole.
  auto content = std::make_unique<DataFileContent>();
  content->kPower = kPower;
  content->result = bankEntry(modelBank(), slot);
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  ReadReport report = readDataFile(text, *content);
  if (report.failure == ReadFailure::notDataFile) {
    // DEPARTURE: a file that is not a data file may still be two columns
    // of t, y (a spreadsheet's CSV): its points load with KPower 1 and
    // without a transfer function. Anything else is not of the format.
    *content = DataFileContent{};
    report = readCurveText(text, *content);
    if (report.failure != ReadFailure::none) return frame.failWith(15);
    content->hasResult = true;  // the slot's old transfer function goes
  }
  openProgress(150, 150, 450, 190);
  if (report.countRead) stepProgress(0, report.declaredCount);
  const int steps = std::min(report.declaredCount, kMaxPoints);
  // The bar reaches the point whose line failed: its step is drawn before
  // the error is seen.
  const bool failedInPoints = report.failure != ReadFailure::none && report.countRead && report.pointsRead < steps;
  const int reached = failedInPoints ? report.pointsRead + 1 : report.pointsRead;
  for (int i = 1; i <= reached; ++i) stepProgress(i, steps);
  if (report.failure != ReadFailure::none) {
    showMessage(14);
    closeProgress();
    return frame.fail();
  }
  closeProgress();
  takeOver(*content, ordinate, abscissa, comment, count, kPower, slot);
  widenScaleToPoints(ordinate, abscissa, count);

  const std::string shown = e.dir + e.name + e.ext;
  frame.returnToStartDir();
  selectWholeScreen();
  drawFileNameBarText(shown);
  frame.close();
  showMemoryReport();
  return {shown, e.name};
}
