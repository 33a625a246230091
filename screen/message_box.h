// The numbered messages in the current language and the modal window that
// shows them.
#pragma once
#include <string>
#include <string_view>

// Room for the messages of both builds: the overlaid build has a 37th.
inline constexpr int kMessageCount = 37;
// How many the running build has: 36, or 37 in the overlaid build.
int messageCount();

// Takes the table's room on the heap (texts of up to 100 characters).
void allocateMessageTable();
// Fills every entry for the current Language.
void buildMessageTable();
// Entry 0..messageCount()-1 of the table.
std::string_view messageText(int number);
// The text of a message in the given language (1 English, 2 Russian).
std::string_view messageTextIn(int number, int language);

// Shows the window with the two texts, waits for one key and returns it.
int MessageBox(std::string_view title, std::string_view text);
// Message n under the title entry 0 (message 10 under entry 11).
int showMessage(int number);
