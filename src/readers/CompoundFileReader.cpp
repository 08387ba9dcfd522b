#include "readers/FormatReaders.h"

namespace quillomar {

ReadResult ReadCompoundFile(std::string_view, const ReadLimits&) {
  return ReadResult::Failure("Word 97-2003 document: format not supported yet");
}

}  // namespace quillomar
