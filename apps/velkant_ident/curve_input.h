// Reading one input file of velkant-ident: a data file, else two columns
// of t, y; and whether the curve can be identified at all.
#pragma once
#include <memory>
#include <string>

#include "files/data_file_format.h"
#include "files/two_column_text.h"

struct InputCurve {
  std::unique_ptr<DataFileContent> content = std::make_unique<DataFileContent>();
  bool dataFile = false;
  // Every row of a log longer than the curve: the methods see the curve,
  // the fits all of them. Empty when the curve holds every row.
  EveryRow rows;
};

// False (the reason written with the file and line) when the file cannot
// be read or used: missing, empty, damaged, neither format.
bool readInputCurve(const std::string& file, InputCurve& curve);

// Puts the curve into the workspace's point table, as a load does.
void placeInWorkspace(const DataFileContent& c);

// Whether the curve in the point table can be identified as `kind`: at
// least 4 points, ascending times for a step response, a "w=" frequency
// in every comment for a frequency response. False with the reason
// written (the line of a data file's point named).
bool usableCurve(const std::string& file, const InputCurve& curve, int kind);
