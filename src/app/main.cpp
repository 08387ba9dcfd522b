// SPDX-License-Identifier: GPL-3.0-or-later
// quillomar: the window. Runs the start-up procedure, then shows Form1 until it is closed.
#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/AppCommandLine.h"
#include "base/StandardStreams.h"
#include "doclist/ProgramFolder.h"
#include "output/TemporaryFiles.h"
#include "platform/QtSettings.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtFolderBrowser.h"
#include "platform/qt/QtInputBox.h"
#include "platform/qt/QtMessageBox.h"
#include "run/ChosenReaderPool.h"
#include "shell/Form1.h"

namespace {

constexpr char kAppId[] = "com.kestrune.Quillomar";

quillomar::AppCommandLine ParseArguments(int argc, char** argv) {
  std::error_code error;
  const std::string current_folder = std::filesystem::current_path(error).string();
  return quillomar::ParseAppCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                        current_folder);
}

QIcon WindowIcon() {
  QIcon icon;
  for (const char* size : {"48", "256"})
    icon.addFile(QStringLiteral(":/icons/%1/%2.png").arg(size, kAppId));
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  quillomar::OpenClosedStandardStreams();
  // --help and --version answer without a display.
  quillomar::AppCommandLine command_line = ParseArguments(argc, argv);
  if (command_line.help || command_line.version) {
    std::fputs(
        command_line.help ? quillomar::AppUsageText().c_str() : "quillomar " QUILLOMAR_VERSION "\n",
        stdout);
    return 0;
  }
  QApplication app(argc, argv);  // takes its own options (-platform ...) out of argv
  quillomar::RemoveTemporaryFilesOnSignals();
  command_line = ParseArguments(argc, argv);
  if (!command_line.error.empty()) {
    std::fprintf(stderr, "quillomar: %s\n\n%s", command_line.error.c_str(),
                 quillomar::AppUsageText().c_str());
    return 2;
  }
  QApplication::setApplicationVersion(QUILLOMAR_VERSION);
  QApplication::setDesktopFileName(kAppId);
  QApplication::setWindowIcon(WindowIcon());
  quillomar::QtSettings settings;
  quillomar::QtFileDialog common_dialog;
  quillomar::QtFolderBrowser folder_browser;
  quillomar::QtInputBox input_box;
  quillomar::QtMessageBox message_box;
  quillomar::QtClipboard clipboard;
  // Documents are read in reader processes, so no document can take the window down.
  quillomar::ChosenReaderPool readers(quillomar::ReaderProgram(), quillomar::ReaderLimits{});
  quillomar::Form1 form(
      {.settings = settings,
       .common_dialog = common_dialog,
       .folder_browser = folder_browser,
       .input_box = input_box,
       .message_box = message_box,
       .clipboard = clipboard,
       .program_folder = quillomar::ProgramFolder(),
       .open_folder =
           [](const std::string& folder) {
             return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
           },
       .read_document =
           [&readers](const std::string& path, quillomar::DocumentParts parts,
                      const quillomar::ReadWatch& watch) {
             return readers.Read(path, parts, watch);
           },
       // One core stays free for the window, which extracts and lists.
       .read_threads = std::max(1u, quillomar::ReadAhead::DefaultThreads() - 1),
       .choose_recognition =
           [&readers](const std::string& ocr_languages) { return readers.Choose(ocr_languages); },
       .can_start_reader = [&readers] { return readers.CanStart(); }});
  // Boxes shown during start-up appear without the window, which is not shown yet.
  if (!form.Form_Load()) return 0;
  folder_browser.SetParent(&form);
  input_box.SetParent(&form);
  message_box.SetParent(&form);
  form.show();
  // Documents and folders given on the command line are listed once the window is up,
  // as if they had been dropped on it.
  if (!command_line.paths.empty())
    QTimer::singleShot(0, &form, [&form, &command_line] { form.AddPaths(command_line.paths); });
  return app.exec();
}
