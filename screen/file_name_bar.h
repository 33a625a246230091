// The bar at the top left, (1, 1)-(200, 10) in light grey, that names the
// file the screen shows: the workspace's curve, a comparison slot, the name
// being typed in a file dialog.
#pragma once
#include <string_view>

// The bar and its text at (2, 2), in the viewport as it stands.
void paintFileNameBar(std::string_view text, int textColour);
// The bar on the whole screen, in black: the workspace's file.
void drawFileNameBar();
void drawFileNameBar(std::string_view text);
