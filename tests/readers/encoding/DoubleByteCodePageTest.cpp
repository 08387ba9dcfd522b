// SPDX-License-Identifier: GPL-3.0-or-later
// The Far East code pages decoded from tables give exactly what converting with iconv
// gives, U+FFFD for each refused byte included: every one- and two-byte text, and
// random longer ones full of lead bytes, damaged characters and control characters.
#include <gtest/gtest.h>
#include <iconv.h>

#include <random>
#include <string>

#include "readers/encoding/DoubleByteCodePage.h"
#include "readers/encoding/TextEncoding.h"

namespace quillomar {
namespace {

struct CodePage {
  int number;
  const char* iconv_name;
};

void PrintTo(const CodePage& code_page, std::ostream* out) {
  *out << code_page.iconv_name;
}

class DoubleByteCodePageTest : public testing::TestWithParam<CodePage> {
 protected:
  void SetUp() override {
    cd_ = iconv_open("UTF-8", GetParam().iconv_name);
    ASSERT_NE(cd_, reinterpret_cast<iconv_t>(-1));
  }
  void TearDown() override {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }

  // Compares the two ways on `bytes`; true when they agree.
  bool Agree(const std::string& bytes) {
    std::string expected = "x";
    AppendConverted(bytes, cd_, expected);
    std::string decoded = "x";
    decoder_.Append(bytes, decoded);
    EXPECT_EQ(decoded, expected) << GetParam().number << " on " << testing::PrintToString(bytes);
    return decoded == expected;
  }

  iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
  CodePageDecoder decoder_{GetParam().number};
};

TEST_P(DoubleByteCodePageTest, EveryShortTextAsIconvGivesIt) {
  for (unsigned first = 0; first < 256; ++first) {
    std::string text(1, static_cast<char>(first));
    if (!Agree(text)) return;
    text += 'a';
    for (unsigned second = 0; second < 256; ++second) {
      text[1] = static_cast<char>(second);
      if (!Agree(text)) return;
    }
  }
}

TEST_P(DoubleByteCodePageTest, RandomTextsAsIconvGivesThem) {
  std::mt19937 random(GetParam().number);
  // Mostly high bytes (lead and trail bytes), with ASCII and control characters.
  std::discrete_distribution<int> kind({6, 2, 1});
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 40, '\0');
    for (char& c : text) {
      switch (kind(random)) {
        case 0:
          c = static_cast<char>(0x80 + random() % 128);
          break;
        case 1:
          c = static_cast<char>(0x20 + random() % 96);
          break;
        default:
          c = static_cast<char>(random() % 32);
      }
    }
    if (!Agree(text)) return;
  }
}

INSTANTIATE_TEST_SUITE_P(FarEast, DoubleByteCodePageTest,
                         testing::Values(CodePage{932, "CP932"}, CodePage{936, "GBK"},
                                         CodePage{949, "CP949"}, CodePage{950, "BIG5"}),
                         [](const testing::TestParamInfo<CodePage>& info) {
                           return std::to_string(info.param.number);
                         });

}  // namespace
}  // namespace quillomar
