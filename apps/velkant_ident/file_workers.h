// The files of a run shared out over worker processes (--jobs). Output
// files are named in the order a process claims them (RunFileNames), so
// files that could claim the same name go to one worker in input order
// and every name comes out as one process gives it.
#pragma once
#include <string>
#include <vector>

// What a run writes besides its output, for the names it claims.
struct NamedOutputs {
  bool models = false;          // named after five characters of the file's base name
  bool curvesOrPlots = false;   // named after the whole base name
};

// The worker (0 .. workerCount - 1) of each file: files that could claim
// one name go together, the groups spread so that each worker has about
// as many files; workerCount is at most `jobs` and the number of groups.
std::vector<int> workerOfFiles(const std::vector<std::string>& files, NamedOutputs outputs, int jobs,
                               int& workerCount);
