// The graph editor: points entered by steering a crosshair over the plot.
#pragma once

// Works on the point table of the workspace; afterwards count and current
// (the crosshair's index) are set and the arrays written back.
void graphEditor(int curveKind);
