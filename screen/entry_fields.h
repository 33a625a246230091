// The one-line entry fields: a numeric field for reals and a text field.
// The rectangle is relative to the caller's viewport.
#pragma once
#include <string>
#include <string_view>

#include "numerics/real.h"

// The number a field's text reads as; 0, with message 2, when it does not
// read.
Real enteredNumber(std::string_view text);

// Sets `value` to the number typed on Enter (0 and message 2 when it does
// not read); leaves it untouched on Esc.
void numericField(int x1, int y1, int x2, int y2, Real initial, Real& value);
void textField(int x1, int y1, int x2, int y2, std::string_view initial, std::string& value);

// The cursor "_" at pixel p from the field's left edge.
void cursorLeft(int& p);
void cursorRight(int& p);
