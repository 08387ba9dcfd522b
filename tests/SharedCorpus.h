// SPDX-License-Identifier: GPL-3.0-or-later
// The shared corpus of real-world documents beside the checkout. A developer without it
// sees its tests skipped; `make test` sets QUILLOMAR_REQUIRE_CORPUS, and there a missing
// corpus fails them, so that no fault it alone catches passes unseen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace quillomar::testing {

// The corpus the build found, or the folder QUILLOMAR_SHARED_CORPUS names at run time.
inline std::filesystem::path SharedCorpus() {
  const char* elsewhere = std::getenv("QUILLOMAR_SHARED_CORPUS");
  return elsewhere != nullptr && *elsewhere != '\0' ? elsewhere : QUILLOMAR_SHARED_CORPUS;
}

inline bool CorpusRequired() {
  const char* required = std::getenv("QUILLOMAR_REQUIRE_CORPUS");
  return required != nullptr && *required != '\0' && std::string_view(required) != "0";
}

}  // namespace quillomar::testing

// Ends the test when `path` (a file or folder of the corpus) is not there: a skip, or a
// failure where the corpus is required.
#define QUILLOMAR_NEEDS_CORPUS(path)                                                 \
  do {                                                                               \
    if (!std::filesystem::exists(path)) {                                            \
      if (::quillomar::testing::CorpusRequired())                                    \
        GTEST_FAIL() << (path) << " is not there (QUILLOMAR_REQUIRE_CORPUS is set)"; \
      GTEST_SKIP() << (path) << " is not there";                                     \
    }                                                                                \
  } while (false)
