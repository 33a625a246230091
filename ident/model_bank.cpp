/*
 * Empties the comparison slots and copies the current result into one, ignoring numbers outside 1
 * to kBankSlots.
 */
#include "ident/model_bank.h"

#include "platform/build_kind.h"
#include "state/ident_state.h"
#include "state/workspace_state.h"

void clearBank() {
  for (Model& m : modelBank().slot) m.form = -1;
}

void storeResult(int slot) {
  if (slot < 1 || slot > kBankSlots) return;
  const int s = slot - 1;
  const IdentResult& r = identResult();
  ModelBank& b = modelBank();
  b.slot[s] = r;  // the model, without the outcome
  // Set after the copy, which overwrites K.
  b.slot[s].K = ws().KPower;
  if (overlaidBuild()) b.slotCaption[s] = resultCaption().substr(0, 255);
}
