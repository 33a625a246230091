// A curve as a plain text file of two columns, t and y, as spreadsheets and
// loggers export it: fields separated by commas, semicolons, blanks or
// tabs, a field in double quotes taken without them, an empty field
// between two commas kept as one (the row is then refused), decimal
// commas in a line separated by semicolons, a byte order
// mark, lines starting with "#" and heading lines before the first point
// passed over. The values are held to the range a data file can hold, and
// the times must ascend.
#pragma once
#include <string_view>
#include <vector>

#include "files/data_file_format.h"

// Which rows of a curve longer than 998 points are kept: the first 998, as
// a data file's reader keeps them, or every rowStride-th over the whole
// time span (a long log identifies from its whole response).
enum class LongCurve { firstRows, wholeSpan };
int rowStride(int rows);

// Every row of a curve longer than a curve holds, for what uses them all.
struct EveryRow {
  std::vector<Real> t, y;
};

// Reads points 1..count (at most 998; declaredCount the rows found) into
// content, with no comments, KPower 1 and no transfer function. failure
// notDataFile when no line holds two numbers; damaged (with the line and
// the reason) for a row that is not two numbers, a value beyond the range
// of a real, or a time not above the one before. With `every` and the
// whole span kept, a curve of more rows than points has them all there.
ReadReport readCurveText(std::string_view text, DataFileContent& content, LongCurve keep = LongCurve::firstRows,
                         EveryRow* every = nullptr);
