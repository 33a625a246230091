// velkant-ident on a log longer than a curve holds: the methods see every
// stride-th of its rows, the refinement and the fits all of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "apps/velkant_ident/curve_runs.h"
#include "files/two_column_text.h"
#include "numerics/model_refinement.h"

namespace {

constexpr int kRows = 3000;

// 2 e^(-0.5p) / ((2p + 1)(0.5p + 1)) with noise of 2 % of the step.
std::string noisyLog() {
  std::mt19937 random(23);
  std::normal_distribution<Real> noise(0, 0.04);
  std::string text = "t,y\n";
  for (int i = 1; i <= kRows; ++i) {
    const Real t = 0.005 * i, s = std::fmax(t - 0.5, 0);
    const Real y = 2 * (1 - (2 * std::exp(-s / 2) - 0.5 * std::exp(-s / 0.5)) / 1.5) + noise(random);
    char line[64];
    std::snprintf(line, sizeof line, "%.4f,%.6f\n", t, y);
    text += line;
  }
  return text;
}

TEST(LongLog, IsRefinedOverEveryRow) {
  // As velkant-ident starts.
  initCurveStore();
  ws().Language = kEnglish;

  InputCurve curve;
  ASSERT_EQ(readCurveText(noisyLog(), *curve.content, LongCurve::wholeSpan, &curve.rows).failure, ReadFailure::none);
  Options o;
  o.refine = true;
  o.smoothing = SmoothingKind::isotonic;
  CurveRun run;
  ASSERT_TRUE(identifyCurve(o, "log", curve, run));
  const int stride = rowStride(kRows);
  EXPECT_EQ(run.count, (kRows + stride - 1) / stride);
  ASSERT_EQ(run.t.size(), std::size_t(kRows));
  const int best = run.best();
  ASSERT_GE(best, 0);
  for (const MethodRow& r : run.rows) {
    if (r.identified()) {
      EXPECT_EQ(r.finalFit().points, kRows) << r.method;
    }
  }

  // The best row's refinement is the optimum over every row: the same
  // refinement over the rows the methods saw fits them less closely.
  const MethodRow& row = run.rows[std::size_t(best)];
  std::vector<Real> t, y;
  for (std::size_t i = 0; i < run.t.size(); i += std::size_t(stride)) {
    t.push_back(run.t[i]);
    y.push_back(run.y[i]);
  }
  const RefinedModel onTheirs = refineModel(row.result, t, y, std::nullopt, run.ownZero);
  const Real theirsOverAll = exactFitRms(onTheirs.result, onTheirs.gain, run.t, run.y, onTheirs.offset);
  EXPECT_LT(row.refinedFit.rms, theirsOverAll);
  // Near the noise (2 % of a step of 2, in units of the normalised curve).
  EXPECT_LT(row.refinedFit.rms, 1.02 * 0.04 / run.kPower);
}

}  // namespace
