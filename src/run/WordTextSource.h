// SPDX-License-Identifier: GPL-3.0-or-later
// The document text source of a run and its checks: the text of one document through the
// built-in readers, the warning about documents open in an editor, and the start-up check
// that a document reader is available.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "readers/DocumentParts.h"
#include "readers/ReadResult.h"

namespace quillomar {

inline constexpr std::string_view kWordRunningWarning =
    "Word may be open. It is recommended that you close Word first. Use Ctrl+Alt+Del > "
    "Task Manager > WINWORD.EXE if necessary.\r\n\r\nWould you like to proceed anyway?";

inline constexpr std::string_view kWordNotInstalledMessage =
    "Error 842001. A normal instance of Word could not be created.\r\n\r\n"
    "1. Please make sure Word is installed on this computer.\r\n\r\n"
    "2. Please open Word normally and make sure a blank document opens immediately without "
    "any interrupting window (such as an Word file recovery window).\r\n\r\n"
    "3. Please make sure that when you double-click on a DOC or DOCX file that Word opens "
    "normally without any interrupting messages.\r\n\r\n"
    "4. All versions of Word are supported by this software except for the rare Word "
    "Starter and Student editions.";

// The questions these checks put to the user: message boxes without icon under the
// application title in the window, scripted answers in tests.
class WordPrompt {
 public:
  virtual ~WordPrompt() = default;
  // Yes and No buttons; true when the user answers Yes.
  virtual bool AskYesNo(const std::string& text) = 0;
  // OK button only.
  virtual void Tell(const std::string& text) = 0;
};

// The text of the `parts` of the document at `path`, or the reason it cannot be read.
// Nothing stays open and no file is left behind.
ReadResult GetWordDocumentText(const std::string& path, DocumentParts parts = DocumentParts::kMain);

// True when one of the documents is open in an editor that keeps an owner or lock file
// beside it (Word's "~$" file, LibreOffice's ".~lock.NAME#"): the run would miss unsaved
// changes. Any failure while looking counts as false.
bool IsWordRunning(const std::vector<std::string>& document_paths);

// True means stop: a document is open in an editor and the user did not choose to go on.
bool WarnIfWordRunning(const std::vector<std::string>& document_paths, WordPrompt& prompt);

// Whether a document reader can be started. The built-in readers always can; an external
// reader would answer by starting one.
using ReaderStartTest = std::function<bool()>;
bool BuiltInReadersAvailable();

// The start-up check. Returns false after telling the user the reader cannot be started;
// the caller then ends the program at once.
bool CheckWordInstalled(WordPrompt& prompt,
                        const ReaderStartTest& can_start = BuiltInReadersAvailable);

}  // namespace quillomar
