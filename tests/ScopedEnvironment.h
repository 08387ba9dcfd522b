// SPDX-License-Identifier: GPL-3.0-or-later
// Environment variables a test changes, given back as they were when it ends, so that
// the tests after it in the same process see the environment they started with.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillomar::testing {

class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(std::vector<std::string> names) {
    for (std::string& name : names) {
      const char* value = ::getenv(name.c_str());
      saved_.emplace_back(std::move(name),
                          value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace quillomar::testing
