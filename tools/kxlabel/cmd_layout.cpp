// SPDX-License-Identifier: MIT
// kxlabel layout: lays a caption out in a label with fixed text metrics,
// optionally moves and clicks the mouse on it, and prints the lines, item
// boxes, link rectangles and the label's events.
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_error.h"
#include "cli_input.h"
#include "cli_label_dump.h"
#include "cli_label_options.h"
#include "cli_label_run.h"
#include "cli_options.h"
#include "cli_qt.h"
#include "kxlabel/headless.h"
#include "kxlabel/label.h"

namespace kxcli {
namespace {

constexpr auto kLayoutUsage = JoinText(
    "Usage: kxlabel layout [OPTIONS] FILE\n"
    "\n"
    "Reads a caption from FILE ('-' for standard input) and lays it out in a\n"
    "label with fixed text metrics: at P points every UTF-16 code unit is\n"
    "max(1, 3P/4) pixels wide and a line max(1, 13P/8) pixels high (8 points:\n"
    "6 and 13), fractions dropped. The label starts 100 x 13 pixels with\n"
    "automatic width and height, font Tahoma 8 points. The property options are\n"
    "written to it (--width and --height last), then the caption is set and the\n"
    "label is painted (drawing nothing) once, and again while a layout is\n"
    "pending, at most three paints in all. Then each --move and --click is\n"
    "performed in the order given, each followed by the same paints.\n"
    "\n"
    "Output, one record a line, fields separated by TAB:\n"
    "  label WIDTH HEIGHT TEXTHEIGHT\n"
    "  line WIDTH HEIGHT [rtl]                 each line (rtl: its paragraph runs\n"
    "                                          right to left), then its items:\n"
    "  item CLASS LEFT TOP RIGHT BOTTOM \"TEXT\"  left to right as shown\n"
    "  link LINK LEFT TOP RIGHT BOTTOM HOVERED  each link rectangle (HOVERED 0 or 1)\n"
    "  event OnWidthChanged | OnHeightChanged\n"
    "  clicked LINK \"LINKTEXT\"\n"
    "The label, line, item and link records show the final state. The event and\n"
    "clicked records follow in the order things happened, from the caption\n"
    "write on. CLASS is TWordInfo, TSpaceInfo, TDSPInfo or TTabInfo; LINK counts\n"
    "from 1; texts are quoted and escaped as by 'kxlabel tokens'. A new label\n"
    "takes an empty caption as no change: unless a property option made it lay\n"
    "out, it has no lines.\n"
    "\n",
    kLabelPropertyOptionsHelp, kMouseActionOptionsHelp,
    "Other options:\n"
    "  --metrics fixed|qt   the text metrics: fixed (the default, above) or qt,\n"
    "                       real fonts through Qt at 96 pixels per inch\n",
    kCaptionFileHelp, kTextFormatHelp,
    "  -h, --help           show this help\n"
    "\n"
    "Exit status: 0 on success, 2 on any error; on an error nothing is printed\n"
    "on standard output.\n");

// Parsing only records what to do, as the label does not exist yet. RunLabelScript then carries it
// out, and the output is taken from the label and the log afterwards.
int RunLayout(const std::vector<std::string>& Args, CommandOutput& Out) {
  std::vector<LabelSetting> Settings;
  // One list serves both --move and --click, which keeps them in command-line order. That order
  // matters, since a click acts where earlier actions have left the label.
  std::vector<MouseAction> Actions;
  OptionParser Parser;
  CaptionFile Input(Parser);
  AddLabelPropertyOptions(Parser, Settings);
  AddMouseActionOptions(Parser, Actions);
  MetricsKind MetricsChoice = MetricsKind::Fixed;
  Parser.AddHandler("metrics", [&](const std::string& Value) { MetricsChoice = ParseMetricsKind(Value); });
  Input.TakeOperand(Parser.Parse(Args));

  const std::u16string Caption = Input.Read();

  // Declared before the host and the label, and so destroyed after them: the host is built on a
  // reference to the measurer that this object owns. Qt is started here, and only for --metrics
  // qt.
  Metrics TextMetrics(MetricsChoice);
  kx::THeadlessHost Host(TextMetrics.Measurer());
  kx::TKxLabel Label(Host);
  // Painting is what brings the layout about, so the label is painted even though nothing is to be
  // drawn.
  kx::TNullCanvas Canvas;
  LabelEventLog Log;
  // The script has no field for the caption's format, so it is set on the label before the run,
  // ahead of the caption.
  Label.SetTextFormat(Input.Format());
  // The empty last field is BeforeCaption: unlike render, this command sets no limit on the
  // label's size.
  RunLabelScript(Label, LabelScript{Settings, Caption, Actions, {}}, Canvas, Log);

  Out.BeginStreaming();
  // Writes the label's final state, after all mouse actions. It is given Out itself and not just
  // the text, so it can flush while it appends; streaming must have begun for that to have an
  // effect.
  AppendLayoutDump(Out, Label);
  // The log was gathered in memory during the run and follows the final state, as the help
  // promises. Events caused by the property options are not in it, because the log is attached
  // after those are written.
  Out.Text += Log.Lines();
  return kExitOk;
}

}  // namespace

const Command kLayoutCommand = {"layout", "lay a caption out and print lines, item boxes, links and events",
                                kLayoutUsage.data(), RunLayout};

}  // namespace kxcli
