#include "output/ClipboardCopy.h"

namespace quillomar {

std::optional<std::string> RenderListviewForClipboard(const ListModel&, const YieldHook&) {
  return std::nullopt;
}
void CopyListviewToClipboard(const ListModel&, Clipboard&, const YieldHook&) {}
void ClearClipboard(Clipboard&) {}
void SetClipboardText(Clipboard&, const std::string&) {}

}  // namespace quillomar
