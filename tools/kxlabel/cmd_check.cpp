// SPDX-License-Identifier: MIT
// kxlabel check: reports every place where a caption's markup does not do
// what it looks like it does, one finding per line, like a compiler.
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_error.h"
#include "cli_escape.h"
#include "cli_input.h"
#include "cli_options.h"
#include "kxlabel/diagnostics.h"

namespace kxcli {
namespace {

// JoinText puts the help together as a constant, with the option texts it shares with other
// subcommands in the middle. The exit statuses named at its end are those RunCheck returns, so
// change both together.
constexpr auto kCheckUsage = JoinText(
    "Usage: kxlabel check [--utf16le] [--format F] FILE\n"
    "\n"
    "Reads a caption from FILE ('-' for standard input) and reports every place\n"
    "where its markup does not do what it looks like it does, one line each:\n"
    "  FILE:LINE:COLUMN: MESSAGE [CODE]\n"
    "Lines end at LF, CR LF or a lone CR and count from 1; columns count UTF-16\n"
    "code units from 1 (a character outside the Basic Multilingual Plane takes\n"
    "two). Findings come in caption order. CODE is one of:\n"
    "  not-a-tag       '<' followed by something that starts no tag: shown as text\n"
    "  tag-as-text     a tag that broke after its name began, shown as text\n"
    "  tag-vanished    a tag that broke after its name began and vanished\n"
    "  stray-lt        an extra '<' before a tag name, ignored\n"
    "  invalid-value   a complete tag whose value cannot be read: does nothing\n"
    "  unmatched-close a closing tag with nothing to close\n"
    "  unclosed        a tag still open at the end of the caption\n"
    "  link-in-link    <a> inside a link: ends it and starts the next link\n"
    "  unknown-entity  an entity name that is not in the table\n"
    "  incomplete-tag  a tag cut off by the end of the caption: vanishes (in\n"
    "                  HTML: shown as text)\n"
    "With --format html or markdown, also:\n"
    "  unknown-element    an element the label does not read: its content shows\n"
    "  unterminated-value an attribute value whose quote is never closed\n"
    "  crossed-close      an end tag that also ends elements opened inside it\n"
    "  too-deep           elements nested too deep: the deeper tags are ignored\n"
    "  not-shown          read, but not shown (an image, a style not read)\n"
    "Closing tags are matched as if the label's font had no style.\n"
    "\n"
    "Options:\n",
    kCaptionFileHelp, kTextFormatHelp,
    "  -h, --help           show this help\n"
    "\n"
    "Exit status: 0 when nothing was found, 1 when something was, 2 on any\n"
    "error (unreadable or undecodable FILE, bad options); on an error nothing is\n"
    "printed on standard output.\n");

// Does its work in three stages: parse, read and check everything, then print. The status comes
// from the findings alone, as errors leave by exception.
int RunCheck(const std::vector<std::string>& Args, CommandOutput& Out) {
  OptionParser Parser;
  // Built on the parser before Parse() runs, so that the caption file's options are known when the
  // arguments are read.
  CaptionFile Input(Parser);
  Input.TakeOperand(Parser.Parse(Args));

  const std::u16string Caption = Input.Read();
  // The list of findings is complete before streaming begins. A file that cannot be read or
  // decoded therefore ends the command with nothing on standard output.
  const std::vector<kx::TMarkupDiagnostic> Findings = kx::CheckText(Caption, Input.Format());
  Out.BeginStreaming();

  // Every finding starts with the same path, so it is made printable once, outside the loop.
  const std::string Name = PrintableArg(Input.Path());
  for (const kx::TMarkupDiagnostic& D : Findings) {
    Out.Text += Name;
    Out.Text += ':';
    Out.Text += std::to_string(D.Line);
    Out.Text += ':';
    Out.Text += std::to_string(D.Column);
    Out.Text += ": ";
    Out.Text += D.Message;
    Out.Text += " [";
    Out.Text += kx::DiagnosticCodeName(D.Code);
    Out.Text += "]\n";
    // Called after the newline, so each piece written from this loop ends with a whole record.
    Out.FlushIfLarge();
  }
  // Having findings is a result and not an error: it gives status 1, which scripts can tell from
  // the 2 of a failed run.
  return Findings.empty() ? kExitOk : kExitNegative;
}

}  // namespace

const Command kCheckCommand = {"check", "report markup that does not do what it looks like", kCheckUsage.data(),
                               RunCheck};

}  // namespace kxcli
