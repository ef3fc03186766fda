// SPDX-License-Identifier: MIT
#include "cli_options.h"

#include <charconv>
#include <system_error>

#include "cli_error.h"
#include "cli_escape.h"

namespace kxcli {
namespace {

// Matches arguments against registered options and delivers their values. Each Add method appends
// one record; Parse then walks the arguments from left to right, finds the record by name and
// collects the rest as positionals, so registration has to come first. Values are delivered as
// they are met: when a later argument throws, earlier targets and handlers have already taken
// effect.
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

std::string Quote(std::string_view Text) { return "'" + PrintableArg(Text) + "'"; }

}  // namespace

std::int64_t ParseInteger(std::string_view Text, std::int64_t Min, std::int64_t Max) {
  if (Text.empty()) throw UsageError("empty value where an integer was expected");
  std::size_t DigitsStart = (Text[0] == '+' || Text[0] == '-') ? 1 : 0;
  // Demands a digit right after the one sign. Without this "+-5" would pass, since the '+' is
  // skipped below and from_chars accepts "-5".
  if (DigitsStart == Text.size() || !IsDigit(Text[DigitsStart])) throw UsageError(Quote(Text) + " is not an integer");

  // from_chars takes '-' but not '+'.
  const char* First = Text.data() + (Text[0] == '+' ? 1 : 0);
  const char* Last = Text.data() + Text.size();
  std::int64_t Value = 0;
  const auto [Stop, Error] = std::from_chars(First, Last, Value);
  // Has to come before the range check: on overflow from_chars leaves Value at 0, which could lie
  // within the bounds.
  if (Error == std::errc::result_out_of_range)
    throw UsageError(Quote(Text) + " is out of range (" + std::to_string(Min) + " to " + std::to_string(Max) + ")");
  // For "12x" Stop points at the 'x', so the message names 'x' as unexpected after '12'.
  if (Stop != Last) {
    const std::string_view Rest = Text.substr(static_cast<std::size_t>(Stop - Text.data()));
    throw UsageError(Quote(Text) + " is not an integer: unexpected " + Quote(Rest.substr(0, 1)) + " after " +
                     Quote(Text.substr(0, Text.size() - Rest.size())));
  }
  if (Value < Min || Value > Max)
    throw UsageError(Quote(Text) + " is out of range (" + std::to_string(Min) + " to " + std::to_string(Max) + ")");
  return Value;
}

void OptionParser::AddFlag(std::string Name, bool& Target) {
  Option O{std::move(Name), Type::Flag};
  O.FlagTarget = &Target;
  Options_.push_back(std::move(O));
}

void OptionParser::AddInteger(std::string Name, std::int64_t& Target, std::int64_t Min, std::int64_t Max) {
  Option O{std::move(Name), Type::Integer};
  O.IntegerTarget = &Target;
  O.Min = Min;
  O.Max = Max;
  Options_.push_back(std::move(O));
}

void OptionParser::AddString(std::string Name, std::string& Target) {
  Option O{std::move(Name), Type::String};
  O.StringTarget = &Target;
  Options_.push_back(std::move(O));
}

void OptionParser::AddHandler(std::string Name, std::function<void(const std::string& Value)> Handler) {
  Option O{std::move(Name), Type::Handler};
  O.Handler = std::move(Handler);
  Options_.push_back(std::move(O));
}

// Names must match in full. If a name was registered twice, the first record is the one found.
const OptionParser::Option* OptionParser::Find(std::string_view Name) const {
  for (const Option& O : Options_)
    if (O.Name == Name) return &O;
  return nullptr;
}

std::vector<std::string> OptionParser::Parse(const std::vector<std::string>& Args) const {
  std::vector<std::string> Positionals;
  for (std::size_t I = 0; I < Args.size(); ++I) {
    const std::string& Arg = Args[I];
    if (Arg == "--") {
      Positionals.insert(Positionals.end(), Args.begin() + static_cast<std::ptrdiff_t>(I) + 1, Args.end());
      break;
    }
    // The length test also makes an empty argument a positional, and ensures that Arg[1] exists
    // below.
    if (Arg.size() < 2 || Arg[0] != '-') {  // includes "-" (standard input)
      Positionals.push_back(Arg);
      continue;
    }
    if (Arg[1] != '-') throw UsageError("unknown option " + Quote(Arg));

    const std::size_t Equals = Arg.find('=');
    // For "--width=5" Equals is 7, so the name is the 5 characters from index 2.
    const std::string_view Name =
        std::string_view(Arg).substr(2, Equals == std::string::npos ? std::string::npos : Equals - 2);
    const Option* O = Find(Name);
    if (O == nullptr) throw UsageError("unknown option " + Quote(std::string_view(Arg).substr(0, Equals)));
    const std::string Display = "option '--" + O->Name + "'";

    if (O->OptionType == Type::Flag) {
      if (Equals != std::string::npos) throw UsageError(Display + " takes no value");
      *O->FlagTarget = true;
      continue;
    }
    std::string Value;
    if (Equals != std::string::npos) {
      // Only the first '=' separates, so the value may contain more of them, or be empty.
      Value = Arg.substr(Equals + 1);
    } else if (I + 1 < Args.size()) {
      Value = Args[++I];
    } else {
      throw UsageError(Display + " needs a value");
    }
    if (O->OptionType == Type::String) {
      *O->StringTarget = std::move(Value);
      continue;
    }
    try {
      if (O->OptionType == Type::Handler)
        O->Handler(Value);
      else
        *O->IntegerTarget = ParseInteger(Value, O->Min, O->Max);
    } catch (const CliError& E) {
      throw UsageError(Display + ": " + E.what());
    }
  }
  return Positionals;
}

void ExpectPositionals(const std::vector<std::string>& Positionals, const std::vector<std::string>& Names) {
  // The number of arguments given is also the index of the first name left without one: one
  // argument for two names reports the second.
  if (Positionals.size() < Names.size()) throw UsageError("missing argument " + Names[Positionals.size()]);
  if (Positionals.size() > Names.size()) throw UsageError("unexpected argument " + Quote(Positionals[Names.size()]));
}

}  // namespace kxcli
