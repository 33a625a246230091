// The curve source menu and the workspace screen with its command loop.
#pragma once

void curveSourceMenu();
void openWorkspace();
void workspaceLoop();
void drawFunctionKeyBar();
// The green frame around the whole screen that the main loop draws.
