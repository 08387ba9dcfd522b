// SPDX-License-Identifier: GPL-3.0-or-later
// The platform services the window works through. The program passes the Qt ones;
// tests pass doubles that script the answers of dialogs and message boxes.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/FolderBrowser.h"
#include "platform/InputBox.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "run/ExtractionRun.h"

namespace quillomar {

struct Form1Services {
  Settings& settings;
  FileDialog& common_dialog;  // CommonDialog1, shared by the three commands that ask for files
  FolderBrowser& folder_browser;
  InputBox& input_box;
  MessageBox& message_box;
  Clipboard& clipboard;
  // The folder holding the optional files beside the program: Samples, HAND-M.CUR,
  // drag.ico and x/o.cjs.
  std::string program_folder;
  // Opens a folder in the desktop's file browser; false when it could not be opened
  // (no file browser is set up to open folders).
  std::function<bool(const std::string& folder)> open_folder = [](const std::string&) {
    return true;
  };
  // How documents are read, and by how many threads ahead of the extraction.
  DocumentTextSource read_document;
  unsigned read_threads = ReadAhead::DefaultThreads();
  // Tells the document readers, before each run, in which languages to recognise scanned
  // pages and pictures, or (empty) that they are not to be read.
  std::function<std::chrono::seconds(const std::string& ocr_languages)> choose_recognition =
      nullptr;
  // Whether a document reader can be started at all (the start-up check).
  std::function<bool()> can_start_reader;
};

}  // namespace quillomar
