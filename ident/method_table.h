// The identification methods, one record each, in the order and with the
// numbers of the methods menu: the menu, the batch tool and the tests
// read them from here.
#pragma once
#include <span>
#include <string_view>

#include "numerics/ident_types.h"
#include "numerics/kardashov_kornuhin.h"
#include "numerics/shared_numerics.h"
#include "state/language.h"

// Which computation a method is a variant of.
enum class MethodFamily {
  strejc, naslin, broida, rotach, orman, nomogram, area, simoyu,
  sequentialIntegration, sequentialLogarithmation, troshin, troshinNomogram,
  kardashovKornuhin,
};

// A transient method: the object curve in `a`, the result's fields and
// the settings of the parameter dialog.
using TransientEntry = void (*)(const MethodArgs& a, IdentResult& r, IdentSettings& st);
// The frequency method, its result's fields.
using FrequencyEntry = void (*)(const FrequencyArgs& a, IdentResult& r);

struct MethodRecord {
  int number;         // in the menu of its kind, from 1
  LanguagePair name;  // as the menu shows it
  int kind;           // kTransient or kFrequency
  MethodFamily family;
  int notice;  // the message the parameter dialog is preceded by, 0 none
  TransientEntry transient;
  FrequencyEntry frequency;
};

// The methods of the menu of `kind`, numbers 1..size().
std::span<const MethodRecord> methodsOf(int kind);
// The method `number` of that menu; nullptr when there is none.
const MethodRecord* findMethod(int kind, int number);

// The menu texts of the current language ("" for no such method).
std::string_view methodName(int kind, int number);
int methodCount(int kind);
