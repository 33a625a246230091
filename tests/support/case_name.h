// Names each case of a parametrised test after the `name` of its record, so
// a failure reads "Forms/TransferPanel.Draws/Polynomial" and not a dump of
// the record's bytes. Test names take only letters, digits and '_': any
// other character of a case name becomes '_'.
//
// Including this header also makes GoogleTest print such a record as its
// name wherever it shows a parameter: in --gtest_list_tests and in the
// "GetParam() = ..." line of a failure.
#pragma once
#include <concepts>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

inline std::string caseName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && !(c >= '0' && c <= '9')) c = '_';
  }
  return out;
}

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return caseName(info.param.name);
  }
};

namespace case_name {

template <class Case>
concept Named = requires(const Case& c) {
  { c.name } -> std::convertible_to<std::string_view>;
};

// Found by argument-dependent lookup for the records below; preferred to
// GoogleTest's own byte dump as the more constrained of the two.
template <Named Case>
void PrintTo(const Case& c, std::ostream* os) {
  *os << std::string_view(c.name);
}

}  // namespace case_name

// The records of a test file live at file scope or in its unnamed
// namespace, at the top or inside screen_test.
using case_name::PrintTo;
namespace {
using case_name::PrintTo;
}  // namespace
namespace screen_test {
using case_name::PrintTo;
namespace {
using case_name::PrintTo;
}  // namespace
}  // namespace screen_test
