// Nomogram method: the ratio read off the inflection tangent locates the
// two time constants of K·e^(−tau·p)/((T1·p + 1)(T2·p + 1)) on a nomogram.
#pragma once
#include <array>

#include "shared_numerics.h"

struct NomogramPoint {
  Real x;  // T1 / Ta
  Real y;  // T2 / Ta
};

// The nomogram as a broken line; Ta is the time between the tangent's
// crossings of 0 and 1. Along it x + y runs from 0.73 to 1.
inline constexpr std::array<NomogramPoint, 13> nomogramCurve{{{0.365, 0.365},
                                                              {0.40, 0.332},
                                                              {0.45, 0.287},
                                                              {0.50, 0.25},
                                                              {0.55, 0.218},
                                                              {0.60, 0.175},
                                                              {0.65, 0.15},
                                                              {0.70, 0.127},
                                                              {0.76, 0.10},
                                                              {0.80, 0.08},
                                                              {0.85, 0.06},
                                                              {0.90, 0.035},
                                                              {1.0, 0}}};

// Where the line x + y = r meets the nomogram: true with x set, false when
// no segment holds the crossing.
bool nomogramCrossing(Real r, Real& x);

// Sets failure, tau, T1, T2, and on success form 2 and ModelCurve.
void identifyNomogram(const MethodArgs& a, Real& tau, Real& T1, Real& T2);
