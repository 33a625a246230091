// The view window on the left of the workspace (header, numbers, the list
// of up to 23 points, paging with F5), the detail panel, the file-name bar,
// and the whole workspace frame.
#pragma once

#include "state/workspace_state.h"

inline constexpr int kListRows = 23;

void drawWorkspaceFrame();
void drawViewHeader();
void showPointNumbers(int n, int k);
int listRowOf(int n, int k);
void drawPointList(int n, int k, int row);
void drawPointListOf(int n, int k, int row, const RealArray& ordinates, const RealArray& abscissas);
// The arrays a browse works on: the point table, or a comparison slot.
// F5: pages through the points; returns the new current point.
int viewWindow(int n, int k);
int viewWindowOn(const CurveView& curve, int n, int k);
void drawDetailPanel(const CurveView& curve, int k);
