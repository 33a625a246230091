/*
 * Builds the short caption by measuring the model against the point table and putting the
 * percentage before the method's name. menuResultCaption chooses the fit by kind and passes it to
 * resultCaptionOf, always without the least-squares mark.
 */
#include "ident/result_caption.h"

#include <algorithm>
#include <span>

#include "numerics/fit_percent.h"
#include "state/ident_state.h"
#include "ident/ident_batch.h"
#include "ident/method_table.h"
#include "platform/build_kind.h"
#include "platform/numtext.h"

// DEPARTURE (left open): the overlaid build's caption is the fit and the
// method's name.
std::string resultCaptionOf(int kind, int method, Real percent, bool refined) {
  // The floor limits the length of a very poor fit: -2500 is written as -999.9%.
  std::string text = numtext::fixed(std::max(percent, -999.9), 0, 1) + "% ";
  text += methodName(kind, method);
  if (refined) text += pickLanguage("+LSQ", "+МНК"_cp);
  return text;
}

std::string menuResultCaption(int kind, int method, const RealArray& frequencies) {
  if (!overlaidBuild()) return {};
  const WorkspaceState& s = ws();
  const PointTable& t = s.pointTable;
  const std::size_t n = std::size_t(std::max<int>(t.count, 0));
  // The tables hold their points from index 1, so entry 0 is skipped.
  const std::span<const Real> ordinate(t.ordinate.data() + 1, n), abscissa(t.abscissa.data() + 1, n);
  const Real percent = kind == kTransient
                           ? fitPercent(ordinate, transientFitAt(abscissa, ordinate, s.modelCurve).rms)
                           : fitPercent(abscissa, ordinate, frequencyFit(t, frequencies, identResult()).rms);
  return resultCaptionOf(kind, method, percent, false);
}
