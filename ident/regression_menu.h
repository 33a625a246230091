// Item 3 of the main menu, regression analysis: every transient method on
// the object curve with a progress window, the models refined by least
// squares and ranked in a popup, and the one chosen taken as the current
// result into the comparison window.
#pragma once

void regressionAnalysis();

struct RegressionRow;
struct RegressionRun;
// Makes a row of a run the current result, as a method's model is when
// the comparison window opens on it: the curve normalised as the run
// normalised it, IdentResult the refined model, ModelCurve its response
// over the normalised points, its gain on KPower and its caption.
void takeRegressionRow(const RegressionRun& run, const RegressionRow& row);
