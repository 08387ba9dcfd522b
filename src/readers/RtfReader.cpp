/*
 * Answers every RTF document with a failure reason and reads none of its bytes.
 */
#include "readers/FormatReaders.h"

namespace quillomar {

ReadResult ReadRtf(std::string_view, const ReadLimits&) {
  return ReadResult::Failure("RTF document: format not supported yet");
}

}  // namespace quillomar
