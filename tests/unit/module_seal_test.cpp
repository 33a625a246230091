// The seal of the overlay module: only the bytes the build sealed pass;
// damage anywhere, a cut anywhere, a byte more or a missing seal is told,
// and the build the seal names is read back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/module_seal.h"
#include "support/case_name.h"

namespace {

constexpr std::size_t kBody = 5000;

std::string sealedSample(std::string_view buildId = "0123456789abcdef0123456789abcdef") {
  std::string body(kBody, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 + 3);
  return body + host::moduleSeal(body, buildId);
}

struct SealCase {
  const char* name;
  std::function<void(std::string&)> damage;
  bool intact;
};

class ModuleSeal : public ::testing::TestWithParam<SealCase> {};

TEST_P(ModuleSeal, TellsAWholeModuleFromADamagedOne) {
  std::string file = sealedSample();
  GetParam().damage(file);
  const auto sealed = host::readSeal(file);
  ASSERT_EQ(sealed.has_value(), GetParam().intact);
  if (!sealed) return;
  EXPECT_EQ(sealed->body.size(), kBody);
  EXPECT_EQ(sealed->seal.size(), host::kSealSize);
  EXPECT_EQ(sealed->buildId, "0123456789abcdef0123456789abcdef");
}

const auto cut = [](std::size_t n) { return [n](std::string& f) { f.resize(f.size() - n); }; };

const SealCase kCases[] = {
    {"AsSealed", [](std::string&) {}, true},
    {"OneBitInTheMiddle", [](std::string& f) { f[kBody / 2] ^= 0x10; }, false},
    {"FirstByte", [](std::string& f) { f[0] ^= 0x01; }, false},
    {"ChecksumByte", [](std::string& f) { f.back() ^= 0x80; }, false},
    {"MarkByte", [](std::string& f) { f[kBody + 1] ^= 0x20; }, false},
    {"BuildIdByte", [](std::string& f) { f[kBody + 14] ^= 0x01; }, false},
    {"LengthByte", [](std::string& f) { f[kBody + 44] ^= 0x01; }, false},
    // Cut inside the checksum, at the end of the identity, past the seal.
    {"CutByOne", cut(1), false},
    {"CutBySixteen", cut(16), false},
    {"CutBySeventeen", cut(17), false},
    {"CutByTheSeal", cut(host::kSealSize), false},
    {"CutToHalf", [](std::string& f) { f.resize(f.size() / 2); }, false},
    {"OneByteMore", [](std::string& f) { f.push_back('x'); }, false},
    {"OneZeroByteMore", [](std::string& f) { f.push_back('\0'); }, false},
    {"Empty", [](std::string& f) { f.clear(); }, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, ModuleSeal, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModuleSealIdentity, NamesTheBuildThatSealedIt) {
  const auto sealed = host::readSeal(sealedSample("another build"));
  ASSERT_TRUE(sealed.has_value());
  EXPECT_EQ(sealed->buildId, "another build");
  // The same body sealed for two builds gives two seals.
  EXPECT_NE(host::readSeal(sealedSample("a"))->seal, host::readSeal(sealedSample("b"))->seal);
}

TEST(ModuleSealIdentity, ASealedModuleSealedAgainIsAnotherModule) {
  const std::string once = sealedSample();
  const std::string twice = once + host::moduleSeal(once, "0123456789abcdef0123456789abcdef");
  const auto sealed = host::readSeal(twice);
  ASSERT_TRUE(sealed.has_value());
  EXPECT_NE(sealed->seal, host::readSeal(once)->seal);
}

TEST(ModuleSealChecksum, IsTheStandardCrc32) {
  // This is the published check value of CRC-32 for these nine digits.
  EXPECT_EQ(host::crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(host::crc32(""), 0u);
}

}  // namespace
