#include "files/config_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/cp866.h"
#include "platform/dos_files.h"
#include "platform/graphics.h"
#include "platform/host_services.h"
#include "platform/keyboard.h"
#include "screen/entry_fields.h"
#include "screen/message_box.h"
#include "screen/popup.h"
#include "screen/popup_menu.h"
#include "state/workspace_state.h"

namespace {

using Texts5 = std::array<std::string_view, 5>;
constexpr Texts5 kConfigEnglish = {"Set lengvige", "Set data path", "Set time o\"clok", "MIRTAN", "POLDENS"};
constexpr Texts5 kConfigRussian = {"Установка языка"_cp, "Установка пути"_cp, "Установка таймера"_cp,
                                   "МИРТАН"_cp, "ПОЛДЕНС"_cp};
static_assert(kConfigEnglish[2].size() == 15);

using Texts2 = std::array<std::string_view, 2>;
constexpr Texts2 kLanguageEnglish = {"English", "Russien"};
constexpr Texts2 kLanguageRussian = {"Английский"_cp, "Русский"_cp};

using Texts4 = std::array<std::string_view, 4>;
constexpr Texts4 kRowsEnglish = {"Dates  :", "MIRTAN :", "POLDENS:", "Save config file"};
constexpr Texts4 kRowsRussian = {"Данных :"_cp, "МИРТАН :"_cp, "ПОЛДЕНС:"_cp, "Сохранить файл конфигурации"_cp};

constexpr int kSaveRow = 3;
constexpr int kRows = 4;

// The messages of a failed read or write of the file, none when it went well.
void reportConfigStatus(ConfigStatus status, int unreadable, int readFailed, int writeFailed) {
  switch (status) {
    case ConfigStatus::ok: break;
    case ConfigStatus::missing: break;
    case ConfigStatus::openFailed: showMessage(unreadable); break;
    case ConfigStatus::readFailed: showMessage(readFailed); break;
    case ConfigStatus::writeFailed: showMessage(writeFailed); break;
  }
}

// The path dialog's rows: the highlighted one on its bar, then every
// caption and path over what is there.
void drawPathRows(const ConfigEntries& entries, int row) {
  const Texts4& captions = ws().Language == kEnglish ? kRowsEnglish : kRowsRussian;
  gfx::setFillStyle(gfx::solidFill, 12);
  gfx::bar(0, 10 * row, 420, 10 * row + 10);
  for (int r = 0; r < kSaveRow; ++r) {
    gfx::moveTo(1, 10 * r + 1);
    gfx::setColor(14);
    gfx::outText(captions[std::size_t(r)]);
    gfx::setColor(15);
    gfx::outText(joinConfigLines(entries[std::size_t(r)]));
  }
  gfx::setColor(14);
  gfx::outTextXY(100, 31, captions[kSaveRow]);
}

// The program's directory as it was read: its trailing separator goes,
// except that of a root, which is entered rather than left as a drive. A
// directory cut at its limit ends in a letter of its last name, which
// stays: it is the directory the program was found in.
std::string programDirectory(const std::string& read) {
  std::string dir = read;
  if (dir.empty() || !dos::isSeparator(dir.back())) return dir;
  dir.pop_back();
  if (dir.empty() || (dir.size() == 2 && dir[1] == ':')) return read;
  return dir;
}

// Whether the program file of an entry is in the entry's directory.
// DEPARTURE: the directory is one directory, not a list of them: a host
// directory may hold ";", and cutting it there would lose the program.
bool companionFound(const ConfigLines& lines) {
  std::string path = lines.directory;
  if (!path.empty() && path.find_last_of("\\/:") != path.size() - 1)
    path += path.find('/') != std::string::npos ? '/' : '\\';
  return dos::fileExists(path + lines.name + lines.extension);
}

}  // namespace

