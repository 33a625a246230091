/*
 * Shows the main menu and runs the chosen item, round after round while enough heap is free.
 * mainMenu handles one choice and returns, so mainLoop draws the title panel and the bar anew
 * after it. The highlighted item is kept in the workspace, numbered from 1, so it carries over to
 * the next round.
 */
#include <array>
#include <string_view>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "screen/clock_panel.h"
#include "screen/screen_frame.h"
#include "shell/main_menu_actions.h"
#include "shell/startup.h"
#include "shell/title_screens.h"
#include "state/program_end.h"
#include "state/workspace_state.h"
#include "workspace/workspace_loop.h"

namespace {

constexpr int kItems = 6;
constexpr std::size_t kMemoryGuardBytes = 5535;

constexpr std::array<std::string_view, kItems> kEnglishItems = {
    "About...", "Statition", "Regretion analisy", "Identification", "Configuration", "Exit"};
constexpr std::array<std::string_view, kItems> kRussianItems = {
    "Коротко о ..."_cp, "Статистика"_cp, "Регрес. анализ"_cp,
    "Идентификация"_cp, "Конфигурация"_cp,  "Выход"_cp};

struct MenuLayout {
  std::array<int, kItems> x{};
  std::array<int, kItems> w{};
};

// A label's slot is its text at 8 pixels a character plus 10: "About..." takes 74, so the second
// label starts at 84.
MenuLayout layoutItems(const std::array<std::string_view, kItems>& items) {
  MenuLayout m;
  int x = 10;
  for (int i = 0; i < kItems; ++i) {
    m.x[i] = x;
    m.w[i] = 8 * int(items[i].size()) + 10;
    x += m.w[i];
  }
  return m;
}

// The bar starts 5 pixels left of the label, and neighbours share a column: the first two English
// bars span 5 to 79 and 79 to 161.
void drawItem(const MenuLayout& m, std::string_view text, int i, bool highlighted) {
  gfx::setFillStyle(gfx::solidFill, highlighted ? 4 : 15);
  gfx::bar(m.x[i] - 5, 0, m.x[i] + m.w[i] - 5, 13);
  gfx::setColor(highlighted ? 14 : 1);
  gfx::outTextXY(m.x[i], 3, text);
}

const std::array<std::string_view, kItems>& menuItems() {
  return ws().Language == kEnglish ? kEnglishItems : kRussianItems;
}

}  // namespace

void mainLoop() {
  drawScreenFrame();
  do {
    titlePanel();
    mainMenu();
  } while (heap::memAvail() > kMemoryGuardBytes);
  // Reached once a finished choice leaves 5535 bytes or fewer free.
  endProgramWithText(" Not memory to run program", 0);
}

void drawMainMenuBar() {
  const WorkspaceState& s = ws();
  gfx::setViewPort(0, 0, gfx::kMaxX, gfx::kMaxY, true);
  gfx::setFillStyle(gfx::solidFill, 8);
  gfx::bar(30, 10, 633, 30);
  gfx::setColor(15);
  gfx::setFillStyle(gfx::solidFill, 15);
  gfx::bar3d(20, 10, 620, 25, 5, true);
  gfx::setColor(1);
  // This viewport stays selected on return, and the drawItem calls in mainMenu depend on it.
  gfx::setViewPort(20, 11, 620, 24, true);

  const auto& items = menuItems();
  const MenuLayout m = layoutItems(items);
  for (int i = 0; i < kItems; ++i) {
    if (i + 1 == s.MainMenuItem) {
      drawItem(m, items[i], i, true);
    } else {
      // A plain item needs no bar here, since the panel is already filled with colour 15.
      gfx::setColor(1);
      gfx::outTextXY(m.x[i], 3, items[i]);
    }
  }
}

void mainMenu() {
  WorkspaceState& s = ws();
  drawMainMenuBar();
  const auto& items = menuItems();
  // Computed once from the same labels as the bar just drawn, so the language must not change
  // inside the loop.
  const MenuLayout m = layoutItems(items);
  for (;;) {
    // The extended prefix is dropped, so "M" and "K" move like Right and Left.
    const int key = kbd::readCommandKey();
    if (clockKeyHandled(key)) continue;
    if (key == kbd::kEnter) break;
    if (key != kbd::Right && key != kbd::Left) continue;
    // The old item is painted plain first; painted second, it would wipe the column it shares with
    // the new highlight.
    drawItem(m, items[s.MainMenuItem - 1], s.MainMenuItem - 1, false);
    if (key == kbd::Right) s.MainMenuItem = s.MainMenuItem == kItems ? 1 : s.MainMenuItem + 1;
    else s.MainMenuItem = s.MainMenuItem == 1 ? kItems : s.MainMenuItem - 1;
    drawItem(m, items[s.MainMenuItem - 1], s.MainMenuItem - 1, true);
  }
  runMainMenuItem(s.MainMenuItem);
}
