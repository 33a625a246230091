// The single-file build: every overlaid unit is linked in, and the table
// points straight at it.
#include "state/overlay_entries.h"

const OverlayEntries& overlay() {
  static const OverlayEntries table = overlaidUnits();
  return table;
}
