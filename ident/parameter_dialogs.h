// The parameter dialogs of identification: the transient one (integration
// mode and step or precision, end time, assumed order) and the frequency
// one (W range and step, assumed order), each over the settings of
// state/ident_state.h, and the one-line field they edit a value in.
#pragma once
#include "numerics/real.h"

inline constexpr int kDialogOk = 4;
inline constexpr int kTransientDialogEsc = 5;
inline constexpr int kFrequencyDialogEsc = 6;

int transientParamsDialog(int count);
int frequencyParamsDialog();
// A one-line field over the screen rectangle for a non-negative real.
Real paramField(int x1, int y1, int x2, int y2, Real value);
