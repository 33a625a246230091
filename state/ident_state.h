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
// The factor on KPower that the current result's gain carries, which
// storeResult gives its slot: 1 for a method's model, the gain least
// squares found for a model of regression analysis. Back to 1 when the
// comparison window closes.
Real& resultGain();
