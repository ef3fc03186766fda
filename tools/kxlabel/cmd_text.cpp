// SPDX-License-Identifier: MIT
// kxlabel text: prints what copying a whole label gives, as plain text or
// as the HTML fragment that keeps its look.
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_error.h"
#include "cli_input.h"
#include "cli_label_options.h"
#include "cli_label_run.h"
#include "cli_options.h"
#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "kxlabel/markup.h"

namespace kxcli {
namespace {

// Runs a caption through a headless label and prints the label's whole text, as plain text or as
// HTML. The command line is parsed into label settings, an input source and the HTML flag; the
// caption is then read, and the label is given the text format, the settings and the caption
// before its text is taken. Errors in parsing, reading or layout thus come up before output
// begins, which the promise of an empty standard output on error depends on.
constexpr auto kTextUsage = JoinText(
    "Usage: kxlabel text [--html] [OPTIONS] FILE\n"
    "\n"
    "Reads a caption from FILE ('-' for standard input), lays it out in a label\n"
    "as 'kxlabel layout' does (fixed text metrics, the property options in the\n"
    "order given, then the caption) and prints what selecting all of the label\n"
    "and copying it gives, followed by one line feed:\n"
    "\n"
    "  plain text (the default): the words with the markup removed and the\n"
    "    entities decoded; white space as the label shows it (with --compress 1\n"
    "    one space, and none at the start of a line; otherwise its spaces and\n"
    "    tab characters); a digit space as U+2007 FIGURE SPACE; <br> as a line\n"
    "    feed; <t> and <tf:...> as a tab character. A word shortened with\n"
    "    \"...\" gives its whole text. UTF-8.\n"
    "  --html: an HTML fragment (UTF-8) of the same text that keeps its look:\n"
    "    a span with the label font's family and size and white-space:pre-wrap;\n"
    "    inside it a span a run of one format, with bold, italic, underline,\n"
    "    strike-out, sizes, text colours (other than the label's own) and back\n"
    "    colours as inline styles; links as <a> around their text (with an href\n"
    "    when the link text is a whole http, https, ftp or mailto address); <br>\n"
    "    for a line break. System colours take their usual desktop values.\n"
    "\n",
    kLabelPropertyOptionsHelp,
    "Other options:\n"
    "  --html               print the HTML flavour instead of the plain text\n",
    kCaptionFileHelp, kTextFormatHelp,
    "  -h, --help           show this help\n"
    "\n"
    "Exit status: 0 on success, 2 on any error; on an error nothing is printed\n"
    "on standard output.\n");

int RunText(const std::vector<std::string>& Args, CommandOutput& Out) {
  std::vector<LabelSetting> Settings;
  OptionParser Parser;
  // Must be built before Parse runs, since it adds its own options, such as the text format, to
  // the parser.
  CaptionFile Input(Parser);
  AddLabelPropertyOptions(Parser, Settings);
  bool Html = false;
  // Html is bound by reference, so it holds the user's choice only once Parse has run.
  Parser.AddFlag("html", Html);
  Input.TakeOperand(Parser.Parse(Args));

  const std::u16string Caption = Input.Read();

  kx::THeadlessHost Host;
  kx::TKxLabel Label(Host);
  kx::TNullCanvas Canvas;
  LabelEventLog Log;
  // Set ahead of the script, so that the caption is already read in this format when the script
  // assigns it.
  Label.SetTextFormat(Input.Format());
  RunLabelScript(Label, LabelScript{Settings, Caption, {}, {}}, Canvas, Log);

  Out.BeginStreaming();
  const std::int32_t Length = Label.TextLength();
  // HtmlText is appended as it comes, already bytes, while PlainText gives UTF-16 and needs
  // converting.
  Out.Text += Html ? Label.HtmlText(0, Length) : kx::WideToUtf8(Label.PlainText(0, Length));
  // Not part of the copied text: a label holding "ab" prints three bytes in plain form.
  Out.Text += '\n';
  return kExitOk;
}

}  // namespace

// kTextUsage has static storage, so the pointer stays valid for the whole run.
const Command kTextCommand = {"text", "print what copying the whole label gives, as plain text or HTML",
                              kTextUsage.data(), RunText};

}  // namespace kxcli
