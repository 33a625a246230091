// What every transient identification method shares: the curve copies at
// indices 0..N, the acceptance check of a step response, the pure delay,
// the inflection tangent, uniform resampling, level-crossing times, table
// interpolation and the step-response simulation of a transfer function.
#pragma once
#include <array>
#include <cstdint>

#include "ident_types.h"
#include "progress.h"

// Coefficients in ascending powers of p, indices 0..16; A[0] is taken as 1.
using CoeffArray = std::array<Real, 17>;
// States x[1..n] of the simulated model; x[0] stays 0.
using ModelState = std::array<Real, 17>;

// Highest order a model may have (16 is reached by form 2's extra lag).
inline constexpr int kMaxModelOrder = 15;

// C(n, k) for n = 1..15 (row 0 unused), k = 0..15.
extern const std::array<std::array<std::int16_t, 16>, 16> BinomialTable;

// mode 0 drops entry 0 (points move down, N - 1); mode 1 opens entry 0
// (points move up, N + 1).
void shiftPoints(int mode, RealArray& X, RealArray& Y, int& N);
void checkStepResponse(const RealArray& X, const RealArray& Y, int N, std::int16_t& failure);
// Removes the leading run of points with Y <= 0 and returns its last time
// in tau. False when no point rises above 0 (the curve is then cut to its
// last point, tau its time); a method reports that as failure 3.
bool extractDelay(RealArray& X, RealArray& Y, int& N, Real& tau);
// The tangent at the steepest segment. False when the curve has no rising
// chord (it never rises above its first value); the outputs are then 0.
bool inflectionTangent(const RealArray& X, const RealArray& Y, int N, Real& tZero, Real& tInfl,
                       Real& yInfl, Real& tOne, Real& slope);
void resampleUniform(Real h, RealArray& X, RealArray& Y, int& N);
// The P at which Q reaches v; P[N] when Q never exceeds v.
Real levelTime(const RealArray& P, const RealArray& Q, int N, Real v);
Real tableInterpolate(Real x1, Real x, Real x2, Real y1, Real y2);
// A time measured on a tangent through a curve point (tZero of a tangent
// through the first point) comes out within rounding of 0 rather than 0:
// 0 when |value| is below 1e-12 of the curve's time scale, else value.
Real roundoffToZero(Real value, Real scale);

// One step of length h of the two-stage linearly implicit scheme from
// state Xin: output y and the new state Xout.
void implicitStep(Real gamma, Real h, const ModelState& Xin, int n, const CoeffArray& A,
                  const CoeffArray& B, Real& y, ModelState& Xout);

// Step response of the transfer function into out.X/out.Y, points
// 0..out.count with point 0 = (0, 0), the delay inserted after it; mode 0
// fixed step, 1 step control to a relative precision. Reports
// its progress while it runs. failure 4, the curve untouched, for an
// order outside 1..15, an end time not above 0 or a delay that is not a
// number; failure 4 also when the output leaves +-1 000 000 (the points
// stored until then stay, the output that left the range with them when it
// is a finite number; modelCount is not set). failure is not touched on
// success.
// A transfer function as the simulation takes it: form 0, 1/(T1 p + 1)^n,
// and form 2, 1/((T1 p + 1)(T2 p + 1)^n), from T1, T2 and n; any other
// form, B(p)/A(p) of order n, from the coefficients; the delay tau.
struct TransferFunction {
  int form = 1;
  Real T1 = 0, T2 = 0;
  int n = 1;
  CoeffArray A{}, B{};
  Real tau = 0;
};
// Where a simulation writes its points 0..count.
struct SimulatedPoints {
  RealArray& X;
  RealArray& Y;
  int& count;
};
void simulateModel(const TransferFunction& f, const Integration& how, std::int16_t& failure,
                   const SimulatedPoints& out, ProgressReport& progress);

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
  ProgressReport& progress = noProgress();  // of the simulation
  // The legacy forms of the methods' formulas and tables (IdentSettings).
  bool legacyForms = false;
};

// A method's private copy of the object curve, points at 0..N.
struct MethodCurve {
  RealArray X{};
  RealArray Y{};
  int N = 0;
};

// The first steps of every method: copy the object curve, move it to 0..N
// and check it. False (a.failure 1) when it is not a normalised,
// non-decreasing step response.
bool copyMethodCurve(const MethodArgs& a, MethodCurve& c);
// The same, then the dead time removed into t0. False (a.failure 1, or 3
// when the curve never rises above 0) when the curve is refused.
bool copyWithoutDeadTime(const MethodArgs& a, MethodCurve& c, Real& t0);
// The inflection tangent of that curve, for the methods that read it.
struct TangentReading {
  Real t0 = 0;  // dead time removed before the tangent was drawn
  Real tZero = 0, tInfl = 0, yInfl = 0, tOne = 0, slope = 0;
};
// False (a.failure 1 or 3) when the curve is refused or has no tangent.
bool readInflectionTangent(const MethodArgs& a, MethodCurve& c, TangentReading& t);
// The same for the methods that write the dead time straight into their
// delay: tau is written as soon as the dead time is known, also when the
// curve then has no tangent.
bool readInflectionTangent(const MethodArgs& a, MethodCurve& c, TangentReading& t, Real& tau);
// copyWithoutDeadTime for the methods that lay a uniform grid over the
// curve: false (a.failure 3) as well when the curve ends at or before
// time 0, where no grid step can be taken from its duration.
bool copyForUniformGrid(const MethodArgs& a, MethodCurve& c, Real& t0);
// copyForUniformGrid, the curve then resampled onto `intervals` steps of
// h, and the first grid point where it reaches `level`: false (a.failure
// 3) as well when the curve ends below the level.
bool reachOnUniformGrid(const MethodArgs& a, int intervals, Real level, MethodCurve& c, Real& t0, Real& h,
                        int& reached);
// The last steps: the model's step response into ModelCurve, moved to
// 1..count. a.failure 4 when the simulation refuses the model.
void simulateIntoModelCurve(const MethodArgs& a, int form, Real T1, Real T2, int n,
                            const CoeffArray& A, const CoeffArray& B, Real tau);
