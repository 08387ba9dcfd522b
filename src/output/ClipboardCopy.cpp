// SPDX-License-Identifier: GPL-3.0-or-later
#include "output/ClipboardCopy.h"

#include <algorithm>
#include <vector>

#include "output/ColumnWidths.h"
#include "output/FormulaCells.h"
#include "output/TextWidth.h"

namespace quillomar {
namespace {

void Yield(const YieldHook& yield) {
  if (yield) yield();
}

// Drops the row's last TAB, then every trailing space of the whole text so far.
void TrimRowEnd(std::string& text) {
  // With "a   \tbb  \t" the TAB goes, then the spaces, leaving "a   \tbb". Only the last cell's
  // padding is trimmed, because the search stops at a TAB or at the CR LF of an earlier row.
  if (!text.empty()) text.pop_back();
  std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
}

template <typename Function>
void Retry(Function&& attempt) {
  // After kClipboardAttempts tries it gives up without a word, whether each try returned false or
  // threw.
  for (int attempts = 0; attempts < kClipboardAttempts; ++attempts) {
    try {
      if (attempt()) return;
    } catch (...) {
      // held by another program: try again
    }
  }
}

}  // namespace

std::optional<std::string> RenderListviewForClipboard(const ListModel& list,
                                                      const YieldHook& yield) {
  // A list with no rows gives nothing; rows that are all unchecked give an empty text.
  if (list.RowCount() == 0) return std::nullopt;
  std::vector<std::size_t> widths = MeasureColumnWidths(list, false, yield);
  // held goes to every SpreadsheetSafeCell call, and each returned reference is used before the
  // next call. Every row, checked or not, counts toward a document column's width, which is
  // measured on the text actually written.
  std::string text, held;
  // A document name written after an apostrophe is one character wider.
  for (std::size_t c = 0; c < widths.size(); ++c)
    for (std::size_t r = 0; IsDocumentColumn(list, c) && r < list.RowCount(); ++r)
      widths[c] = std::max(widths[c], CharacterCount(SpreadsheetSafeCell(list, r, c, held)));
  for (std::size_t r = 0; r < list.RowCount(); ++r) {
    Yield(yield);
    if (!list.rows[r].checked) continue;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      Yield(yield);
      // The cell is appended and measured before held is passed again.
      const std::string& cell = SpreadsheetSafeCell(list, r, c, held);
      text.append(cell);
      std::size_t length = CharacterCount(cell);
      if (length < widths[c]) text.append(widths[c] - length, ' ');
      text += '\t';
    }
    TrimRowEnd(text);
    text.append("\r\n");
  }
  return text;
}

void CopyListviewToClipboard(const ListModel& list, Clipboard& clipboard, const YieldHook& yield) {
  std::optional<std::string> text = RenderListviewForClipboard(list, yield);
  if (!text) return;
  // Clears and then sets the clipboard, each retried separately; a list with no rows leaves it
  // untouched.
  ClearClipboard(clipboard);
  SetClipboardText(clipboard, *text);
}

void ClearClipboard(Clipboard& clipboard) {
  Retry([&] { return clipboard.Clear(); });
}

void SetClipboardText(Clipboard& clipboard, const std::string& text) {
  Retry([&] { return clipboard.SetText(text); });
}

}  // namespace quillomar
