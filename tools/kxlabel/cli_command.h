// SPDX-License-Identifier: MIT
// The subcommand interface of kxlabel. Each subcommand lives in its own
// cmd_<name>.cpp, defines one Command and is listed in kCommands in main.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "cli_output.h"

namespace kxcli {

// Joins string literals (or constexpr char arrays) into one at compile
// time, so that the help texts of several subcommands share the paragraphs
// that describe shared options. Use .data() for a Command's Usage.
template <std::size_t... N>
consteval std::array<char, (N + ...) - sizeof...(N) + 1> JoinText(const char (&... Parts)[N]) {
  std::array<char, (N + ...) - sizeof...(N) + 1> Out{};
  std::size_t At = 0;
  auto Append = [&](const char* Part, std::size_t Size) {
    for (std::size_t I = 0; I + 1 < Size; ++I) Out[At++] = Part[I];
  };
  (Append(Parts, N), ...);
  return Out;
}

struct Command {
  const char* Name;     // as typed after "kxlabel"
  const char* Summary;  // one line for "kxlabel --help"
  const char* Usage;    // full help text, ends with a newline

  // Runs the subcommand on the arguments that follow its name. It appends
  // what belongs on standard output to Out.Text and returns kExitOk (or
  // kExitNegative); it throws CliError on failure. Nothing reaches standard
  // output before the subcommand calls Out.BeginStreaming(), so it checks
  // its arguments and input first. "--help" and "-h" never reach Run:
  // main() answers them from Usage.
  int (*Run)(const std::vector<std::string>& Args, CommandOutput& Out);
};

extern const Command kTokensCommand;
extern const Command kItemsCommand;
extern const Command kLayoutCommand;
extern const Command kRenderCommand;
extern const Command kCheckCommand;
extern const Command kTextCommand;

}  // namespace kxcli
