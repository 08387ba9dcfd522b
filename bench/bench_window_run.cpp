// SPDX-License-Identifier: GPL-3.0-or-later
// The window at scale: 10,000 documents in the list, a run that lists about 100,000
// numbers, then the two saves and the clipboard copy. A 1 ms timer probes the event
// loop throughout and reports the longest time it was kept waiting.
//   bench_window_run [DOCUMENTS]      (offscreen; default 10000)
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

#include "platform/MemorySettings.h"
#include "shell/Form1.h"
#include "shell/ListView.h"

namespace {

using namespace quillomar;

// Stand-ins for the dialogs: every question is answered at once, nothing waits for a person.
class AnswerAll : public FileDialog,
                  public FolderBrowser,
                  public InputBox,
                  public MessageBox,
                  public Clipboard {
 public:
  void ShowOpen() override {}
  // Each save dialog returns whatever path `save_as` holds at that moment, so main changes
  // `save_as` between the text save and the comma-delimited save.
  void ShowSave() override { file_name = save_as; }
  std::string BrowseForFolder(const std::string&, const std::string&) override { return {}; }
  std::string Ask(const std::string&, const std::string&, const std::string&) override {
    return {};
  }
  // Every message box answers `kAnswerYes`, so any confirmation the form asks for goes ahead
  // without waiting.
  int Show(const std::string&, int, const std::string&) override { return kAnswerYes; }
  bool Clear() override { return true; }
  // Only the length of the copied text is kept. The text itself is dropped.
  bool SetText(const std::string& text) override {
    copied = text.size();
    return true;
  }
  std::string save_as;
  std::size_t copied = 0;
};

// Records the gaps between the ticks of a 1 ms timer.
class EventLoopProbe {
 public:
  EventLoopProbe() {
    timer_.setInterval(1);
    // Each tick stores the milliseconds since the previous tick, or since `Start`, and restarts
    // the clock. Timeouts arrive only while the event loop runs, so a gap above 1 ms is time the
    // loop was kept from running.
    QObject::connect(&timer_, &QTimer::timeout, [this] { gaps_.push_back(clock_.restart()); });
  }
  void Start() {
    // The same probe is reused for every step, so clearing here makes each measurement report only
    // its own command.
    gaps_.clear();
    clock_.start();
    timer_.start();
  }
  void Stop() { timer_.stop(); }
  // With no ticks recorded, `Longest` reports 0. This happens when a command never let the event
  // loop run.
  qint64 Longest() const {
    return gaps_.empty() ? 0 : *std::max_element(gaps_.begin(), gaps_.end());
  }
  qint64 Percentile(double p) const {
    if (gaps_.empty()) return 0;
    std::vector<qint64> sorted = gaps_;
    std::sort(sorted.begin(), sorted.end());
    // This takes the nearest rank by truncation. For example, with 201 gaps and p = 0.99, the
    // index is 0.99 * 200 = 198.
    return sorted[static_cast<std::size_t>(p * (sorted.size() - 1))];
  }
  std::size_t Ticks() const { return gaps_.size(); }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  std::vector<qint64> gaps_;
};

// Documents of a few KB with ten numbers each; one in a thousand is 5 MB.
std::vector<std::string> WriteDocuments(const QString& folder, int count) {
  // The fixed seed writes the same document contents on every run.
  std::mt19937 random(20210831);
  std::vector<std::string> paths;
  for (int i = 0; i < count; ++i) {
    // The index is zero-padded to five digits, so 42 becomes doc00042.txt.
    std::string path = (folder + QString("/doc%1.txt").arg(i, 5, 10, QChar('0'))).toStdString();
    std::ofstream out(path, std::ios::binary);
    // Indexes 999, 1999 and so on get 25000 paragraphs instead of 10. With the default 10000
    // documents, that makes ten large ones.
    const int paragraphs = i % 1000 == 999 ? 25000 : 10;
    for (int p = 0; p < paragraphs; ++p)
      out << "Please call our office on 555-" << random() % 900 + 100 << "-"
          << random() % 9000 + 1000 << " about the order of Tuesday, reference "
          << random() % 100000 << ", thank you.\r\n";
    paths.push_back(path);
  }
  return paths;
}

long PeakMemoryMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // `ru_maxrss` is taken as kilobytes, which is how Linux reports it, so dividing by 1024 gives
  // megabytes.
  return usage.ru_maxrss / 1024;
}

template <typename Command>
void Measure(const char* what, EventLoopProbe& probe, Command&& command) {
  QElapsedTimer clock;
  clock.start();
  probe.Start();
  command();
  probe.Stop();
  // The elapsed milliseconds are printed as seconds, next to the probe's longest gap, its 99th
  // percentile and its tick count.
  std::printf(
      "%-34s %8.3f s   longest event-loop wait %4lld ms (99th percentile %lld ms, %zu ticks)\n",
      what, clock.elapsed() / 1000.0, static_cast<long long>(probe.Longest()),
      static_cast<long long>(probe.Percentile(0.99)), probe.Ticks());
}

}  // namespace

int main(int argc, char** argv) {
  // An explicitly set platform is kept. Otherwise offscreen is used, so the run needs no display.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // A non-numeric argument makes `atoi` return 0, and then no documents are written.
  const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
  // The temporary folder and everything written into it are removed when `folder` goes out of
  // scope at the end of main.
  QTemporaryDir folder;
  std::vector<std::string> paths = WriteDocuments(folder.path(), count);

  MemorySettings settings;
  AnswerAll answers;
  answers.save_as = (folder.path() + "/results.txt").toStdString();
  Form1 form(Form1Services{.settings = settings,
                           .common_dialog = answers,
                           .folder_browser = answers,
                           .input_box = answers,
                           .message_box = answers,
                           .clipboard = answers,
                           .program_folder = folder.path().toStdString(),
                           .read_document = ReadHere,
                           .can_start_reader = [] { return true; }});
  // If the form fails to load, the program exits with 1 before any measurement.
  if (!form.Form_Load()) return 1;
  form.show();
  // The document and result lists are found by their object names.
  auto* documents = form.findChild<ListView*>("ListView1");
  auto* results = form.findChild<ListView*>("ListView2");

  // The whole sequence is deferred until `app.exec()` has started the event loop, so the probe's
  // timer can tick. `app.quit` then ends `exec`.
  QTimer::singleShot(0, [&] {
    EventLoopProbe probe;
    std::printf("%d documents, %u reading threads\n", count, ReadAhead::DefaultThreads());
    Measure("list the documents", probe, [&] {
      for (const std::string& path : paths) documents->Add(path);
    });
    Measure("Start Extracting", probe, [&] { form.PushButton7_Click(); });
    // The row count is read after extraction. Peak memory is the process high-water mark up to
    // this point.
    std::printf("%-34s %8zu rows, peak memory %ld MB\n", "results", results->Texts().size(),
                PeakMemoryMb());
    Measure("Save Results As Text File", probe, [&] { form.PushButton6_Click(); });
    // `save_as` is switched before the comma-delimited save so that it does not overwrite the text
    // file.
    answers.save_as = (folder.path() + "/results.csv").toStdString();
    Measure("Save As Comma Delimited", probe, [&] { form.PushButton2_Click(); });
    Measure("Copy Results To Clipboard", probe, [&] { form.PushButton5_Click(); });
    Measure("Clear List", probe, [&] { form.PushButton3_Click(); });
    app.quit();
  });
  return app.exec();
}
