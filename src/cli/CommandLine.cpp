// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

#include "base/CommaList.h"
#include "finder/PhoneRegions.h"
#include "run/OcrLanguages.h"

namespace quillomar {
namespace {

// Accepts only a whole string of decimal digits whose value is 5 to 15: "7" gives 7, while "7x"
// stops early, so end falls short of the text's end, and "16" is out of range; both give nullopt,
// as does empty text, since from_chars then reports an error.
std::optional<int> ParseLength(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 5 || value > 15)
    return std::nullopt;
  return value;
}

// takes_value tells ParseCommandLine whether to take a value, either inline or from the next
// argument; apply writes the value into CliOptions and returns the error message, or an empty
// string on success.
struct OptionSpec {
  bool takes_value;
  std::function<std::string(CliOptions&, const std::string&)> apply;  // returns an error or ""
};

// The table is built by the lambda on the first call and shared by every later call. A short name
// and its long name map to copies of the same spec, so "-l" and "--lengths" behave alike. Keys are
// matched exactly, after ParseCommandLine has cut any inline value off the argument.
const std::map<std::string, OptionSpec>& OptionTable() {
  static const std::map<std::string, OptionSpec> table = [] {
    std::map<std::string, OptionSpec> t;
    // The result is stored even when parsing fails. A later -l replaces an earlier one rather than
    // adding to it.
    OptionSpec lengths{true, [](CliOptions& o, const std::string& v) -> std::string {
                         o.lengths = ParseLengthList(v);
                         return o.lengths ? ""
                                          : "invalid length list '" + v +
                                                "' (digit counts 5 to 15, such as 10,11 or 7-11)";
                       }};
    // An empty name can only come from an inline "--output=" or an empty next argument; it is
    // refused, and parsing stops there.
    OptionSpec output{true, [](CliOptions& o, const std::string& v) -> std::string {
                        o.output_file = v;
                        return v.empty() ? "empty output file name" : "";
                      }};
    OptionSpec extension{true, [](CliOptions& o, const std::string& v) -> std::string {
                           o.extension = v;
                           return v.empty() ? "empty extension (use * for all files)" : "";
                         }};
    // Matching is exact and case-sensitive, so "CSV" is refused.
    OptionSpec format{true, [](CliOptions& o, const std::string& v) -> std::string {
                        static const std::map<std::string, OutputFormat> formats{
                            {"lines", OutputFormat::kLines},
                            {"text", OutputFormat::kText},
                            {"csv", OutputFormat::kCsv},
                            {"xlsx", OutputFormat::kXlsx}};
                        auto it = formats.find(v);
                        if (it == formats.end())
                          return "unknown format '" + v + "' (lines, text, csv or xlsx)";
                        o.format = it->second;
                        return "";
                      }};
    OptionSpec match{true, [](CliOptions& o, const std::string& v) -> std::string {
                       if (v == "digits")
                         o.match = MatchMode::kDigits;
                       else if (v == "phone")
                         o.match = MatchMode::kPhone;
                       else
                         return "unknown match '" + v + "' (digits or phone)";
                       return "";
                     }};
    // An empty normalized result counts as failure; the message names whatever the call left in
    // `unknown`.
    OptionSpec region{true, [](CliOptions& o, const std::string& v) -> std::string {
                        std::string unknown;
                        o.region = NormalizePhoneRegions(v, &unknown);
                        return o.region.empty() ? "unknown country code '" + unknown +
                                                      "' (ISO 3166, such as US, GB or DE)"
                                                : "";
                      }};
    OptionSpec stories{true, [](CliOptions& o, const std::string& v) -> std::string {
                         if (v == "main")
                           o.parts = DocumentParts::kMain;
                         else if (v == "all")
                           o.parts = DocumentParts::kAll;
                         else
                           return "unknown stories '" + v + "' (main or all)";
                         return "";
                       }};
    // Sets the same flag as "document" in --columns, so giving both does no harm.
    OptionSpec source{false, [](CliOptions& o, const std::string&) -> std::string {
                        o.source = true;
                        return "";
                      }};
    // Each name only sets a flag, so the order of the names and any repeats make no difference,
    // and a second --columns adds to the first without clearing it. "international" is accepted
    // and changes nothing.
    OptionSpec columns{true, [](CliOptions& o, const std::string& v) -> std::string {
                         for (std::string_view name : SplitAtCommas(v)) {
                           if (name == "document")
                             o.source = true;
                           else if (name == "context")
                             o.context = true;
                           else if (name == "type")
                             o.type = true;
                           else if (name != "international")
                             return "unknown column '" + std::string(name) +
                                    "' (international, document, context or type)";
                         }
                         return "";
                       }};
    // Zero is refused, so jobs stays 0, meaning one per core, only when the option is absent. "-1"
    // fails in from_chars because the target is unsigned, and "8x" fails the end check.
    OptionSpec jobs{
        true, [](CliOptions& o, const std::string& v) -> std::string {
          unsigned value = 0;
          auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
          if (error != std::errc() || end != v.data() + v.size() || value < 1 || value > 256)
            return "invalid number of jobs '" + v + "' (1 to 256)";
          o.jobs = value;
          return "";
        }};
    OptionSpec max_memory{true, [](CliOptions& o, const std::string& v) -> std::string {
                            auto bytes = ParseMemorySize(v);
                            if (!bytes)
                              return "invalid memory size '" + v + "' (such as 512M or 2G)";
                            o.max_memory = *bytes;
                            return "";
                          }};
    // timeout_chosen makes RunCli keep this value even with recognition, instead of replacing the
    // default with a longer one.
    OptionSpec timeout{
        true, [](CliOptions& o, const std::string& v) -> std::string {
          unsigned value = 0;
          auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
          if (error != std::errc() || end != v.data() + v.size() || value < 1 || value > 86400)
            return "invalid timeout '" + v + "' (1 to 86400 seconds)";
          o.timeout_seconds = value;
          o.timeout_chosen = true;
          return "";
        }};
    OptionSpec ocr{false, [](CliOptions& o, const std::string&) -> std::string {
                     o.ocr = true;
                     return "";
                   }};
    // The list is checked before anything is stored, and a valid list also turns recognition on,
    // so --ocr need not be given as well.
    OptionSpec ocr_languages{true, [](CliOptions& o, const std::string& v) -> std::string {
                               if (!IsOcrLanguageList(v))
                                 return "invalid languages '" + v + "' (such as eng+deu)";
                               o.ocr = true;
                               o.ocr_languages = v;
                               return "";
                             }};
    OptionSpec in_process{false, [](CliOptions& o, const std::string&) -> std::string {
                            o.in_process = true;
                            return "";
                          }};
    OptionSpec force{false, [](CliOptions& o, const std::string&) -> std::string {
                       o.force = true;
                       return "";
                     }};
    OptionSpec help{false, [](CliOptions& o, const std::string&) -> std::string {
                      o.help = true;
                      return "";
                    }};
    OptionSpec version{false, [](CliOptions& o, const std::string&) -> std::string {
                         o.version = true;
                         return "";
                       }};
    // Every option is registered here under each of its spellings; an option missing from this
    // list is reported as unknown.
    t.emplace("-l", lengths);
    t.emplace("--lengths", lengths);
    t.emplace("-m", match);
    t.emplace("--match", match);
    t.emplace("--region", region);
    t.emplace("--stories", stories);
    t.emplace("-o", output);
    t.emplace("--output", output);
    t.emplace("--force", force);
    t.emplace("-e", extension);
    t.emplace("--extension", extension);
    t.emplace("-f", format);
    t.emplace("--format", format);
    t.emplace("--source", source);
    t.emplace("--columns", columns);
    t.emplace("-j", jobs);
    t.emplace("--jobs", jobs);
    t.emplace("--max-memory", max_memory);
    t.emplace("--timeout", timeout);
    t.emplace("--in-process", in_process);
    t.emplace("--ocr", ocr);
    t.emplace("--ocr-languages", ocr_languages);
    t.emplace("-h", help);
    t.emplace("--help", help);
    t.emplace("--version", version);
    return t;
  }();
  return table;
}

}  // namespace

