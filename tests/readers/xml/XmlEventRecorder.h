// SPDX-License-Identifier: GPL-3.0-or-later
// A sink that writes down everything a streaming XML reading reports, so two readings
// can be compared: adjacent text pieces are joined (where a piece is cut never matters to
// the readers), and some elements are skipped or read for their text only, by their name,
// to follow every path of the stream.
#pragma once

#include <string>
#include <string_view>

#include "readers/xml/XmlStream.h"

namespace quillomar::testing {

class XmlEventRecorder : public XmlSink {
 public:
  XmlEnter Enter(const XmlStartTag& tag, const XmlName& name, std::size_t depth) override {
    log_ += "\n<" + std::string(tag.name()) + " ns" + std::to_string(static_cast<int>(name.ns)) +
            ":" + std::string(name.local) + " d" + std::to_string(depth) +
            (tag.first_child() ? " first" : "");
    for (const char** attribute = tag.attributes(); attribute[0]; attribute += 2)
      log_ += " " + std::string(attribute[0]) + "=[" + attribute[1] + "]";
    in_text_ = false;
    std::size_t choice =
        (std::string_view(tag.name()).size() + static_cast<unsigned char>(tag.name()[0])) % 5;
    return choice == 4 ? XmlEnter::kSkip : choice == 3 ? XmlEnter::kTextOnly : XmlEnter::kDescend;
  }
  void Exit(XmlNamespace ns, std::string_view local, std::size_t depth) override {
    log_ += "\n</ns" + std::to_string(static_cast<int>(ns)) + ":" + std::string(local) + " d" +
            std::to_string(depth);
    in_text_ = false;
  }
  void Text(std::string_view text) override {
    if (text.empty()) return;
    if (!in_text_) log_ += "\ntext ";
    log_.append(text);
    in_text_ = true;
  }
  const std::string& log() const { return log_; }

 private:
  std::string log_;
  bool in_text_ = false;
};

}  // namespace quillomar::testing
