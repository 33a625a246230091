// What velkant-ident prints of a curve's rows: a table a person reads (at
// most 120 characters a line, or the width of the terminal, only the
// parameters of each row's form), or one JSON object per row for scripts.
#pragma once
#include <string>

#include "apps/velkant_ident/curve_runs.h"

// The table's lines as wide as `columns` (from 40 to 120; 0: 120); a row
// too long breaks between its fields, never inside a number.
void setTableWidth(std::size_t columns);
// The heading lines of a curve's table.
std::string tableHeading(const CurveRun& run, bool refined);
// One row of the table, without the line end.
std::string tableRow(const CurveRun& run, const MethodRow& row, bool refined);
// One JSON object, without the line end; modelFile is the model file
// written for the row ("" for none).
std::string jsonRow(const CurveRun& run, const MethodRow& row, const std::string& modelFile);

std::string_view failureMeaning(int failure);
