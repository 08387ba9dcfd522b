// SPDX-License-Identifier: GPL-3.0-or-later
// quillomar-cli: options, folders, the three formats, and failures with their exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ReadAllOfFile.h"
#include "base/RecordingErrorReport.h"
#include "cli/CliRun.h"
#include "cli/CommandLine.h"
#include "output/AlignedTextWriter.h"
#include "output/CommaDelimitedWriter.h"
#include "output/XlsxReadBack.h"
#include "platform/MemorySettings.h"

namespace quillomar {
namespace {

namespace fs = std::filesystem;

using quillomar::ReadAll;  // of a FILE*

// Reads the whole file as bytes so outputs can be compared exactly; a file that cannot be opened
// reads as an empty string. This overload takes a path, while the one the using line brings in
// takes a FILE*.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What one run gave: RunCli's exit status and all it wrote to standard output and to standard
// error.
struct CliResult {
  int status;
  std::string out, err;
};

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at once apart, and remove_all clears whatever
    // an earlier process with the same id left behind.
    root_ = fs::temp_directory_path() / ("quillomar-cli-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // Creates the parent folders, writes `text` as given, and returns the full path in the form a
  // test puts on the command line.
  std::string File(const std::string& relative, const std::string& text) {
    fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

  // Parses `args` as the program would and runs it with `stdin_text` as standard input.
  CliResult Execute(const std::vector<std::string>& args, const std::string& stdin_text = "") {
    // A parse error fails the test but does not stop it: RunCli still runs with whatever options
    // were parsed.
    ParsedCommandLine parsed = ParseCommandLine(args);
    EXPECT_EQ(parsed.error, "");
    std::istringstream in(stdin_text);
    // Standard output and standard error go to temporary files so RunCli writes through real
    // streams; both are read back before fclose deletes them.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    MemorySettings settings;
    int status = RunCli(parsed.options, settings, {in, out, err});
    CliResult run{status, ReadAll(out), ReadAll(err)};
    std::fclose(out);
    std::fclose(err);
    return run;
  }

  fs::path root_;
};

// A short option takes its value attached ("-ftext") or as the next argument, --source takes no
// value, and after "--" both "-dash.doc" and "-" are paths.
TEST(CommandLine, ParsesTheNewOptions) {
  ParsedCommandLine p =
      ParseCommandLine({"-e", "doc", "-ftext", "--source", "--", "-dash.doc", "-"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.extension, "doc");
  EXPECT_EQ(p.options.format, OutputFormat::kText);
  EXPECT_TRUE(p.options.source);
  EXPECT_EQ(p.options.paths, (std::vector<std::string>{"-dash.doc", "-"}));

  p = ParseCommandLine({"--extension=txt", "--format", "csv", "a"});
  EXPECT_EQ(p.options.extension, "txt");
  EXPECT_EQ(p.options.format, OutputFormat::kCsv);
  EXPECT_EQ(ParseCommandLine({"a"}).options.extension, "*");
  EXPECT_EQ(ParseCommandLine({"a"}).options.format, OutputFormat::kLines);

  // xlsx parses only together with -o; the expectation below shows the error for the same options
  // without it.
  p = ParseCommandLine({"-f", "xlsx", "-o", "out.xlsx", "a"});
  EXPECT_EQ(p.error, "");
  EXPECT_EQ(p.options.format, OutputFormat::kXlsx);
  EXPECT_EQ(ParseCommandLine({"-f", "xlsx", "a"}).error,
            "the xlsx format needs an output file (-o FILE)");

  // Each of these must fail: an unknown format, an option missing its value, an empty extension, a
  // value given to the --source flag, and unknown short and long options.
  for (auto args : std::vector<std::vector<std::string>>{{"-f", "xml", "a"},
                                                         {"--format"},
                                                         {"-e", "", "a"},
                                                         {"--source=yes", "a"},
                                                         {"-F", "a"},
                                                         {"--force"}})
    EXPECT_NE(ParseCommandLine(args).error, "") << args[0];
}

TEST_F(Cli, WalksFoldersInScanOrderSkippingTildeNames) {
  File("docs/b.txt", "call 212-555-0147 or 212-555-0147");
  File("docs/a.txt", "fax 1-212-555-0111");
  File("docs/sub/c.TXT", "office 020-7946-0011");
  File("docs/sub/deeper/d.txt", "212-555-0199");
  File("docs/~lock.txt", "212-555-0100");
  File("docs/notes.doc.bak", "212-555-0101");
  // "-l 10,11" keeps numbers of 10 or 11 digits, and --source puts a tab and the document's path
  // after each one.
  CliResult run = Execute({"-l", "10,11", "-e", "*.txt", "--source", Path("docs")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The expected order is a.txt, b.txt, then sub/c.TXT and sub/deeper/d.txt. b.txt's repeated
  // number is listed once, ~lock.txt is skipped for its leading tilde, notes.doc.bak does not
  // match "*.txt", and c.TXT matches despite its upper-case extension.
  EXPECT_EQ(run.out, "1-212-555-0111\t" + Path("docs/a.txt") + "\n" +    //
                         "212-555-0147\t" + Path("docs/b.txt") + "\n" +  //
                         "020-7946-0011\t" + Path("docs/sub/c.TXT") + "\n" + "212-555-0199\t" +
                         Path("docs/sub/deeper/d.txt") + "\n");
}

TEST_F(Cli, ExtensionOfThreeLettersAlsoTakesLongerOnesBeginningWithIt) {
  File("docs/a.doc", "212-555-0147");
  File("docs/b.docx", "212-555-0148");
  File("docs/c.docm", "212-555-0149");
  File("docs/notes.adoc", "212-555-0150");
  // A three-letter extension also takes .docx and .docm, but not .adoc, whose extension only ends
  // in "doc".
  CliResult run = Execute({"-l", "10", "-e", "doc", Path("docs")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "212-555-0147\n212-555-0148\n212-555-0149\n");
  // Four letters match exactly: only b.docx.
  run = Execute({"-l", "10", "-e", "docx", Path("docs")});
  EXPECT_EQ(run.out, "212-555-0148\n");
}

TEST_F(Cli, WorkbookKeepsNumbersAsTextCells) {
  const std::string doc = File("in/a.txt", "Chicago +1-312-555-0172, London 07700900461");
  CliResult run = Execute({"-l", "10,11", "-f", "xlsx", "--source", "-o", Path("out.xlsx"), doc});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  const auto cells = testing::ReadXlsxCells(Path("out.xlsx"));
  // Two headers plus two rows of number and document make six cells.
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells.at("A1").text, "Results");
  EXPECT_EQ(cells.at("B1").text, "Document");
  EXPECT_EQ(cells.at("A2").text, "+1-312-555-0172");
  EXPECT_EQ(cells.at("A3").text, "07700900461");
  EXPECT_EQ(cells.at("B3").text, doc);
  // Cell type "n" would be a number; kept as text, the leading zero of 07700900461 and the "+" and
  // dashes stay as written.
  for (const char* reference : {"A2", "A3"}) EXPECT_NE(cells.at(reference).type, "n");

  // An existing file is kept unless --force.
  EXPECT_EQ(Execute({"-f", "xlsx", "-o", Path("out.xlsx"), doc}).status, 2);
  // With --force the same existing file is replaced and the run succeeds.
  EXPECT_EQ(Execute({"-f", "xlsx", "--force", "-o", Path("out.xlsx"), doc}).status, 0);
}

TEST_F(Cli, TextAndCsvAreTheWindowsFilesByteForByte) {
  std::string a = File("in/a.txt", "212-555-0147 and (212)555-0175");
  std::string b = File("in/b b.txt", "212-555-0147 then +1-917-555-0143");
  // The list the window would hold: a's two numbers, then b's only new one, since b's 212-555-0147
  // was already found in a.
  ListModel one = ListModel::Results({"212-555-0147", "(212)555-0175", "+1-917-555-0143"});
  ListModel two = one;
  two.column_headers.push_back("Document");
  // Maps rows to their source: rows 0 and 1 come from a, row 2 from b.
  for (auto [row, path] : {std::pair{0, a}, {1, a}, {2, b}}) two.rows[row].sub_items = {path};

  testing::RecordingErrorReport report;
  struct Case {
    std::string format;
    bool source;
    const ListModel& list;
  } cases[] = {{"text", false, one}, {"text", true, two}, {"csv", false, one}, {"csv", true, two}};
  for (const Case& c : cases) {
    std::string window_file = Path("window." + c.format);
    // Removed first so that a file from a previous case is never what gets compared.
    fs::remove(window_file);
    if (c.format == "text")
      SaveListviewProperlySpaced(c.list, window_file, report);
    else
      SaveListviewAsCommaDelimToFile(c.list, window_file, report, {});
    // --force is needed because cli.out is left over from the previous case.
    std::vector<std::string> args{"-l", "10,11", "-f", c.format, "-o", Path("cli.out"), "--force"};
    if (c.source) args.push_back("--source");
    args.insert(args.end(), {a, b});
    CliResult run = Execute(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadAll(Path("cli.out")), ReadAll(window_file)) << c.format << c.source;
    // The same bytes on standard output.
    args.erase(args.begin() + 4, args.begin() + 7);
    EXPECT_EQ(Execute(args).out, ReadAll(window_file));
  }
  // The window's writers reported no error, so their files are complete references.
  EXPECT_TRUE(report.errors.empty());
}

TEST_F(Cli, AnUnreadableDocumentIsNamedAndTheRunGoesOn) {
  std::string good = File("good.txt", "212-555-0147");
  CliResult run = Execute({"-l", "10", Path("missing.doc"), good});
  // An unreadable document gives status 1, yet good.txt is still read and listed.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "212-555-0147\n");
  // The error line starts with the path and ": ", followed by a reason, and it is the only line
  // written.
  EXPECT_NE(run.err.find(Path("missing.doc") + ": "), std::string::npos);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
}

TEST_F(Cli, OddPathsAndStandardInput) {
  // Each name holds something that shells or parsers trip on: a leading dash, a space, a newline,
  // quotes, or bytes that are not UTF-8.
  std::vector<std::string> paths{
      File("-dash.txt", "212-555-0101"), File("with space.txt", "212-555-0102"),
      File("new\nline.txt", "212-555-0103"), File("quote\"s'.txt", "212-555-0104"),
      File("bytes \xff\xfe.txt", "212-555-0105")};
  // A relative name with a leading dash needs "--" to be taken as a path.
  fs::current_path(root_);
  // With root_ as the working folder, "--" lets the relative "-dash.txt" through as a path, and
  // the final "-" reads `stdin_text`, which is listed last.
  CliResult run =
      Execute({"-l", "10", "--", "-dash.txt", paths[1], paths[2], paths[3], paths[4], "-"},
              "stdin 212-555-0106");
  // Leaves root_ before TearDown removes it, so no later test resolves relative names inside a
  // removed folder.
  fs::current_path(fs::temp_directory_path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "212-555-0101\n212-555-0102\n212-555-0103\n212-555-0104\n212-555-0105\n"
            "212-555-0106\n");
  // The same files found by walking their folder, the name that is not UTF-8 included.
  run = Execute({"-l", "10", root_.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  // A walk lists the names in byte order of their first characters: '-' (0x2D), then "bytes",
  // "new", "quote" and "with", unlike the order given on the command line above.
  EXPECT_EQ(run.out, "212-555-0101\n212-555-0105\n212-555-0103\n212-555-0104\n212-555-0102\n");
}

TEST_F(Cli, OutputFilesAreReplacedOnlyWithForce) {
  std::string doc = File("doc.txt", "212-555-0147");
  std::string target = File("out.csv", "keep me");
  CliResult run = Execute({"-l", "10", "-f", "csv", "-o", target, doc});
  // Without --force, an existing output ends the run with status 2 before the file is touched.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("already exists; use --force"), std::string::npos);
  EXPECT_EQ(ReadAll(target), "keep me");

  run = Execute({"-l", "10", "-f", "csv", "-o", target, "--force", doc});
  EXPECT_EQ(run.status, 0);
  // With --force the file is replaced by the comma file, which has no header without --source and
  // ends its lines with CRLF.
  EXPECT_EQ(ReadAll(target), "212-555-0147\r\n");

  run = Execute({"-l", "10", "-o", Path("no folder/out.txt"), doc});
  // An output folder that does not exist gives status 2, with its path in the message.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no folder/out.txt"), std::string::npos);
  // Only doc.txt and out.csv remain: the failed runs made no "no folder" and left no temporary
  // file.
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 2);
}

TEST(CommandLine, ParsesTheMatchAndTheRegion) {
  ParsedCommandLine p = ParseCommandLine({"a"});
  EXPECT_EQ(p.options.match, MatchMode::kDigits);
  EXPECT_EQ(p.options.region, "");
  p = ParseCommandLine({"-m", "phone", "--region", "gb", "a"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.match, MatchMode::kPhone);
  // Region codes are upper-cased.
  EXPECT_EQ(p.options.region, "GB");
  // Several countries, in order, each once.
  EXPECT_EQ(ParseCommandLine({"--region", "de,AT,ch,de", "a"}).options.region, "DE,AT,CH");
  // An unknown code in a list fails even when the other codes are known, and the message quotes
  // it.
  EXPECT_EQ(ParseCommandLine({"--region", "DE,XX", "a"}).error,
            "unknown country code 'XX' (ISO 3166, such as US, GB or DE)");
  EXPECT_EQ(ParseCommandLine({"--match=digits", "a"}).options.match, MatchMode::kDigits);
  // Each of these must fail: an unknown mode, a region list that is unknown, empty or ends in a
  // comma, and --region without a value.
  for (auto args : std::vector<std::vector<std::string>>{{"-m", "words", "a"},
                                                         {"--region", "XX", "a"},
                                                         {"--region", "", "a"},
                                                         {"--region", "DE,", "a"},
                                                         {"--region"}})
    EXPECT_NE(ParseCommandLine(args).error, "") << args[1];
}

TEST(CommandLine, ParsesTheStories) {
  EXPECT_EQ(ParseCommandLine({"a"}).options.parts, DocumentParts::kMain);
  EXPECT_EQ(ParseCommandLine({"--stories", "all", "a"}).options.parts, DocumentParts::kAll);
  EXPECT_EQ(ParseCommandLine({"--stories=main", "a"}).options.parts, DocumentParts::kMain);
  EXPECT_EQ(ParseCommandLine({"--stories", "every", "a"}).error,
            "unknown stories 'every' (main or all)");
  // Values are case-sensitive, so "ALL" is refused just like "every".
  EXPECT_EQ(ParseCommandLine({"--stories", "ALL", "a"}).error,
            "unknown stories 'ALL' (main or all)");
  EXPECT_EQ(ParseCommandLine({"--stories"}).error, "option '--stories' needs a value");
}

TEST_F(Cli, StoriesAllAddsTheNumbersOfTheOtherPartsAfterTheMainText) {
  // A flat ODF document with one number in a master-page footer and another in the body.
  const std::string letter =
      "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:master-styles>"
      "<style:master-page style:name=\"Standard\"><style:footer><text:p>Fax 212-555-0199"
      "</text:p></style:footer></style:master-page></office:master-styles><office:body>"
      "<office:text><text:p>Call 212-555-0147</text:p></office:text></office:body>"
      "</office:document>";
  const std::string doc = File("letter.fodt", letter);
  struct Case {
    std::vector<std::string> args;
    std::string out;
  };
  // Only "--stories all" adds the footer's number, after the body's. Phone mode with region US
  // appends each number's international form after a tab.
  const Case cases[] = {
      {{"-l", "10"}, "212-555-0147\n"},
      {{"-l", "10", "--stories", "all"}, "212-555-0147\n212-555-0199\n"},
      {{"-m", "phone", "--region", "US"}, "212-555-0147\t+12125550147\n"},
      {{"-m", "phone", "--region", "US", "--stories", "all"},
       "212-555-0147\t+12125550147\n212-555-0199\t+12125550199\n"},
  };
  for (const Case& c : cases) {
    // Each case runs twice, once by file name and once as "-" with the same document on standard
    // input, and both runs must give the same output.
    for (const std::string& path : {doc, std::string("-")}) {
      std::vector<std::string> args = c.args;
      args.push_back(path);
      CliResult run = Execute(args, letter);
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.out, c.out) << args.size() << " arguments, " << path;
    }
  }
}

TEST_F(Cli, PhoneModeListsTheLettersNumbersWithTheirInternationalForm) {
  const std::string letter = std::string(QUILLOMAR_FIXTURES) + "/phone/letter-gb.docx";
  CliResult run = Execute({"-m", "phone", "--region", "GB", letter});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "+44 (0)20 7946 0321\t+442079460321\n"
            "020 7946 0322\t+442079460322\n"
            "020\u00a07946\u00a00323\t+442079460323\n");
}

TEST_F(Cli, PhoneModeFilesCarryTheInternationalColumn) {
  std::string doc = File("a.txt", "Call (212) 555-0147 or +44 20 7946 0321.");
  CliResult run = Execute({"-m", "phone", "--region", "US", "-f", "csv", "--source", doc});
  EXPECT_EQ(run.status, 0) << run.err;
  // In csv the header ends in a comma and each line in CRLF. The number written with +44 keeps
  // that country even with region US.
  EXPECT_EQ(run.out, "Results,International,Document,\r\n(212) 555-0147,+12125550147," + doc +
                         "\r\n+44 20 7946 0321,+442079460321," + doc + "\r\n");
  run = Execute({"-m", "phone", "--region", "US", "--source", doc});
  EXPECT_EQ(run.out, "(212) 555-0147\t+12125550147\t" + doc +
                         "\n+44 20 7946 0321\t+442079460321\t" + doc + "\n");
  run = Execute({"-m", "phone", "--region", "US", "-f", "text", doc});
  // The text format's first line: "Results" padded to 16 characters, a tab after each heading, and
  // a CR before the LF.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "Results         \tInternational\t\r");
}

// Context and Type come after International and before Document, in every format; a
// context holding a comma is quoted in the comma file.
TEST_F(Cli, PhoneModeCarriesTheContextAndTypeColumns) {
  std::string doc = File("b.txt", "Sales, London: 020 7946 0321\nFreephone 0800 123 4567\n");
  // The columns come out in a fixed order (International, Context, Type, Document), whatever order
  // --columns gives. The context is the text before the number on its line, quoted here because it
  // holds a comma.
  CliResult run = Execute(
      {"-m", "phone", "--region", "GB", "--columns", "type,document,context", "-f", "csv", doc});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Results,International,Context,Type,Document,\r\n"
            "020 7946 0321,+442079460321,\"Sales, London:\",fixed line," +
                doc +
                "\r\n"
                "0800 123 4567,+448001234567,Freephone,toll free," +
                doc + "\r\n");
  run = Execute({"-m", "phone", "--region", "GB", "--columns", "international,type", doc});
  EXPECT_EQ(run.out,
            "020 7946 0321\t+442079460321\tfixed line\n"
            "0800 123 4567\t+448001234567\ttoll free\n");
  // A context a spreadsheet would run as a formula goes out as text.
  doc = File("c.txt", "=SUM(A1) Tel 020 7946 0321\n");
  // "=SUM(A1) Tel" gains a leading apostrophe in the comma file.
  run = Execute({"-m", "phone", "--region", "GB", "--columns", "context", "-f", "csv", doc});
  EXPECT_EQ(run.out,
            "Results,International,Context,\r\n020 7946 0321,+442079460321,'=SUM(A1) Tel\r\n");
}

TEST(CommandLine, ParsesTheColumns) {
  ParsedCommandLine p =
      ParseCommandLine({"-m", "phone", "--columns", "international,context,type,document", "a"});
  ASSERT_EQ(p.error, "");
  // The four column names set context, type and source. "document" alone needs no phone mode;
  // context and type do.
  EXPECT_TRUE(p.options.context && p.options.type && p.options.source);
  EXPECT_EQ(ParseCommandLine({"--columns", "document", "a"}).error, "");
  EXPECT_EQ(ParseCommandLine({"-m", "phone", "--columns", "type,owner", "a"}).error,
            "unknown column 'owner' (international, document, context or type)");
  EXPECT_EQ(ParseCommandLine({"--columns", "context", "a"}).error,
            "the columns context and type need phone mode (-m phone)");
}

// The built program: usage errors and help, as a shell sees them.
int RunProgram(const std::string& arguments) {
  // The program's path is single-quoted for the shell, output is thrown away and standard input is
  // /dev/null, so only the exit status counts.
  int status = std::system(
      (std::string("'") + QUILLOMAR_CLI + "' " + arguments + " >/dev/null 2>&1 </dev/null")
          .c_str());
  // A run that did not end by exit, such as one killed by a signal, gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CliProgram, ExitStatusOfUsage) {
  // Help and version exit with 0; usage errors exit with 2 (no path, or an unknown option, format,
  // region or stories, or "-l 4"); an unreadable document exits with 1.
  EXPECT_EQ(RunProgram("--help"), 0);
  EXPECT_EQ(RunProgram("--version"), 0);
  EXPECT_EQ(RunProgram(""), 2);
  EXPECT_EQ(RunProgram("--bogus x"), 2);
  EXPECT_EQ(RunProgram("-f pdf x"), 2);
  EXPECT_EQ(RunProgram("-l 4 x"), 2);
  EXPECT_EQ(RunProgram("-m phone --region ZZ x"), 2);
  EXPECT_EQ(RunProgram("--stories some x"), 2);
  EXPECT_EQ(RunProgram("-l 10 /nonexistent/file.doc"), 1);
}

}  // namespace
}  // namespace quillomar
