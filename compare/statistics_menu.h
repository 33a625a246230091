// Item 2 of the main menu: a popup of three items, each of which opens the
// comparison window on the object curve and the model curve as they are.
#pragma once

void statisticsMenu();