// Reads leading digits, then treats the rest of the text as the unit: nothing, "M" or "MiB" counts
// MiB, and "G" or "GiB" counts GiB. "2G" gives 2 << 30 bytes, and "768" gives 768 MiB. Lowercase
// "g" and "512MB" are refused.
std::optional<std::size_t> ParseMemorySize(const std::string& text) {
  std::size_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An end still at the start means no digits were read, as in "" or "G".
  if (error != std::errc() || end == text.data()) return std::nullopt;
  std::string_view unit(end, text.data() + text.size() - end);
  int shift = 20;  // a bare number counts MiB
  if (unit == "G" || unit == "GiB")
    shift = 30;
  else if (unit != "" && unit != "M" && unit != "MiB")
    return std::nullopt;
  // At least 64 MiB (a reader needs room to start), at most 1 TiB.
  if (value == 0 || value > (std::size_t{1} << (40 - shift))) return std::nullopt;
  // The upper check before this line caps value at 1 << (40 - shift), which is 1024 for G and 1 <<
  // 20 for M, so the shift cannot overflow and "1024G" gives exactly 1 TiB.
  std::size_t bytes = value << shift;
  // The lower bound is checked on the bytes, so it holds for either unit: "32M" is refused here,
  // while "64" passes.
  if (bytes < (std::size_t{64} << 20)) return std::nullopt;
  return bytes;
}

