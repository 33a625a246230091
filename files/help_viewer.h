// Context help from velkant.hlp. The section name is passed with a
// double-quote character before and after it, as the help file spells it.
#pragma once
#include <string_view>

void helpViewer(std::string_view section);
