// The overlaid units' side of the table: their entry points, as both
// builds hand them to resident code.
#include "compare/command_window.h"
#include "files/config_menu.h"
#include "files/data_file_dialogs.h"
#include "files/data_file_question.h"
#include "ident/methods_menu.h"
#include "shell/about_screens.h"
#include "state/overlay_entries.h"

OverlayEntries overlaidUnits() {
  OverlayEntries t;
  t.aboutMenu = aboutMenu;
  t.configMenu = configMenu;
  t.methodsMenu = methodsMenu;
  t.commandWindow = commandWindow;
  t.saveDataFile = saveDataFile;
  t.loadDataFile = loadDataFile;
  t.askYesNo = askYesNo;
  return t;
}
