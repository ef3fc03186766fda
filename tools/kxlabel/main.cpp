// SPDX-License-Identifier: MIT
// kxlabel: command-line access to the markup label core, for scripting and
// checking. This file only dispatches: each subcommand lives in its own
// cmd_<name>.cpp and is listed in kCommands below.
#include <algorithm>
#include <exception>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli_command.h"
#include "cli_error.h"
#include "cli_escape.h"
#include "cli_output.h"

namespace kxcli {
namespace {

// Every subcommand, in the order "kxlabel --help" lists them.
const Command* const kCommands[] = {
    &kTokensCommand, &kItemsCommand, &kLayoutCommand, &kTextCommand, &kRenderCommand, &kCheckCommand,
};

// Compares whole names with case, so neither "Text" nor "tex" finds "text". A null result means
// unknown, and each caller turns it into its own error message.
const Command* FindCommand(std::string_view Name) {
  for (const Command* C : kCommands)
    if (Name == C->Name) return C;
  return nullptr;
}

std::string MainUsage() {
  std::string Text =
      "Usage: kxlabel SUBCOMMAND [OPTIONS] [ARGUMENTS]\n"
      "       kxlabel help [SUBCOMMAND]\n"
      "       kxlabel --help | --version\n"
      "\n"
      "Command-line access to the markup label core, for scripting and checking.\n"
      "\n"
      "Subcommands:\n";
  std::size_t Width = 0;
  // The longest name sets the column, so a new entry in kCommands realigns the list by itself.
  for (const Command* C : kCommands) Width = std::max(Width, std::string_view(C->Name).size());
  for (const Command* C : kCommands) {
    const std::string_view Name = C->Name;
    Text += "  ";
    Text += Name;
    // With a longest name of 6 letters, "text" gets 6 - 4 + 3 = 5 spaces and "layout" gets 3, so
    // both summaries start in the same column.
    Text.append(Width - Name.size() + 3, ' ');
    Text += C->Summary;
    Text += '\n';
  }
  Text +=
      "\n"
      "Run 'kxlabel help SUBCOMMAND' or 'kxlabel SUBCOMMAND --help' for details.\n"
      "Exit status: 0 on success, 1 when 'check' finds something, 2 on any error.\n";
  return Text;
}

// Used for text from the command line that goes into an error message.
std::string Quote(std::string_view Text) { return "'" + PrintableArg(Text) + "'"; }

bool IsHelpOption(std::string_view Arg) { return Arg == "--help" || Arg == "-h"; }

// "--help" anywhere among a subcommand's options ("--" ends them).
bool AsksForHelp(std::span<const std::string> Args) {
  // Knows nothing of option values, so "--font --help" also asks for help. After "--" a file may
  // be named --help.
  for (const std::string& Arg : Args) {
    if (Arg == "--") return false;
    if (IsHelpOption(Arg)) return true;
  }
  return false;
}

// Runs the command line; what Out still holds is written by main() only
// when this returns normally.
int Dispatch(std::span<const std::string> Args, CommandOutput& Out) {
  if (Args.empty()) throw UsageError("missing subcommand; try 'kxlabel --help'");
  const std::string& First = Args[0];
  if (IsHelpOption(First)) {
    Out.Text = MainUsage();
    return kExitOk;
  }
  if (First == "--version") {
    Out.Text = "kxlabel " KX_VERSION "\n";
    return kExitOk;
  }
  if (First == "help") {
    // The error names the first argument too many: for "help text x" that is x.
    if (Args.size() > 2) throw UsageError("help: unexpected argument " + Quote(Args[2]));
    if (Args.size() == 1) {
      Out.Text = MainUsage();
      return kExitOk;
    }
    const Command* C = FindCommand(Args[1]);
    if (C == nullptr) throw UsageError("help: unknown subcommand " + Quote(Args[1]) + "; try 'kxlabel --help'");
    Out.Text = C->Usage;
    return kExitOk;
  }
  // Comes before the lookup so that a mistyped option is not called an unknown subcommand.
  if (First.starts_with("-")) throw UsageError("unknown option " + Quote(First) + "; try 'kxlabel --help'");

  const Command* C = FindCommand(First);
  if (C == nullptr) throw UsageError("unknown subcommand " + Quote(First) + "; try 'kxlabel --help'");
  const std::span<const std::string> Rest = Args.subspan(1);
  // Answered before Run, so help works even when a required option or the file is absent.
  if (AsksForHelp(Rest)) {
    Out.Text = C->Usage;
    return kExitOk;
  }
  try {
    return C->Run(std::vector<std::string>(Rest.begin(), Rest.end()), Out);
  } catch (const CliError& E) {
    // Other errors pass on unchanged. A usage error gains the command's name and a hint: "render:
    // missing option -o OUT.png; try 'kxlabel render --help'".
    if (E.kind() != CliError::Kind::Usage) throw;
    throw UsageError(std::string(C->Name) + ": " + E.what() + "; try 'kxlabel " + C->Name + " --help'");
  }
}

}  // namespace
}  // namespace kxcli

// Every exception derived from std::exception ends as a message and the error status.
int main(int argc, char** argv) {
  using namespace kxcli;
  PrepareStandardStreams();
  try {
    const std::vector<std::string> Args(argv + 1, argv + argc);
    CommandOutput Out;
    const int Status = Dispatch(Args, Out);
    // Stays inside the try block so that a failure while writing the remaining output is reported
    // and changes the exit status.
    Out.Finish();
    return Status;
  } catch (const CliError& E) {
    PrintError(E.what());
  } catch (const std::bad_alloc&) {
    // Must stand before the std::exception handler, which would otherwise catch this derived type
    // and call it an internal error.
    PrintError("out of memory");
  } catch (const std::exception& E) {
    PrintError(std::string("internal error: ") + E.what());
  }
  // Reached only from the handlers, since the normal path returns inside the try block.
  return kExitError;
}
