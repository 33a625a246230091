#include "shell/startup.h"

#include <optional>
#include <string>
#include <string_view>

#include "ident/model_bank.h"
#include "platform/build_kind.h"
#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/host_services.h"
#include "platform/keyboard.h"
#include "screen/clock_panel.h"
#include "screen/message_box.h"
#include "state/ident_state.h"
#include "state/program_end.h"
#include "state/workspace_state.h"

namespace {

FontState gFonts;

constexpr std::array<std::string_view, 3> kFontFiles = {"Trip.chr", "Litt.chr", "Rust.chr"};

// The font file in the current directory, else beside the executable.
std::string findFontFile(std::string_view name) {
  std::string here = dos::resolveFixedName(name);
  if (dos::fileExists(here)) return here;
  std::string beside = dos::resolveFixedName(host::programDir() + "/" + std::string(name));
  return dos::fileExists(beside) ? beside : std::string();
}

void loadFont(std::size_t index) {
  const std::string_view name = kFontFiles[index];
  const std::string path = findFontFile(name);
  if (path.empty()) return;
  auto bytes = dos::readWholeFile(path);
  dos::ioResult();
  if (!bytes) return;
  if (heap::maxAvail() < bytes->size()) return;
  LoadedFont& font = gFonts.files[index];
  font.block = heap::allocate(bytes->size());
  // An empty file takes no memory; it goes on to registration, which
  // refuses it as a damaged font.
  if (!font.block && !bytes->empty()) return;
  font.image = std::move(*bytes);
  const int id = gfx::installUserFont(name);
  if (index == 2) gFonts.rustFontId = id;
  gfx::registerFont(font.image);
  const int result = gfx::graphResult();
  if (result < 0) {
    endProgramWithLine(std::string("Error registering font: ") + gfx::graphErrorMsg(result), 0);
  }
}

}  // namespace

FontState& fontState() { return gFonts; }

void endProgram(int code) { host::endProcess(code); }

void initGraphics() {
  int driver = gfx::kDetect, mode = 0;
  gfx::detectGraph(driver, mode);
  gfx::initGraph(driver, gfx::kMode640x350);
  const int result = gfx::graphResult();
  if (result != gfx::grOk) {
    // DEPARTURE: the reason ends with a line end and the program ends with
    // status 1: a program that never started must not report success, nor
    // leave the shell's prompt glued to its text.
    con::writeLn(gfx::graphErrorMsg(result).substr(0, 15));
    endProgram(1);
  }
  for (std::size_t i = 0; i < kFontFiles.size(); ++i) loadFont(i);
}

void initWorkspace() {
  allocateMessageTable();
  initCurveStore();
  WorkspaceState& s = ws();
  s.Language = kRussian;
  buildMessageTable();
  clearBank();
  s.MainMenuItem = 1;
  s.plotMapping = PlotMapping{};
  s.axisNames = AxisNames{"Y", "X"};
  s.CurveKind = kTransient;
  identResult().form = -1;
  if (overlaidBuild()) {
    for (std::string& caption : modelBank().slotCaption) caption.clear();
    takeStartTime();
  }
}

int runProgram() {
  if (!kbd::start()) return 2;
  const std::optional<std::size_t> budget = heap::budgetFromEnvironment();
  if (!budget) return 2;
  heap::reset(*budget);
  initGraphics();
  initWorkspace();
  mainLoop();
}
