// SPDX-License-Identifier: GPL-3.0-or-later
// The shared failure report of the program's guarded procedures: a procedure names
// itself by a location string, keeps a checkpoint number per step, and reports each
// failed step once before carrying on with the next one.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillomar {

// A failure with a numeric code, for the few places that look at the code.
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& description, long number = 0)
      : std::runtime_error(description), number_(number) {}
  long number() const { return number_; }

 private:
  long number_;
};

// Where reports go: the window shows the "Application Error" box, the command line
// prints to standard error, tests record them.
class ErrorReport {
 public:
  virtual ~ErrorReport() = default;
  virtual void ShowApplicationError(const std::string& description, const std::string& location,
                                    int checkpoint) = 0;
};

// The text of the report: description, CR LF, location, "at line N", two CRs and the
// request for a screenshot.
std::string_view SupportAddress();
std::string ApplicationErrorText(std::string_view description, std::string_view location,
                                 int checkpoint,
                                 std::string_view support_address = SupportAddress());

// One running guarded procedure. Each numbered statement runs through Step(); a
// failure inside it, including one thrown by an unguarded callee, is reported with
// this procedure's location and the current checkpoint, and execution continues with
// whatever the caller does next.
class Guard {
 public:
  Guard(ErrorReport& report, std::string_view location) : report_(report), location_(location) {}

  void SetCheckpoint(int checkpoint) { checkpoint_ = checkpoint; }
  int checkpoint() const { return checkpoint_; }
  std::string_view location() const { return location_; }

  // Runs `statement` as checkpoint `checkpoint`; returns false when it failed.
  template <typename Statement>
  bool Step(int checkpoint, Statement&& statement) {
    checkpoint_ = checkpoint;
    return Run(std::forward<Statement>(statement));
  }

  // Runs `statement` under the current checkpoint (a statement without its own number).
  template <typename Statement>
  bool Run(Statement&& statement) {
    try {
      statement();
      return true;
    } catch (const std::exception& e) {
      Report(e.what());
    } catch (...) {
      Report("Unknown failure");
    }
    return false;
  }

  void Report(std::string_view description) {
    report_.ShowApplicationError(std::string(description), std::string(location_), checkpoint_);
  }

 private:
  ErrorReport& report_;
  std::string_view location_;
  int checkpoint_ = 0;
};

// Reports that are written as text to a stream (standard error for the command line).
class StreamErrorReport : public ErrorReport {
 public:
  explicit StreamErrorReport(std::FILE* stream) : stream_(stream) {}
  void ShowApplicationError(const std::string& description, const std::string& location,
                            int checkpoint) override;

 private:
  std::FILE* stream_;
};

}  // namespace quillomar
