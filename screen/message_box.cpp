/*
 * Picks numbered texts by language and shows one in a centred modal window until a key is pressed.
 * allocateMessageTable charges the heap, then buildMessageTable fills the entries for the language
 * current at that moment; messageText reads them and showMessage passes them to MessageBox. The
 * window saves the pixels it covers and puts them and the caller's viewport back before returning
 * the key.
 */
#include "screen/message_box.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/build_kind.h"
#include "platform/cp866.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "screen/popup.h"
#include "state/language.h"

namespace {

struct MessagePair {
  std::string_view english;
  std::string_view russian;
};

// The message texts, exactly as the program shows them (trailing blanks
// and spellings included).
constexpr std::array<MessagePair, kMessageCount> kMessages = {{
    {"message", "сообщение"_cp},  // 0: the window title
    {"NO DATA! ", "Нет данных"_cp},  // 1
    {"ERROR INPUT ", "Ошибочный ввод"_cp},  // 2
    {"NO EXISTS CONFIG FILE ", "Отсутствует файл конфигурации"_cp},  // 3
    {"ERROR NORMALIZATHION DATA ", "Ошибка при нормировании"_cp},  // 4
    {"ERROR CONFIG FILE ", "Ошибка в файле кофигурации"_cp},  // 5
    {"PATH NOT FOUND ", "Путь не найден"_cp},  // 6
    {"WARNING! FILE EXIST.OWERWRITE(Y/N) ", "Внимание! Файл с таким именем уже существует. Переписать(Y/N)"_cp},  // 7
    {"ERROR NAME OF FILE ", "Неверное имя файла"_cp},  // 8
    {"ERROR WRITE ", "Ошибка при записи "_cp},  // 9
    {" Ok! ", " Ok! "_cp},  // 10
    {"-", "-"_cp},  // 11
    {"WARNING! POINTS WILL BE LOST.SAVE(Y/N) ", "Внимание! Точки будут удалены из памяти. Сохранить(Y/N)"_cp},  // 12
    {"FILE NOT FOUND ", "Файл не найден"_cp},  // 13
    {"ERROR LOAD ", "Ошибка при загрузке"_cp},  // 14
    {"FILE FORMAT ERROR ", "Неверный формат файла"_cp},  // 15
    {"WARNING! OUT OF SCALE RANGE ", "Внимание! Выход за границы масштаба"_cp},  // 16
    {"PRINTER READY! PRESS ANY KEY FOR PRINT OR <ESC> FOR EXIT", "Принтер готов! Нажми любую клавишу  или <Esc> для выхода"_cp},  // 17
    {"PRINTER NOT READY! GO READY PRINTER AND PRESS ANY KEY OR <ESC> FOR EXIT", "Принтер не готов! Подготовь и нажми любую клавишу или <Esc> для выхода"_cp},  // 18
    {"PRINTER NOT CONECTED! CONECT AND PRESS ANY KEY OR <ESC> FOR EXIT", "Принтер не подключен! Подключи и нажми любую клавишу или <Esc> для выхода"_cp},  // 19
    {"PRINTER HARDWARE FAILURE! PRESS <ESC> FOR EXIT", "Аппаратурный сбой принтера! Нажми <Esc> для выхода"_cp},  // 20
    {"ERROR PRINTING! PRESS ANY KEY <ESC> FOR EXIT", "Ошибка при распечатке!Нажми <Esc> для выхода "_cp},  // 21
    {"HELP FILE NOT FOUND! PRESS ANY KEY", "Файл помощи не найден!"_cp},  // 22
    {"FILE WITH THIS NAME OR Ext. NOT FOUND! PRESS ANY KEY", "Файл с таким именем и расширением не найден"_cp},  // 23
    {"NO POINTS FOR IDENTIFICATION ", "Нет точек для идентификации"_cp},  // 24
    {"NOT POSSIBLE TO IDENTIFICATE CURVE FOR THIS METHOD", "Идентифицировать кривую данным методом невозможно!"_cp},  // 25
    {"NOT EXISIST CURVE", "Отсутсвует кривая"_cp},  // 26
    {"WARNING! ERROR SCALE", "Внимание! Невозможный масштаб"_cp},  // 27
    {"ERROR OPENING HELP FILE", "Ошибка при открытии файла помощи"_cp},  // 28
    {"ERROR READ HELP FILE", "Ошибка при считывании файла помощи"_cp},  // 29
    {"ERROR INIT CONFIG FILE", "Ошибка при открытии файла конфигурации"_cp},  // 30
    {"ERROR WRITE CONFIG FILE", "Ошибка при записи файла конфигурации"_cp},  // 31
    {"ERROR READ CONFIG FILE", "Ошибка при считывании файла кофигурации"_cp},  // 32
    {"ERROR FRICFENSY PARAMETR IN POINT WITH NUMBER", "Неверный параметр частоты в точке с номером"_cp},  // 33
    {"WARNING! METHOD NEEDED TO INPUT THE LEVEL FOR TRANZACTHION FORM (1..15)", "Внимание! Метод требует введения предпологаемого порядка для ПФ (1..15)"_cp},  // 34
    {"WARNING! METHOD NEEDED TO INPUT THE LEVEL FOR TRANZACTHION FORM (1..10)", "Внимание! Метод требует введения предпологаемого порядка для ПФ (1..10)"_cp},  // 35
    {"AT ALL? (Y/N)", "\"Это все? (y/n)"_cp},  // 36: the overlaid build only
}};

// The table in the current language: texts of up to 100 characters.
struct MessageTable {
  // The views point at the constant texts of kMessages, so the block holds no characters; it only
  // keeps the heap charge.
  std::array<std::string_view, kMessageCount> text{};
  heap::Block block;
};
MessageTable gTable;


// Halves go away from zero: 273.5 gives 274.
long roundHalfAway(double v) { return std::lround(v); }

}  // namespace

