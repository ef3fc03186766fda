// SPDX-License-Identifier: MIT
// End-to-end tests of "kxlabel layout": lines, item boxes, link rectangles
// and events of a label with fixed metrics (8 points: 6 px a UTF-16 code
// unit, 13 px a line; 16 points: 12 px and 26 px). Every expected box was
// worked out by hand from those metrics.
#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

#include "cli_expect.h"
#include "cli_runner.h"

namespace {

using kxtest::CliResult;
using kxtest::ExpectFailure;
using kxtest::ExpectSuccess;
using kxtest::RunTool;
using kxtest::RunToolWithInput;

std::string Tabbed(const std::vector<std::string>& Fields) {
  std::string Line;
  for (const std::string& Field : Fields) Line += (Line.empty() ? "" : "\t") + Field;
  return Line + "\n";
}

std::string Label(int Width, int Height, int TextHeight) {
  return Tabbed({"label", std::to_string(Width), std::to_string(Height), std::to_string(TextHeight)});
}
std::string Line(int Width, int Height) { return Tabbed({"line", std::to_string(Width), std::to_string(Height)}); }
// A line of a right-to-left paragraph.
std::string RtlLine(int Width, int Height) {
  return Tabbed({"line", std::to_string(Width), std::to_string(Height), "rtl"});
}
// Text is given already escaped, as the tool prints it.
std::string Item(const std::string& Class, int Left, int Top, int Right, int Bottom, const std::string& Text) {
  return Tabbed({"item", Class, std::to_string(Left), std::to_string(Top), std::to_string(Right),
                 std::to_string(Bottom), "\"" + Text + "\""});
}
std::string Word(int Left, int Top, int Right, int Bottom, const std::string& Text) {
  return Item("TWordInfo", Left, Top, Right, Bottom, Text);
}
std::string Space(int Left, int Top, int Right, int Bottom, const std::string& Text = " ") {
  return Item("TSpaceInfo", Left, Top, Right, Bottom, Text);
}
std::string Link(int Index, int Left, int Top, int Right, int Bottom, bool Hovered) {
  return Tabbed({"link", std::to_string(Index), std::to_string(Left), std::to_string(Top), std::to_string(Right),
                 std::to_string(Bottom), Hovered ? "1" : "0"});
}
std::string Clicked(int Index, const std::string& Text) {
  return Tabbed({"clicked", std::to_string(Index), "\"" + Text + "\""});
}
const std::string kWidthEvent = "event\tOnWidthChanged\n";
const std::string kHeightEvent = "event\tOnHeightChanged\n";

// "Hello world" on one 8-point line from x = 0.
const std::string kHelloWorldLine =
    Line(66, 13) + Word(0, 0, 30, 13, "Hello") + Space(30, 0, 36, 13) + Word(36, 0, 66, 13, "world");
// "Hello" and "world" on two lines.
const std::string kHelloWorldTwoLines =
    Line(30, 13) + Word(0, 0, 30, 13, "Hello") + Line(30, 13) + Word(0, 13, 30, 26, "world");

// "go <a>here now</a>" in 8 points: the three link items and their boxes.
const std::string kGoHereNowItems = Line(66, 13) + Word(0, 0, 12, 13, "go") + Space(12, 0, 18, 13) +
                                    Word(18, 0, 42, 13, "here") + Space(42, 0, 48, 13) + Word(48, 0, 66, 13, "now");
std::string GoHereNowLinks(bool HereHovered) {
  return Link(1, 18, 0, 42, 13, HereHovered) + Link(1, 42, 0, 48, 13, false) + Link(1, 48, 0, 66, 13, false);
}
// The same with the link in a 16-point hover font: the line grows to 26 px
// and the 8-point words sit on its bottom edge.
const std::string kGoHereNowHovered = Label(114, 26, 26) + Line(114, 26) + Word(0, 13, 12, 26, "go") +
                                      Space(12, 13, 18, 26) + Word(18, 0, 66, 26, "here") + Space(66, 0, 78, 26) +
                                      Word(78, 0, 114, 26, "now") + Link(1, 18, 0, 66, 26, true) +
                                      Link(1, 66, 0, 78, 26, false) + Link(1, 78, 0, 114, 26, false);

using LayoutCase = kxtest::CaptionCase;

class CliLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CliLayoutTest, PrintsFinalStateAndEvents) { kxtest::ExpectSameFromFileAndStdin("layout", GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Sizing, CliLayoutTest,
    ::testing::Values(
        // The new label is 100 x 13: the width shrinks to the text, the
        // height is already one line (so TextHeight is never written).
        LayoutCase{"AutoWidthShrinksToText", {}, "Hello world", Label(66, 13, 0) + kHelloWorldLine + kWidthEvent},
        LayoutCase{"AutoSizeEventsWidthThenHeight",
                   {},
                   "Hello<br>world",
                   Label(30, 26, 26) + kHelloWorldTwoLines + kWidthEvent + kHeightEvent},
        // Without AutoSizeHeight the height still follows the text, but
        // TextHeight keeps its old value.
        LayoutCase{"HeightFollowsWithoutAutoHeight",
                   {"--auto-height", "0"},
                   "Hello<br>world",
                   Label(30, 26, 0) + kHelloWorldTwoLines + kWidthEvent + kHeightEvent},
        LayoutCase{"HeightOptionIsOverruledByText",
                   {"--height", "50"},
                   "a",
                   Label(6, 13, 13) + Line(6, 13) + Word(0, 0, 6, 13, "a") + kWidthEvent + kHeightEvent},
        LayoutCase{"TwoLineWrapInFixedWidth",
                   {"--auto-width", "0", "--width", "60"},
                   "Hello big world",
                   Label(60, 26, 26) + Line(54, 13) + Word(0, 0, 30, 13, "Hello") + Space(30, 0, 36, 13) +
                       Word(36, 0, 54, 13, "big") + Line(30, 13) + Word(0, 13, 30, 26, "world") + kHeightEvent},
        // The same two writes in the other order give the same label: the
        // width is written last, after the width stopped being automatic.
        LayoutCase{"FixedWidthThenWidth",
                   {"--auto-width", "0", "--width", "200"},
                   "Hello world",
                   Label(200, 13, 0) + kHelloWorldLine},
        LayoutCase{"WidthThenFixedWidth",
                   {"--width", "200", "--auto-width", "0"},
                   "Hello world",
                   Label(200, 13, 0) + kHelloWorldLine},
        LayoutCase{"WidthFirstOfManyOptions",
                   {"--width", "60", "--align", "right", "--auto-width", "0", "--compress", "1"},
                   "Hello big world",
                   Label(60, 26, 26) + Line(54, 13) + Word(6, 0, 36, 13, "Hello") + Space(36, 0, 42, 13) +
                       Word(42, 0, 60, 13, "big") + Line(30, 13) + Word(30, 13, 60, 26, "world") + kHeightEvent},
        // --max-width on the empty caption already narrows the label to 0;
        // the caption then wraps at the 40-pixel limit.
        LayoutCase{"MaxWidthWraps",
                   {"--max-width", "40"},
                   "Hello world",
                   Label(30, 26, 26) + kHelloWorldTwoLines + kWidthEvent + kHeightEvent},
        // The longest prefix that fits 40 px together with "...": 3 units + 3.
        LayoutCase{"MaxWidthShortensLongWord",
                   {"--max-width", "40"},
                   "Helloworldxyz",
                   Label(36, 13, 0) + Line(36, 13) + Word(0, 0, 36, 13, "Hel...") + kWidthEvent},
        // The font write lays out the empty caption in the new line height
        // already, so the caption changes only the width.
        LayoutCase{"FontSize16",
                   {"--font-size", "16"},
                   "ab",
                   Label(24, 26, 26) + Line(24, 26) + Word(0, 0, 24, 26, "ab") + kWidthEvent},
        LayoutCase{"FontSize1IsOnePixel",
                   {"--font-size", "1"},
                   "ab",
                   Label(2, 1, 1) + Line(2, 1) + Word(0, 0, 2, 1, "ab") + kWidthEvent},
        // Untouched by any option, a new label takes the empty caption as
        // no change: it never lays out and has no lines.
        LayoutCase{"EmptyCaptionWithoutOptions", {}, "", Label(100, 13, 0)},
        LayoutCase{"EmptyCaptionAfterALayout", {"--compress", "1"}, "", Label(0, 13, 0) + Line(0, 13)}),
    [](const ::testing::TestParamInfo<LayoutCase>& Info) { return std::string(Info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    TabsSpacesAlignment, CliLayoutTest,
    ::testing::Values(
        // <t> goes to the next multiple of 50; tab items have height 0 and
        // sit on the line's bottom edge.
        LayoutCase{"DefaultAndPositionedTabs",
                   {},
                   "a<t>b<t:120>c",
                   Label(126, 13, 0) + Line(126, 13) + Word(0, 0, 6, 13, "a") + Item("TTabInfo", 6, 13, 50, 13, "") +
                       Word(50, 0, 56, 13, "b") + Item("TTabInfo", 56, 13, 120, 13, "") + Word(120, 0, 126, 13, "c") +
                       kWidthEvent},
        LayoutCase{"TabBeyondFixedWidthIsIgnored",
                   {"--auto-width", "0", "--width", "100"},
                   "a<t>b<t:120>c",
                   Label(100, 13, 0) + Line(62, 13) + Word(0, 0, 6, 13, "a") + Item("TTabInfo", 6, 13, 50, 13, "") +
                       Word(50, 0, 56, 13, "b") + Word(56, 0, 62, 13, "c")},
        // <tf:12> is ignored (the pen is at 12) but still sets the hanging
        // indent of the wrapped line.
        LayoutCase{"HangingIndent",
                   {"--auto-width", "0", "--width", "60"},
                   "ab<tf:12>cd ef gh ij",
                   Label(60, 26, 26) + Line(60, 13) + Word(0, 0, 12, 13, "ab") + Word(12, 0, 24, 13, "cd") +
                       Space(24, 0, 30, 13) + Word(30, 0, 42, 13, "ef") + Space(42, 0, 48, 13) +
                       Word(48, 0, 60, 13, "gh") + Line(24, 13) + Word(12, 13, 24, 26, "ij") + kHeightEvent},
        LayoutCase{"TabCharacterIsTabWidthSpaces",
                   {"--tab-width", "2"},
                   "a\tb",
                   Label(24, 13, 0) + Line(24, 13) + Word(0, 0, 6, 13, "a") + Space(6, 0, 18, 13, "\\t") +
                       Word(18, 0, 24, 13, "b") + kWidthEvent},
        LayoutCase{"TabWidthZeroHidesTheRun",
                   {"--tab-width", "0"},
                   "a\tb",
                   Label(12, 13, 0) + Line(12, 13) + Word(0, 0, 6, 13, "a") + Word(6, 0, 12, 13, "b") + kWidthEvent},
        LayoutCase{"CompressedSpaces",
                   {"--compress", "1"},
                   "a\t  b",
                   Label(18, 13, 0) + Line(18, 13) + Word(0, 0, 6, 13, "a") + Space(6, 0, 12, 13, "\\t  ") +
                       Word(12, 0, 18, 13, "b") + kWidthEvent},
        LayoutCase{"AlignCenter",
                   {"--auto-width", "0", "--width", "101", "--align", "center"},
                   "Hello",
                   Label(101, 13, 0) + Line(30, 13) + Word(35, 0, 65, 13, "Hello")},
        LayoutCase{"AlignRight",
                   {"--align=right", "--auto-width=0", "--width=101"},
                   "Hello",
                   Label(101, 13, 0) + Line(30, 13) + Word(71, 0, 101, 13, "Hello")}),
    [](const ::testing::TestParamInfo<LayoutCase>& Info) { return std::string(Info.param.Name); });

// Items of right-to-left paragraphs are listed left to right as shown.
INSTANTIATE_TEST_SUITE_P(
    International, CliLayoutTest,
    ::testing::Values(
        // قرأ 25: the number keeps its order, left of the first word.
        LayoutCase{"ArabicReadsFromTheRight",
                   {},
                   "قرأ 25",
                   Label(36, 13, 0) + RtlLine(36, 13) + Word(0, 0, 12, 13, "25") + Space(12, 0, 18, 13) +
                       Word(18, 0, 36, 13, "قرأ") + kWidthEvent},
        LayoutCase{"ForcedRightToLeftStartsAtTheRight",
                   {"--direction", "rtl", "--auto-width", "0", "--width", "100"},
                   "Hello",
                   Label(100, 13, 0) + RtlLine(30, 13) + Word(70, 0, 100, 13, "Hello")},
        LayoutCase{"ForcedLeftToRight",
                   {"--direction=ltr", "--auto-width=0", "--width=100"},
                   "قرأ",
                   Label(100, 13, 0) + Line(18, 13) + Word(0, 0, 18, 13, "قرأ")},
        // A word wider than the line breaks between its characters.
        LayoutCase{"UnicodeLineBreakingBreaksALongWord",
                   {"--line-breaking", "unicode", "--auto-width", "0", "--width", "20"},
                   "abcdefg",
                   Label(20, 39, 39) + Line(18, 13) + Word(0, 0, 18, 13, "abc") + Line(18, 13) +
                       Word(0, 13, 18, 26, "def") + Line(6, 13) + Word(0, 26, 6, 39, "g") + kHeightEvent},
        // One item a character; the full stop stays with the last one.
        LayoutCase{"ChineseWrapsInFixedWidth",
                   {"--auto-width", "0", "--width", "18"},
                   "中文字。",
                   Label(18, 26, 26) + Line(12, 13) + Word(0, 0, 6, 13, "中") + Word(6, 0, 12, 13, "文") +
                       Line(12, 13) + Word(0, 13, 12, 26, "字。") + kHeightEvent},
        LayoutCase{"ClickOnARightToLeftLink",
                   {"--click", "10,5"},
                   "שלום <a>עולם</a>",
                   Label(54, 13, 0) + RtlLine(54, 13) + Word(0, 0, 24, 13, "עולם") + Space(24, 0, 30, 13) +
                       Word(30, 0, 54, 13, "שלום") + Link(1, 0, 0, 24, 13, false) + kWidthEvent + Clicked(1, "עולם")}),
    [](const ::testing::TestParamInfo<LayoutCase>& Info) { return std::string(Info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    Links, CliLayoutTest,
    ::testing::Values(
        LayoutCase{"LinkRectanglesAfterPaint",
                   {},
                   "go <a>here now</a>",
                   Label(66, 13, 0) + kGoHereNowItems + GoHereNowLinks(false) + kWidthEvent},
        LayoutCase{"MoveOntoLinkHoversIt",
                   {"--move", "20,5"},
                   "go <a>here now</a>",
                   Label(66, 13, 0) + kGoHereNowItems + GoHereNowLinks(true) + kWidthEvent},
        LayoutCase{"ClickReportsLinkText",
                   {"--move", "20,5", "--click", "20,5"},
                   "go <a>here now</a>",
                   Label(66, 13, 0) + kGoHereNowItems + GoHereNowLinks(true) + kWidthEvent + Clicked(1, "here now")},
        // The bottom edge of a box does not hover it, but a press there counts.
        LayoutCase{"BottomEdgePressesButDoesNotHover",
                   {"--move", "20,13", "--click", "20,13"},
                   "go <a>here now</a>",
                   Label(66, 13, 0) + kGoHereNowItems + GoHereNowLinks(false) + kWidthEvent + Clicked(1, "here now")},
        LayoutCase{"ClickBesideLinkReportsNothing",
                   {"--click", "5,5"},
                   "go <a>here now</a>",
                   Label(66, 13, 0) + kGoHereNowItems + GoHereNowLinks(false) + kWidthEvent},
        LayoutCase{"MoveOutsideLabelRemovesHover",
                   {"--move", "20,5", "--move", "67,5"},
                   "go <a>here now</a>",
                   Label(66, 13, 0) + kGoHereNowItems + GoHereNowLinks(false) + kWidthEvent},
        // The larger hover font resizes the label; the click at (60, 20)
        // lies only in the box the paint after the move gave "here". The
        // option order of --move and the property option plays no part.
        LayoutCase{"HoverFontResizesAndClickHitsNewBox",
                   {"--move", "20,5", "--hover-font-size", "16", "--click", "60,20"},
                   "go <a>here now</a>",
                   kGoHereNowHovered + kWidthEvent + kWidthEvent + kHeightEvent + Clicked(1, "here now")},
        LayoutCase{"LeavingLinkRestoresSizes",
                   {"--hover-font-size", "16", "--move", "20,5", "--move", "5,5"},
                   "go <a>here now</a>",
                   Label(66, 13, 13) + kGoHereNowItems + GoHereNowLinks(false) + kWidthEvent + kWidthEvent +
                       kHeightEvent + kWidthEvent + kHeightEvent},
        LayoutCase{"LinkFontSize",
                   {"--link-font-size", "16"},
                   "x <a>ab</a>",
                   Label(36, 26, 26) + Line(36, 26) + Word(0, 13, 6, 26, "x") + Space(6, 13, 12, 26) +
                       Word(12, 0, 36, 26, "ab") + Link(1, 12, 0, 36, 26, false) + kWidthEvent + kHeightEvent},
        // Clicks are logged in order, with the link's number and full text.
        LayoutCase{"TwoClicksInOrder",
                   {"--click", "40,5", "--click", "3,5"},
                   "<a>a</a> <a>say \"hi\"</a>",
                   Label(60, 13, 0) + Line(60, 13) + Word(0, 0, 6, 13, "a") + Space(6, 0, 12, 13) +
                       Word(12, 0, 30, 13, "say") + Space(30, 0, 36, 13) + Word(36, 0, 60, 13, "\\\"hi\\\"") +
                       Link(1, 0, 0, 6, 13, false) + Link(2, 12, 0, 30, 13, false) + Link(2, 30, 0, 36, 13, false) +
                       Link(2, 36, 0, 60, 13, false) + kWidthEvent + Clicked(2, "say \\\"hi\\\"") + Clicked(1, "a")}),
    [](const ::testing::TestParamInfo<LayoutCase>& Info) { return std::string(Info.param.Name); });

TEST(CliLayoutUtf16, CountsCodeUnits) {
  const kxtest::TempDir Dir;
  // A surrogate pair is two code units wide.
  const std::string File = Dir.WriteFile("caption.kxl", kxtest::Utf16Le(u"\xD83D\xDE00"
                                                                        u"a"));
  ExpectSuccess(RunTool({"layout", "--utf16le", File}), Label(18, 13, 0) + Line(18, 13) +
                                                            Word(0, 0, 18, 13,
                                                                 "\xF0\x9F\x98\x80"
                                                                 "a") +
                                                            kWidthEvent);
}

struct ErrorCase {
  const char* Name;
  std::vector<std::string> Options;   // followed by a file holding "x", unless NoFile
  std::vector<std::string> Expected;  // pieces of the message
  bool NoFile = false;
};
void PrintTo(const ErrorCase& Case, std::ostream* Stream) { *Stream << Case.Name; }

class CliLayoutErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CliLayoutErrorTest, ReportsOnStandardErrorOnly) {
  const ErrorCase& Case = GetParam();
  const kxtest::TempDir Dir;
  std::vector<std::string> Args{"layout"};
  Args.insert(Args.end(), Case.Options.begin(), Case.Options.end());
  if (!Case.NoFile) Args.push_back(Dir.WriteFile("caption.kxl", "x"));
  ExpectFailure(RunTool(Args), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CliLayoutErrorTest,
    ::testing::Values(
        ErrorCase{"NegativeWidth",
                  {"--width", "-1"},
                  {"layout: option '--width': '-1' is out of range (0 to 1000000)", "kxlabel layout --help"}},
        ErrorCase{"WidthTooLarge", {"--width=1000001"}, {"'1000001' is out of range (0 to 1000000)"}},
        ErrorCase{"NonNumericWidth", {"--width", "wide"}, {"option '--width': 'wide' is not an integer"}},
        ErrorCase{"NegativeHeight", {"--height", "-5"}, {"option '--height': '-5' is out of range"}},
        ErrorCase{"NegativeMaxWidth", {"--max-width", "-1"}, {"option '--max-width': '-1' is out of range"}},
        ErrorCase{
            "TabWidthTooLarge", {"--tab-width", "1001"}, {"option '--tab-width': '1001' is out of range (0 to 1000)"}},
        ErrorCase{"FontSizeZero", {"--font-size", "0"}, {"option '--font-size': '0' is out of range (1 to 999)"}},
        ErrorCase{"LinkFontSizeTooLarge",
                  {"--link-font-size", "1000"},
                  {"option '--link-font-size': '1000' is out of range"}},
        ErrorCase{"HoverFontSizeNotANumber",
                  {"--hover-font-size", "big"},
                  {"option '--hover-font-size': 'big' is not an integer"}},
        ErrorCase{"AutoWidthTwo", {"--auto-width", "2"}, {"option '--auto-width': '2' is not 0 or 1"}},
        ErrorCase{"AutoHeightWord", {"--auto-height=true"}, {"option '--auto-height': 'true' is not 0 or 1"}},
        ErrorCase{"CompressEmpty", {"--compress="}, {"option '--compress': '' is not 0 or 1"}},
        ErrorCase{"BadAlignment",
                  {"--align", "middle"},
                  {"option '--align': 'middle' is not an alignment (left, right or center)"}},
        ErrorCase{"AlignmentIsCaseSensitive", {"--align", "Left"}, {"'Left' is not an alignment"}},
        ErrorCase{"BadDirection",
                  {"--direction", "sideways"},
                  {"option '--direction': 'sideways' is not a direction (auto, ltr or rtl)"}},
        ErrorCase{"BadLineBreaking",
                  {"--line-breaking", "Unicode"},
                  {"option '--line-breaking': 'Unicode' is not a line breaking (white-space or unicode)"}},
        ErrorCase{"PointWithoutComma", {"--move", "5"}, {"option '--move': '5' is not a point X,Y"}},
        ErrorCase{"PointBadY", {"--move", "5,x"}, {"'5,x' is not a point X,Y: 'x' is not an integer"}},
        ErrorCase{"PointMissingX", {"--click", ",5"}, {"option '--click': ',5' is not a point X,Y"}},
        ErrorCase{"PointThreeNumbers", {"--click", "1,2,3"}, {"'1,2,3' is not a point X,Y"}},
        ErrorCase{"PointWithSpace", {"--click", "1, 2"}, {"'1, 2' is not a point X,Y"}},
        ErrorCase{"PointOutOfRange", {"--move", "0,-1000001"}, {"'-1000001' is out of range (-1000000 to 1000000)"}},
        ErrorCase{"MoveWithoutValue", {"--move"}, {"option '--move' needs a value"}, true},
        ErrorCase{"UnknownOption", {"--font-color", "clRed"}, {"layout: unknown option '--font-color'"}},
        ErrorCase{"MissingFile", {"--width", "5"}, {"layout: missing argument FILE"}, true},
        ErrorCase{"MissingInput", {"/nonexistent/caption.kxl"}, {"/nonexistent/caption.kxl: cannot open"}, true}),
    [](const ::testing::TestParamInfo<ErrorCase>& Info) { return std::string(Info.param.Name); });

TEST(CliLayoutInput, InvalidUtf8IsAnError) {
  ExpectFailure(RunToolWithInput({"layout", "--move", "1,1", "-"}, "a\xFF"),
                {"standard input: invalid UTF-8 at byte 1: "});
}

// A failed write is an error with a message; a closed pipe ends the tool
// quietly by SIGPIPE.
TEST(CliLabelOutput, WriteErrors) {
  const std::string Memo = kxtest::SourcePath("examples/memo.kxl").string();
  for (const char* Subcommand : {"items", "layout"}) {
    kxtest::CliRunOptions Options;
    Options.Stdout = kxtest::StdoutTarget::DevFull;
    const CliResult Full = RunTool({Subcommand, Memo}, Options);
    EXPECT_EQ(Full.TermSignal, 0) << Subcommand << ::testing::PrintToString(Full);
    EXPECT_EQ(Full.ExitCode, 2) << Subcommand << ::testing::PrintToString(Full);
    EXPECT_TRUE(Full.Err.starts_with("kxlabel: cannot write standard output: ")) << Full.Err;
    Options.Stdout = kxtest::StdoutTarget::ClosedPipe;
    const CliResult Closed = RunTool({Subcommand, Memo}, Options);
    EXPECT_EQ(Closed.TermSignal, SIGPIPE) << Subcommand << ::testing::PrintToString(Closed);
    EXPECT_EQ(Closed.Err, "") << Subcommand;
  }
}

TEST(CliLabelHelp, ListedAndDescribed) {
  const struct {
    std::vector<std::string> Args;
    std::vector<std::string> Pieces;
  } kCases[] = {
      {{"--help"}, {"\n  items ", "\n  layout "}},
      {{"help", "items"}, {"Usage: kxlabel items ", "1 to 999", "0 to 15", "$FF000008"}},
      {{"items", "--help"}, {"Usage: kxlabel items "}},
      {{"help", "layout"}, {"Usage: kxlabel layout ", "0 to 1000000", "0 to 1000", "1 to 999", "--move X,Y"}},
      {{"layout", "--width", "-1", "-h"}, {"Usage: kxlabel layout "}},
  };
  for (const auto& Case : kCases) {
    const CliResult Result = RunTool(Case.Args);
    EXPECT_EQ(Result.ExitCode, 0) << ::testing::PrintToString(Result);
    EXPECT_EQ(Result.Err, "");
    for (const std::string& Piece : Case.Pieces)
      EXPECT_NE(Result.Out.find(Piece), std::string::npos) << Case.Args[0] << ": no " << Piece;
  }
}

}  // namespace
