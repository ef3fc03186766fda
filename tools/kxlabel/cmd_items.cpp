// SPDX-License-Identifier: MIT
// kxlabel items: prints the word items that the label builds from a
// caption, one per line, in caption order.
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_error.h"
#include "cli_input.h"
#include "cli_label_dump.h"
#include "cli_label_options.h"
#include "cli_options.h"
#include "kxlabel/headless.h"
#include "kxlabel/label.h"

namespace kxcli {
namespace {

// The ranges in this text are written out by hand, while RunItems checks against kMinFontSize,
// kMaxFontSize and kMaxFontStyle. A change to one of those constants needs the same change here.
constexpr auto kItemsUsage = JoinText(
    "Usage: kxlabel items [--font-size N] [--font-color C] [--font-style N]\n"
    "                     [--direction D] [--line-breaking B] [--utf16le]\n"
    "                     [--format F] FILE\n"
    "\n"
    "Reads a caption from FILE ('-' for standard input), builds its word items\n"
    "as the label does and prints them in caption order, one line each:\n"
    "  CLASS LINK STYLE FONTCOLOR BACKCOLOR SIZE \"TEXT\"\n"
    "separated by TAB, and for a TTabInfo two more fields:  POSITION FOLLOWING\n"
    "then, when they apply:  break  binds  level=N\n"
    "  CLASS      TWordInfo, TSpaceInfo, TDSPInfo, TBreakInfo or TTabInfo\n"
    "  LINK       the link number, counted from 1; 0 outside links\n"
    "  STYLE      the style set: bold 1 + italic 2 + underline 4 + strike-out 8\n"
    "  FONTCOLOR  '$' and the 8 upper-case hex digits of the 32-bit colour value;\n"
    "  BACKCOLOR  a back colour of $1FFFFFFF (clNone) means none\n"
    "  SIZE       the font size in points\n"
    "  TEXT       the item text, quoted and escaped as by 'kxlabel tokens'\n"
    "  POSITION   the tab position in pixels; 0 means the next default tab stop\n"
    "  FOLLOWING  1 for <tf:...> (the position also becomes the hanging indent),\n"
    "             0 for <t> and <t:...>\n"
    "  break      a line may break before this word: words of scripts written\n"
    "             without spaces (Chinese, Japanese, Thai, ...) and words with a\n"
    "             zero width space or a soft hyphen (with --line-breaking unicode\n"
    "             every word) are cut into one item per piece between such\n"
    "             line-break opportunities\n"
    "  binds      white space after which no line may break (with\n"
    "             --line-breaking unicode: before '!' or ')', after '(')\n"
    "  level=N    the item's bidirectional embedding level when it is not 0;\n"
    "             odd levels run right to left. A word whose characters have\n"
    "             different levels is cut into one item per level\n"
    "\n"
    "The label's font is Tahoma, 8 points, colour $FF000008 (clWindowText), no\n"
    "style; the options change it before the caption is set.\n"
    "\n"
    "Options:\n"
    "  --font-size N        the font size in points, 1 to 999\n"
    "  --font-color C       the font colour: '$' and 1 to 8 hex digits (system\n"
    "                       colours such as $FF000008 included), a decimal number\n"
    "                       0 to 4294967295, or a colour name of the markup\n"
    "                       (clRed, clSkyBlue, ...; any case)\n"
    "  --font-style N       the font style set, 0 to 15\n"
    "  --direction D        the label's TextDirection: auto (the default), ltr or\n"
    "                       rtl\n"
    "  --line-breaking B    the label's LineBreaking: white-space (the default) or\n"
    "                       unicode (words cut at every opportunity of the Unicode\n"
    "                       line breaking rules)\n",
    kCaptionFileHelp, kTextFormatHelp,
    "  -h, --help           show this help\n"
    "\n"
    "Exit status: 0 on success, 2 on any error; on an error nothing is printed\n"
    "on standard output.\n");

// Collects the options into locals, reads the caption, then sets up a label and prints the words
// it built. The label is never painted: the items are there as soon as the caption is set, so no
// canvas is needed.
int RunItems(const std::vector<std::string>& Args, CommandOutput& Out) {
  kx::TFont Font;
  // AddInteger stores into a 64-bit integer, so size and style go through these two variables and
  // are copied back after parsing. They start from the font's own values, which therefore stay
  // when an option is not given.
  std::int64_t FontSize = Font.Size;
  std::int64_t FontStyle = Font.Style;
  OptionParser Parser;
  CaptionFile Input(Parser);
  Parser.AddInteger("font-size", FontSize, kMinFontSize, kMaxFontSize);
  // Runs while Parse() is working, so a colour that cannot be read is reported with the option's
  // name in front. When the option is repeated, the last colour wins.
  Parser.AddHandler("font-color", [&Font](const std::string& Value) { Font.Color = ParseColor(Value); });
  // The style is a sum of bits, at most 1 + 2 + 4 + 8 = 15. For example, 5 means bold (1) and
  // underline (4).
  Parser.AddInteger("font-style", FontStyle, 0, kMaxFontStyle);
  // This default and the one for line breaking below are also stated in the help text, so keep
  // them in step.
  kx::TTextDirection Direction = kx::tdAuto;
  Parser.AddHandler("direction", [&Direction](const std::string& Value) { Direction = ParseDirection(Value); });
  kx::TLineBreaking Breaking = kx::lbWhiteSpace;
  Parser.AddHandler("line-breaking", [&Breaking](const std::string& Value) { Breaking = ParseLineBreaking(Value); });
  Input.TakeOperand(Parser.Parse(Args));
  // Parse() has already refused values outside the ranges given above, so neither cast can cut off
  // a part of the number.
  Font.Size = static_cast<std::int32_t>(FontSize);
  Font.Style = static_cast<kx::TFontStyles>(FontStyle);

  const std::u16string Caption = Input.Read();

  kx::THeadlessHost Host;
  kx::TKxLabel Label(Host);
  // All properties are written before the caption, so that the items are built from it with the
  // chosen font, direction, breaking rules and format.
  Label.SetFont(Font);
  Label.SetTextDirection(Direction);
  Label.SetLineBreaking(Breaking);
  Label.SetTextFormat(Input.Format());
  Label.SetCaption(Caption);
  // From here on the buffer may be written out in pieces. Everything that can fail on bad input,
  // the options and the file, has been dealt with by now.
  Out.BeginStreaming();
  for (const auto& Item : Label.Words()) {
    // An item carries only its Face; the label turns that into the family name that the line
    // needs.
    AppendWordItemLine(Out.Text, *Item, Label.FontFamily(Item->Face));
    Out.FlushIfLarge();
  }
  return kExitOk;
}

}  // namespace

const Command kItemsCommand = {"items", "print the word items built from a caption, one per line", kItemsUsage.data(),
                               RunItems};

}  // namespace kxcli
