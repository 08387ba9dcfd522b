// SPDX-License-Identifier: GPL-3.0-or-later
// Phone-number mode on any text: the first byte picks the country. Every number listed
// must have an international form and a written form taken from the text, and finding
// ahead (as reader threads do) must give the same list.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "finder/PhoneNumberFinder.h"

namespace {
class NoReport : public quillomar::ErrorReport {
 public:
  void ShowApplicationError(const std::string&, const std::string&, int) override {
    std::abort();  // the finder has no expected failures
  }
};
}  // namespace

const std::atomic<bool> kGoOn = false;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kRegions[] = {"US", "GB", "DE", "FR", "JP", "IT", "AU", "DK"};
  if (size == 0) return 0;
  NoReport report;
  quillomar::PhoneNumberFinder finder(kRegions[data[0] % std::size(kRegions)], report);
  quillomar::SeenNumbers seen;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<quillomar::FoundNumber> found = finder.FindNumbers(text, seen);
  std::optional<std::vector<quillomar::FoundNumber>> ahead = finder.FindAhead(text, kGoOn);
  quillomar::SeenNumbers seen_ahead;
  if (!ahead || finder.KeepUnseen(std::move(*ahead), seen_ahead) != found) std::abort();
  for (const quillomar::FoundNumber& number : found) {
    if (number.written.empty() || number.written.size() > text.size() ||
        number.columns.size() != 1 || !number.columns[0].starts_with('+'))
      std::abort();
  }
  return 0;
}
