// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes through the quick XML scan and through expat: whenever the quick scan reads a
// document to its end, expat must accept it too and report exactly the same elements,
// attributes, names and text, in both white-space modes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "readers/xml/XmlEventRecorder.h"
#include "readers/xml/XmlStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view xml(reinterpret_cast<const char*>(data), size);
  for (auto white_space :
       {quillomar::WhiteSpaceText::kOnlyChild, quillomar::WhiteSpaceText::kAll}) {
    quillomar::testing::XmlEventRecorder quick;
    if (!quillomar::QuickStreamXml(xml, white_space, quick)) continue;
    quillomar::testing::XmlEventRecorder expat;
    std::string failure = quillomar::StreamXml(xml, white_space, expat);
    if (!failure.empty()) {
      std::fprintf(stderr, "the quick scan read what expat refuses: %s\n", failure.c_str());
      std::abort();
    }
    if (quick.log() != expat.log()) {
      std::fprintf(stderr, "quick:%s\n\nexpat:%s\n", quick.log().c_str(), expat.log().c_str());
      std::abort();
    }
  }
  return 0;
}
