// quillomar: the window. Runs the start-up procedure, then shows Form1 until it is closed.
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <algorithm>

#include "doclist/ProgramFolder.h"
#include "engine/ReaderPool.h"
#include "output/TemporaryFiles.h"
#include "platform/QtSettings.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtFolderBrowser.h"
#include "platform/qt/QtInputBox.h"
#include "platform/qt/QtMessageBox.h"
#include "shell/Form1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  quillomar::RemoveTemporaryFilesOnSignals();
  quillomar::QtSettings settings;
  quillomar::QtFileDialog common_dialog;
  quillomar::QtFolderBrowser folder_browser;
  quillomar::QtInputBox input_box;
  quillomar::QtMessageBox message_box;
  quillomar::QtClipboard clipboard;
  // Documents are read in reader processes, so no document can take the window down.
  quillomar::ReaderPool readers(quillomar::ReaderProgram(), quillomar::ReaderLimits{});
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
             QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
           },
       .read_document = [&readers](const std::string& path) { return readers.Read(path); },
       // One core stays free for the window, which extracts and lists.
       .read_threads = std::max(1u, quillomar::ReadAhead::DefaultThreads() - 1),
       .can_start_reader = [&readers] { return readers.CanStart(); }});
  // Boxes shown during start-up appear without the window, which is not shown yet.
  if (!form.Form_Load()) return 0;
  folder_browser.SetParent(&form);
  input_box.SetParent(&form);
  message_box.SetParent(&form);
  form.show();
  return app.exec();
}
