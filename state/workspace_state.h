// The workspace state shared by the whole program, created
// once at start-up and alive until the program ends. The object curve
// (PointTable), the buffer for a model's response (ModelCurve), the kind
// of curve with its axis names, the visible ranges, the normalisation
// gain KPower, the pixel mapping of the plot and a few flags.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/cp866.h"
#include "platform/heap.h"
#include "numerics/real.h"
#include "state/language.h"

inline constexpr int kCommentLength = 35;

// A point's comment: its own heap block with room for 35 characters.
struct CommentBlock {
  heap::Block block;
  std::string text;  // code page 866, at most 35 characters
};
// A reference to a comment text; empty means absent. Tables that share a
// text (the comparison window's slots) hold references to the same block.
using CommentRef = std::shared_ptr<CommentBlock>;
using CommentArray = std::array<CommentRef, kTableSize>;

// Creates a comment block for `text` (cut to 35 characters); the program
// ends with "Not  memory" when the heap cannot hold it.
CommentRef makeComment(std::string_view text);
inline std::string_view commentText(const CommentRef& c) {
  return c ? std::string_view(c->text) : std::string_view();
}

struct PointTable {
  RealArray ordinate{};   // X of a transient response, Im of a frequency response
  RealArray abscissa{};   // t of a transient response, Re of a frequency response
  CommentArray comment{};
  std::int16_t count = 0;
  std::int16_t current = 0;
};

struct ModelCurve {
  RealArray ordinate{};
  RealArray abscissa{};
  CommentArray comment{};
  std::int16_t count = 0;
};

struct AxisNames {
  std::string ordinateName = "Y";
  std::string abscissaName = "X";
};

struct ScaleRange {
  Real absMin = 0, absMax = 1, ordMin = 0, ordMax = 1;
};

struct PlotMapping {
  Real absScale = 1;
  Real ordScale = 1;
  std::int16_t originX = 20;
  std::int16_t originY = 225;
  std::int16_t left = 20;
  std::int16_t right = 395;
  std::int16_t top = 10;
  std::int16_t bottom = 225;
};

inline constexpr int kTransient = 1;
inline constexpr int kFrequency = 2;

struct WorkspaceState {
  PointTable pointTable;
  ModelCurve modelCurve;
  std::int16_t CurveKind = kTransient;
  AxisNames axisNames;
  ScaleRange CurrentScale;
  std::array<ScaleRange, 3> SavedScale{};  // indexed by CurveKind (1, 2)
  Real KPower = 1;
  PlotMapping plotMapping;
  std::uint8_t DrawMode = 0;
  std::string CurrentFileName;
  std::uint8_t FileOpFailed = 0;
  std::int16_t Language = kRussian;
  std::int16_t MainMenuItem = 1;
  // What the start-up allocations take from the heap.
  heap::Block pointArrays, modelArrays, commentRefs;
};

// The one instance (the module WorkspaceState of the program).
WorkspaceState& ws();

// Creates the store with its start values and charges the heap for its
// arrays. Called by start-up; tests call it to begin from a clean state.
void initCurveStore();

void deletePoint(int k);
void releaseComments(int n);
void storeScale(int kind);
void restoreScale(int kind);

// The arrays of a curve, read in place.
struct CurveView {
  const RealArray& ordinate;
  const RealArray& abscissa;
  const CommentArray& comment;
};
// The object curve's.
CurveView pointTableView();
