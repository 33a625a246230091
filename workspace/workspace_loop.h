// The curve source menu and the workspace screen with its command loop.
#pragma once

void curveSourceMenu();
// With more than one point, asks whether to save the curve (message 12)
// and saves it on yes; both through the overlay table.
void offerToSaveCurve();
void openWorkspace();
void workspaceLoop();
void drawFunctionKeyBar();
// The green frame around the whole screen that the main loop draws.
