// SPDX-License-Identifier: GPL-3.0-or-later
// Collects error reports instead of showing them.
#pragma once

#include <string>
#include <vector>

#include "base/ErrorReport.h"

namespace quillomar::testing {

// One recorded report, holding its three values as they were passed.
struct RecordedError {
  std::string description, location;
  int checkpoint;
};

// Each ShowApplicationError call appends one entry to the public `errors`, in call order, and
// shows nothing, so tests read and count the entries directly.
class RecordingErrorReport : public ErrorReport {
 public:
  void ShowApplicationError(const std::string& description, const std::string& location,
                            int checkpoint) override {
    errors.push_back({description, location, checkpoint});
  }
  std::vector<RecordedError> errors;
};

}  // namespace quillomar::testing
