// The one door from resident code to the units that the overlaid build
// loads on demand (about screens, identification dialogs, methods menu and
// methods, configuration, comparison window, data-file dialogs). Resident
// code calls them only through this table. The single-file build fills it
// directly, the overlaid build from its module VELKANT.OVR; callers
// return to where they were should an entry be empty.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "state/workspace_state.h"

struct DataFileNames {
  std::string fileName;  // directory, name and extension as typed
  std::string bareName;  // the name part alone
};

struct OverlayEntries {
  void (*aboutMenu)() = nullptr;
  void (*configMenu)() = nullptr;
  void (*methodsMenu)(int kind) = nullptr;
  void (*commandWindow)() = nullptr;
  DataFileNames (*saveDataFile)(const RealArray& ordinate, const RealArray& abscissa,
                                const CommentArray& comment, int count, Real kPower,
                                int slot) = nullptr;
  DataFileNames (*loadDataFile)(int countNow, RealArray& ordinate, RealArray& abscissa,
                                CommentArray& comment, std::int16_t& count, Real& kPower,
                                int slot) = nullptr;
  // The data-file dialogs' yes/no question (files/data_file_question.h).
  bool (*askYesNo)(std::string_view title, std::string_view text) = nullptr;
};

// The table resident code calls through.
const OverlayEntries& overlay();

// The overlaid units' entry points (shell/overlaid_units.cpp). The
// single-file build links it directly; the overlaid build finds it in its
// module, whose entry is `velkantOverlayModule`.
OverlayEntries overlaidUnits();

// What VELKANT.OVR hands the program that loads it: the identity of the
// build it belongs to, and its table.
struct OverlayModule {
  const char* buildId;
  OverlayEntries (*units)();
};
inline constexpr const char* kOverlayModuleEntry = "velkantOverlayModule";
using OverlayModuleEntry = const OverlayModule* (*)();
