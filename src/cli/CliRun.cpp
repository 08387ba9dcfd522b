#include "cli/CliRun.h"

#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>
#include <sstream>

#include "doclist/FolderWalk.h"
#include "engine/ErrorReport.h"
#include "engine/Phone.h"
#include "engine/PhoneLengthOptions.h"
#include "engine/ReadAhead.h"
#include "output/AlignedTextWriter.h"
#include "output/CommaDelimitedWriter.h"
#include "output/ListModel.h"
#include "output/ReplacingFile.h"
#include "platform/Settings.h"
#include "readers/DocumentReader.h"

namespace quillomar {
namespace {

constexpr std::string_view kStartUpLocation = "in Brindlecast2021/08/31.Form1.Form_Load ";
constexpr char kStandardInput[] = "-";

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

// The documents the command line names: folders are walked as the folder scan does.
std::vector<std::string> ExpandPaths(const CliOptions& options, ErrorReport& report) {
  std::vector<std::string> documents;
  for (const std::string& path : options.paths) {
    if (path == kStandardInput || !IsFolder(path)) {
      documents.push_back(path);
      continue;
    }
    std::vector<std::string> found = ScanFolderForDocuments(path, options.extension, report);
    documents.insert(documents.end(), std::make_move_iterator(found.begin()),
                     std::make_move_iterator(found.end()));
  }
  return documents;
}

// Where the results go: a file replaced only once complete, or the given stream.
class Destination {
 public:
  // Returns an error message (exit status 2) when the file cannot be made.
  std::string Open(const CliOptions& options) {
    name_ = options.output_file;
    replace_ = options.force;
    if (name_.empty()) return {};
    if (!options.force && std::filesystem::exists(std::filesystem::symlink_status(name_)))
      return name_ + " already exists; use --force to replace it";
    try {
      file_ = std::make_unique<ReplacingFile>(name_);
    } catch (const Failure& failure) {
      return failure.what();
    }
    return {};
  }

  // Writes a complete piece of output.
  void Write(const std::function<void(std::ostream&)>& text, std::FILE* out) {
    if (file_) {
      if (!error_.empty()) return;
      try {
        file_->Write(text);
      } catch (const Failure& failure) {
        error_ = failure.what();  // reported once, at the end
      }
      return;
    }
    std::ostringstream buffer;
    text(buffer);
    const std::string bytes = buffer.str();
    std::fwrite(bytes.data(), 1, bytes.size(), out);
  }

  // Returns an error message (exit status 1) when the output could not be completed.
  std::string Finish(std::FILE* out) {
    if (file_) {
      if (!error_.empty()) return error_;
      try {
        file_->Commit(replace_);
      } catch (const Failure& failure) {
        return failure.what();
      }
      return {};
    }
    if (std::fflush(out) != 0 || std::ferror(out))
      return std::string("could not write the results: ") + std::strerror(errno);
    return {};
  }

 private:
  std::string name_;
  bool replace_ = false;
  std::unique_ptr<ReplacingFile> file_;
  std::string error_;
};

ListModel ResultsList(std::vector<ListRow> rows, bool source) {
  ListModel list;
  list.column_headers = {"Results"};
  if (source) list.column_headers.push_back("Document");
  list.rows = std::move(rows);
  return list;
}

}  // namespace

int RunCli(const CliOptions& options, const Settings& settings, CliStreams streams) {
  StreamErrorReport report(streams.err);
  PhoneLengthModel lengths;
  ChooseLengths(options, settings, report, lengths);

  Destination destination;
  if (std::string error = destination.Open(options); !error.empty()) {
    std::fprintf(streams.err, "quillomar-cli: %s\n", error.c_str());
    return 2;
  }

  std::vector<std::string> documents = ExpandPaths(options, report);
  auto read = [&streams](const std::string& path) {
    if (path != kStandardInput) return ReadDocumentFile(path);
    std::string bytes{std::istreambuf_iterator<char>(streams.in), std::istreambuf_iterator<char>()};
    return ReadDocumentBytes(bytes);
  };
  // One job reads on this thread; more read ahead on workers, the numbers still in list order.
  const unsigned jobs = options.jobs != 0 ? options.jobs : ReadAhead::DefaultThreads();
  ReadAhead reader(documents, read, jobs == 1 ? 0 : jobs);

  Phone phone(lengths, report);
  SeenNumbers seen;
  std::vector<ListRow> rows;
  bool all_read = true;
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const std::string& path = documents[i];
    ReadResult document = reader.Take(i, path);
    if (!document.ok()) {
      std::fprintf(streams.err, "quillomar-cli: %s: %s\n", path.c_str(), document.failure.c_str());
      all_read = false;
      continue;
    }
    // In lines format each document's numbers go out as soon as it is read, so a long
    // run shows progress.
    std::string lines;
    for (std::string& number : phone.ExtractPhoneToArray(document.text, seen)) {
      if (options.format == OutputFormat::kLines) {
        lines += number;
        if (options.source) lines.append("\t").append(path);
        lines += '\n';
        continue;
      }
      ListRow row{std::move(number), {}, true};
      if (options.source) row.sub_items.push_back(path);
      rows.push_back(std::move(row));
    }
    if (!lines.empty())
      destination.Write([&lines](std::ostream& out) { out << lines; }, streams.out);
  }

  if (options.format != OutputFormat::kLines) {
    ListModel list = ResultsList(std::move(rows), options.source);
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
  return all_read ? 0 : 1;
}

}  // namespace quillomar
