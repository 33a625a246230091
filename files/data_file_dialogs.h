// The two dialogs that move a curve between memory and a data file: "Save
// to file" and "Load from file", with the file-name line they share, the
// default name from the configuration file and the disk-space lines.
// Both set FileOpFailed: 0 after a completed save or load, 1 on every other
// way out; both make the starting directory current again on every path.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "state/overlay_entries.h"
#include "state/workspace_state.h"

// Saves points 1..count with their comments, the gain kPower and the
// transfer function of ModelBank slot `slot`. fileName and bareName are
// set as soon as Enter is pressed. With no points: message 1 and no
// dialog; the names returned are then those of the workspace's current
// file, so a caller that keeps them changes nothing.
DataFileNames saveDataFile(const RealArray& ordinate, const RealArray& abscissa, const CommentArray& comment,
                           int count, Real kPower, int slot);
// Loads a file into the caller's curve, count, kPower and ModelBank slot
// `slot`; first offers to save the countNow points held now (when there
// are more than one). Nothing of the caller's is changed unless the load
// completes; the names are set only then.
DataFileNames loadDataFile(int countNow, RealArray& ordinate, RealArray& abscissa, CommentArray& comment,
                           std::int16_t& count, Real& kPower, int slot);

// The line editor of the dialogs, inside the current viewport: the text on
// Enter, nothing on Esc.
std::optional<std::string> fileNameEntry(std::string_view text);

// The first entry of Velkant.cfg: the data directory (made current), the
// name and the extension; the current directory, "*" and ".*" when there
// is no configuration file.
struct DataPathDefault {
  std::string directory, name, extension;
};
DataPathDefault readDataPathDefault();

// The file name+extension in the current directory or in one of the
// ';'-separated directories; a directory of that name does not count.
bool fileExists(std::string_view name, std::string_view extension, std::string_view directories);

// Size and free space of the drive (0: the current one) in the rectangle.
void showDiskSpace(int x1, int y1, int x2, int y2, int drive);
