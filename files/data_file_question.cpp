/*
 * Turns the key a message window returns into a yes or no answer.
 */
#include "files/data_file_question.h"

#include "platform/keyboard.h"
#include "screen/message_box.h"

bool askYesNo(std::string_view title, std::string_view text) {
  const int key = MessageBox(title, text);
  // Esc matches none of these, so cancelling counts as no.
  return key == 'y' || key == 'Y' || key == kbd::kEnter;
}

bool askMessage(int number) { return askYesNo(messageText(0), messageText(number)); }
