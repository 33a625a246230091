// Work shared out over worker processes: the pieces come back in their
// order with what each wrote, from processes of their own; a worker that
// is killed loses its unfinished pieces and nothing waits for them; the
// parent can stop a run early.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/worker_processes.h"

namespace {

struct Delivered {
  int piece;
  workers::PieceResult result;
};

std::vector<Delivered> runAll(int workerCount, const std::vector<int>& workerOf, const std::function<int(int)>& work,
                              int stopAfter = -1) {
  std::vector<Delivered> got;
  const bool ran = workers::run(workerCount, workerOf, work, [&](int piece, const workers::PieceResult& r) {
    got.push_back({piece, r});
    return int(got.size()) != stopAfter;
  });
  EXPECT_TRUE(ran);
  return got;
}

// Writes the piece's number and the process that did it to standard
// output, a line to standard error for odd pieces, and returns piece % 3.
int reportingPiece(int piece) {
  std::printf("piece %d in %d\n", piece, int(::getpid()));
  if (piece % 2 == 1) std::fprintf(stderr, "odd piece %d\n", piece);
  return piece % 3;
}

TEST(WorkerProcesses, DeliversEveryPieceInOrderWithWhatItWrote) {
  // Three workers; worker 2 takes its pieces out of the input's order of
  // workers, as files sharing a name would.
  const std::vector<int> workerOf = {0, 1, 2, 2, 0, 1, 2};
  const std::vector<Delivered> got = runAll(3, workerOf, reportingPiece);
  ASSERT_EQ(got.size(), workerOf.size());
  std::vector<std::string> processOf(3);
  for (std::size_t k = 0; k < got.size(); ++k) {
    const workers::PieceResult& r = got[k].result;
    EXPECT_EQ(got[k].piece, int(k));
    EXPECT_FALSE(r.lost);
    EXPECT_EQ(r.status, int(k) % 3);
    const std::string prefix = "piece " + std::to_string(k) + " in ";
    ASSERT_EQ(r.out.rfind(prefix, 0), 0u) << r.out;
    const std::string pid = r.out.substr(prefix.size(), r.out.size() - prefix.size() - 1);
    EXPECT_NE(pid, std::to_string(::getpid())) << "done in the parent";
    std::string& seen = processOf[std::size_t(workerOf[k])];
    if (seen.empty()) seen = pid;
    EXPECT_EQ(pid, seen) << "one worker, one process";
    EXPECT_EQ(r.err, k % 2 == 1 ? "odd piece " + std::to_string(k) + "\n" : "");
  }
  EXPECT_NE(processOf[0], processOf[1]);
  EXPECT_NE(processOf[1], processOf[2]);
}

// Worker 0 has pieces 0, 2 and 4 and is killed during piece 2: 0 is
// delivered as done, 2 and 4 as lost with the signal named; worker 1's
// pieces are not held up.
TEST(WorkerProcesses, AKilledWorkerLosesItsUnfinishedPieces) {
  const std::vector<int> workerOf = {0, 1, 0, 1, 0, 1};
  const std::vector<Delivered> got = runAll(2, workerOf, [](int piece) {
    if (piece == 2) std::raise(SIGKILL);
    return reportingPiece(piece);
  });
  ASSERT_EQ(got.size(), workerOf.size());
  for (std::size_t k = 0; k < got.size(); ++k) {
    const bool lost = k == 2 || k == 4;
    EXPECT_EQ(got[k].result.lost, lost) << k;
    if (lost) {
      EXPECT_EQ(got[k].result.status, 1);
      EXPECT_NE(got[k].result.why.find("killed by signal 9"), std::string::npos) << got[k].result.why;
      EXPECT_TRUE(got[k].result.out.empty());
    } else {
      EXPECT_EQ(got[k].result.out.rfind("piece " + std::to_string(k), 0), 0u) << got[k].result.out;
    }
  }
}

TEST(WorkerProcesses, AWorkerThatExitsInAPieceLosesItsRest) {
  const std::vector<Delivered> got = runAll(1, {0, 0, 0}, [](int piece) {
    if (piece == 1) ::_exit(7);
    return reportingPiece(piece);
  });
  ASSERT_EQ(got.size(), 3u);
  EXPECT_FALSE(got[0].result.lost);
  EXPECT_TRUE(got[1].result.lost);
  EXPECT_TRUE(got[2].result.lost);
  EXPECT_NE(got[1].result.why.find("status 7"), std::string::npos) << got[1].result.why;
}

// The parent stops after two pieces: nothing more is delivered, and the
// run ends although a worker would never finish its piece.
TEST(WorkerProcesses, StopsWhenTheParentSaysSo) {
  const std::vector<Delivered> got = runAll(
      2, {0, 1, 0, 1},
      [](int piece) {
        if (piece == 3)
          for (;;) ::pause();
        return reportingPiece(piece);
      },
      2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].piece, 1);
}

TEST(WorkerProcesses, RefusesWorkersOutsideTheCount) {
  bool called = false;
  EXPECT_FALSE(workers::run(2, {0, 2}, reportingPiece, [&](int, const workers::PieceResult&) { return called = true; }));
  EXPECT_FALSE(called);
  EXPECT_GE(workers::available(), 1);
}

}  // namespace
