// The single-file build: every overlaid unit is linked in, and the table
// points straight at it.
#include "shell/overlay_entries.h"

#include "compare/command_window.h"
#include "files/data_file_dialogs.h"
#include "ident/methods_menu.h"

namespace {
OverlayEntries makeTable() {
  OverlayEntries t;
  t.methodsMenu = methodsMenu;
  t.commandWindow = commandWindow;
  t.saveDataFile = saveDataFile;
  t.loadDataFile = loadDataFile;
  return t;
}
}  // namespace

const OverlayEntries& overlay() {
  static const OverlayEntries table = makeTable();
  return table;
}
