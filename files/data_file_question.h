// The yes/no question of the data-file dialogs ("replace the file?", "save
// the curve first?"). It belongs to the units the overlaid build loads
// with the dialogs; resident code asks it through the overlay table.
#pragma once
#include <string_view>

// The message window with the two texts; yes for "y", "Y" and Enter, every
// other key is no.
bool askYesNo(std::string_view title, std::string_view text);
// Message n under the title entry 0.
bool askMessage(int number);
