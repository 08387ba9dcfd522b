#include "cli/CliRun.h"

#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>

#include "engine/ErrorReport.h"
#include "engine/Phone.h"
#include "engine/PhoneLengthOptions.h"
#include "platform/Settings.h"
#include "readers/DocumentReader.h"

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

ReadResult ReadInput(const std::string& path, std::istream& in) {
  if (path != "-") return ReadDocumentFile(path);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ReadDocumentBytes(bytes);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

int RunCli(const CliOptions& options, const Settings& settings, CliStreams streams) {
  StreamErrorReport report(streams.err);
  PhoneLengthModel lengths;
  ChooseLengths(options, settings, report, lengths);

  std::unique_ptr<std::FILE, FileCloser> output_file;
  std::FILE* out = streams.out;
  if (!options.output_file.empty()) {
    // "wx" creates the file only when it does not exist, with no window for a race.
    output_file.reset(std::fopen(options.output_file.c_str(), options.force ? "w" : "wx"));
    if (!output_file) {
      if (errno == EEXIST)
        std::fprintf(streams.err, "quillomar-cli: %s already exists; use --force to replace it\n",
                     options.output_file.c_str());
      else
        std::fprintf(streams.err, "quillomar-cli: cannot create %s: %s\n",
                     options.output_file.c_str(), std::strerror(errno));
      return 2;
    }
    out = output_file.get();
  }

  Phone phone(lengths, report);
  SeenNumbers seen;
  bool all_read = true;
  for (const std::string& path : options.paths) {
    ReadResult document = ReadInput(path, streams.in);
    if (!document.ok()) {
      std::fprintf(streams.err, "quillomar-cli: %s: %s\n", path.c_str(), document.failure.c_str());
      all_read = false;
      continue;
    }
    for (const std::string& number : phone.ExtractPhoneToArray(document.text, seen)) {
      std::fwrite(number.data(), 1, number.size(), out);
      std::fputc('\n', out);
    }
  }
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(streams.err, "quillomar-cli: could not write the results: %s\n", std::strerror(errno));
    return 1;
  }
  return all_read ? 0 : 1;
}

}  // namespace quillomar
