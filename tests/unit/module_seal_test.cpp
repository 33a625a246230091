// The seal of the overlay module: only the bytes the build sealed pass;
// damage anywhere, a cut or a missing seal is told.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/module_seal.h"
#include "support/case_name.h"

namespace {

struct SealCase {
  const char* name;
  std::function<void(std::string&)> damage;
  bool intact;
  bool marked;  // still ends with the seal's mark
};

std::string sealedSample() {
  std::string body(5000, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 + 3);
  return body + host::moduleSeal(body);
}

class ModuleSeal : public ::testing::TestWithParam<SealCase> {};

TEST_P(ModuleSeal, TellsAWholeModuleFromADamagedOne) {
  std::string file = sealedSample();
  GetParam().damage(file);
  std::string_view body;
  EXPECT_EQ(host::sealIntact(file, &body), GetParam().intact);
  EXPECT_EQ(host::sealMarked(file), GetParam().marked);
  if (GetParam().intact) { EXPECT_EQ(body.size(), 5000u); }
}

const SealCase kCases[] = {
    {"AsSealed", [](std::string&) {}, true, true},
    {"OneBitInTheMiddle", [](std::string& f) { f[2500] ^= 0x10; }, false, true},
    {"FirstByte", [](std::string& f) { f[0] ^= 0x01; }, false, true},
    {"ChecksumByte", [](std::string& f) { f.back() ^= 0x80; }, false, true},
    {"MarkByte", [](std::string& f) { f[5001] ^= 0x20; }, false, false},
    {"CutShort", [](std::string& f) { f.resize(4096); }, false, false},
    {"OneByteMore", [](std::string& f) { f.push_back('x'); }, false, false},
    {"Unsealed", [](std::string& f) { f.resize(5000); }, false, false},
    {"Empty", [](std::string& f) { f.clear(); }, false, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, ModuleSeal, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModuleSealChecksum, IsTheStandardCrc32) {
  EXPECT_EQ(host::crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(host::crc32(""), 0u);
}

}  // namespace
