// The configuration menu (main menu item 5): the screen language, the
// three paths of Velkant.cfg, and the companion programs MIRTAN and
// POLDENS started as child programs.
#pragma once
#include "files/config_file.h"

void configMenu();
// Sets the language and rebuilds the message table.
void languageMenu();
// Edits the three paths and writes Velkant.cfg on "Save config file".
void pathDialog();
// Runs the program of entry kMirtanPath or kPoldensPath from its own
// directory and waits for it; the current directory is the same after.
void startCompanion(ConfigEntry entry);
