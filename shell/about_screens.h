// The "About" menu (main menu item 1): the credits panel and two help
// topics.
#pragma once

void aboutMenu();
// The credits panel; any key but Esc goes on to the program's help.
void creditsScreen();
