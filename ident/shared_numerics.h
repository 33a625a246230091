// What every transient identification method shares: the curve copies at
// indices 0..N, the acceptance check of a step response, the pure delay,
// the inflection tangent, uniform resampling, level-crossing times, table
// interpolation and the step-response simulation of a transfer function.
#pragma once
#include <array>
#include <cstdint>

#include "ident/ident_types.h"

// Coefficients in ascending powers of p, indices 0..16; A[0] is taken as 1.
using CoeffArray = std::array<Real, 17>;

// C(n, k) for n = 1..15 (row 0 unused), k = 0..15.
extern const std::array<std::array<std::int16_t, 16>, 16> BinomialTable;

// mode 0 drops entry 0 (points move down, N - 1); mode 1 opens entry 0
// (points move up, N + 1).
void shiftPoints(int mode, RealArray& X, RealArray& Y, int& N);
void checkStepResponse(const RealArray& X, const RealArray& Y, int N, std::int16_t& failure);
void extractDelay(RealArray& X, RealArray& Y, int& N, Real& tau);
void inflectionTangent(const RealArray& X, const RealArray& Y, int N, Real& tZero, Real& tInfl,
                       Real& yInfl, Real& tOne, Real& slope);
void resampleUniform(Real h, RealArray& X, RealArray& Y, int& N);
Real levelTime(const RealArray& P, const RealArray& Q, int N, Real v);
Real tableInterpolate(Real x1, Real x, Real x2, Real y1, Real y2);

// Step response of form 0, 2 or (any other value) 1 into modelX/modelY,
// points 0..modelCount with point 0 = (0, 0).
void simulateModel(int mode, Real endTime, Real stepOrPrecision, int form, Real T1, Real T2, int n,
                   const CoeffArray& A, const CoeffArray& B, Real tau, std::int16_t& failure,
                   RealArray& modelX, RealArray& modelY, int& modelCount);

// The leading arguments every transient method receives.
struct MethodArgs {
  const RealArray& abscissa;  // PointTable times, points 1..count
  const RealArray& ordinate;  // PointTable values
  int count;
  int integrationMode;
  Real endTime;
  Real step;  // integration step or precision, by integrationMode
  std::int16_t& form;
  std::int16_t& failure;
  RealArray& modelAbscissa;
  RealArray& modelOrdinate;
  std::int16_t& modelCount;
};
