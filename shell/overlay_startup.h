// The start of velkant_ovl: its module VELKANT.OVR is found, loaded and
// checked, expanded memory is looked at, then the program runs as velkant
// does. Every outcome that ends it is told on the text console, in
// Russian, before graphics start.
#pragma once

enum class OverlayLoad { ready, missing, unreadable, managerFailure };

// Loads VELKANT.OVR and takes its table (shell/overlay_table_module.cpp).
OverlayLoad attachOverlayModule();
// Its size in bytes once attached, for the expanded-memory check.
long long overlayModuleBytes();

int runOverlaidProgram();
