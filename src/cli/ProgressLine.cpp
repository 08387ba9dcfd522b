// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include "base/PrintableLine.h"

namespace quillomar {
namespace {

// The terminal's width in columns; a line as wide would wrap, and the next one would no
// longer be written over it.
std::size_t Columns(std::FILE* terminal) {
  winsize size{};
  if (::ioctl(::fileno(terminal), TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
  return size.ws_col;
}

// The text as the terminal may show it (PrintableLine), cut short of the last column,
// never inside a character.
std::string Fitted(const std::string& text, std::size_t columns) {
  std::string shown;
  std::size_t width = 0;
  for (char c : PrintableLine(text, text.size())) {
    const bool continues = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (!continues && ++width >= columns) break;
    shown += c;
  }
  return shown;
}

}  // namespace

ProgressLine::ProgressLine(std::FILE* terminal)
    : terminal_(terminal != nullptr && ::isatty(::fileno(terminal)) ? terminal : nullptr) {}

void ProgressLine::Show(const std::string& text) {
  if (!terminal_ || (showing_ && text == shown_text_)) return;
  std::fprintf(terminal_, "\r%s\033[K", Fitted(text, Columns(terminal_)).c_str());
  std::fflush(terminal_);
  showing_ = true;
  shown_text_ = text;
}

void ProgressLine::Clear() {
  if (!showing_) return;
  std::fputs("\r\033[K", terminal_);
  std::fflush(terminal_);
  showing_ = false;
}

}  // namespace quillomar