void allocateMessageTable() {
  // Releasing first keeps a repeated call from charging the heap for two tables at once.
  gTable.block.release();
  // 101 bytes for each message: 3636 for 36 messages, 3737 for 37. The running build must be set
  // before this call, since it decides the count.
  gTable.block = heap::allocate(std::size_t(messageCount()) * 101);
  if (!gTable.block) endWithNotMemory();
}

int messageCount() { return overlaidBuild() ? 37 : 36; }

// The entries stay in the language used here until this runs again, so a change of language needs
// a new call.
void buildMessageTable() {
  for (int i = 0; i < messageCount(); ++i) gTable.text[i] = messageTextIn(i, programLanguage());
}

std::string_view messageText(int number) {
  if (number < 0 || number >= messageCount()) return {};
  // An entry not filled yet has a null pointer and is looked up directly, so a message can be
  // shown before buildMessageTable has run.
  if (gTable.text[number].data() == nullptr) return messageTextIn(number, programLanguage());
  return gTable.text[number];
}

std::string_view messageTextIn(int number, int language) {
  if (number < 0 || number >= messageCount()) return {};
  // Every language value except kEnglish gives the Russian text.
  return language == kEnglish ? kMessages[number].english : kMessages[number].russian;
}

int MessageBox(std::string_view title, std::string_view text) {
  const gfx::ViewPort caller = gfx::getViewSettings();
  selectWholeScreen();
  // The longer of the two texts sets the width, at 8 pixels a character. With "message" (7) over
  // "NO DATA! " (9), W is 72, x1 is 274 and x2 is 366; y1 and y2 are 155 and 195 whatever the
  // text.
  const double W = 8.0 * double(std::max(title.size(), text.size()));
  const double t = 8.0 * double(title.size());
  const int x1 = int(roundHalfAway(639.0 / 2 - W / 2 - 10));
  const int y1 = int(roundHalfAway(349.0 / 2 - 20));
  const int x2 = int(roundHalfAway(639.0 / 2 + W / 2 + 10));
  const int y2 = int(roundHalfAway(349.0 / 2 + 20));
  SavedRegion under = saveRegion(x1, y1, x2, y2);

  // The margin that centres the title over the body, which is 6 pixels narrower than the saved
  // rectangle. In the same example (92 - 6 - 56) / 2 = 15, so the title starts at 289 and the gap
  // in the frame runs from 283 to 349.
  const int g = int(roundHalfAway((x2 - x1 - 6 - t) / 2));
  drawPopup({{x1 + 6, y1 + 4, x2, y2}, {x1, y1, x2 - 6, y2 - 4}, 4, {x1 + 4, y1 + 4, x2 - 10, y2 - 8}, 15,
             x1 - 6 + g, x2 - 2 - g, x1 + g, y1 + 2, 15, title});
  // No colour is set here: the text takes the 15 that drawPopup left after the title.
  gfx::outTextXY(x1 + 10, y1 + int(roundHalfAway((y2 - y1) / 2.0)), text);

  // One character: an extended key leaves its code for the caller.
  const int key = kbd::readKey();

  // Only the pixels and the viewport are put back; colour, line style and fill style stay as the
  // window set them.
  restoreRegion(under);
  selectWholeScreen();
  gfx::setViewPort(caller.left, caller.top, caller.right, caller.bottom, caller.clip);
  return key;
}

int showMessage(int number) {
  return MessageBox(messageText(number == 10 ? 11 : 0), messageText(number));
}

