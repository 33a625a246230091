// The overlaid build's caption of a result in the transfer-function panel:
// how closely the model follows the curve, in percent, and the method that
// gave it. The fit comes first, so that a long method name cut by the
// panel's edge still leaves it in view.
#pragma once
#include <string>

#include "state/workspace_state.h"

// "97.3% " and the method's name; "+МНК" ("+LSQ") after it when least
// squares refined the method's model.
std::string resultCaptionOf(int kind, int method, Real percent, bool refined);
// The caption of a model the methods menu has just identified: its fit
// over the object curve (the frequencies of its points for a frequency
// response); empty in the single-file build.
std::string menuResultCaption(int kind, int method, const RealArray& frequencies);
