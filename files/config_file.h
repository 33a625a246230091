// Velkant.cfg: nine CR LF lines in the program's directory, three entries
// of three lines each (directory, name, extension). Entry 0 is the data
// path offered by the file dialogs, entries 1 and 2 are where the
// companion programs MIRTAN and POLDENS live. The menus edit each entry as
// one text; this unit splits it into its lines, reads the lines back and
// replaces the file as a whole.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kConfigDirLength = 67;
inline constexpr std::size_t kConfigNameLength = 8;
inline constexpr std::size_t kConfigExtLength = 4;
inline constexpr std::size_t kConfigEntryLength = 79;

enum ConfigEntry { kDataPath = 0, kMirtanPath = 1, kPoldensPath = 2 };
inline constexpr int kConfigEntries = 3;

struct ConfigLines {
  std::string directory, name, extension;
};
using ConfigPaths = std::array<std::string, kConfigEntries>;

enum class ConfigStatus { ok, missing, openFailed, readFailed, writeFailed };

// The file's name as it is spelled in the current directory.
std::string configFileName();
bool configFileExists();

// One entry text as its three lines: the directory up to and including
// the last separator or ":", the extension from the last "." after it,
// the name between. The data path's lines are reshaped so that its
// directory can be made current: the trailing separator moves in front of
// the name. Each line is then cut to its limit (67, 8, 4).
ConfigLines splitConfigEntry(std::string_view text, ConfigEntry entry);
// The three lines joined into one text of at most 79 characters.
std::string joinConfigLines(const ConfigLines& lines);
// The three entries as the file holds them.
using ConfigEntries = std::array<ConfigLines, kConfigEntries>;
ConfigEntries splitConfigPaths(const ConfigPaths& paths);
// The nine lines of the file, each ended by CR LF.
std::string configFileText(const ConfigEntries& entries);

// The lines of one entry, each cut to its limit (67, 8, 4); on a read
// failure the lines read before it stay.
ConfigStatus readConfigEntry(ConfigEntry entry, ConfigLines& lines);
// All three entries; all empty unless ok.
ConfigStatus readConfigEntries(ConfigEntries& entries);
// Replaces the file by the nine lines of `entries`; on failure the old
// file stays as it was.
ConfigStatus writeConfigEntries(const ConfigEntries& entries);
