// SPDX-License-Identifier: GPL-3.0-or-later
#include "finder/PhoneLengthOptions.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "base/ErrorReport.h"
#include "platform/Settings.h"

namespace quillomar {

void PhoneLengthModel::SetTickState(int index, int state) {
  // at() throws std::out_of_range for a bad index before the state is checked; an invalid state
  // leaves current as it was.
  int& current = states_.at(index);
  if (state < kUnticked || state > kGrey) throw std::invalid_argument("Invalid property value");
  if (current == state) return;
  current = state;
  if (listener_) listener_(index, state);
}

std::string PhoneLengthKey(int index) {
  return "Phone Length" + std::to_string(index);
}

void StorePhoneLength(Settings& settings, int index, int state) {
  settings.WriteSetting(PhoneLengthKey(index), std::to_string(state));
}

void StoreAllPhoneLengths(Settings& settings, const PhoneLengthOptions& options) {
  for (int index = 0; index < PhoneLengthOptions::kCount; ++index)
    StorePhoneLength(settings, index, options.GetTickState(index));
}

// Worked cases: " 2.5x" gives "2.5" and rounds to 2, "1.5" rounds to 2, "1e3" stops at the "e" and
// gives 1, and "abc" gives 0.
int ParseStoredTickState(const std::string& value) {
  // Leading blanks, an optional sign, digits and an optional fraction; the rest is ignored.
  std::size_t i = 0;
  while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
  std::size_t start = i;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
  while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i]))) ++i;
  if (i < value.size() && value[i] == '.') {
    ++i;
    while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i]))) ++i;
  }
  std::string number = value.substr(start, i - start);
  if (number.empty() || number == "+" || number == "-" || number == ".") return 0;
  // strtod reads the whole number, since the string holds only the sign, digits and fraction kept
  // above.
  double parsed = std::strtod(number.c_str(), nullptr);
  double rounded = std::nearbyint(parsed);  // default rounding mode: ties to even
  // A value inside this range can still be rejected later, because SetTickState accepts only 0, 1
  // or 2.
  if (rounded < -32768.0 || rounded > 32767.0) throw std::overflow_error("Overflow");
  return static_cast<int>(rounded);
}

void RestorePhoneLengths(PhoneLengthOptions& options, const Settings& settings, Guard& guard) {
  std::string first;
  guard.Step(136, [&] { first = settings.ReadSetting(PhoneLengthKey(0)); });
  // An empty value under key 0 counts as never stored; indexes 5 and 6 are the lengths 10 and 11
  // by Caption.
  if (first.empty()) {
    guard.Step(138, [&] { options.SetTickState(5, kTicked); });
    guard.Step(140, [&] { options.SetTickState(6, kTicked); });
    return;
  }
  guard.SetCheckpoint(142);
  for (int index = 0; index < PhoneLengthOptions::kCount; ++index) {
    guard.Step(144, [&] {
      // A stored value such as "7" parses but makes SetTickState throw std::invalid_argument, and
      // an overflow throws std::overflow_error; both are raised inside this step.
      options.SetTickState(index,
                           ParseStoredTickState(settings.ReadSetting(PhoneLengthKey(index))));
    });
    guard.SetCheckpoint(146);
  }
}

}  // namespace quillomar
