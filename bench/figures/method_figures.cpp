// How the step-response methods do on the plants they are written for:
// each method's design cases (lag chains, two-lag plants, a lag and a
// double lag, lead-lags) and a corpus of mixed plants, all as data files
// hold them (times and values to four significant digits), run through the
// menu's dispatch as velkant-ident runs them, in the legacy forms and in
// the program's own. Prints per method how many curves were identified, how
// many to the plant's own order, and the median and largest RMS of the
// model against the curve.
//
//   build/bench/method_figures            the figures
//   build/bench/method_figures --rows     every run, one line each
//   build/bench/method_figures --points N  N points a design case (201)
//   build/bench/method_figures --grid H    a chain's points every H·T
//   build/bench/method_figures --exact     values not rounded
//   build/bench/method_figures --write DIR   the curves as CSV files
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/headless.h"
#include "numerics/exact_step_response.h"
#include "ident/ident_batch.h"
#include "numerics/ident_types.h"
#include "state/ident_state.h"
#include "state/workspace_state.h"

namespace {

// Points of a design case's curve (--points N).
int designPoints = 201;
// A chain's points every gridStep (--grid H, in time constants) from 0,
// so that its delay falls on a point, instead of designPoints over it.
Real gridStep = 0;
// Values as computed (--exact), not rounded to four digits.
bool exactValues = false;

struct Plant {
  std::string name;
  IdentResult model;  // the plant as a result of form 0, 1 or 2
  int order = 0;      // the order a chain method should find (0: none)
  Real tEnd = 0;
  int points = designPoints;
};

Real fourDigits(Real v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3E", v);
  return std::strtod(text, nullptr);
}

IdentResult chainModel(int n, Real T, Real d) {
  IdentResult r;
  r.form = 0;
  r.n = std::int16_t(n);
  r.T1 = T;
  r.tau = d;
  return r;
}

// (T1 p + 1)(T2 p + 1)^n e^(-d p).
IdentResult lagsModel(Real T1, Real T2, int n, Real d) {
  IdentResult r;
  r.form = 2;
  r.n = std::int16_t(n);
  r.T1 = T1;
  r.T2 = T2;
  r.tau = d;
  return r;
}

// (B1 p + 1) / ((T1 p + 1)(T2 p + 1)).
IdentResult leadLagModel(Real T1, Real T2, Real B1) {
  IdentResult r;
  r.form = 1;
  r.m = 1;
  r.n = 2;
  r.B0 = 1;
  r.B1 = B1;
  r.A0 = 1;
  r.A1 = T1 + T2;
  r.A2 = T1 * T2;
  return r;
}

const Real kDelays[] = {0, 0.5, 1, 2};

std::vector<Plant> chains(int first, int last) {
  std::vector<Plant> p;
  for (int n = first; n <= last; ++n)
    for (Real d : kDelays) {
      Plant plant{"chain n=" + std::to_string(n) + " d=" + std::to_string(d), chainModel(n, 1, d), n,
                  d + n + 6 * std::sqrt(Real(n))};
      if (gridStep > 0) {
        plant.points = std::min(int(std::ceil(plant.tEnd / gridStep)) + 1, kMaxPoints);
        plant.tEnd = (plant.points - 1) * gridStep;
      }
      p.push_back(plant);
    }
  return p;
}

std::vector<Plant> twoLags() {
  std::vector<Plant> p;
  for (Real b : {0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 1.0})
    for (Real d : kDelays)
      p.push_back({"two lags b=" + std::to_string(b) + " d=" + std::to_string(d), lagsModel(1, b, 1, d), 0,
                   d + 8 + 6 * b});
  return p;
}

std::vector<Plant> lagAndDoubleLag() {
  std::vector<Plant> p;
  for (Real b : {0.3, 0.42, 0.5, 0.65, 0.9})
    for (Real d : kDelays)
      p.push_back({"lag+2 lags b=" + std::to_string(b) + " d=" + std::to_string(d), lagsModel(1, b, 2, d), 0,
                   d + 8 + 10 * b});
  return p;
}

// T2 < B1 < T1: the second moment of 1 - h is negative, the third positive.
std::vector<Plant> leadLagsInBand() {
  const Real cases[][3] = {{1, 0.2, 0.5}, {1, 0.1, 0.3}, {1, 0.3, 0.6}, {1, 0.5, 0.8},
                           {2, 0.5, 1},   {1, 0.1, 0.9}, {1, 0.2, 0.25}, {3, 1, 2}};
  std::vector<Plant> p;
  for (const auto& c : cases)
    p.push_back({"lead-lag T1=" + std::to_string(c[0]) + " T2=" + std::to_string(c[1]) + " B1=" +
                     std::to_string(c[2]),
                 leadLagModel(c[0], c[1], c[2]), 0, 8 * c[0]});
  return p;
}

// A corpus of mixed plants, drawn by a fixed sequence: chains, two lags,
// a lag and a double lag, lead-lags below and inside the band, with
// delays, record lengths and point counts of their own.
std::vector<Plant> corpus() {
  unsigned state = 12345;
  const auto uniform = [&] {
    state = state * 1103515245u + 12345u;
    return Real((state >> 8) & 0xffff) / 65535.0;
  };
  const int pointCounts[] = {41, 61, 101, 201, 401};
  std::vector<Plant> p;
  for (int i = 0; i < 45; ++i) {
    const Real T = 0.5 + 4.5 * uniform();
    const Real d = uniform() < 0.3 ? 0 : 2 * T * uniform();
    const Real b = 0.05 + 0.95 * uniform();
    Plant plant;
    switch (i % 5) {
      case 0: {
        const int n = 1 + int(8 * uniform());
        plant = {"chain n=" + std::to_string(n), chainModel(n, T, d), n, d + T * (n + 6 * std::sqrt(Real(n)))};
        break;
      }
      case 1: plant = {"two lags", lagsModel(T, b * T, 1, d), 0, d + T * (7 + 6 * b)}; break;
      case 2: plant = {"lag+2 lags", lagsModel(T, b * T, 2, d), 0, d + T * (8 + 10 * b)}; break;
      case 3: plant = {"lead-lag", leadLagModel(T, b * T, 0.5 * b * T), 0, d + 8 * T}; plant.model.tau = d; break;
      default:
        plant = {"lead-lag band", leadLagModel(T, b * T * 0.5, T * (0.5 * b + 0.5 * (1 - 0.5 * b) * uniform())), 0,
                 d + 8 * T};
        plant.model.tau = d;
        break;
    }
    plant.tEnd *= 0.8 + 0.6 * uniform();
    plant.points = pointCounts[i % 5 == 0 ? 4 - (i / 5) % 5 : (i / 5) % 5];
    plant.name += " #" + std::to_string(i);
    p.push_back(plant);
  }
  return p;
}

// The plant's response at four digits into the point table.
void loadPlant(const Plant& plant) {
  std::vector<Real> t(std::size_t(plant.points)), y(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = fourDigits(plant.tEnd * Real(i) / Real(plant.points - 1));
  exactStepResponse(plant.model, 1, t, y);
  PointTable& table = ws().pointTable;
  for (std::size_t i = 0; i < t.size(); ++i) {
    table.abscissa[i + 1] = t[i];
    table.ordinate[i + 1] = std::clamp(exactValues ? y[i] : fourDigits(y[i]), Real{0}, Real{1});
  }
  table.count = std::int16_t(plant.points);
  ws().KPower = 1;
}

struct Run {
  bool identified = false;
  int order = 0;
  Real rms = 0;
  IdentResult result;
};

Run runMethod(const Plant& plant, int method, bool legacy, Real assumedOrder) {
  loadPlant(plant);
  setTransientDefaults(plant.points);
  identSettings().assumedOrder = assumedOrder;
  identSettings().legacyForms = legacy;
  RealArray frequencies{};
  runMenuMethod(kTransient, method, frequencies, noProgress());
  Run r;
  r.result = identResult();
  r.identified = identResult().failure == kIdentOk;
  r.order = identResult().n;
  const PointTable& t = ws().pointTable;
  const std::size_t n = std::size_t(t.count);
  if (r.identified)
    r.rms = transientFitAt({t.abscissa.data() + 1, n}, {t.ordinate.data() + 1, n}, ws().modelCurve).rms;
  identSettings().legacyForms = false;
  return r;
}

Real median(std::vector<Real> v) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

bool printRows = false;

// One line of figures: identified, orders right (when the plants have an
// order), median and largest RMS of the identified.
void figures(const char* what, const std::vector<Plant>& plants, int method, bool legacy, int fixedOrder = 0) {
  int identified = 0, ordersRight = 0;
  std::vector<Real> rms;
  for (const Plant& plant : plants) {
    const Real assumed = fixedOrder > 0 ? fixedOrder : std::max(plant.order, 1);
    const Run r = runMethod(plant, method, legacy, assumed);
    if (printRows)
      std::printf("  %-2d %s %-40s f=%d n=%d tau=%.17g T1=%.17g T2=%.17g A1=%.17g A2=%.17g A3=%.17g B1=%.17g rms=%.6g\n",
                  method, legacy ? "L" : "M", plant.name.c_str(), r.result.failure, r.result.n, r.result.tau,
                  r.result.T1, r.result.T2, r.result.A1, r.result.A2, r.result.A3, r.result.B1, r.rms);
    if (!r.identified) continue;
    ++identified;
    if (plant.order > 0 && r.order == plant.order) ++ordersRight;
    rms.push_back(r.rms);
  }
  std::printf("%2d %-7s %-26s identified %2d of %2zu", method, legacy ? "legacy" : "mended", what, identified,
              plants.size());
  if (plants.front().order > 0 && fixedOrder == 0) std::printf(", orders right %2d", ordersRight);
  std::printf(", median RMS %.4g, max RMS %.4g\n", median(rms), rms.empty() ? NAN : *std::max_element(rms.begin(), rms.end()));
}

void both(const char* what, const std::vector<Plant>& plants, int method, int fixedOrder = 0) {
  figures(what, plants, method, true, fixedOrder);
  figures(what, plants, method, false, fixedOrder);
}

void writeCurves(const std::string& dir) {
  std::vector<Plant> all = chains(1, 10);
  for (const auto& set : {twoLags(), lagAndDoubleLag(), leadLagsInBand(), corpus()})
    all.insert(all.end(), set.begin(), set.end());
  int k = 0;
  for (const Plant& plant : all) {
    loadPlant(plant);
    std::ofstream out(dir + "/case" + std::to_string(++k) + ".csv");
    const PointTable& t = ws().pointTable;
    for (int i = 1; i <= t.count; ++i) {
      char line[64];
      std::snprintf(line, sizeof line, "%.3E,%.3E\n", t.abscissa[std::size_t(i)], t.ordinate[std::size_t(i)]);
      out << line;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  startWithoutScreen("method_figures");
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rows") printRows = true;
    if (a == "--exact") exactValues = true;
    if (a == "--grid" && i + 1 < argc) gridStep = std::atof(argv[++i]);
    if (a == "--points" && i + 1 < argc) designPoints = std::atoi(argv[++i]);
    if (a == "--write" && i + 1 < argc) {
      writeCurves(argv[++i]);
      return 0;
    }
  }
  const std::vector<Plant> chains1to10 = chains(1, 10), chains2to10 = chains(2, 10), lags = twoLags(),
                           threeLags = lagAndDoubleLag(), band = leadLagsInBand(), mixed = corpus();
  both("chains 1-10", chains1to10, 1);
  both("corpus", mixed, 1);
  both("chains 2-10", chains2to10, 2);
  both("corpus", mixed, 2);
  both("chains 1-10", chains1to10, 3);
  both("corpus", mixed, 3);
  both("two lags", lags, 6);
  both("lag and double lag", threeLags, 6);
  both("corpus", mixed, 6);
  both("lead-lags T2<B1<T1", band, 11);
  both("corpus", mixed, 11);
  for (int method = 14; method <= 17; ++method) {
    both("chains 1-10", chains1to10, method);
    both("corpus at order 8", mixed, method, 8);
  }
  for (int method = 18; method <= 19; ++method) {
    both("chains 1-10", chains1to10, method);
    both("corpus at order 8", mixed, method, 8);
  }
  return 0;
}
