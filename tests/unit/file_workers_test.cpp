// The files of a batch shared out over worker processes: files that could
// claim one output name share a worker, in their order; the rest spread
// evenly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/velkant_ident/file_workers.h"
#include "support/case_name.h"

namespace {

struct SharingCase {
  const char* name;
  std::vector<std::string> files;
  NamedOutputs outputs;
  int jobs;
  std::vector<int> workerOf;
  int workerCount;
};

class FileWorkers : public ::testing::TestWithParam<SharingCase> {};

TEST_P(FileWorkers, SharesTheFilesOut) {
  const SharingCase& c = GetParam();
  int workerCount = 0;
  EXPECT_EQ(workerOfFiles(c.files, c.outputs, c.jobs, workerCount), c.workerOf);
  EXPECT_EQ(workerCount, c.workerCount);
}

const NamedOutputs kNothing{}, kModels{true, false}, kPictures{false, true};

INSTANTIATE_TEST_SUITE_P(
    Runs, FileWorkers,
    ::testing::Values(
        SharingCase{"NothingNamedEveryFileByItself", {"a/LAG1.DAT", "b/LAG1.DAT", "c.csv", "d.csv", "e.csv"}, kNothing,
                    2, {0, 1, 0, 1, 0}, 2},
        SharingCase{"EqualBaseNamesTogether", {"a/LAG1.DAT", "LAG3.DAT", "b/LAG1.DAT", "LEAD.DAT"}, kPictures, 4,
                    {0, 1, 0, 2}, 3},
        // Model files are named after five characters: chain0 and chain1
        // both write chain_07.DAT.
        SharingCase{"ModelsByFiveCharacters", {"chain0.csv", "chain1.csv", "lead0.csv", "chain2.csv"}, kModels, 4,
                    {0, 0, 1, 0}, 2},
        SharingCase{"ThePicturesOfChainsApart", {"chain0.csv", "chain1.csv", "lead0.csv", "chain2.csv"}, kPictures, 4,
                    {0, 1, 2, 3}, 4},
        // "ab" takes ab.png, then ab-2.png, the name of "ab-2"'s picture.
        SharingCase{"ANameAndItsNextName", {"ab.csv", "cd.csv", "ab-2.csv"}, kPictures, 3, {0, 1, 0}, 2},
        SharingCase{"OneJob", {"a.csv", "b.csv"}, kNothing, 1, {0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
