// The program's identification state: the current result, the settings
// of the parameter dialogs and the six-slot model bank.
#pragma once
#include <string>

#include "numerics/ident_types.h"

IdentResult& identResult();
IdentSettings& identSettings();
ModelBank& modelBank();
// The overlaid build's text of the current result, which storeResult
// gives to its slot: the method's name.
std::string& resultCaption();
