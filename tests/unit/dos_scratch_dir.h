// A fresh directory for file-service tests: made current while the test
// runs, removed afterwards.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "platform/dos_files.h"

class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    previous_ = fs::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One level below the temporary directory, whatever the test's name: a
    // case name after a "/" would leave its parent behind, owned by whoever
    // ran the tests first, and a second user could not run them.
    std::string name = info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("velkant_" + name + "_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    fs::current_path(dir_);
    dos::ioResult();
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
    dos::ioResult();
  }
  // The scratch directory as the program spells paths (code page 866).
  std::string dir() const { return dir_.string(); }
  static void writeBytes(const std::string& name, std::string_view bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string readBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path previous_, dir_;
};

// A chain of directories below the current one whose path is longer than a
// path may be: entered step by step, and removed the same way from `top`.
inline constexpr int kDeepSteps = 24;
inline const std::string kDeepName(200, 'd');

inline void enterDeepChain() {
  for (int i = 0; i < kDeepSteps; ++i) {
    ASSERT_EQ(::mkdir(kDeepName.c_str(), 0755), 0);
    ASSERT_EQ(::chdir(kDeepName.c_str()), 0);
  }
}
inline void removeDeepChainBelow(const std::string& top) {
  for (int depth = kDeepSteps; depth > 0; --depth) {
    ASSERT_EQ(::chdir(top.c_str()), 0);
    for (int i = 0; i < depth - 1; ++i) ASSERT_EQ(::chdir(kDeepName.c_str()), 0);
    std::filesystem::remove_all(kDeepName);  // the last level, by a short path
  }
  ASSERT_EQ(::chdir(top.c_str()), 0);
}