void configMenu() {
  ViewportGuard keep;
  SavedRegion under =
      openPopupWindow({{405, 25, 600, 100}, {400, 20, 595, 95}, 1, {405, 25, 585, 90}, 15, 445, 550, 450, 22, 15,
                       pickLanguage("Configuration", "Конфигурация"_cp)},
                      {410, 35, 580, 85});
  const PopupMenuItems menu{ws().Language == kEnglish ? kConfigEnglish : kConfigRussian, 1, 170, 1};
  int item = 1;
  drawPopupMenu(menu, item);
  while (choosePopupMenuItem(menu, item) != 0) {
    if (item == 1) {
      languageMenu();
      break;
    }
    if (item == 2) {
      pathDialog();
      break;
    }
    if (item == 4) startCompanion(kMirtanPath);
    if (item == 5) startCompanion(kPoldensPath);
    // Item 3, the timer, does nothing.
  }
  restoreRegion(under);
}

void languageMenu() {
  ViewportGuard keep;
  SavedRegion under =
      openPopupWindow({{355, 45, 500, 90}, {350, 40, 495, 85}, 9, {355, 45, 490, 80}, 15, 380, 465, 385, 41, 15,
                       pickLanguage(" Lengvige", "  Языки"_cp)},
                      {360, 55, 485, 75});
  const PopupMenuItems menu{ws().Language == kEnglish ? kLanguageEnglish : kLanguageRussian, 0, 125, 9};
  int item = 1;
  drawPopupMenu(menu, item);
  if (choosePopupMenuItem(menu, item) != 0) {
    ws().Language = std::int16_t(item == 1 ? kEnglish : kRussian);
    buildMessageTable();
  }
  restoreRegion(under);
}

void pathDialog() {
  ViewportGuard keep;
  selectWholeScreen();
  SavedRegion under = saveRegion(150, 40, 600, 110);
  drawPopup({{155, 45, 600, 110}, {150, 40, 595, 105}, 1, {160, 45, 590, 100}, 15, 310, 400, 330, 41, 15,
             pickLanguage("Path", "Путь"_cp)});
  gfx::setViewPort(165, 50, 585, 95, true);
  // Each row holds the lines of its entry: what the row shows is what is
  // written and what the dialog shows when it opens again.
  ConfigEntries entries;
  reportConfigStatus(readConfigEntries(entries), 30, 5, 5);
  int row = 0;
  for (;;) {
    drawPathRows(entries, row);
    const int key = kbd::readCommandKey();
    if (key == kbd::kEsc) break;
    if (key == kbd::Up || key == kbd::Down) {
      gfx::setFillStyle(gfx::solidFill, 1);
      gfx::bar(0, 10 * row, 420, 10 * row + 10);
      if (key == kbd::Up) row = row == 0 ? kRows - 1 : row - 1;
      else row = row == kRows - 1 ? 0 : row + 1;
    } else if (key == kbd::kEnter) {
      if (row == kSaveRow) {
        reportConfigStatus(writeConfigEntries(entries), 30, 32, 31);
        break;
      }
      std::string path = joinConfigLines(entries[std::size_t(row)]);
      textField(65, 10 * row, 420, 10 * row + 10, path, path);
      if (path.size() > kConfigEntryLength) path.resize(kConfigEntryLength);
      entries[std::size_t(row)] = splitConfigEntry(path, ConfigEntry(row));
    }
  }
  restoreRegion(under);
}

void startCompanion(ConfigEntry entry) {
  ConfigLines lines;
  const ConfigStatus status = readConfigEntry(entry, lines);
  if (status == ConfigStatus::missing) {
    showMessage(3);
    return;
  }
  if (status != ConfigStatus::ok) {
    reportConfigStatus(status, 30, 32, 32);
    return;
  }
  if (!companionFound(lines)) {
    showMessage(23);
    return;
  }
  // DEPARTURE: the current directory is held open and entered again by
  // handle, not by name, so one of any depth, or one the companion renames,
  // is found again. Only when it cannot be entered does the program's own
  // directory, where its files live, take its place.
  const dos::DirectoryHandle back;
  if (dos::changeDir(programDirectory(lines.directory)) != 0) {
    dos::ioResult();
    showMessage(23);
    return;
  }
  const int ran = host::runProgram("", lines.name + lines.extension);
  if (back.enter() != 0) dos::changeDir(host::programDir());
  dos::ioResult();
  // A file found but refused by the system (not a program, no right to
  // run it) is reported like one that is not there.
  if (ran < 0) showMessage(23);
}
