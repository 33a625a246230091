// The identification records shared by the methods, the methods menu and
// the comparison window: the current result, the settings of the parameter
// dialogs and the six-slot model bank.
#pragma once
#include <array>
#include <string>
#include <cstdint>

#include "model.h"
#include "real.h"

// Outcome codes of IdentResult.failure.
inline constexpr int kIdentOk = 0;
inline constexpr int kNotStepResponse = 1;
inline constexpr int kNoFrequencyResponse = 2;
inline constexpr int kMethodUnsuitable = 3;
inline constexpr int kSimulationRefused = 4;

// What a method gives: its model (the gain left at 0) and its outcome.
struct IdentResult : Model {
  std::int16_t failure = 0;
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

  // The step response's integration as the settings give it: the step in
  // fixed-step mode, the precision under step control.
  Integration integration() const {
    return {integrationMode, endTime, integrationMode == 0 ? integrationStep : precision};
  }
};

inline constexpr int kBankSlots = 6;

// The comparison window's six models (index 0 is slot 1), each with its
// gain.
struct ModelBank {
  std::array<Model, kBankSlots> slot{};
  // The overlaid build's text of each slot (up to 255 characters), shown
  // in the panel: the name of the method that gave the result.
  std::array<std::string, kBankSlots> slotCaption{};
};
