// Any bytes through format detection and whichever reader they select.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "readers/DocumentReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillomar::ReadLimits limits;
  limits.max_part_bytes = 64u << 20;
  quillomar::ReadDocumentBytes({reinterpret_cast<const char*>(data), size}, limits);
  return 0;
}

// libgsf 1.14.50 loses a few bytes of its directory on some damaged compound files;
// that is not ours to fix, so only our own leaks stop the fuzzer.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgsf-1.so\nleak:libglib-2.0.so\n";
}
