#include "ident/method_dispatch.h"

#include <cmath>

#include "numerics/area_method.h"
#include "numerics/broida.h"
#include "numerics/ident_types.h"
#include "numerics/kardashov_kornuhin.h"
#include "numerics/naslin.h"
#include "numerics/nomogram.h"
#include "numerics/orman.h"
#include "numerics/rotach.h"
#include "numerics/sequential_integration.h"
#include "numerics/sequential_logarithmation.h"
#include "numerics/shared_numerics.h"
#include "numerics/simoyu.h"
#include "numerics/strejc.h"
#include "numerics/troshin.h"
#include "numerics/troshin_nomogram.h"
#include "state/ident_state.h"

namespace {

// The order the Troshin methods leave, rounded to the nearest integer.
// DEPARTURE: an order typed beyond the 16-bit range is held at its end
// instead of overflowing the rounding.
std::int16_t roundedOrder(Real assumedOrder) {
  if (!std::isfinite(assumedOrder)) return 0;
  const long n = std::lround(std::fmax(-32768.0, std::fmin(32767.0, assumedOrder)));
  return std::int16_t(n);
}

}  // namespace

void runTransientMethod(int number, ProgressReport& progress) {
  WorkspaceState& w = ws();
  IdentSettings& st = identSettings();
  IdentResult& r = identResult();
  PointTable& t = w.pointTable;
  ModelCurve& m = w.modelCurve;
  const MethodArgs a{t.abscissa,   t.ordinate, t.count,    st.integrationMode,
                     st.endTime,   st.integrationMode == 0 ? st.integrationStep : st.precision,
                     r.form,       r.failure,  m.abscissa, m.ordinate,
                     m.count,      progress,   st.legacyForms};
  switch (number) {
    case 1: identifyStrejc(a, r.tau, r.n, r.T1); break;
    case 2: identifyNaslin1(a, r.tau, r.n, r.T1); break;
    case 3: identifyNaslin2(a, r.tau, r.n, r.T1); break;
    case 4: identifyBroida1(a, r.tau, r.T1); r.n = 1; break;
    case 5: identifyBroida2(a, r.tau, r.T1); r.n = 1; break;
    case 6: rotachMethod(a, r.tau, r.n, r.T1, r.T2); break;
    case 7: ormanMethod(1, a, r.tau, r.T1, r.T2); r.n = 1; break;
    case 8: ormanMethod(2, a, r.tau, r.T1, r.T2); r.n = 1; break;
    case 9: identifyNomogram(a, r.tau, r.T1, r.T2); r.n = 1; break;
    case 10: identifyArea(a, r.tau, r.T1, r.T2); r.n = 1; break;
    case 11: identifySimoyu(a, r.tau, r.m, r.B0, r.B1, r.n, r.A0, r.A1, r.A2, r.A3); break;
    case 12:
    case 13:
      if (number == 12) sequentialIntegrationMethod(a, r.tau, r.n, r.A0, r.A1, r.A2, r.A3);
      else sequentialLogarithmationMethod(a, r.tau, r.n, r.A0, r.A1, r.A2, r.A3);
      r.m = 0;
      r.B0 = 1;
      r.B1 = 0;
      break;
    case 14:
    case 15:
    case 16:
    case 17:
      troshinMethod(number - 13, a, r.tau, st.assumedOrder, r.T1);
      r.n = roundedOrder(st.assumedOrder);
      break;
    case 18:
    case 19:
      troshinNomogramMethod(number - 17, a, r.tau, st.assumedOrder, r.T1);
      r.n = roundedOrder(st.assumedOrder);
      break;
    default:
      break;
  }
}

void runFrequencyMethod(RealArray& frequencies, ProgressReport& progress) {
  WorkspaceState& w = ws();
  const IdentSettings& st = identSettings();
  IdentResult& r = identResult();
  const PointTable& t = w.pointTable;
  ModelCurve& m = w.modelCurve;
  // The same array twice: the method reads the point frequencies first and
  // leaves the model's frequencies in it.
  const FrequencyArgs a{t.abscissa, t.ordinate, frequencies, t.count,    st.wBegin, st.wEnd,
                        st.wStep,   st.assumedOrder, r.form, r.failure, frequencies,
                        m.ordinate, m.abscissa, m.count, progress};
  identifyKardashovKornuhin(a, r.tau, r.n, r.B0, r.A0, r.A1, r.A2, r.A3, r.m, r.B1);
}
