// The structures a least-squares refinement tries besides a method's own,
// each as a start for the search: a lag chain at every order, a ratio at
// every structure below its own, and a model of one or two lags with a
// zero (a lead-lag). The refinement keeps whichever the information
// criterion prefers; these functions only make the starts.
#pragma once
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "ident_types.h"

// A lag chain's highest order.
constexpr int kMostChainOrder = 15;

// A start for a search: a model and the gain it starts at.
struct SearchStart {
  IdentResult model;
  Real gain = 1;
};

// Starts that depend on the measured step alone (t, y from `zero` to the
// level it settles at, the mean of its last tenth, which is their gain),
// so that the rows of every method share their searches:
// lag chains of every order 1..15 but `except`, each with the delay and
// the lag whose mean time tau + n T and spread n T^2 are those of the
// step;
std::vector<SearchStart> chainsOfTheCurve(std::span<const Real> t, std::span<const Real> y, Real zero, int except);
// and, for a step that overshoots its settled level by more than 5 %,
// lead-lags (m = 1, n = 1 and 2) whose zero makes that overshoot: the
// larger lag from the fall after the peak, the smaller from the rise.
std::vector<SearchStart> leadLagsOfTheCurve(std::span<const Real> t, std::span<const Real> y, Real zero);

// A ratio's denominator 1 + A1 p + A2 p^2 + A3 p^3 with every root in the
// left half-plane (Hurwitz), and left of -1/longest: its motions die out
// within about `longest`, as a lag's time constant is held within it.
// Lags are stable by their form.
bool stableDenominator(const IdentResult& r, Real longest = std::numeric_limits<Real>::infinity());

// The ratio with its denominator made stable where it is not: the
// coefficients' magnitudes, the third held below A1 A2, a missing one
// from `timeScale` as one lag. A stable ratio is returned as it is.
IdentResult stabilisedRatio(IdentResult r, Real timeScale);

// The structures (m', n') below a ratio's (m, n), m' <= m, 1 <= n' <= n,
// each its coefficients cut to its orders and made stable.
std::vector<IdentResult> lowerRatios(const IdentResult& ratio, Real timeScale);

// A model of one or two lags without a zero (a chain of order 1 or 2, a
// lag and one more lag, a ratio of m = 0 and n <= 2) as ratios with a
// zero B1 p + 1. Not from B1 = 0: there a small zero moves the response
// as the delay does, and a search cannot tell the two apart. One start
// puts the zero between the lags (B1 half the lags' sum, the lags slowed
// so that the mean time stays), the other beyond them (twice the sum, an
// overshoot).
std::vector<IdentResult> withZero(const IdentResult& lags);

// A model of two or three lags (a chain of order 2 or 3, a lag and one or
// two more) as the ratio of m = 0 with the same denominator, whose lags
// may then come apart or become a pair of complex roots.
std::optional<IdentResult> asRatio(const IdentResult& lags);

// A ratio of m = 0 and n = 2 whose denominator has two real roots as the
// two lags it is (form 2 of order 1); nullopt for any other model.
std::optional<IdentResult> asTwoLags(const IdentResult& ratio);
