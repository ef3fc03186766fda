// SPDX-License-Identifier: MIT
// Errors and exit statuses shared by every subcommand of kxlabel.
#pragma once

#include <stdexcept>
#include <string>

namespace kxcli {

// Exit statuses. 1 is kept for "ran fine, but the answer is no" (a failed
// check), so scripts can tell it apart from a usage or input error.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNegative = 1;
inline constexpr int kExitError = 2;

// Thrown by subcommands for anything that stops them: bad arguments, an
// unreadable or undecodable caption, a failed write. main() prints
// "kxlabel: <what()>" on one line and exits with kExitError; nothing a
// subcommand had prepared for standard output is written.
class CliError : public std::runtime_error {
 public:
  enum class Kind {
    Usage,  // bad command line: main() adds a pointer to the help
    Data,   // bad input or a failed read/write
  };
  explicit CliError(const std::string& message, Kind kind = Kind::Data) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Shorthand for a command-line mistake.
inline CliError UsageError(const std::string& message) { return CliError(message, CliError::Kind::Usage); }

}  // namespace kxcli
