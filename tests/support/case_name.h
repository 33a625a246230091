// Names each case of a parametrised test after the `name` of its record, so
// a failure reads "Forms/TransferPanel.Draws/Polynomial" and not a dump of
// the record's bytes. Test names take only letters, digits and '_': any
// other character of a case name becomes '_'.
#pragma once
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
