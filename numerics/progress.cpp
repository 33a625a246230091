/*
 * One shared, stateless reporter whose calls do nothing.
 */
#include "progress.h"

namespace {
class NoProgress final : public ProgressReport {
 public:
  void open() override {}
  void step(int, int) override {}
  void close() override {}
};
}  // namespace

ProgressReport& noProgress() {
  // Static, so the returned reference outlives the call.
  static NoProgress none;
  return none;
}
