// SPDX-License-Identifier: GPL-3.0-or-later
// The "Application Error" box: every guarded procedure of the window reports through it.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "base/ErrorReport.h"
#include "platform/MessageBox.h"

namespace quillomar {

inline constexpr char kApplicationErrorTitle[] = "Application Error";

class MessageBoxErrorReport : public ErrorReport {
 public:
  explicit MessageBoxErrorReport(MessageBox& box) : box_(box) {}
  void ShowApplicationError(const std::string& description, const std::string& location,
                            int checkpoint) override {
    const std::string text = ApplicationErrorText(description, location, checkpoint);
    if (!offer_) {
      box_.Show(text, kExclamation, kApplicationErrorTitle);
      return;
    }
    const CheckBoxOffer offer = std::move(*offer_);
    offer_.reset();
    bool checked = false;
    const int answer =
        box_.ShowWithCheckBox(text, kExclamation, kApplicationErrorTitle, offer.caption, checked);
    offer.answered(checked, answer == kAnswerCancel);
  }

  // The next report's box carries a check box captioned `caption`; `answered` then gets
  // its state and whether the box was dismissed by Esc.
  void OfferCheckBoxOnNext(std::string caption,
                           std::function<void(bool checked, bool escaped)> answered) {
    offer_ = CheckBoxOffer{std::move(caption), std::move(answered)};
  }

 private:
  struct CheckBoxOffer {
    std::string caption;
    std::function<void(bool checked, bool escaped)> answered;
  };
  MessageBox& box_;
  std::optional<CheckBoxOffer> offer_;
};

}  // namespace quillomar
