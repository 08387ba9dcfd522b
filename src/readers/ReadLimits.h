// Bounds on what one untrusted document may cost.
#pragma once

#include <cstddef>

namespace quillomar {

struct ReadLimits {
  std::size_t max_file_bytes = std::size_t{1} << 30;    // the document file itself
  std::size_t max_part_bytes = std::size_t{256} << 20;  // one inflated package part
  std::size_t max_compression_ratio = 200;              // beyond this a part is a zip bomb
  std::size_t max_nesting_depth = 256;                  // XML elements, RTF groups, fields
};

}  // namespace quillomar
