// The program's real numbers and the size of its curve arrays: what every
// computation and every record of a curve is made of.
#pragma once
#include <array>

using Real = double;
// The magnitudes of the program's reals: 2.9E-39 to 1.7E+38 (a smaller one
// is 0 to the program).
inline constexpr Real kRealMax = 1.7e38;
inline constexpr Real kRealMin = 2.9e-39;
// A finite value no larger than the largest real: what a data file holds.
inline bool withinRealRange(Real v) { return v <= kRealMax && v >= -kRealMax; }

inline constexpr int kTableSize = 1000;   // entries 0..999 of every array
inline constexpr int kMaxPoints = 998;    // count never exceeds this
inline constexpr int kMaxEntered = 997;   // point entry stops adding here

using RealArray = std::array<Real, kTableSize>;
