/*
 * Keeps one constant table of records for the transient menu and one for the frequency menu, and
 * looks methods up in them by kind and number. A record's entry is a thin adapter that calls the
 * computation with the result fields it is to fill; where the computation does not supply the
 * order or the numerator, the adapter sets it after the call. Lookup goes by position, which is
 * sound because the numbering is checked when the program is built.
 */
#include "ident/method_table.h"

#include <array>
#include <cmath>

#include "numerics/area_method.h"
#include "numerics/broida.h"
#include "numerics/naslin.h"
#include "numerics/nomogram.h"
#include "numerics/orman.h"
#include "numerics/rotach.h"
#include "numerics/sequential_integration.h"
#include "numerics/sequential_logarithmation.h"
#include "numerics/simoyu.h"
#include "numerics/strejc.h"
#include "numerics/troshin.h"
#include "numerics/troshin_nomogram.h"
#include "platform/cp866.h"
#include "state/workspace_state.h"

namespace {

// The order the Troshin methods leave, rounded to the nearest integer.
// DEPARTURE: an order typed beyond the 16-bit range is held at its end
// instead of overflowing the rounding.
std::int16_t roundedOrder(Real assumedOrder) {
  // Infinity gives 0 just as NaN does, not the end of the range, so the clamp below sees finite
  // values only.
  if (!std::isfinite(assumedOrder)) return 0;
  // The clamp comes before the rounding so that the narrowing to 16 bits cannot overflow: 40000 is
  // held at 32767. Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
  const long n = std::lround(std::fmax(-32768.0, std::fmin(32767.0, assumedOrder)));
  return std::int16_t(n);
}

// The sequential methods find a denominator; the numerator is 1.
template <auto method>
void sequential(const MethodArgs& a, IdentResult& r, IdentSettings&) {
  // The method fills the delay and the denominator; the three lines after it complete the
  // fraction. B1 is cleared as well as m, because r is the shared result and may still hold the
  // numerator of an earlier run.
  method(a, r.tau, r.n, r.A0, r.A1, r.A2, r.A3);
  r.m = 0;
  r.B0 = 1;
  r.B1 = 0;
}

// The variant is a template argument, not a parameter, so that each instance has exactly the
// signature of TransientEntry and its address can stand in the table.
template <int variant>
void troshin(const MethodArgs& a, IdentResult& r, IdentSettings& st) {
  troshinMethod(variant, a, r.tau, st.assumedOrder, r.T1);
  // Must follow the call: the method leaves its order in st.assumedOrder, and n is taken from
  // there. An order of 3.6 gives n = 4, while the setting keeps the fraction.
  r.n = roundedOrder(st.assumedOrder);
}

template <int variant>
void troshinNomogram(const MethodArgs& a, IdentResult& r, IdentSettings& st) {
  troshinNomogramMethod(variant, a, r.tau, st.assumedOrder, r.T1);
  // As for the Troshin methods, the order is read only once the nomogram has left it in the
  // settings.
  r.n = roundedOrder(st.assumedOrder);
}

template <int variant>
void orman(const MethodArgs& a, IdentResult& r, IdentSettings&) {
  ormanMethod(variant, a, r.tau, r.T1, r.T2);
  // In a model of form 2, n counts the T2 lags that follow the single T1 lag, so 1 stands for two
  // lags in all.
  r.n = 1;
}

// The parameter dialog's notices: the Troshin methods ask for the order
// the plant is assumed to have, their nomograms for its range.
constexpr int kAssumedOrderNotice = 34;
constexpr int kNomogramOrderNotice = 35;

using F = MethodFamily;
// A record's place decides which menu row runs it, so a new method needs the next number and a
// larger array size. The transient entry is set in each of these records and the frequency entry
// is null. The lambdas capture nothing, which is what lets them convert to plain function
// pointers.
constexpr std::array<MethodRecord, 19> kTransientMethods = {{
    {1, {"Streik", "Стрейка"_cp}, kTransient, F::strejc, 0,
     [](const MethodArgs& a, IdentResult& r, IdentSettings&) { identifyStrejc(a, r.tau, r.n, r.T1); }, nullptr},
    {2, {"Naslen-1", "Наслена-1"_cp}, kTransient, F::naslin, 0,
     [](const MethodArgs& a, IdentResult& r, IdentSettings&) { identifyNaslin1(a, r.tau, r.n, r.T1); }, nullptr},
    {3, {"Naslen-2", "Наслена-2"_cp}, kTransient, F::naslin, 0,
     [](const MethodArgs& a, IdentResult& r, IdentSettings&) { identifyNaslin2(a, r.tau, r.n, r.T1); }, nullptr},
    {4, {"Broid-1", "Бройда-1"_cp}, kTransient, F::broida, 0,
     [](const MethodArgs& a, IdentResult& r, IdentSettings&) {
       identifyBroida1(a, r.tau, r.T1);
       r.n = 1;
     }, nullptr},
    {5, {"Broid-2(modificate)", "Бройда-2(модифицированный)"_cp}, kTransient, F::broida, 0,
     [](const MethodArgs& a, IdentResult& r, IdentSettings&) {
       identifyBroida2(a, r.tau, r.T1);
       r.n = 1;
     }, nullptr},
    {6, {"Rotach", "Рoтача"_cp}, kTransient, F::rotach, 0,
     [](const MethodArgs& a, IdentResult& r, IdentSettings&) { rotachMethod(a, r.tau, r.n, r.T1, r.T2); },
     nullptr},
    {7, {"Orman-1", "Ормана (вариант-1)"_cp}, kTransient, F::orman, 0, orman<1>, nullptr},
    {8, {"Orman-2", "Ормана (вариант-2)"_cp}, kTransient, F::orman, 0, orman<2>, nullptr},
    {9, {"Nomogramms", "Номограмм"_cp}, kTransient, F::nomogram, 0,
     [](const MethodArgs& a, IdentResult& r, IdentSettings&) {
       identifyNomogram(a, r.tau, r.T1, r.T2);
       r.n = 1;
     }, nullptr},
    {10, {"Square", "Площадей"_cp}, kTransient, F::area, 0,
     [](const MethodArgs& a, IdentResult& r, IdentSettings&) {
       identifyArea(a, r.tau, r.T1, r.T2);
       r.n = 1;
     }, nullptr},
    {11, {"Simou", "Симою"_cp}, kTransient, F::simoyu, 0,
     [](const MethodArgs& a, IdentResult& r, IdentSettings&) {
       // Numerator and denominator both come from the computation here, so nothing is set
       // afterwards.
       identifySimoyu(a, r.tau, r.m, r.B0, r.B1, r.n, r.A0, r.A1, r.A2, r.A3);
     }, nullptr},
    {12, {"Secvential integration", "Последовательного интегрирования"_cp}, kTransient,
     F::sequentialIntegration, 0,
     sequential<sequentialIntegrationMethod>, nullptr},
    {13, {"Secvential logarifmation", "Последовательного логарифмирования "_cp}, kTransient,
     F::sequentialLogarithmation, 0,
     sequential<sequentialLogarithmationMethod>, nullptr},
    {14, {"Troshin-1", "Трошина (вариант-1)"_cp}, kTransient, F::troshin, kAssumedOrderNotice, troshin<1>, nullptr},
    {15, {"Troshin-2", "Трошина (вариант-2)"_cp}, kTransient, F::troshin, kAssumedOrderNotice, troshin<2>, nullptr},
    {16, {"Troshin-3", "Трошина (вариант-3)"_cp}, kTransient, F::troshin, kAssumedOrderNotice, troshin<3>, nullptr},
    {17, {"Troshin-4", "Трошина (вариант-4)"_cp}, kTransient, F::troshin, kAssumedOrderNotice, troshin<4>, nullptr},
    {18, {"Troshin Nomogramme (sublevel-1)", "Номограмм Трошина (вариант-1)"_cp}, kTransient, F::troshinNomogram,
     kNomogramOrderNotice, troshinNomogram<1>, nullptr},
    {19, {"Troshin Nomogramme (sublevel-2)", "Номограмм Трошина (вариант-2)"_cp}, kTransient, F::troshinNomogram,
     kNomogramOrderNotice, troshinNomogram<2>, nullptr},
}};

// Here the transient entry is the null one, so a caller must pick the entry that matches the kind
// it looked up.
constexpr std::array<MethodRecord, 1> kFrequencyMethods = {{
    {1, {"Kardashov-Kornuhin", "Кардашов-Корнюхин"_cp}, kFrequency, F::kardashovKornuhin, 0, nullptr,
     [](const FrequencyArgs& a, IdentResult& r) {
       // The argument order differs from that of identifySimoyu: n and B0 come before the
       // denominator, m and B1 after it.
       identifyKardashovKornuhin(a, r.tau, r.n, r.B0, r.A0, r.A1, r.A2, r.A3, r.m, r.B1);
     }},
}};

// Every record's number is its place in its menu.
constexpr bool numberedInOrder(std::span<const MethodRecord> methods) {
  for (std::size_t i = 0; i < methods.size(); ++i)
    if (methods[i].number != int(i) + 1) return false;
  return true;
}
// findMethod indexes by number - 1, so a record out of place would run a method other than the one
// named. A size larger than the list fails here too, since the records left over have number 0.
static_assert(numberedInOrder(kTransientMethods) && numberedInOrder(kFrequencyMethods));

}  // namespace

// Any kind other than kFrequency gets the transient table.
std::span<const MethodRecord> methodsOf(int kind) {
  if (kind == kFrequency) return kFrequencyMethods;
  return kTransientMethods;
}

// The pointer refers to a constant table that lives as long as the program, so callers may keep it
// and must not free it. Number 19 gives the last transient record, 0 or 20 gives nullptr.
const MethodRecord* findMethod(int kind, int number) {
  const std::span<const MethodRecord> methods = methodsOf(kind);
  if (number < 1 || number > int(methods.size())) return nullptr;
  return &methods[std::size_t(number - 1)];
}

std::string_view methodName(int kind, int number) {
  const MethodRecord* m = findMethod(kind, number);
  return m ? pickLanguage(m->name) : std::string_view();
}

int methodCount(int kind) { return int(methodsOf(kind).size()); }
