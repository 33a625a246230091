// The numbered messages in the current language and the modal window that
// shows them.
#pragma once
#include <string>
#include <string_view>

inline constexpr int kMessageCount = 36;

// Takes the table's room on the heap (36 texts of up to 100 characters).
void allocateMessageTable();
// Fills all 36 entries for the current Language.
void buildMessageTable();
// Entry 0..35 of the table.
std::string_view messageText(int number);
// The text of a message in the given language (1 English, 2 Russian).
std::string_view messageTextIn(int number, int language);

// Shows the window with the two texts, waits for one key and returns it.
int MessageBox(std::string_view title, std::string_view text);
// Message n under the title entry 0 (message 10 under entry 11).
int showMessage(int number);
// Yes for "y", "Y" and Enter; every other key is no.
bool askYesNo(std::string_view title, std::string_view text);
bool askMessage(int number);
