// The methods as a tool runs them, with no progress shown, neither draw
// nor take from the stand-in heap: every method of both menus on a curve
// of 1/(2p + 1)^2 leaves the page and the free memory as they were.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "ident/ident_batch.h"
#include "ident/method_table.h"
#include "platform/graphics.h"
#include "platform/heap.h"
#include "state/ident_state.h"

namespace {

class NumericsApartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    heap::reset(heap::kDefaultBudget);
    initCurveStore();
  }
  static void stepResponse() {
    PointTable& t = ws().pointTable;
    t.count = 60;
    for (int i = 1; i <= 60; ++i) {
      const Real s = 0.25 * i;
      t.abscissa[std::size_t(i)] = s;
      t.ordinate[std::size_t(i)] = 1 - (1 + s / 2) * std::exp(-s / 2);
    }
  }
  static void frequencyResponse(RealArray& w) {
    PointTable& t = ws().pointTable;
    t.count = 40;
    for (int i = 1; i <= 40; ++i) {
      w[std::size_t(i)] = 0.05 * i;
      const std::complex<Real> W = 1.0 / std::pow(std::complex<Real>(1, 2 * w[std::size_t(i)]), 2);
      t.abscissa[std::size_t(i)] = W.real();
      t.ordinate[std::size_t(i)] = W.imag();
    }
  }
};

TEST_F(NumericsApartTest, NoMethodDrawsOrTakesMemory) {
  for (int kind : {kTransient, kFrequency}) {
    for (const MethodRecord& method : methodsOf(kind)) {
      SCOPED_TRACE(method.number);
      RealArray w{};
      if (kind == kTransient) {
        stepResponse();
        setTransientDefaults(ws().pointTable.count);
      } else {
        frequencyResponse(w);
        setFrequencyDefaults();
      }
      const std::size_t freeBefore = heap::memAvail();
      const std::uint64_t pageBefore = gfx::pageGeneration();
      runMenuMethod(kind, method.number, w, noProgress());
      EXPECT_EQ(heap::memAvail(), freeBefore);
      EXPECT_EQ(gfx::pageGeneration(), pageBefore);
      if (method.number == 1) {
        EXPECT_EQ(identResult().failure, kIdentOk) << "the curve suits the first method";
      }
    }
  }
}

}  // namespace
