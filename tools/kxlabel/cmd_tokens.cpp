// SPDX-License-Identifier: MIT
// kxlabel tokens: prints the tokens of a caption, one per line, in the order
// the tokenizer produces them.
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "cli_command.h"
#include "cli_error.h"
#include "cli_escape.h"
#include "cli_input.h"
#include "cli_options.h"
#include "kxlabel/markup.h"

namespace kxcli {
namespace {

constexpr auto kTokensUsage = JoinText(
    "Usage: kxlabel tokens [--utf16le] [--format F] FILE\n"
    "\n"
    "Reads a caption from FILE ('-' for standard input) and prints its tokens,\n"
    "one line each:  KIND <TAB> VALUE <TAB> \"TEXT\"\n"
    "  KIND   the token kind (tkText, tkSpace, tkBold, ...)\n"
    "  VALUE  the token value as a signed decimal number\n"
    "  TEXT   the token text in UTF-8; \\\" \\\\ \\t \\r \\n are escaped, other\n"
    "         control characters and unpaired surrogates are written \\uXXXX\n"
    "\n"
    "Options:\n",
    kCaptionFileHelp, kTextFormatHelp,
    "  -h, --help           show this help\n"
    "\n"
    "Invalid UTF-8 is an error; its message gives the byte offset, counted from 0.\n"
    "Exit status: 0 on success, 2 on any error; when FILE cannot be read or\n"
    "decoded, nothing is printed on standard output.\n");

// The kind names, looked up once: the loop below prints millions of them.
class KindNames {
 public:
  KindNames() {
    for (int Kind = 0; Kind < kx::kTokenKindCount; ++Kind) {
      const char* Name = kx::TokenKindName(static_cast<kx::TTokenKind>(Kind));
      Names_[Kind] = (Name != nullptr && *Name != '\0') ? Name : "kind" + std::to_string(Kind);
    }
  }
  std::string_view operator[](kx::TTokenKind Kind) const {
    if (Kind >= 0 && Kind < kx::kTokenKindCount) return Names_[Kind];
    return "kind?";  // not a kind of the interface; keep the line readable
  }

 private:
  std::string Names_[kx::kTokenKindCount];
};

void AppendTokenLine(std::string& Out, const KindNames& Names, const kx::TToken& Token) {
  char Number[16];
  const auto Converted = std::to_chars(Number, Number + sizeof Number, Token.Value);
  Out += Names[Token.Kind];
  Out += '\t';
  Out.append(Number, Converted.ptr);
  Out += '\t';
  AppendQuoted(Out, Token.Text);
  Out += '\n';
}

int RunTokens(const std::vector<std::string>& Args, CommandOutput& Out) {
  OptionParser Parser;
  CaptionFile Input(Parser);
  Input.TakeOperand(Parser.Parse(Args));

  const std::u16string Caption = Input.Read();
  // The input is good; tokenizing cannot fail on it.
  Out.BeginStreaming();

  const KindNames Names;
  if (Input.Format() != kx::tfMarkup) {
    // The tokens the QLabel formats' readers give the item builder, for
    // a text font of 8 points.
    kx::TTextReading Reading;
    Reading.Format = Input.Format();
    for (const kx::TToken& Token : kx::ReadTextTokens(Caption, Reading)) {
      AppendTokenLine(Out.Text, Names, Token);
      Out.FlushIfLarge();
    }
    return kExitOk;
  }
  std::size_t Pos = 1;
  kx::TToken Token;
  for (;;) {
    const std::size_t Before = Pos;
    if (!kx::GetNextToken(Caption, Pos, Token)) break;
    // Each token consumes input; a tokenizer that stalls must not hang us.
    if (Pos <= Before)
      throw CliError("internal error: the tokenizer did not advance at position " + std::to_string(Before));
    AppendTokenLine(Out.Text, Names, Token);
    Out.FlushIfLarge();
  }
  return kExitOk;
}

}  // namespace

const Command kTokensCommand = {"tokens", "print the tokens of a caption, one per line", kTokensUsage.data(),
                                RunTokens};

}  // namespace kxcli
