// The methods menu of both builds runs the mended forms of the methods:
// Naslin-1, whose legacy form refuses every chain of lags, identifies a
// chain of five.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ident/methods_menu.h"
#include "numerics/exact_step_response.h"
#include "tests/screen/screen_fixture.h"
#include "state/ident_state.h"
#include "support/overlaid_build.h"

namespace {

using MethodsMenuFormsTest = screen_test::ScreenTest;

TEST_F(MethodsMenuFormsTest, TheMenuRunsTheMendedForms) {
  for (bool overlaid : {false, true}) {
    SCOPED_TRACE(overlaid ? "velkant_ovl" : "velkant");
    std::optional<AsOverlaidBuild> asOverlaid;
    if (overlaid) asOverlaid.emplace();
    // (p + 1)^-5, 201 points to t = 18.4, already normalised (KPower 2).
    PointTable& t = ws().pointTable;
    t.count = 201;
    for (int i = 1; i <= 201; ++i) {
      const Real time = 18.4 * (i - 1) / 200;
      t.abscissa[std::size_t(i)] = time;
      t.ordinate[std::size_t(i)] = lagChainStep(5, time);
    }
    ws().KPower = 2;
    identResult() = IdentResult{};
    identSettings() = IdentSettings{};
    // Naslin-1, the dialog's "Ok!", the comparison window closed.
    play("{Down}{Enter}{Up}{Enter}{Esc}");
    methodsMenu(kTransient);
    EXPECT_EQ(identResult().failure, kIdentOk);
    EXPECT_EQ(identResult().n, 5);
    EXPECT_NEAR(identResult().T1, 1, 0.003);
  }
}

}  // namespace
