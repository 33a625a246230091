// Work shared out over forked worker processes. Each worker does its
// pieces one after another in the order given; what a piece writes to
// standard output and standard error is caught in the worker and sent to
// the parent, which hands the pieces on strictly in their order, each as
// soon as it and all before it are done. A worker copies the parent's
// whole state when it starts, so that the pieces may use (and change)
// shared state as a single process would, each worker its own copy.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace workers {

// The processors this process may run on; 1 where there are no worker
// processes (the browser build).
int available();

struct PieceResult {
  std::string out, err;  // what the piece wrote to standard output and error
  int status = 0;        // what the piece returned
  bool lost = false;     // its worker ended, or could not start, before finishing it
  std::string why;       // then how, in plain words
};

// Does work(k) for each piece k = 0 .. workerOf.size() - 1 in the worker
// workerOf[k] (0 .. workerCount - 1) and calls deliver(k, result) in the
// parent for k = 0, 1, 2 ... in order. A worker that dies takes the
// pieces it had not finished with it: they are delivered lost, never
// waited for. When deliver returns false the workers still running are
// ended and nothing more is delivered. False when no worker could be
// started; nothing was done then.
bool run(int workerCount, const std::vector<int>& workerOf, const std::function<int(int piece)>& work,
         const std::function<bool(int piece, const PieceResult& result)>& deliver);

}  // namespace workers
