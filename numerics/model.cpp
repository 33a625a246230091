/*
 * Compares models field by field through memcmp on single values; comparing whole structs could
 * also take in padding bytes, whose contents are unspecified.
 */
#include "model.h"

#include <cstring>

bool sameBits(Real a, Real b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameBits(const Model& a, const Model& b) {
  return a.form == b.form && a.m == b.m && a.n == b.n && sameBits(a.B0, b.B0) && sameBits(a.B1, b.B1) &&
         sameBits(a.A0, b.A0) && sameBits(a.A1, b.A1) && sameBits(a.A2, b.A2) && sameBits(a.A3, b.A3) &&
         sameBits(a.tau, b.tau) && sameBits(a.T1, b.T1) && sameBits(a.T2, b.T2) && sameBits(a.K, b.K);
}
