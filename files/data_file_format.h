// The data file of the companion program MIRTAN: a curve with its gain and
// the transfer function of one model-bank slot, as text lines ended by
// CR LF in code page 866. This unit makes the lines and takes a file's text
// apart again; files and the screen belong to the dialogs.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numerics/ident_types.h"
#include "state/workspace_state.h"

// The transfer function written after the points: the fields of one
// ModelBank slot. form -1 writes no block.
using ResultBlock = Model;

// Slot 1..6 of a bank.
ResultBlock bankEntry(const ModelBank& bank, int slot);
void setBankEntry(ModelBank& bank, int slot, const ResultBlock& entry);
// A result with its gain, as the comparison window stores it.
ResultBlock resultEntry(const IdentResult& result, Real K);

inline constexpr std::string_view kMirtanSignature = "Created by programm MIRTAN";

// Lines 1 to 7: title, signature, empty line, count, gain, step, axes.
std::array<std::string, 7> headerLines(int count, Real kPower, const AxisNames& names);
// The line of point i; " - " and the text only when the point has a comment.
std::string pointLine(int i, Real abscissa, Real ordinate, const CommentRef& comment);
// The lines after the last point: none for a negative form.
std::vector<std::string> resultBlockLines(const ResultBlock& result);
// Whether the file can hold a value: a real of the program's range (a
// magnitude below the smallest real is written as 0). Larger magnitudes,
// infinities and NaN cannot be written, and the reader refuses them.
bool writableValue(Real v);
// The reals of the block's form are writable.
bool writableBlock(const ResultBlock& result);
// Every value the file of this curve, gain and block would hold is.
bool writableCurve(const CurveView& curve, int count, Real kPower, const ResultBlock& result);
// A whole file, every line ended by CR LF.
std::string dataFileText(const CurveView& curve, int count, Real kPower, const AxisNames& names,
                         const ResultBlock& result);

// What a file holds. The reader writes only what it finds: the caller
// fills kPower and result with the values to keep when the file has no
// gain line or no block.
struct DataFileContent {
  int count = 0;  // points read, at most 998
  RealArray ordinate{};
  RealArray abscissa{};
  std::array<std::optional<std::string>, kTableSize> comment{};
  Real kPower = 1;
  ResultBlock result;
  bool hasResult = false;
};

enum class ReadFailure : std::uint8_t {
  none,
  notDataFile,  // line 2 is not the MIRTAN signature
  damaged,      // a line or a value could not be read
};

struct ReadReport {
  ReadFailure failure = ReadFailure::none;
  int line = 0;         // line of the failure, from 1
  std::string reason;   // what was wrong there, for a person
  bool countRead = false;   // line 4 was read: the progress bar can start
  int declaredCount = 0;    // the count as line 4 gives it
  int pointsRead = 0;       // point lines read before the failure, or all
};

// Reads a file's bytes into `content`. On failure `content` holds what was
// read so far; callers that keep nothing of a failed file ignore it.
ReadReport readDataFile(std::string_view text, DataFileContent& content);
