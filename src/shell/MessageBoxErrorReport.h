// SPDX-License-Identifier: GPL-3.0-or-later
// The "Application Error" box: every guarded procedure of the window reports through it.
#pragma once

#include "base/ErrorReport.h"
#include "platform/MessageBox.h"

namespace quillomar {

inline constexpr char kApplicationErrorTitle[] = "Application Error";

class MessageBoxErrorReport : public ErrorReport {
 public:
  explicit MessageBoxErrorReport(MessageBox& box) : box_(box) {}
  void ShowApplicationError(const std::string& description, const std::string& location,
                            int checkpoint) override {
    box_.Show(ApplicationErrorText(description, location, checkpoint), kExclamation,
              kApplicationErrorTitle);
  }

 private:
  MessageBox& box_;
};

}  // namespace quillomar
