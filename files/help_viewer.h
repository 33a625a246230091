// Context help from velkant.hlp: the section of the screen that asked,
// sixteen lines at a time in a white window, until Esc. A section is the
// run of lines between its two marker lines, ten "▓", " Начало раздела "
// or " Конец раздела ", the name (with its double quotes), " " and ten
// "▓"; a marker must match its whole line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "platform/heap.h"

inline constexpr int kHelpMaxLines = 999;
inline constexpr std::size_t kHelpLineLength = 53;
inline constexpr int kHelpPageLines = 16;

void helpViewer(std::string_view section);

// The start or end marker line of a section.
std::string helpMarker(bool start, std::string_view section);

// The lines of a section as loaded: at most 999, each cut to 53
// characters, each charged to the heap while it is held.
struct HelpSection {
  std::vector<std::string> lines;
  std::vector<heap::Block> blocks;
};
enum class HelpLoad { loaded, noSection, readError };
// Reads the file from where it stands to the section's start marker and
// loads the lines after it up to the end marker. A section that runs to
// the end of the file loses its last line, and loading stops at 999
// lines.
HelpLoad loadHelpSection(dos::TextFile& file, std::string_view section, HelpSection& out);

// The lines top..bottom (1-based) shown of n, and what a key does to them.
struct HelpPage {
  int top = 1, bottom = 0;
};
HelpPage firstHelpPage(int n);
void turnHelpPage(HelpPage& page, int n, int key);
