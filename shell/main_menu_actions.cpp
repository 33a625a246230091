/*
 * Opens what a main menu item, numbered from 1, stands for. Items 1 and 5 go through the overlay
 * table and do nothing when their entry is null.
 */
#include "shell/main_menu_actions.h"

#include "compare/statistics_menu.h"
#include "state/overlay_entries.h"
#include "shell/title_screens.h"
#include "workspace/workspace_loop.h"

void runMainMenuItem(int item) {
  const OverlayEntries& units = overlay();
  switch (item) {
    case 1:
      if (units.aboutMenu) units.aboutMenu();
      break;
    case 2:
      statisticsMenu();
      break;
    case 3:  // regression analysis: nothing
      break;
    case 4:
      curveSourceMenu();
      break;
    case 5:
      if (units.configMenu) units.configMenu();
      break;
    case 6:
      exitScreen();
    default:
      break;
  }
}