// Each item is either "N" or "A-B". Without a dash, substr(0, npos) takes the whole item and last
// equals first. "7-" fails on the empty part after the dash, "-7" fails on the empty part before
// it, and "9-7" fails because first is greater than last. Sorting and unique turn "5,7-9,8" into
// 5, 7, 8, 9.
std::optional<std::vector<int>> ParseLengthList(const std::string& text) {
  std::vector<int> lengths;
  for (std::string_view item : SplitAtCommas(text)) {
    std::size_t dash = item.find('-');
    auto first = ParseLength(item.substr(0, dash));
    auto last = dash == std::string_view::npos ? first : ParseLength(item.substr(dash + 1));
    if (!first || !last || *first > *last) return std::nullopt;
    for (int n = *first; n <= *last; ++n) lengths.push_back(n);
  }
  std::sort(lengths.begin(), lengths.end());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  return lengths;
}

// Walks the arguments once. A plain word, a lone "-", an empty argument, or anything after "--"
// becomes a path. Otherwise the argument is looked up in OptionTable, its value is taken, and its
// spec is applied. The first error stops the walk, leaving the options only partly filled.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // A copy, because an inline value is cut off this string before the lookup, while the
    // unknown-option message still quotes the original argument.
    std::string arg = args[i];
    if (options_ended || arg == "-" || arg.empty() || arg[0] != '-') {
      parsed.options.paths.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    std::string value;
    bool has_inline_value = false;
    // "--name=value" splits at the first '='. "--output=" gives an inline value that is empty,
    // which the option's own check then refuses.
    if (std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
      has_inline_value = true;
    } else if (!arg.starts_with("--") && arg.size() > 2) {
      value = arg.substr(2);  // "-l10,11"
      arg.resize(2);
      has_inline_value = true;
    }
    auto option = OptionTable().find(arg);
    if (option == OptionTable().end()) {
      parsed.error = "unknown option '" + args[i] + "'";
      return parsed;
    }
    // The next argument is taken as the value whatever it looks like, so "-o -" names an output
    // file called "-" and does not read standard input.
    if (option->second.takes_value && !has_inline_value) {
      if (i + 1 >= args.size()) {
        parsed.error = "option '" + arg + "' needs a value";
        return parsed;
      }
      value = args[++i];
    } else if (!option->second.takes_value && has_inline_value) {
      parsed.error = "option '" + arg + "' takes no value";
      return parsed;
    }
    // Specs are applied in command-line order, so when an option is repeated the last value wins,
    // except for --columns, whose flags add up.
    if (std::string error = option->second.apply(parsed.options, value); !error.empty()) {
      parsed.error = error;
      return parsed;
    }
  }
  // These checks run only after every argument is in, because the options involved may come in any
  // order. Only the first failing check is reported, and --help or --version excuses a missing
  // path.
  if (parsed.options.paths.empty() && !parsed.options.help && !parsed.options.version)
    parsed.error = "no document given";
  else if (parsed.options.format == OutputFormat::kXlsx && parsed.options.output_file.empty())
    parsed.error = "the xlsx format needs an output file (-o FILE)";
  else if ((parsed.options.context || parsed.options.type) &&
           parsed.options.match != MatchMode::kPhone)
    parsed.error = "the columns context and type need phone mode (-m phone)";
  return parsed;
}

