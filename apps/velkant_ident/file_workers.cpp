#include "apps/velkant_ident/file_workers.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "apps/velkant_ident/output_files.h"

namespace {

// The part of a base name every name claimed for its file begins with:
// curve files and pictures take the whole base name, model files its
// first five characters, each perhaps followed by "-2" and so on. Two
// files can only claim one name when one such part begins the other.
// Five bytes are never more than five characters, so they serve.
std::string namePrefix(const std::string& file, NamedOutputs outputs) {
  return outputs.models ? baseNameOf(file).substr(0, 5) : baseNameOf(file);
}

bool mayClash(std::string_view a, std::string_view b) {
  return a.size() <= b.size() ? b.substr(0, a.size()) == a : a.substr(0, b.size()) == b;
}

std::size_t rootOf(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

std::vector<int> workerOfFiles(const std::vector<std::string>& files, NamedOutputs outputs, int jobs,
                               int& workerCount) {
  const std::size_t n = files.size();
  const bool naming = outputs.models || outputs.curvesOrPlots;
  std::vector<std::string> prefixes;
  for (const std::string& f : files) prefixes.push_back(namePrefix(f, outputs));
  // Groups of files that may clash, joined through any file between them;
  // each group is named by its first file.
  std::vector<std::size_t> parent(n);
  std::iota(parent.begin(), parent.end(), std::size_t(0));
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (naming && mayClash(prefixes[i], prefixes[j])) {
        const std::size_t a = rootOf(parent, i), b = rootOf(parent, j);
        parent[std::max(a, b)] = std::min(a, b);
      }
  std::vector<std::size_t> groupSize(n, 0);
  std::size_t groups = 0;
  for (std::size_t i = 0; i < n; ++i) groups += groupSize[rootOf(parent, i)]++ == 0 ? 1 : 0;
  workerCount = int(std::max<std::size_t>(1, std::min<std::size_t>(std::size_t(std::max(jobs, 1)), groups)));
  // In input order, each group to the worker with the fewest files so far.
  std::vector<std::size_t> load(std::size_t(workerCount), 0);
  std::vector<int> workerOfGroup(n, -1), workerOf(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t g = rootOf(parent, i);
    if (workerOfGroup[g] < 0) {
      workerOfGroup[g] = int(std::min_element(load.begin(), load.end()) - load.begin());
      load[std::size_t(workerOfGroup[g])] += groupSize[g];
    }
    workerOf[i] = workerOfGroup[g];
  }
  return workerOf;
}
