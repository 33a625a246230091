#include "rotach.h"

#include <span>

constinit const std::array<RotachRow, 15> rotachTable1 = {{
    {0, 1, 0, 0},
    {0.05, 0.91, 0.04, 0.08},
    {0.1, 0.84, 0.07, 0.12},
    {0.133, 0.79, 0.1, 0.22},
    {0.15, 0.76, 0.12, 0.27},
    {0.167, 0.745, 0.14, 0.31},
    {0.184, 0.71, 0.17, 0.35},
    {0.2, 0.666, 0.21, 0.41},
    {0.21, 0.645, 0.25, 0.47},
    {0.22, 0.6, 0.3, 0.5},
    {0.23, 0.585, 0.33, 0.55},
    {0.24, 0.55, 0.4, 0.6},
    {0.25, 0.5, 0.5, 0.68},
    {0.26, 0.46, 0.69, 0.76},
    {0.265, 0.375, 1, 1},
}};

// Table II, (T1·p + 1)(T2·p + 1)², T2 = b·T1: row 4's c is 1.116, that
// plant's own tInfl/T1 at b = 0.42.
constexpr std::array<RotachRow, 7> rotachTable2 = {{
    {0.265, 0.55, 0.266, 0.75},
    {0.275, 0.51, 0.3, 0.85},
    {0.285, 0.48, 0.36, 1},
    {0.295, 0.449, 0.42, 1.116},
    {0.305, 0.41, 0.5, 1.21},
    {0.315, 0.37, 0.65, 1.5},
    {0.324, 0.275, 1, 2},
}};

// The legacy forms' Table II: row 4's c as the middle of its neighbours 1
// and 1.21 (the 0.09 of old copies would throw the delay of every model
// read from rows 3 to 5 far off).
constinit const std::array<RotachRow, 7> legacyRotachTable2 = [] {
  auto t = rotachTable2;
  t[3].c = 1.105;
  return t;
}();

namespace {

// The coefficients at yInfl: between the first row from the second on
// whose key is not below yInfl and the row before it.
RotachRow readTable(std::span<const RotachRow> table, Real yInfl) {
  std::size_t k = 1;
  while (k + 1 < table.size() && table[k].yInfl < yInfl) ++k;
  const RotachRow& lo = table[k - 1];
  const RotachRow& hi = table[k];
  const auto at = [&](Real RotachRow::*field) {
    return tableInterpolate(lo.yInfl, yInfl, hi.yInfl, lo.*field, hi.*field);
  };
  return {yInfl, at(&RotachRow::a), at(&RotachRow::b), at(&RotachRow::c)};
}

}  // namespace

void rotachMethod(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1, Real& T2) {
  MethodCurve c;
  if (!copyMethodCurve(a, c)) return;
  Real tZero = 0, tInfl = 0, yInfl = 0, tOne = 0, slope = 0;
  if (!extractDelay(c.X, c.Y, c.N, tau) ||
      !inflectionTangent(c.X, c.Y, c.N, tZero, tInfl, yInfl, tOne, slope)) {
    a.failure = kMethodUnsuitable;
    return;
  }
  // T1 and T2 hold the tangent's crossings of 0 and 1 until the table
  // gives the time constants; Ta is the tangent's rise time.
  T1 = tZero;
  T2 = tOne;
  const Real Ta = T2 - T1;

  std::span<const RotachRow> table;
  std::int16_t order = 0;
  if (yInfl < 0.265) {
    table = rotachTable1;
    order = 1;
  } else if (yInfl < 0.324) {
    table = a.legacyForms ? std::span<const RotachRow>(legacyRotachTable2) : rotachTable2;
    order = 2;
  } else {
    // The inflection sits too high for two lags.
    a.failure = kMethodUnsuitable;
    return;
  }
  n = order;
  const RotachRow k = readTable(table, yInfl);

  // The delay may come out below zero (an inflection earlier than the
  // table's plant would have it); it is reported as computed.
  if (a.legacyForms) {
    // The coefficients read for the other lag, and that lag then divided
    // by 1.3 (T1 and tau keep the values of the undivided T2).
    T2 = k.a * Ta;
    T1 = k.b * T2;
    tau = tau + tInfl - k.c * T2;
    if (T1 != 0) T2 = T2 / 1.3;
  } else {
    // DEPARTURE: T1 is the single lag and T2 the n-fold one, as the tables
    // were made; the legacy form swaps them and divides by 1.3, which fits
    // neither plant.
    T1 = k.a * Ta;
    T2 = k.b * T1;
    tau = tau + tInfl - k.c * T1;
  }
  a.form = 2;
  simulateIntoModelCurve(a, 2, T1, T2, order, CoeffArray{}, CoeffArray{}, tau);
}