// The defaults it states, such as 1G of memory, 30 seconds and the lines format, are those set in
// CliOptions, and its option names are the table's keys; if either changes, this text must change
// with it.
std::string UsageText() {
  return "Usage: quillomar-cli [OPTIONS] PATH...\n"
         "Prints the phone numbers found in the documents, each once, in the order found.\n"
         "PATH is a document (.docx, .doc, .rtf, .odt, .pdf, .html, plain text...), a\n"
         "folder, walked with all its subfolders, or - for text on standard input.\n"
         "\n"
         "Options:\n"
         "  -l, --lengths LIST    digit counts that make a phone number, 5 to 15, such as\n"
         "                        10,11 or 7-11 (default: the lengths ticked in the window)\n"
         "  -m, --match MODE      digits: words whose digit count is one of the lengths\n"
         "                        (default); phone: telephone numbers as people write\n"
         "                        them, each with its international form after a TAB\n"
         "      --region CC[,CC]  phone mode's countries for national numbers, such as US,\n"
         "                        GB or DE,AT,CH: a national number belongs to the first\n"
         "                        country in which it is valid (default: from LC_ALL,\n"
         "                        LC_MESSAGES or LANG, else US)\n"
         "      --stories WHICH   main: the main text of each document (default); all: also\n"
         "                        its headers, footers, footnotes, endnotes, comments and\n"
         "                        text boxes, read after the main text\n"
         "  -e, --extension EXT   in folders, read only files named *.EXT (default: *, all\n"
         "                        files); a three-letter EXT also takes longer extensions\n"
         "                        that begin with it (doc: .docx, .docm); names beginning\n"
         "                        with ~ are always skipped\n"
         "  -f, --format FORMAT   lines: one number per line (default); text: the window's\n"
         "                        column-aligned text file; csv: its comma-delimited file;\n"
         "                        xlsx: its Excel workbook (needs --output); phone mode\n"
         "                        adds the column International\n"
         "      --columns LIST    the columns after each number, in phone mode: any of\n"
         "                        international (always shown), context (up to 40\n"
         "                        characters before the number in its paragraph), type\n"
         "                        (mobile, fixed line, toll free...), and in either mode\n"
         "                        document (as --source); shown in that order\n"
         "      --source          add the column Document: the file each number was first\n"
         "                        found in (lines: after a TAB)\n"
         "  -o, --output FILE     write to FILE instead of standard output\n"
         "      --force           let --output replace an existing file\n"
         "  -j, --jobs N          read N documents at a time (default: one per core);\n"
         "                        the output is the same whatever N is\n"
         "      --max-memory SIZE memory one document's reader may use, such as 512M or\n"
         "                        2G (default 1G); beyond it the document is reported\n"
         "      --timeout SECONDS time one document may take (default 30, 1800 with --ocr)\n"
         "      --ocr             read scanned pages and pictures (PNG, JPEG, TIFF, BMP,\n"
         "                        GIF, WebP) with Tesseract: slower\n"
         "      --ocr-languages L their languages, such as eng+deu (implies --ocr; default:\n"
         "                        English and the languages of --region's countries whose\n"
         "                        trained data, tesseract-ocr-LANG, is installed)\n"
         "      --in-process      read the documents in this process, without the limits\n"
         "                        and the protection of reader processes (measurements)\n"
         "  -h, --help            show this help\n"
         "      --version         show the version\n"
         "\n"
         "Exit status: 0 all documents read, 1 some could not be read or the output could\n"
         "not be written, 2 bad usage or an output file that exists or cannot be created.\n";
}

}  // namespace quillomar
