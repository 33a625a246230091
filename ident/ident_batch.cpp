#include "ident/ident_batch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ident/method_dispatch.h"
#include "numerics/model_response.h"
#include "numerics/shared_numerics.h"
#include "platform/numtext.h"
#include "state/ident_state.h"

namespace {

constexpr std::size_t kFrequencyDigits = 30;

// Adds one difference to the running sums of a fit.
void addDifference(ModelFit& fit, Real& sumOfSquares, Real d) {
  sumOfSquares += d * d;
  fit.max = std::fmax(fit.max, std::fabs(d));
  ++fit.points;
}

void finishFit(ModelFit& fit, Real sumOfSquares) {
  if (fit.points > 0) fit.rms = std::sqrt(sumOfSquares / fit.points);
}

// The model's response at time x: linear between the first two of its
// points a, a + 1 with x <= abscissa[a + 1], its first or last value
// outside them. `from` is where the search for a begins: for times that
// do not decrease, a never goes back, so the caller passes the a of the
// previous time and the whole curve is read once instead of once a point.
Real modelValueAt(const ModelCurve& m, Real x, int& from) {
  if (x <= m.abscissa[1]) return m.ordinate[1];
  for (int j = from; j < m.count; ++j) {
    const std::size_t a = std::size_t(j), b = std::size_t(j + 1);
    if (x <= m.abscissa[b]) {
      from = j;
      return tableInterpolate(m.abscissa[a], x, m.abscissa[b], m.ordinate[a], m.ordinate[b]);
    }
  }
  from = std::max<int>(m.count, 1);
  return m.ordinate[std::size_t(m.count)];
}

}  // namespace

void setTransientDefaults(int count) {
  IdentSettings& st = identSettings();
  const PointTable& t = ws().pointTable;
  st.integrationMode = 0;
  if (count > 0) {
    st.endTime = t.abscissa[std::size_t(count)];
    st.integrationStep = t.abscissa[std::size_t(count)] / count;
    st.precision = st.integrationStep;
  } else {
    st.endTime = st.integrationStep = st.precision = 0;
  }
  st.assumedOrder = 1;
}

void setFrequencyDefaults() {
  IdentSettings& st = identSettings();
  st.wBegin = 0;
  st.wEnd = 1;
  st.wStep = 0.1;
  st.assumedOrder = 1;
}

bool frequencyInComment(std::string_view comment, Real& w) {
  const std::size_t at = comment.find("w=");
  std::string digits;
  if (at != std::string_view::npos) {
    for (std::size_t j = at + 2; j < comment.size() && digits.size() < kFrequencyDigits; ++j) {
      const char ch = comment[j];
      if (!((ch >= '0' && ch <= '9') || ch == '.')) break;
      digits += ch;
    }
  }
  double value = 0;
  if (digits.empty() || numtext::parseReal(digits, value) != 0) return false;
  w = value;
  return true;
}

bool readCommentFrequencies(int count, RealArray& w, int& badPoint) {
  const PointTable& t = ws().pointTable;
  for (int i = 1; i <= count; ++i) {
    const std::size_t k = std::size_t(i);
    if (!t.comment[k] || !frequencyInComment(commentText(t.comment[k]), w[k])) {
      badPoint = i;
      return false;
    }
  }
  return true;
}

void runMenuMethod(int kind, int number, RealArray& frequencies, ProgressReport& progress) {
  identResult() = IdentResult{};
  ws().modelCurve.count = 0;
  if (kind == kTransient) runTransientMethod(number, progress);
  else runFrequencyMethod(frequencies, progress);
}

ModelFit transientFitAt(std::span<const Real> t, std::span<const Real> y, const ModelCurve& model, Real gain) {
  ModelFit fit;
  if (model.count < 1) return fit;
  Real sum = 0;
  int from = 1;
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (k > 0 && t[k] < t[k - 1]) from = 1;
    addDifference(fit, sum, y[k] - gain * modelValueAt(model, t[k], from));
  }
  finishFit(fit, sum);
  return fit;
}

int simulateResult(const IdentResult& r, const IdentSettings& st, ModelCurve& model) {
  return stepResponse(r, st.integration(), {model.abscissa, model.ordinate, model.count}, noProgress());
}

ModelFit frequencyFit(const PointTable& curve, const RealArray& w, const IdentResult& r) {
  ModelFit fit;
  Real sum = 0;
  for (int i = 1; i <= curve.count; ++i) {
    const std::size_t k = std::size_t(i);
    // The first point of a response that starts at w[k] is W(j w[k]): the
    // model's own frequency response, computed over a short range.
    std::int16_t count = 0;
    RealArray frequency{}, re{}, im{};
    const Real wEnd = w[k] * (1 + 1e-9) + 1e-9;
    const int failure = frequencyResponse(r, {w[k], wEnd, wEnd - w[k]}, {re, im, count}, frequency, noProgress());
    if (failure != kIdentOk || count < 1) continue;
    addDifference(fit, sum, std::hypot(curve.abscissa[k] - re[1], curve.ordinate[k] - im[1]));
  }
  finishFit(fit, sum);
  return fit;
}
