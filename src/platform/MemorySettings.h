// SPDX-License-Identifier: GPL-3.0-or-later
// Settings held in memory: the command line's read-only view when asked, and tests.
#pragma once

#include <map>

#include "base/ErrorReport.h"
#include "platform/Settings.h"

namespace quillomar {

class MemorySettings : public Settings {
 public:
  std::string ReadSetting(const std::string& key, const std::string& fallback = {}) const override {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  void WriteSetting(const std::string& key, const std::string& value) override {
    if (refuse_writes_) throw Failure("Access denied");
    values_[key] = value;
  }
  bool Has(const std::string& key) const { return values_.count(key) != 0; }
  void RefuseWrites(bool refuse) { refuse_writes_ = refuse; }

 private:
  std::map<std::string, std::string> values_;
  bool refuse_writes_ = false;
};

}  // namespace quillomar
