// The model's two response entries against responses worked by hand:
// 1 / (2p + 1) steps to 1 - e^(-t/2), and at w = 0.5 its W(jw) is
// 1 / (1 + j) = 0.5 - 0.5j.
#include <gtest/gtest.h>

#include <cmath>

#include "numerics/ident_types.h"
#include "numerics/model_response.h"

namespace {

// Drives the step and frequency simulations with small first-order models. Each test builds its
// model with lag(), has the simulation fill a Response through points(), then checks the returned
// code and the samples, which count from index 1.
struct Response {
  RealArray t{}, y{};
  std::int16_t count = 0;
  // Refers to this object's own arrays and count, so the Response must outlive the call that fills
  // it.
  ResponsePoints points() { return {t, y, count}; }
};

Model lag(int form) {
  Model m;
  m.form = std::int16_t(form);
  m.n = 1;
  // Form 0 takes its time constant from T1; form 1 describes the same lag by A0 + A1 p = 1 + 2p.
  if (form == 0) m.T1 = 2;
  m.A0 = 1;
  m.A1 = 2;
  m.B0 = 1;
  return m;
}

TEST(ModelResponseTest, StepResponseOfOneLagInEitherFormFollowsItsExponential) {
  for (int form : {0, 1}) {
    SCOPED_TRACE(form);
    Response r;
    ASSERT_EQ(stepResponse(lag(form), {0, 10, 0.05}, r.points(), noProgress()), kIdentOk);
    // Without this floor a curve of very few points would pass the loop below almost unchecked.
    ASSERT_GT(r.count, 150);
    EXPECT_EQ(r.t[1], 0);
    EXPECT_EQ(r.y[1], 0);
    for (int i = 2; i <= r.count; ++i) EXPECT_NEAR(r.y[i], 1 - std::exp(-r.t[i] / 2), 1e-3) << r.t[i];
  }
}

TEST(ModelResponseTest, StepResponseReadsTheNumeratorsSecondTermOnlyAtOrderOne) {
  Model m = lag(1);
  m.B1 = 5;  // not part of a model of numerator order 0
  Response plain, ignored;
  ASSERT_EQ(stepResponse(lag(1), {0, 10, 0.05}, plain.points(), noProgress()), kIdentOk);
  ASSERT_EQ(stepResponse(m, {0, 10, 0.05}, ignored.points(), noProgress()), kIdentOk);
  // Exact comparison of the whole arrays, unused entries included; both start zeroed.
  EXPECT_EQ(plain.y, ignored.y);
  m.m = 1;
  Response lead;
  ASSERT_EQ(stepResponse(m, {0, 10, 0.05}, lead.points(), noProgress()), kIdentOk);
  // The exact gap is 2.5 e^(-t/2), above 0.5 until t is about 3.2, so the margin is loose this
  // early.
  EXPECT_GT(lead.y[3], plain.y[3] + 0.5) << "(5p + 1) / (2p + 1) jumps to 2.5 at once";
}

TEST(ModelResponseTest, StepResponseRefusesWhatCannotBeSimulated) {
  Model m = lag(0);
  Response r;
  // A marker value: neither refusal may touch the count.
  r.count = 7;
  EXPECT_EQ(stepResponse(m, {0, 0, 0.05}, r.points(), noProgress()), kSimulationRefused) << "no time to run";
  m.n = 16;
  EXPECT_EQ(stepResponse(m, {0, 10, 0.05}, r.points(), noProgress()), kSimulationRefused) << "no such order";
  EXPECT_EQ(r.count, 7);
}

TEST(ModelResponseTest, FrequencyResponseStartsAtTheGridsFirstFrequency) {
  Response r;
  // Re goes into t and Im into y, so the frequencies need an array of their own.
  RealArray w{};
  ASSERT_EQ(frequencyResponse(lag(1), {0.5, 1.5, 0.01}, r.points(), w, noProgress()), kIdentOk);
  EXPECT_DOUBLE_EQ(w[1], 0.5);
  EXPECT_NEAR(r.t[1], 0.5, 1e-12);   // Re
  EXPECT_NEAR(r.y[1], -0.5, 1e-12);  // Im
  Model empty = lag(1);
  empty.n = 16;
  EXPECT_EQ(frequencyResponse(empty, {0.5, 1.5, 0.01}, r.points(), w, noProgress()), kNoFrequencyResponse);
}

}  // namespace
