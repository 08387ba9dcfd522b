// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliRun.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "base/ErrorReport.h"
#include "cli/CliDestination.h"
#include "cli/ProgressLine.h"
#include "doclist/FolderWalk.h"
#include "finder/NumberFinder.h"
#include "finder/PhoneLengthOptions.h"
#include "finder/PhoneRegions.h"
#include "output/AlignedTextWriter.h"
#include "output/CommaDelimitedWriter.h"
#include "output/ListModel.h"
#include "output/WorkbookWriter.h"
#include "platform/Settings.h"
#include "readers/DocumentReader.h"
#include "run/DocumentFile.h"
#include "run/OcrLanguages.h"
#include "run/ReadAhead.h"
#include "run/ReaderPool.h"
#include "run/WordTextSource.h"

namespace quillomar {
namespace {

constexpr std::string_view kStartUpLocation = "in Brindlecast2021/08/31.Form1.Form_Load ";

void ChooseLengths(const CliOptions& options, const Settings& settings, ErrorReport& report,
                   PhoneLengthModel& model) {
  if (options.lengths) {
    for (int length : *options.lengths)
      model.SetTickState(length - PhoneLengthOptions::kShortest, kTicked);
    return;
  }
  // The window's saved ticks, read with the window's own restore rule; nothing is stored.
  Guard guard(report, kStartUpLocation);
  RestorePhoneLengths(model, settings, guard);
}

// What a folder walk could not read, one line each on standard error like an
// unreadable document; it makes the exit status 1.
class WalkReport : public ErrorReport {
 public:
  explicit WalkReport(std::FILE* err) : err_(err) {}
  void ShowApplicationError(const std::string& description, const std::string&, int) override {
    std::fprintf(err_, "quillomar-cli: %s\n", description.c_str());
    failed_ = true;
  }
  bool failed() const { return failed_; }

