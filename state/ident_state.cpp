// The one current identification result, the settings of the parameter
// dialogs and the model bank, alive for the whole run.
#include "state/ident_state.h"

namespace {
IdentResult gIdentResult;
IdentSettings gIdentSettings;
ModelBank gModelBank;
std::string gResultCaption;
}  // namespace

IdentResult& identResult() { return gIdentResult; }
IdentSettings& identSettings() { return gIdentSettings; }
ModelBank& modelBank() { return gModelBank; }
std::string& resultCaption() { return gResultCaption; }
