// The panel under the plot that draws a stored transfer function as a
// formula with its numeric parameters.
#pragma once
#include <string>

#include "state/workspace_state.h"

void showTransferFunction(int slot);
// A parameter as the panel writes it: 4 decimals in 6 characters, then cut
// to the first 6 characters (12.3456 -> "12.345", -0.5 -> "-0.500").
std::string panelNumber(Real value);
