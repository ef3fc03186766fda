// SPDX-License-Identifier: MIT
// A small command-line option parser for kxlabel's subcommands.
//
// Accepted forms: "--name" for flags; "--name=VALUE" or "--name VALUE" for
// options with a value. "--" ends the options; "-" and anything not starting
// with "-" is a positional argument. Every mistake is a CliError of kind
// Usage with a message that names the option and the offending text.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace kxcli {

// Reads Text as a whole decimal integer (an optional '+' or '-', then
// digits, nothing else) within [Min, Max]. Throws a Usage CliError that
// says exactly what is wrong: empty, not a number, trailing characters, or
// out of range.
std::int64_t ParseInteger(std::string_view Text, std::int64_t Min = std::numeric_limits<std::int64_t>::min(),
                          std::int64_t Max = std::numeric_limits<std::int64_t>::max());

class OptionParser {
 public:
  // Name is written without the leading "--". Targets must outlive Parse().
  void AddFlag(std::string Name, bool& Target);
  void AddInteger(std::string Name, std::int64_t& Target, std::int64_t Min, std::int64_t Max);
  void AddString(std::string Name, std::string& Target);
  // An option whose every occurrence is handed to Handler at once, in
  // command-line order: for options that may repeat or whose order
  // matters. A CliError that Handler throws is reported as
  // "option '--<Name>': <message>".
  void AddHandler(std::string Name, std::function<void(const std::string& Value)> Handler);

  // Stores the options into their targets (a repeated value option keeps
  // the last value), calls the handlers as their options come, and returns
  // the positional arguments in order.
  std::vector<std::string> Parse(const std::vector<std::string>& Args) const;

 private:
  enum class Type { Flag, Integer, String, Handler };
  struct Option {
    std::string Name;
    Type OptionType;
    bool* FlagTarget = nullptr;
    std::int64_t* IntegerTarget = nullptr;
    std::string* StringTarget = nullptr;
    std::function<void(const std::string&)> Handler = nullptr;
    std::int64_t Min = 0;
    std::int64_t Max = 0;
  };
  const Option* Find(std::string_view Name) const;
  std::vector<Option> Options_;
};

// Checks that exactly the named positional arguments were given, e.g.
// {"FILE"}: throws "missing argument FILE" or "unexpected argument 'x'".
void ExpectPositionals(const std::vector<std::string>& Positionals, const std::vector<std::string>& Names);

}  // namespace kxcli
