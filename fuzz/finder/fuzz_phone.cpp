// SPDX-License-Identifier: GPL-3.0-or-later
// The extractor on any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "finder/Phone.h"

namespace {
// Ignores every reported application error, so only a crash or sanitizer finding stops the fuzzer.
class NoReport : public quillomar::ErrorReport {
 public:
  void ShowApplicationError(const std::string&, const std::string&, int) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillomar::PhoneLengthModel lengths;
  // Gives each length index, 0 to kCount-1, state 1, the same for every input.
  for (int i = 0; i < quillomar::PhoneLengthOptions::kCount; ++i) lengths.SetTickState(i, 1);
  NoReport report;
  quillomar::SeenNumbers seen;
  // The returned list is discarded.
  quillomar::Phone(lengths, report)
      .ExtractPhoneToArray({reinterpret_cast<const char*>(data), size}, seen);
  return 0;
}
