// SPDX-License-Identifier: GPL-3.0-or-later
// A Form1 on scripted platform services, with a program folder and a documents folder
// of its own.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>
#include <memory>

#include "FakePlatform.h"
#include "platform/MemorySettings.h"
#include "run/OcrLanguages.h"
#include "run/ReaderProcess.h"
#include "shell/Form1.h"
#include "shell/ListView.h"

namespace quillomar::testing {

class Form1Test : public ::testing::Test {
 protected:
  Form1Test() : program_dir(QDir::tempPath() + "/Quillomar-XXXXXX") {
    program_folder = program_dir.path().toStdString();
    documents = documents_dir.path().toStdString();
    // The samples installed beside the program.
    QDir(program_dir.path()).mkpath("Samples");
    std::ofstream(program_folder + "/Samples/sample1.txt")
        << "Office 555-123-4567, desk 555-765-4321";
    std::ofstream(program_folder + "/Samples/sample2.txt")
        << "Mobile (555)222-3333 or 555-123-4567";
  }

  // Creates the window and runs its start-up; `threads` 0 reads each document on the
  // window's thread when its turn comes (so a scripted reader can act in the middle).
  void Start(unsigned threads = 2, DocumentTextSource reader = ReadHere) {
    form = std::make_unique<Form1>(Form1Services{.settings = *store,
                                                 .common_dialog = dialog,
                                                 .folder_browser = browser,
                                                 .input_box = input,
                                                 .message_box = box,
                                                 .clipboard = clipboard,
                                                 .program_folder = program_folder,
                                                 .open_folder =
                                                     [this](const std::string& folder) {
                                                       opened.push_back(folder);
                                                       return folder_opens;
                                                     },
                                                 .read_document = std::move(reader),
                                                 .read_threads = threads,
                                                 .choose_recognition =
                                                     [this](const std::string& languages) {
                                                       recognition_choices.push_back(languages);
                                                       return languages.empty()
                                                                  ? ReaderLimits{}.timeout
                                                                  : recognition_time;
                                                     },
                                                 .can_start_reader = [] { return true; }});
    ASSERT_TRUE(form->Form_Load());
  }

  QPushButton* Button(const char* name) const {
    auto* button = form->findChild<QPushButton*>(name);
    EXPECT_NE(button, nullptr) << name;
    return button;
  }
  void Click(const char* name) { Button(name)->click(); }
  ListView* List(const char* name) const { return form->findChild<ListView*>(name); }
  std::vector<std::string> Texts(const char* name) const { return List(name)->Texts(); }

  // Writes a file under the documents folder (folders made as needed); returns its path.
  std::string Write(const std::string& relative, const std::string& content) {
    std::string path = documents + "/" + relative;
    QDir().mkpath(QFileInfo(QString::fromStdString(path)).path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  QTemporaryDir program_dir, documents_dir;
  std::string program_folder, documents;
  MemorySettings settings;
  std::vector<std::string> recognition_choices;  // what each run told the readers
  // The time a document has with recognition, as the readers answer the choice.
  std::chrono::seconds recognition_time = DocumentTime(ReaderLimits{}.timeout, "eng");
  Settings* store = &settings;  // the window's settings; a test may point it elsewhere
  FakeFileDialog dialog;
  FakeFolderBrowser browser;
  FakeInputBox input;
  FakeMessageBox box;
  FakeClipboard clipboard;
  std::vector<std::string> opened;
  bool folder_opens = true;  // whether a file browser opens the folders asked for
  std::unique_ptr<Form1> form;
};

}  // namespace quillomar::testing
