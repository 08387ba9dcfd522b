// SPDX-License-Identifier: GPL-3.0-or-later
// Test doubles of the platform services: dialogs and boxes answer from a script and
// remember what they were asked.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/ErrorReport.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/FolderBrowser.h"
#include "platform/InputBox.h"
#include "platform/MessageBox.h"

namespace quillomar::testing {

class FakeFileDialog : public FileDialog {
 public:
  void ShowOpen() override { Answer(); }
  void ShowSave() override { Answer(); }
  // What the next dialogs return in file_name, in order; "" is a cancel, kAsOffered
  // takes the name the dialog opened with (Enter).
  static inline const std::string kAsOffered = "<as offered>";
  std::deque<std::string> answers;
  bool overflow = false;  // the next ShowOpen reports too many names
  std::vector<std::string> titles;
  std::vector<std::string> names_before;  // file_name as each dialog opened

 private:
  void Answer() {
    titles.push_back(dialog_title);
    names_before.push_back(file_name);
    if (overflow) {
      overflow = false;
      throw Failure("Buffer too small", kBufferTooSmall);
    }
    const std::string answer = answers.empty() ? std::string() : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (answer != kAsOffered) file_name = answer;
  }
};

class FakeFolderBrowser : public FolderBrowser {
 public:
  std::string BrowseForFolder(const std::string& prompt, const std::string& start) override {
    prompts.push_back(prompt);
    starts.push_back(start);
    return answer;
  }
  std::string answer;
  std::vector<std::string> prompts, starts;
};

class FakeInputBox : public InputBox {
 public:
  std::string Ask(const std::string& prompt, const std::string& title,
                  const std::string& initial) override {
    asked.push_back({prompt, title, initial});
    return answer;
  }
  struct Question {
    std::string prompt, title, initial;
  };
  std::string answer;
  std::vector<Question> asked;
};

struct ShownMessage {
  std::string text;
  int style;
  std::string title;
  std::string check_box = {};  // the check box's caption, if the box had one
};

class FakeMessageBox : public MessageBox {
 public:
  int Show(const std::string& text, int style, const std::string& title) override {
    shown.push_back({text, style, title});
    if (on_show) on_show(shown.back());
    if ((style & 0xF) != kYesNo) return kAnswerOk;
    if (answers.empty()) return kAnswerNo;
    int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  int ShowWithCheckBox(const std::string& text, int style, const std::string& title,
                       const std::string& check_box, bool& checked) override {
    shown.push_back({text, style, title, check_box});
    if (on_show) on_show(shown.back());
    const CheckBoxAnswer answer =
        check_box_answers.empty() ? CheckBoxAnswer{} : check_box_answers.front();
    if (!check_box_answers.empty()) check_box_answers.pop_front();
    checked = answer.tick;
    return answer.escape ? kAnswerCancel : kAnswerOk;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& message : shown) texts.push_back(message.text);
    return texts;
  }
  std::deque<int> answers;  // for Yes/No questions; No when the script runs out
  // For boxes with a check box: tick it, and close the box by Esc rather than OK. The
  // box is left alone with OK when the script runs out.
  struct CheckBoxAnswer {
    bool tick = false;
    bool escape = false;
  };
  std::deque<CheckBoxAnswer> check_box_answers;
  std::vector<ShownMessage> shown;
  std::function<void(const ShownMessage&)> on_show;
};

class FakeClipboard : public Clipboard {
 public:
  bool Clear() override {
    text.clear();
    return true;
  }
  bool SetText(const std::string& utf8_text) override {
    text = utf8_text;
    return true;
  }
  std::string text = "untouched";
};

}  // namespace quillomar::testing
