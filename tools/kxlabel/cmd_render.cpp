// SPDX-License-Identifier: MIT
// kxlabel render: lays a caption out with real fonts and paints it into a
// picture of the label's size: PNG, PDF or SVG.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli_command.h"
#include "cli_error.h"
#include "cli_escape.h"
#include "cli_input.h"
#include "cli_label_options.h"
#include "cli_label_run.h"
#include "cli_options.h"
#include "cli_picture.h"
#include "cli_qt.h"
#include "kxlabel/document.h"
#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "kxqt/kx_canvas.h"
#include "kxqt/kx_measurer.h"

namespace kxcli {
namespace {

// kTextFormatHelp is left out on purpose: --format has two meanings here and is described in this
// text. The size limits are written out by hand and must match the constants below.
constexpr auto kRenderUsage = JoinText(
    "Usage: kxlabel render [OPTIONS] FILE -o OUT.png|OUT.pdf|OUT.svg\n"
    "\n"
    "Reads a caption from FILE ('-' for standard input), lays it out in a label\n"
    "with real fonts and paints it into a picture of the label's size: a PNG\n"
    "image, a one-page PDF or an SVG drawing (text stays text in both). Fonts\n"
    "are sized as on a 96 pixels-per-inch screen (8 points: 11 pixels), and the\n"
    "PDF page and the SVG view box measure the label's size at 96 pixels per\n"
    "inch. No display is needed or used: Qt's offscreen platform always is,\n"
    "whatever DISPLAY or QT_QPA_PLATFORM say.\n"
    "\n"
    "The label starts 100 x 13 pixels with automatic width and height, font\n"
    "Tahoma 8 points, links blue and red underlined when hovered. --font and\n"
    "--background apply first; then, as for 'kxlabel layout', the property\n"
    "options (--width and --height last), the caption, paints until the layout\n"
    "has settled, and the mouse options in the order given.\n"
    "\n"
    "Options:\n"
    "  -o, --output OUT     the file to write, '-' for standard output (required);\n"
    "                       a name ending in .pdf gives PDF, in .svg SVG, any other\n"
    "                       name (and '-') PNG\n"
    "  --format F           the picture's format, png, pdf or svg (whatever the\n"
    "                       name of OUT), or the caption's: markup (the default),\n"
    "                       html, plain or markdown; given twice, both\n"
    "  --font NAME          font family of the text and of both link fonts\n"
    "                       (default Tahoma); it must be installed\n"
    "  --background COLOR   the label's colour: '$' and 1 to 8 hexadecimal digits\n"
    "                       ($BBGGRR; system colours such as $FF000005 take Qt's\n"
    "                       palette), 0 to 4294967295, or a name such as clYellow;\n"
    "                       clNone leaves the background transparent (default\n"
    "                       clWindow)\n"
    "  --hover X,Y          move the mouse to (X, Y), like --move: a link there is\n"
    "                       drawn in its hover font\n",
    kLabelPropertyOptionsHelp, kMouseActionOptionsHelp, "Other options:\n", kCaptionFileHelp,
    "  -h, --help           show this help\n"
    "\n"
    "A picture is at most 32767 pixels a side and 67108864 pixels in all; a\n"
    "text that grows past 32767 pixels a side is refused as soon as it does,\n"
    "without laying the rest of it out. A label of width or height 0 has no\n"
    "picture (an error). A new label takes an empty caption as no change, so\n"
    "an empty FILE alone gives the label's first size, 100 x 13 pixels, in\n"
    "its background colour.\n"
    "Exit status: 0 on success, 2 on any error; on an error no file is written\n"
    "and an existing OUT is left as it was.\n");

// Two limits, because neither covers the other: a picture of 32767 x 32767 would have 1073676289
// pixels, 16 times the 67108864 (8192 x 8192) allowed in all.
constexpr int kMaxImageSide = 32767;
constexpr long long kMaxImagePixels = 1LL << 26;

// Takes the size as text, since the early check may know only one side, or only that a side is
// over the limit.
std::string TooLargeMessage(const std::string& Size) {
  return "the label is " + Size + " pixels, larger than an image may be (32767 a side, 67108864 in all)";
}

// Before the caption goes into the label: a width the label does not take
// from its text is known already, and the text (whose height is always the
// label's) is laid out only until a side of it passes the limit, so a huge
// caption is refused without laying it all out.
void RefuseTooLarge(const kx::TKxLabel& Label, std::u16string_view Caption, kx::ITextMeasurer& Measurer) {
  // With automatic width off, the width is settled by the property options and needs no layout.
  // The height is not known yet, hence "any height" in the message.
  if (!Label.AutoSizeWidth() && Label.Width() > kMaxImageSide)
    throw CliError(TooLargeMessage(std::to_string(Label.Width()) + " x (any height)"));
  // A separate document measures the text, so the label itself is not touched. It must be given
  // every label property that affects the layout: if one is forgotten here, the size measured
  // differs from the size the label will take.
  kx::TMarkupDocument Text;
  Text.SetFont(Label.Font());
  Text.SetLinkFonts(Label.LinkFontNormal(), Label.LinkFontHover());
  Text.SetTextDirection(Label.TextDirection());
  Text.SetAutoWidth(Label.AutoSizeWidth());
  Text.SetWidth(Label.Width());
  Text.SetMaxWidth(Label.MaxWidth());
  Text.SetCompressSpaces(Label.CompressSpaces());
  Text.SetTabWidth(Label.TabWidth());
  Text.SetAlignment(Label.TextAlignment());
  Text.SetLineBreaking(Label.LineBreaking());
  Text.SetTextFormat(Label.TextFormat());
  Text.SetMarkup(Caption);
  // Stops soon after a side passes the limit, so a side beyond it is not the full size of the
  // text. That is why the message says "over 32767" instead of giving the number.
  const kx::TTextSize Size = Text.SizeUpTo(kMaxImageSide, Measurer);
  const auto Side = [](std::int32_t N) { return N > kMaxImageSide ? std::string("over 32767") : std::to_string(N); };
  // Only the sides are checked here. A text of 10000 x 10000 pixels passes and is refused by
  // RunRender after the layout, for its 100000000 pixels.
  if (Size.Width > kMaxImageSide || Size.Height > kMaxImageSide)
    throw CliError(TooLargeMessage(Side(Size.Width) + " x " + Side(Size.Height)));
}

// "-o" is the one short option; the parser knows long ones only.
std::vector<std::string> WithLongOptions(const std::vector<std::string>& Args) {
  // Rewrites the arguments before parsing: "-o a.png" becomes "--output a.png". Only an argument
  // that is exactly "-o" is changed.
  std::vector<std::string> Result;
  bool Options = true;
  for (const std::string& Arg : Args) {
    // The "--" is still passed on, as the parser needs it too. After it "-o" is left alone, so a
    // file of that name can be given as FILE.
    if (Arg == "--") Options = false;
    Result.push_back(Options && Arg == "-o" ? std::string("--output") : Arg);
  }
  return Result;
}

// Checks the cheap things first: options, then the output format, then the caption, and only then
// Qt and the fonts. The label is laid out once on a scratch surface to learn its size, and then
// painted into a picture of that size. The output is written last.
int RunRender(const std::vector<std::string>& Args, CommandOutput& Out) {
  std::vector<LabelSetting> Settings;
  std::vector<MouseAction> Actions;
  std::string Output;
  std::string FormatName;
  std::string FontName;
  bool HasFont = false;
  kx::TColor Background = kx::clWindow;
  bool HasBackground = false;
  OptionParser Parser;
  CaptionFile Input(Parser, false);
  AddLabelPropertyOptions(Parser, Settings);
  AddMouseActionOptions(Parser, Actions);
  Parser.AddHandler("hover", [&](const std::string& Value) {
    // Goes into the same list as --move and --click, so a --hover takes its turn among them in
    // command-line order.
    const Point P = ParsePoint(Value);
    Actions.push_back(MouseAction{MouseActionKind::Move, P.X, P.Y});
  });
  Parser.AddHandler("font", [&](const std::string& Value) {
    if (Value.empty()) throw UsageError("needs a font name");
    // Only stored here. Whether the font is installed can be asked only with Qt running, which
    // waits until the arguments and the caption are known to be good.
    FontName = Value;
    HasFont = true;
  });
  Parser.AddHandler("background", [&](const std::string& Value) {
    Background = ParseColor(Value);
    HasBackground = true;
  });
  Parser.AddString("output", Output);
  // The picture's format or the caption's: their names differ.
  Parser.AddHandler("format", [&](const std::string& Value) {
    kx::TTextFormat TextFormat = kx::tfMarkup;
    // A name that is no caption format is kept as the picture's format and judged after parsing by
    // ParsePictureFormat. So "--format svg --format html" sets both, in either order.
    if (ParseTextFormat(Value, TextFormat))
      Input.SetFormat(TextFormat);
    else
      FormatName = Value;
  });
  Input.TakeOperand(Parser.Parse(WithLongOptions(Args)));
  // An empty name, as in "--output=", counts as missing too.
  if (Output.empty()) throw UsageError("missing option -o OUT.png");
  // A format given by name wins over the ending of OUT: "--format svg -o a.png" writes SVG into
  // a.png.
  const PictureFormat Format = FormatName.empty() ? PictureFormatOf(Output) : ParsePictureFormat(FormatName);

  const std::u16string Caption = Input.Read();

  // Must come before the measurer, the palette and the painters below, which need a running Qt
  // application.
  StartQt();
  kx::TFont Font;
  if (HasFont) {
    if (!FontInstalled(FontName)) throw CliError("font '" + PrintableArg(FontName) + "' is not installed");
    Font.Name = FontName;
  }
  kxqt::TQtTextMeasurer Measurer;
  kx::THeadlessHost Host(Measurer);
  // The font is passed to the constructor, before the script writes the property options, so that
  // those build on the font chosen with --font.
  kx::TKxLabel Label(Host, Font);
  // Without --background the label keeps the colour it starts with.
  if (HasBackground) Label.SetColor(Background);
  Label.SetTextFormat(Input.Format());

  // The script's paints only settle the layout and place the link boxes;
  // a one-pixel scratch surface costs nothing.
  const QPalette Palette = QGuiApplication::palette();
  QImage Scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  {
    // The block ends this painter while Scratch still exists, as a QPainter must not outlive the
    // image it paints on.
    QPainter Painter(&Scratch);
    kxqt::TQtCanvas Canvas(Painter, Palette, Measurer.FontCache());
    // The script needs a log, but render prints no events, so it is dropped with the block.
    LabelEventLog Log;
    LabelScript Script{Settings, Caption, Actions, {}};
    // Runs after the property options, when the label's width and fonts are final, and before the
    // caption is set. An exception from it ends the run before the label lays out the text. It
    // measures with the label's own measurer, so both come to the same size.
    Script.BeforeCaption = [&](const kx::TKxLabel& Ready, std::u16string_view Text) {
      RefuseTooLarge(Ready, Text, Measurer);
    };
    RunLabelScript(Label, Script, Canvas, Log);
  }

  // Read only after the script is done, since the caption and the mouse actions can still change
  // an automatic size.
  const long long Width = Label.Width();
  const long long Height = Label.Height();
  const std::string Size = std::to_string(Width) + " x " + std::to_string(Height);
  if (Width <= 0 || Height <= 0) throw CliError("the label is " + Size + " pixels: nothing to render");
  // The early check looked at the text's sides alone. This one sees the label's real size and also
  // applies the limit on the total number of pixels.
  if (Width > kMaxImageSide || Height > kMaxImageSide || Width * Height > kMaxImagePixels)
    throw CliError(TooLargeMessage(Size));

  const QByteArray Picture =
      MakePicture(Format, static_cast<int>(Width), static_cast<int>(Height), [&](QPainter& Painter) {
        // Uses the same palette and font cache as the settling paints, so that the text is drawn
        // with the fonts it was measured with.
        kxqt::TQtCanvas Canvas(Painter, Palette, Measurer.FontCache());
        Canvas.SetMergesGlyphRuns(true);
        Label.Paint(Canvas);
      });
  if (Output == "-") {
    // The length is passed because picture data may contain zero bytes. The bytes wait in Out.Text
    // until Finish() writes them, after this function has returned normally.
    Out.Text.assign(Picture.constData(), static_cast<std::size_t>(Picture.size()));
    return kExitOk;
  }
  // Reached only when the whole picture has been made, so an earlier error leaves an existing OUT
  // as it was.
  WriteFileAtomically(Output, Picture);
  return kExitOk;
}

}  // namespace

const Command kRenderCommand = {"render",
                                "lay a caption out with real fonts and paint it into a PNG, PDF or SVG picture",
                                kRenderUsage.data(), RunRender};

}  // namespace kxcli
