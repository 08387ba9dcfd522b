#include "readers/FormatReaders.h"

namespace quillomar {

ReadResult ReadZipPackage(std::string_view, const ReadLimits&) {
  return ReadResult::Failure("Word or OpenDocument package: format not supported yet");
}

}  // namespace quillomar
