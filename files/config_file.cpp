#include "files/config_file.h"

#include "platform/dos_files.h"

namespace {

constexpr std::string_view kFileName = "Velkant.cfg";
constexpr int kLinesPerEntry = 3;

ConfigStatus statusOfRead(int status) { return status == 0 ? ConfigStatus::ok : ConfigStatus::readFailed; }

// The three lines of the entry at the file's read position, cut to their
// limits. The end of the file before a line is a read failure.
int readLines(dos::TextFile& f, ConfigLines& lines) {
  int status = f.readLine(lines.directory, kConfigDirLength);
  if (status == 0) status = f.readLine(lines.name, kConfigNameLength);
  if (status == 0) status = f.readLine(lines.extension, kConfigExtLength);
  return status;
}

// Opens the file for reading; missing and openFailed are the ways it can
// fail.
ConfigStatus openConfig(dos::TextFile& f) {
  if (!configFileExists()) return ConfigStatus::missing;
  if (f.openRead(configFileName()) != 0) {
    dos::ioResult();
    return ConfigStatus::openFailed;
  }
  return ConfigStatus::ok;
}

}  // namespace

std::string configFileName() { return dos::resolveFixedName(kFileName); }

bool configFileExists() { return dos::fileExists(configFileName()); }

ConfigLines splitConfigEntry(std::string_view text, ConfigEntry entry) {
  const dos::SplitPath p = dos::fsplit(text);
  ConfigLines lines{p.dir, p.name, p.ext};
  const std::size_t last = lines.directory.find_last_of("\\/");
  if (entry == kDataPath && last != std::string::npos) {
    // The directory loses its last character (its trailing separator), and
    // a separator goes in front of the name: "\" in a DOS path, "/" in a
    // host path, so that the lines join back into the path typed.
    const char separator = lines.directory[last];
    lines.directory.pop_back();
    lines.name.insert(lines.name.begin(), separator);
  }
  // Every line within its limit, so that the file holds what the dialog
  // shows when it reads the file again and what a program start looks for.
  // The data path's separator is cut from its directory before the cut,
  // so a directory of exactly 67 characters keeps all of them.
  if (lines.directory.size() > kConfigDirLength) lines.directory.resize(kConfigDirLength);
  if (lines.name.size() > kConfigNameLength) lines.name.resize(kConfigNameLength);
  if (lines.extension.size() > kConfigExtLength) lines.extension.resize(kConfigExtLength);
  return lines;
}

std::string joinConfigLines(const ConfigLines& lines) {
  std::string text = lines.directory + lines.name + lines.extension;
  if (text.size() > kConfigEntryLength) text.resize(kConfigEntryLength);
  return text;
}

std::string configFileText(const ConfigEntries& entries) {
  std::string text;
  for (const ConfigLines& lines : entries)
    for (const std::string* line : {&lines.directory, &lines.name, &lines.extension}) {
      text += *line;
      text += "\r\n";
    }
  return text;
}

ConfigEntries splitConfigPaths(const ConfigPaths& paths) {
  ConfigEntries entries;
  for (int e = 0; e < kConfigEntries; ++e)
    entries[std::size_t(e)] = splitConfigEntry(paths[std::size_t(e)], ConfigEntry(e));
  return entries;
}

ConfigStatus readConfigEntry(ConfigEntry entry, ConfigLines& lines) {
  lines = {};
  dos::TextFile f;
  if (const ConfigStatus opened = openConfig(f); opened != ConfigStatus::ok) return opened;
  int status = 0;
  for (int i = 0; i < kLinesPerEntry * int(entry) && status == 0; ++i) status = f.skipLine();
  if (status == 0) status = readLines(f, lines);
  f.close();
  dos::ioResult();
  return statusOfRead(status);
}

ConfigStatus readConfigEntries(ConfigEntries& entries) {
  entries = {};
  dos::TextFile f;
  if (const ConfigStatus opened = openConfig(f); opened != ConfigStatus::ok) return opened;
  int status = 0;
  for (ConfigLines& lines : entries)
    if (status == 0) status = readLines(f, lines);
  f.close();
  dos::ioResult();
  if (status != 0) entries = {};
  return statusOfRead(status);
}

ConfigStatus writeConfigEntries(const ConfigEntries& entries) {
  // DEPARTURE: the nine lines are built first and replace the old file in
  // one step, so a failed write leaves the old paths as they were.
  const int status = dos::replaceFile(configFileName(), configFileText(entries));
  dos::ioResult();
  if (status == 0) return ConfigStatus::ok;
  // A file that could not be created is told apart from one whose lines
  // did not all reach the disk.
  return status == 101 ? ConfigStatus::writeFailed : ConfigStatus::openFailed;
}
