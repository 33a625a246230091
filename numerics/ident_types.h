// The identification records shared by the methods, the methods menu and
// the comparison window: the current result, the settings of the parameter
// dialogs and the six-slot model bank.
#pragma once
#include <array>
#include <string>
#include <cstdint>

#include "real.h"

// Outcome codes of IdentResult.failure.
inline constexpr int kIdentOk = 0;
inline constexpr int kNotStepResponse = 1;
inline constexpr int kNoFrequencyResponse = 2;
inline constexpr int kMethodUnsuitable = 3;
inline constexpr int kSimulationRefused = 4;

struct IdentResult {
  std::int16_t failure = 0;
  std::int16_t form = -1;  // -1 none, 0, 1 or 2
  std::int16_t m = 0;
  std::int16_t n = 0;
  Real B0 = 0, B1 = 0;
  Real A0 = 0, A1 = 0, A2 = 0, A3 = 0;
  Real tau = 0;
  Real T1 = 0;
  Real T2 = 0;
};

struct IdentSettings {
  std::int16_t integrationMode = 0;  // 0 fixed step, 1 step control
  Real integrationStep = 0;
  Real precision = 0;
  Real endTime = 0;
  Real assumedOrder = 1;
  Real wBegin = 0, wEnd = 1, wStep = 0.1;
  // The methods in the DOS program's legacy forms, faults included, for
  // comparing with results computed by it; the program itself always uses
  // the mended forms (velkant-ident --legacy sets this).
  bool legacyForms = false;
};

inline constexpr int kBankSlots = 6;

// Stored field by field, one array of six entries per field (index 0 is
// slot 1).
struct ModelBank {
  std::array<std::int16_t, kBankSlots> form{-1, -1, -1, -1, -1, -1};
  std::array<std::int16_t, kBankSlots> m{}, n{};
  std::array<Real, kBankSlots> B0{}, B1{}, A0{}, A1{}, A2{}, A3{}, tau{}, T1{}, T2{}, K{};
  // The overlaid build's text of each slot (up to 255 characters), shown
  // in the panel: the name of the method that gave the result.
  std::array<std::string, kBankSlots> slotCaption{};
};
