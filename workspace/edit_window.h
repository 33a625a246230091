// The edit window under the function-key bar: five rows through which the
// points of the object curve are typed one by one, and the time ordering of
// a transient response.
#pragma once

#include "state/workspace_state.h"

void drawEditHeader(bool active);
// Viewport of the edit window's area, screen (220, 300)-(630, 349).
void selectEditArea();
void clearEditWindow();
void drawEditRows(int r);
void editRowAction(int r);
void moveRow(int& r, bool up);
// Keeps the points of a transient response in ascending abscissa after
// point k was entered (n = count before it is added).
void orderTransientPoint(int n, int k);
void orderTransientPointIn(int n, int k, RealArray& ordinate, RealArray& abscissa,
                           CommentArray& comment);
// Redraws what every change of the table changes: the view window's
// numbers and list, and the plot.
void redrawPointViews();
