// The popup of regression analysis: the models ranked by fit, one row a
// method, with the fit in percent and the root mean square of the
// method's model and of the model least squares refined from it.
#pragma once
#include <string>

#include "ident/regression_run.h"

// The columns of a row as the popup writes them: the method's name (at
// most 23 characters, the variants apart), its form ("0>1" when refinement changed it), then fit and
// root mean square of the method's model and of the refined one.
struct RegressionRowTexts {
  std::string name, form, classicalPercent, classicalRms, refinedPercent, refinedRms;
};
RegressionRowTexts regressionRowTexts(const RegressionRow& row);

// Shows the rows of a run that found models, the best highlighted; Up and
// Down move the highlight (wrapping), F1 opens the help. Returns the row
// chosen with Enter (0 the first), or -1 on Esc. The pixels under the
// popup and the caller's viewport are put back either way.
int chooseRegressionRow(const RegressionRun& run);
