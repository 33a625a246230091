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
  if (entry != kDataPath) return lines;
  const std::size_t last = lines.directory.find_last_of("\\/");
  if (last == std::string::npos) return lines;
  // The directory loses its last character (its trailing separator), and
  // a separator goes in front of the name: "\" in a DOS path, "/" in a
  // host path, so that the lines join back into the path typed.
  const char separator = lines.directory[last];
  lines.directory.pop_back();
  lines.name.insert(lines.name.begin(), separator);
  if (lines.name.size() > kConfigNameLength) lines.name.resize(kConfigNameLength);
  return lines;
}

std::string joinConfigLines(const ConfigLines& lines) {
  std::string text = lines.directory + lines.name + lines.extension;
  if (text.size() > kConfigEntryLength) text.resize(kConfigEntryLength);
  return text;
}

std::string configFileText(const ConfigPaths& paths) {
  std::string text;
  for (int e = 0; e < kConfigEntries; ++e) {
    const ConfigLines lines = splitConfigEntry(paths[std::size_t(e)], ConfigEntry(e));
    for (const std::string* line : {&lines.directory, &lines.name, &lines.extension}) {
      text += *line;
      text += "\r\n";
    }
  }
  return text;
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

ConfigStatus readConfigPaths(ConfigPaths& paths) {
  paths = {};
  dos::TextFile f;
  if (const ConfigStatus opened = openConfig(f); opened != ConfigStatus::ok) return opened;
  int status = 0;
  for (std::string& path : paths) {
    ConfigLines lines;
    if (status == 0) status = readLines(f, lines);
    path = joinConfigLines(lines);
  }
  f.close();
  dos::ioResult();
  if (status != 0) paths = {};
  return statusOfRead(status);
}

ConfigStatus writeConfigPaths(const ConfigPaths& paths) {
  // DEPARTURE: the nine lines are built first and replace the old file in
  // one step, so a failed write leaves the old paths as they were.
  const int status = dos::replaceFile(configFileName(), configFileText(paths));
  dos::ioResult();
  if (status == 0) return ConfigStatus::ok;
  // A file that could not be created is told apart from one whose lines
  // did not all reach the disk.
  return status == 101 ? ConfigStatus::writeFailed : ConfigStatus::openFailed;
}
