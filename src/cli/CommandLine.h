// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of quillomar-cli, parsed into options. New options go into
// CliOptions and the table in CommandLine.cpp.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "finder/NumberFinder.h"
#include "readers/DocumentParts.h"

namespace quillomar {

// The document name that stands for standard input.
inline constexpr char kStandardInput[] = "-";

// How the numbers are written: one per line as found, the window's two file layouts, or
// its Excel workbook (to a file only).
enum class OutputFormat { kLines, kText, kCsv, kXlsx };

struct CliOptions {
  std::vector<std::string> paths;           // documents or folders; "-" is standard input
  std::optional<std::vector<int>> lengths;  // digit counts; none: the window's saved ticks
  MatchMode match = MatchMode::kDigits;     // digit counts or phone numbers
  std::string region;  // phone mode's countries ("DE,AT,CH"); empty: from the locale
  DocumentParts parts = DocumentParts::kMain;  // --stories: the main text or every part
  std::string output_file;                     // empty: standard output
  bool force = false;                          // overwrite output_file
  std::string extension = "*";                 // files of walked folders: "*." + extension
  OutputFormat format = OutputFormat::kLines;
  bool source = false;                            // add the column "Document"
  bool context = false;                           // phone mode: add the column "Context"
  bool type = false;                              // phone mode: add the column "Type"
  unsigned jobs = 0;                              // threads reading documents; 0: one per core
  std::size_t max_memory = std::size_t{1} << 30;  // one reader process's address space
  unsigned timeout_seconds = 30;                  // one document's reading and finding time
  bool timeout_chosen = false;                    // --timeout given: kept with --ocr too
  bool ocr = false;                               // --ocr: recognise scanned pages and pictures
  std::string ocr_languages;  // --ocr-languages; empty: English and the countries' languages
  // The reader program documents are read in; empty reads them in this process (tests,
  // fuzzing). Not an option: the program sets it to the reader installed beside it.
  std::string reader_program;
  bool in_process = false;  // --in-process: read in this process, unprotected
  bool help = false;
  bool version = false;
};

struct ParsedCommandLine {
  CliOptions options;
  std::string error;  // empty when the command line is valid
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// "10,11", "7-11", "5,7-9": digit counts 5 to 15, sorted, without repeats.
std::optional<std::vector<int>> ParseLengthList(const std::string& text);

// "512M", "2G", "768" (MiB): 64 MiB to 1 TiB, in bytes.
std::optional<std::size_t> ParseMemorySize(const std::string& text);

std::string UsageText();

}  // namespace quillomar
