// SPDX-License-Identifier: GPL-3.0-or-later
// A cheap first look at a phone-number candidate before libphonenumber parses and
// validates it. It answers false only where no way the library has of reading the
// candidate (a calling code after "+", the chosen country's international or national
// prefix taken off, or its calling code written without "+") leaves a national number
// that one of that calling code's number patterns matches. Such a candidate can never
// be valid, and most digit runs in a document are such candidates.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace quillomar {

class PhoneNumberScreen {
 public:
  // `region` is the country national numbers are read for (a supported code).
  explicit PhoneNumberScreen(const std::string& region);
  ~PhoneNumberScreen();
  PhoneNumberScreen(const PhoneNumberScreen&) = delete;
  PhoneNumberScreen& operator=(const PhoneNumberScreen&) = delete;

  // `candidate` is digits, after "+" when written in international form.
  bool MayBeValid(std::string_view candidate) const;
  // False when the national number `digits`, as written without a trunk prefix, cannot
  // be a mobile number of the country's calling code; true where the rules are unknown.
  bool MayBeMobile(std::string_view digits) const;
  // False where the library's rules could not be read: then every candidate may be valid.
  bool Screens() const;

  struct NationalRules;

 private:
  std::unique_ptr<const NationalRules> national_;
};

}  // namespace quillomar
