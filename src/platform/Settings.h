// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings store: string values by key, under application "Kestrune",
// section "Quillomar". Reads yield the default for an absent key; a write the store
// refuses throws quillomar::Failure.
#pragma once

#include <string>

namespace quillomar {

class Settings {
 public:
  virtual ~Settings() = default;
  virtual std::string ReadSetting(const std::string& key,
                                  const std::string& fallback = {}) const = 0;
  virtual void WriteSetting(const std::string& key, const std::string& value) = 0;
};

}  // namespace quillomar
