// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ErrorReport.h"

#include <cstdio>

#ifndef QUILLOMAR_SUPPORT_ADDRESS
#define QUILLOMAR_SUPPORT_ADDRESS "support@kestrune.example"
#endif

namespace quillomar {

// The address is fixed when the program is built: a build may define the macro, and otherwise the
// default above is used.
std::string_view SupportAddress() {
  return QUILLOMAR_SUPPORT_ADDRESS;
}

std::string ApplicationErrorText(std::string_view description, std::string_view location,
                                 int checkpoint, std::string_view support_address) {
  std::string text;
  text.append(description);
  text.append("\r\n");
  text.append(location);
  text.append("at line ");
  text.append(std::to_string(checkpoint));
  text.append("\r\r");
  text.append("Please email screenshot of this message to ");
  text.append(support_address);
  return text;
}

void StreamErrorReport::ShowApplicationError(const std::string& description,
                                             const std::string& location, int checkpoint) {
  // A terminal shows bare CRs as line overwrites, so they become line feeds here.
  std::string text = ApplicationErrorText(description, location, checkpoint);
  std::string shown;
  // A CR LF pair becomes one line feed, and each bare CR becomes one, so the report's "\r\r"
  // prints as an empty line.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      shown += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      shown += text[i];
    }
  }
  // The whole report is one formatted write, ended by a line feed, to the stream given to the
  // constructor.
  std::fprintf(stream_, "Application Error: %s\n", shown.c_str());
}

}  // namespace quillomar
