#include "strejc.h"

constinit const StrejcTable strejcTable = {
    .ratio = {0, 0, 0.103, 0.218, 0.319, 0.410, 0.493, 0.570, 0.641, 0.709, 0.773, 0.834, 0.892,
              0.948, 1.002, 1.054},
    .delayRatio = {0, 0, 0.2800, 0.8054, 1.4238, 2.0986, 2.8096, 3.5487, 4.3019, 5.0793, 5.8669,
                   6.6661, 7.4721, 8.2890, 9.1141, 9.9444},
};

constinit const StrejcTable legacyStrejcTable = {
    .ratio = {0, 0, 0.104, 0.218, 0.319, 0.410, 0.493, 0.570, 0.642, 0.709, 0.773, 0.835, 0.880,
              0.938, 0.983, 1.2},
    .delayRatio = {0, 0, 0.282, 0.805, 1.425, 2.100, 2.811, 3.549, 4.307, 5.081, 5.869, 6.650,
                   7.590, 8.250, 9.050, 9.880},
};

void identifyStrejc(const MethodArgs& a, Real& tau, std::int16_t& n, Real& T1) {
  MethodCurve c;
  TangentReading t;
  if (!readInflectionTangent(a, c, t)) return;
  const StrejcTable& table = a.legacyForms ? legacyStrejcTable : strejcTable;
  // Tu: delay time, Tn: rise time of the tangent.
  const Real Tn = t.tOne - t.tZero;
  const Real Tu = roundoffToZero(t.tZero, Tn);
  const Real r = Tu / Tn;
  // Beyond the table's last order. DEPARTURE: a tangent that crosses 0
  // before the curve begins gives a negative ratio that no order fits.
  if (r > 1.2 || r < 0) {
    a.failure = kMethodUnsuitable;
    return;
  }
  // The largest order whose ratio does not exceed r.
  int order = 1;
  for (int i = 1; i <= 15; ++i)
    if (r >= table.ratio[i]) order = i;

  n = static_cast<std::int16_t>(order);
  // The chain's own delay time is ratio·Tn; what Tu holds beyond it is
  // excess delay.
  const Real chainTu = table.ratio[order] * Tn;
  tau = Tu - chainTu;
  // DEPARTURE: the time constant comes from the chain's own delay time.
  // The legacy form divides the whole measured Tu, excess delay included,
  // and makes the lag too slow whenever there is any.
  const Real delayTime = a.legacyForms ? Tu : chainTu;
  T1 = order > 1 ? delayTime / table.delayRatio[order] : Tn;
  tau += t.t0;
  a.form = 0;
  simulateIntoModelCurve(a, 0, T1, 0, order, CoeffArray{}, CoeffArray{}, tau);
}
