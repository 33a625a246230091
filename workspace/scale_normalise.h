// F4 normalisation and its banner, and the F9 scale dialog.
#pragma once

// Normalises the object curve in place (or restores it when KPower is not
// 1); n = count, mode = DrawMode.
void normalise(int n, int mode);
void showNormBanner();
void scaleDialog();
