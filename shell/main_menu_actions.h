// What each item of the main menu opens.
#pragma once

void runMainMenuItem(int item);
