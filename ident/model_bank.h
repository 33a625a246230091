// The six stored transfer functions of the model comparison window: slot 1
// the object curve, slot 2 the model, slots 3 to 6 further curves.
#pragma once
#include "numerics/ident_types.h"

// Marks slots 1 to 6 empty (form -1); nothing else is touched.
void clearBank();
// Copies the current result (form to T2, not failure) and KPower, its
// gain, into slot 1..6.
void storeResult(int slot);
