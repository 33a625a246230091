// The print settings window (F7 of the workspace and of the comparison
// window) and its popups. Nothing chosen is kept: every opening starts from
// the defaults of PrintSettings.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Sets up one run and prints the plot (and, when chosen, the transfer-
// function panel), or returns without printing on Esc.
void printWindow();

// Enter on the first line sets the flag to 1, on the second to 0; Esc
// leaves it.
void chooseOfTwo(std::string_view first, std::string_view second, std::uint8_t& flag);
// The comment line editor: Enter keeps the edited text, Esc the old one.
void editCommentText(std::string& text);
// Enter sets the mode to the line 1..4; Esc leaves it.
void choosePrintMode(std::uint8_t& mode);
