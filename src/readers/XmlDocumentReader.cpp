#include "readers/FormatReaders.h"

namespace quillomar {

ReadResult ReadXmlDocument(std::string_view, const ReadLimits&) {
  return ReadResult::Failure("XML document: format not supported yet");
}

}  // namespace quillomar
