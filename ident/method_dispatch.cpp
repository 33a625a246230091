/*
 * Gathers the object curve, the current settings and the shared result into one argument record
 * and hands it to an entry of the method table. Both functions work on global state, so the point
 * table and the settings must be filled before the call, and the outcome is read afterwards from
 * identResult() and the model curve.
 */
#include "ident/method_dispatch.h"

#include "ident/method_table.h"
#include "state/ident_state.h"

void runTransientMethod(int number, ProgressReport& progress) {
  WorkspaceState& w = ws();
  IdentSettings& st = identSettings();
  IdentResult& r = identResult();
  PointTable& t = w.pointTable;
  ModelCurve& m = w.modelCurve;
  const Integration how = st.integration();
  const MethodArgs a{t.abscissa, t.ordinate, t.count,    how.mode,   how.endTime, how.stepOrPrecision,
                     r.form,     r.failure,  m.abscissa, m.ordinate, m.count,     progress,
                     st.legacyForms};
  // A number outside the menu runs nothing and leaves the result as it stood.
  if (const MethodRecord* method = findMethod(kTransient, number)) method->transient(a, r, st);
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
  methodsOf(kFrequency).front().frequency(a, r);  // the one frequency method
}
