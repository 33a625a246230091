/*
 * Runs regression analysis and turns the row picked from its popup into the current result. The
 * run works in the workspace but puts it back, so what the chosen row needs travels in the run and
 * is written again by takeRegressionRow. A run without rows ends in a message, and a cancelled
 * popup stores nothing.
 */
#include "ident/regression_menu.h"

#include "ident/ident_batch.h"
#include "ident/regression_popup.h"
#include "ident/regression_run.h"
#include "ident/result_caption.h"
#include "platform/build_kind.h"
#include "screen/message_box.h"
#include "screen/popup.h"
#include "screen/progress_window.h"
#include "screen/screen_frame.h"
#include "state/ident_state.h"
#include "state/overlay_entries.h"

namespace {

constexpr int kNoCurveMessage = 26;
constexpr int kMethodsCannotMessage = 25;

// Why no model came out, in the message box.
void explainRefusal(RegressionRefusal refusal) {
  switch (refusal) {
    case RegressionRefusal::tooFewPoints:
      MessageBox(messageText(0), pickLanguage("TOO FEW POINTS: 4 AT LEAST ARE NEEDED",
                                              "Мало точек: нужно не меньше 4"_cp));
      break;
    case RegressionRefusal::notMonotone:
      MessageBox(messageText(0), pickLanguage("CURVE NOT MONOTONE. NOISY? USE \"Sglagivanie\"",
                                              "Кривая не монотонна. Шум? Примените \"Сглаживание\""_cp));
      break;
    case RegressionRefusal::notStepResponse:
      MessageBox(messageText(0), pickLanguage("CURVE IS NOT A STEP RESPONSE",
                                              "Кривая - не переходная характеристика"_cp));
      break;
    // A run without rows carries a reason, so none stands here only to complete the switch.
    case RegressionRefusal::noMethodSuits:
    case RegressionRefusal::none:
      showMessage(kMethodsCannotMessage);
      break;
  }
}

// Where the run shows how many methods it has been through.
constexpr Rect kRegressionProgress{150, 150, 450, 190};

}  // namespace

void takeRegressionRow(const RegressionRun& run, const RegressionRow& row) {
  WorkspaceState& s = ws();
  if (run.normalised) {
    s.pointTable.ordinate = run.curve.ordinate;
    s.KPower = run.kPower;
    s.CurrentScale = run.scale;
  }
  identSettings() = run.settings;
  ModelCurve& m = s.modelCurve;
  for (CommentRef& c : m.comment) c.reset();
  if (row.moved) {
    simulateResult(row.refined, run.settings, m);
    // Brings the transfer function's response to the level of the normalised points: with zero
    // 0.05 and gain 0.9, a simulated 1 becomes 0.95.
    for (int i = 1; i <= m.count && i < kTableSize; ++i) m.ordinate[i] = row.zero + row.gain * m.ordinate[i];
    identResult() = row.refined;
    identResult().failure = kIdentOk;
    resultGain() = row.gain;
  } else {
    // The method's own model and response, exactly as the methods menu
    // leaves them.
    RealArray noFrequencies{};
    runMenuMethod(kTransient, row.method, noFrequencies, noProgress());
    // The method run can alter the settings, so they are set again.
    identSettings() = run.settings;
    resultGain() = 1;
  }
  resultCaption() =
      overlaidBuild() ? resultCaptionOf(kTransient, row.method, row.refinedScore.percent, row.moved) : std::string();
}

void regressionAnalysis() {
  if (ws().pointTable.count == 0) {
    showMessage(kNoCurveMessage);
    return;
  }
  ViewportGuard keep;
  ProgressWindow progress(kRegressionProgress);
  const RegressionRun run = runRegression(progress);
  // The messages and the popup must open from the caller's viewport, whatever the progress window
  // did to it.
  keep.restore();
  if (run.rows.empty()) {
    explainRefusal(run.refusal);
    return;
  }
  const int chosen = chooseRegressionRow(run);
  if (chosen < 0) return;
  takeRegressionRow(run, run.rows[std::size_t(chosen)]);
  // Comes after the row is taken, because the window opens on the current result.
  if (const auto window = overlay().commandWindow) window();
  drawScreenFrame();
}
