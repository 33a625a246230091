#include "ident/model_bank.h"

#include "platform/build_kind.h"
#include "state/ident_state.h"
#include "state/workspace_state.h"

void clearBank() { modelBank().form.fill(-1); }

void storeResult(int slot) {
  if (slot < 1 || slot > kBankSlots) return;
  const int s = slot - 1;
  const IdentResult& r = identResult();
  ModelBank& b = modelBank();
  b.form[s] = r.form;
  b.m[s] = r.m;
  b.n[s] = r.n;
  b.B0[s] = r.B0;
  b.B1[s] = r.B1;
  b.A0[s] = r.A0;
  b.A1[s] = r.A1;
  b.A2[s] = r.A2;
  b.A3[s] = r.A3;
  b.tau[s] = r.tau;
  b.T1[s] = r.T1;
  b.T2[s] = r.T2;
  b.K[s] = ws().KPower;
  if (overlaidBuild()) b.slotCaption[s] = resultCaption().substr(0, 255);
}
