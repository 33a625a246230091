// The plot of the workspace: the mapping from curve values to pixels, the
// frame with axes, grid and labels, the object curve, the XOR crosshair on
// the current point, numbered callouts, and the scale line above the plot.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "state/workspace_state.h"

// The plot viewport, screen coordinates.
inline constexpr int kPlotLeft = 210, kPlotTop = 15, kPlotRight = 630, kPlotBottom = 250;

struct PixelPoint {
  long x = 0;
  long y = 0;
};

void selectPlotViewport();
void computePlotMapping();
// Pixel of a value, rounding halves away from zero, computed wide (32-bit)
// and held to that range.
PixelPoint valueToPixel(Real abscissa, Real ordinate);
// True for a pixel strictly inside the plot viewport (0 < x < 420, 0 < y < 235).
bool insidePlotBox(const PixelPoint& p);
void drawPlotFrame();
void drawObjectPlot(int n, int k, const RealArray& ordinates, const RealArray& abscissas, int mode,
                    const CommentArray& comments);
// The curve itself (points 1..n) in colour 0, as the editors redraw it.
void drawPlotPoints(int n, int k, const RealArray& ordinates, const RealArray& abscissas, int mode,
                    const CommentArray& comments);
void drawPointMarker(int n, int k, const RealArray& ordinates, const RealArray& abscissas);
void drawCallout(int i, long x, long y, const CommentArray& comments, int colour);
// The scale line over the plot: the workspace's range in the legacy form,
// or the range `r` with each value written by `valueText`.
void drawScaleLine();
void drawScaleLineOf(const ScaleRange& r, const std::function<std::string(Real)>& valueText);
// Draws a line between two wide pixels when both fit the adapter's range.
void plotLine(const PixelPoint& a, const PixelPoint& b);
void plotCircle(const PixelPoint& p, int radius);
