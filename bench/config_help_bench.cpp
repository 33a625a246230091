// Speed of the help window and the language switch, headless: a section of
// 999 lines (at the end of a file that holds other sections first) found,
// loaded, its first page drawn and the window closed again (target under
// 5 ms), and English or Russian chosen in the language menu, which
// rebuilds the message table (target under 1 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/headless.h"
#include "files/config_menu.h"
#include "files/help_viewer.h"
#include "platform/cp866.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "screen/message_box.h"
#include "shell/startup.h"
#include "state/workspace_state.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSectionName = "\"Командное окно\""_cp;
const std::string kSection(kSectionName);

// A help file of five short sections and the 999-line one last, in a
// directory of its own made current.
fs::path helpFileDirectory() {
  const fs::path dir = fs::temp_directory_path() / ("velkant_help_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream out(dir / "velkant.hlp", std::ios::binary);
  for (int s = 0; s < 5; ++s) {
    const std::string name = "\"section " + std::to_string(s) + "\"";
    out << helpMarker(true, name) << "\r\n";
    for (int i = 0; i < 40; ++i) out << "a line of another section, some forty characters\r\n";
    out << helpMarker(false, name) << "\r\n";
  }
  out << helpMarker(true, kSection) << "\r\n";
  for (int i = 1; i <= 999; ++i)
    out << "line " << i << " of the section, written up to fifty-three char\r\n";
  out << helpMarker(false, kSection) << "\r\n";
  return dir;
}

void startUp() {
  heap::reset(heap::kDefaultBudget);
  initGraphics();
  initWorkspace();
}

void BM_HelpSectionOf999Lines(benchmark::State& state) {
  useHeadlessVideo();
  if (chdir(VELKANT_RUN_DIR) != 0) state.SkipWithError("no run directory");
  startUp();
  const fs::path dir = helpFileDirectory();
  fs::current_path(dir);
  for (auto _ : state) {
    kbd::useScript("{Esc}", "bench");
    helpViewer(kSection);
  }
  fs::current_path(VELKANT_RUN_DIR);
  fs::remove_all(dir);
}
BENCHMARK(BM_HelpSectionOf999Lines)->Unit(benchmark::kMillisecond);

void BM_LanguageSwitch(benchmark::State& state) {
  useHeadlessVideo();
  if (chdir(VELKANT_RUN_DIR) != 0) state.SkipWithError("no run directory");
  startUp();
  bool english = true;
  for (auto _ : state) {
    kbd::useScript(english ? "{Enter}" : "{Down}{Enter}", "bench");
    languageMenu();
    english = !english;
  }
  benchmark::DoNotOptimize(messageText(0).data());
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
