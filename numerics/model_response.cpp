/*
 * Adapts a stored model to the simulation routines: its coefficients are laid out by power of p,
 * results go straight into the caller's arrays, and a local failure code is returned.
 */
#include "model_response.h"

#include <algorithm>

#include "ident_types.h"
#include "model_frequency_response.h"
#include "shared_numerics.h"

int stepResponse(const Model& model, const Integration& how, const ResponsePoints& out, ProgressReport& progress) {
  CoeffArray A{}, B{};
  // Form 1 reads only the coefficients of its orders.
  const Real denominator[4] = {1, model.A1, model.A2, model.A3};
  // Coefficients above the order stay 0 even if the model holds values there: n = 2 gives 1, A1,
  // A2, 0. The clamp keeps s within the four entries.
  for (int s = 0; s <= std::clamp<int>(model.n, 0, 3); ++s) A[std::size_t(s)] = denominator[s];
  B[0] = model.B0;
  B[1] = model.m == 1 ? model.B1 : 0;
  std::int16_t form = model.form, failure = kIdentOk;
  const RealArray none{};
  const MethodArgs args{none,          none,      0,         how.mode,  how.endTime, how.stepOrPrecision,
                        form,          failure,   out.abscissa, out.ordinate, out.count, progress};
  simulateIntoModelCurve(args, model.form, model.T1, model.T2, model.n, A, B, model.tau);
  return failure;
}

int frequencyResponse(const Model& model, const FrequencyGrid& grid, const ResponsePoints& out,
                      RealArray& frequency, ProgressReport& progress) {
  const CoeffArray A{1, model.A1, model.A2, model.A3};
  // Must start as success, since the simulation writes it only when it refuses.
  std::int16_t failure = kIdentOk;
  simulateFrequencyResponse(model.n, A, model.tau, grid.begin, grid.end, grid.step, failure, frequency,
                            out.abscissa, out.ordinate, out.count, progress);
  return failure;
}
