/*
 * Holds the single workspace instance and keeps its point table dense: points fill slots 1 to
 * count without gaps. The curve values live in the structure itself, and the heap blocks only
 * charge the heap for the arrays' size. A charge that fails ends the program, so callers here need
 * no error path.
 */
#include "state/workspace_state.h"

#include "state/program_end.h"

namespace {
WorkspaceState gWorkspace;

// The original run time's real takes six bytes, a reference four.
constexpr std::size_t kRealBytes = 6;
constexpr std::size_t kReferenceBytes = 4;
constexpr std::size_t kCommentBlockBytes = kCommentLength + 1;

heap::Block allocateOrEnd(std::size_t bytes) {
  heap::Block b = heap::allocate(bytes);
  if (!b) endWithNotMemory();
  return b;
}
}  // namespace

WorkspaceState& ws() { return gWorkspace; }

std::int16_t programLanguage() { return gWorkspace.Language; }

CurveView pointTableView() {
  const PointTable& t = gWorkspace.pointTable;
  return {t.ordinate, t.abscissa, t.comment};
}

CommentRef makeComment(std::string_view text) {
  auto c = std::make_shared<CommentBlock>();
  // Each comment is charged the full 35 + 1 = 36 bytes, however short its text.
  c->block = allocateOrEnd(kCommentBlockBytes);
  c->text = std::string(text.substr(0, kCommentLength));
  return c;
}

void initCurveStore() {
  WorkspaceState& s = gWorkspace;
  // The old blocks are given back first, so a repeated call does not charge the heap twice.
  s.pointArrays.release();
  s.modelArrays.release();
  s.commentRefs.release();
  s = WorkspaceState{};
  s.pointArrays = allocateOrEnd(2 * kTableSize * kRealBytes);
  s.modelArrays = allocateOrEnd(2 * kTableSize * kRealBytes);
  s.commentRefs = allocateOrEnd(2 * kTableSize * kReferenceBytes);
  s.SavedScale[kTransient] = ScaleRange{0, 1, 0, 1};
  s.SavedScale[kFrequency] = ScaleRange{-1, 1, -1, 1};
}

void deletePoint(int k) {
  PointTable& t = gWorkspace.pointTable;
  if (k < 1 || k > t.count) return;
  t.comment[k].reset();
  // With count 5 and k 3, points 4 and 5 move to slots 3 and 4, and count becomes 4.
  for (int i = k; i < t.count; ++i) {
    t.ordinate[i] = t.ordinate[i + 1];
    t.abscissa[i] = t.abscissa[i + 1];
    t.comment[i] = std::move(t.comment[i + 1]);
  }
  t.comment[t.count].reset();
  --t.count;
}

void releaseComments(int n) {
  PointTable& t = gWorkspace.pointTable;
  // The second bound keeps a too large n inside the array. A text shared with another table lives
  // on until its last reference goes.
  for (int i = 1; i <= n && i < kTableSize; ++i) t.comment[i].reset();
}

void storeScale(int kind) { gWorkspace.SavedScale[kind] = gWorkspace.CurrentScale; }
void restoreScale(int kind) { gWorkspace.CurrentScale = gWorkspace.SavedScale[kind]; }
