// The single-file build: every overlaid unit is linked in, and the table
// points straight at it.
#include "shell/overlay_entries.h"

namespace {
OverlayEntries makeTable() {
  OverlayEntries t;
  return t;
}
}  // namespace

const OverlayEntries& overlay() {
  static const OverlayEntries table = makeTable();
  return table;
}