 private:
  std::FILE* err_;
  bool failed_ = false;
};

// The documents the command line names: folders are walked as the folder scan does.
// The output file and its temporary file are left out of walked folders.
std::vector<std::string> ExpandPaths(const CliOptions& options, const CliDestination& destination,
                                     WalkReport& report) {
  std::vector<std::string> documents;
  for (const std::string& path : options.paths) {
    if (path == kStandardInput || !IsFolder(path)) {
      documents.push_back(path);
      continue;
    }
    for (std::string& found : ScanFolderForDocuments(path, options.extension, report))
      if (!destination.IsOwnFile(found)) documents.push_back(std::move(found));
  }
  return documents;
}

// A path in the lines format: TAB, CR, LF and backslash are escaped, so a file name
// can neither end its line nor forge a line of its own.
std::string EscapedForLines(std::string_view path) {
  std::string escaped;
  escaped.reserve(path.size());
  for (char c : path) {
    switch (c) {
      case '\t':
        escaped += "\\t";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\\':
        escaped += "\\\\";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Standard input, read once however often "-" is named and whichever thread asks.
class StandardInput {
 public:
  explicit StandardInput(std::istream& in) : in_(in) {}
  // The `parts` of the document, read in `pool`, or in this process without one.
  ReadResult Read(ReaderPool* pool, DocumentParts parts, const ReadWatch& watch) {
    std::call_once(
        once_, [this] { reason_ = LoadDocumentStream(in_, ReadLimits{}.max_file_bytes, bytes_); });
    if (!reason_.empty()) return ReadResult::Failure(reason_);
    if (pool) return pool->ReadBytes(bytes_, parts, watch);
    ReadLimits limits;
    limits.parts = parts;
    return ReadDocumentBytes(bytes_, limits);
  }

 private:
  std::istream& in_;
  std::once_flag once_;
  std::string bytes_;
  std::string reason_;
};

// Lines of one document are written in pieces of about this size, so a document with
// very many numbers does not build all its lines at once.
constexpr std::size_t kLinesPiece = std::size_t{1} << 20;

// The lines format: each document's numbers go out as soon as it is read, so a long run
// shows progress.
void WriteLines(const std::vector<FoundNumber>& numbers, const std::string& path, bool source,
                const std::function<void(const std::string&)>& write) {
  const std::string shown_path = source ? EscapedForLines(path) : std::string();
  std::string lines;
  for (const FoundNumber& number : numbers) {
    lines += number.written;
    for (const std::string& cell : number.columns) lines.append("\t").append(cell);
    if (source) lines.append("\t").append(shown_path);
    lines += '\n';
    if (lines.size() >= kLinesPiece) {
      write(lines);
      lines.clear();
    }
  }
  if (!lines.empty()) write(lines);
}

// The text and csv formats: rows kept for the end. They refer to their document, whose
// path is kept once.
void AddRows(std::vector<FoundNumber>& numbers, const std::string& path, bool source,
             ListModel& list) {
  std::size_t document = ListRow::kNoDocument;
  if (source) {
    document = list.documents.size();
    list.documents.push_back(path);
  }
  for (FoundNumber& number : numbers)
    list.rows.push_back({std::move(number.written), std::move(number.columns), true, document});
}

// The languages scanned pages are read in: the user's, or English and the countries'.
std::string ChosenOcrLanguages(const CliOptions& options, const std::string& region) {
  if (!options.ocr) return {};
  return options.ocr_languages.empty() ? OcrLanguagesForCountries(region) : options.ocr_languages;
}

// A script that runs the command once per document pays a reader's start for each: a
// single document is read by its family's reader, which starts fastest. Recognition is
// loaded only by the reader of every format.
std::unique_ptr<ReaderPool> StartReaderPool(const CliOptions& options, std::size_t documents,
                                            const std::string& ocr_languages,
                                            std::chrono::seconds document_time) {
  if (options.reader_program.empty()) return nullptr;  // read in this process
  return std::make_unique<ReaderPool>(
      options.reader_program, ReaderLimits{options.max_memory, document_time, ocr_languages},
      documents == 1 && ocr_languages.empty() ? ReaderPrograms::kByFamily
                                              : ReaderPrograms::kEveryFormat);
}

// Why the run cannot read scanned pages as asked, or empty.
std::string OcrRefusal(const CliOptions& options) {
  if (!options.ocr) return {};
  if (options.reader_program.empty())
    return "--ocr reads in reader processes only, not with --in-process";
  if (std::string missing = MissingOcrLanguage(options.ocr_languages); !missing.empty())
    return "no trained data for the language " + missing + " (install tesseract-ocr-" + missing +
           ")";
  return {};
}

// How often the progress line is brought up to date.
constexpr std::chrono::milliseconds kProgressWait{250};

// Document `index`, as ReadAhead::Take; meanwhile the progress line tells its pages.
AheadDocument TakeShowingPages(ReadAhead& reader, std::size_t index, const std::string& path,
                               ProgressLine& progress) {
  if (!progress.shown()) return reader.Take(index, path);
  std::optional<AheadDocument> document;
  while (!(document = reader.TryTake(index, path, kProgressWait)))
    if (std::optional<PagesRead> pages = reader.PagesOf(index))
      progress.Show(path + ": " + PagesReadText(*pages));
  progress.Clear();
  return std::move(*document);
}

}  // namespace

int RunCli(const CliOptions& options, const Settings& settings, CliStreams streams) {
  StreamErrorReport report(streams.err);
  PhoneLengthModel lengths;
  ChooseLengths(options, settings, report, lengths);

  if (std::string refusal = OcrRefusal(options); !refusal.empty()) {
    std::fprintf(streams.err, "quillomar-cli: %s\n", refusal.c_str());
    return 2;
  }
  CliDestination destination;
  if (std::string error = destination.Open(options); !error.empty()) {
    std::fprintf(streams.err, "quillomar-cli: %s\n", error.c_str());
    return 2;
  }

  const std::string region = options.region.empty() ? DefaultPhoneRegion() : options.region;

  WalkReport walk_report(streams.err);
  std::vector<std::string> documents = ExpandPaths(options, destination, walk_report);
  const std::string ocr_languages = ChosenOcrLanguages(options, region);
  // A --timeout given is kept with recognition too.
  const std::chrono::seconds chosen_time(options.timeout_seconds);
  const std::chrono::seconds document_time =
      options.timeout_chosen ? chosen_time : DocumentTime(chosen_time, ocr_languages);
  std::unique_ptr<ReaderPool> pool =
      StartReaderPool(options, documents.size(), ocr_languages, document_time);
  StandardInput standard_input(streams.in);
  auto read = [&](const std::string& path, const ReadWatch& watch) {
    if (path == kStandardInput) return standard_input.Read(pool.get(), options.parts, watch);
    if (destination.IsOwnFile(path)) return ReadResult::Failure("is the output file");
    return pool ? pool->Read(path, options.parts, watch) : GetWordDocumentText(path, options.parts);
  };
  FinderChoice choice{options.match, region, options.context, options.type};
  std::unique_ptr<NumberFinder> finder = MakeNumberFinder(choice, lengths, report);
  // One job reads on this thread; more read ahead on workers, which also find the numbers
  // where the finder allows it; the numbers are still listed in list order.
  const unsigned jobs = options.jobs != 0 ? options.jobs : ReadAhead::DefaultThreads();
  // Recognition is slow: on a terminal, a line says how far the document is. One job then
  // reads on a worker, so that this thread can tell.
  ProgressLine progress(ocr_languages.empty() ? nullptr : streams.err);
  // The document's time covers the finding of its numbers too.
  ReadAhead reader(documents, read, jobs == 1 && !progress.shown() ? 0 : jobs, 0, finder.get(),
                   ReadAhead::kDefaultMaxBytes, document_time);

  SeenNumbers seen;
  ListModel list;
  list.column_headers = {"Results"};
  for (std::string& header : finder->ExtraColumns())
    list.column_headers.push_back(std::move(header));
  if (options.source) list.column_headers.push_back(kDocumentColumn);
  bool all_read = true;
  auto write = [&](const std::string& text) {
    destination.Write([&text](std::ostream& out) { out << text; }, streams.out);
  };
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const std::string& path = documents[i];
    AheadDocument document = TakeShowingPages(reader, i, path, progress);
    for (const std::string& note : document.notes)
      std::fprintf(streams.err, "quillomar-cli: %s: the reader said: %s\n", path.c_str(),
                   note.c_str());
    if (!document.ok()) {
      std::fprintf(streams.err, "quillomar-cli: %s: %s\n", path.c_str(), document.failure.c_str());
      all_read = false;
      continue;
    }
    std::vector<FoundNumber> numbers = NewNumbers(*finder, document, seen);
    if (numbers.empty()) continue;
    if (options.format == OutputFormat::kLines)
      WriteLines(numbers, path, options.source, write);
    else
      AddRows(numbers, path, options.source, list);
  }

  if (options.format == OutputFormat::kXlsx) {
    destination.WriteByName([&](const std::string& path) {
      WriteListviewAsWorkbook(list, path, {}, options.output_file);
    });
  } else if (options.format != OutputFormat::kLines) {
    destination.Write(
        [&](std::ostream& out) {
          if (options.format == OutputFormat::kText)
            WriteListviewProperlySpaced(list, out);
          else
            WriteListviewAsCommaDelim(list, out);
        },
        streams.out);
  }
  if (std::string error = destination.Finish(streams.out); !error.empty()) {
    std::fprintf(streams.err, "quillomar-cli: %s\n", error.c_str());
    return 1;
  }
  return all_read && !walk_report.failed() ? 0 : 1;
}

}  // namespace quillomar
