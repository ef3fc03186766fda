// SPDX-License-Identifier: MIT
// End-to-end tests of "kxlabel items": the word items the label builds from
// a caption, with their format, link number and text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli_expect.h"
#include "cli_runner.h"

namespace {

using kxtest::ExpectFailure;
using kxtest::ExpectSuccess;
using kxtest::RunTool;
using kxtest::RunToolWithInput;

constexpr char kWindowText[] = "$FF000008";  // the default font colour
// Printed in the back colour field of items that have no back colour.
constexpr char kNoColor[] = "$1FFFFFFF";

// One item line; Text is given already escaped, as the tool prints it.
std::string Item(const std::string& Class, int Link, int Style, const std::string& FontColor,
                 const std::string& BackColor, int Size, const std::string& Text) {
  // The fields are separated by tabs, and the line ends with exactly one newline. Tab and With
  // depend on that newline, as they cut it off to append further fields. Text is inserted as it
  // stands, so a quote in the caption has to be passed in with its backslash.
  return Class + "\t" + std::to_string(Link) + "\t" + std::to_string(Style) + "\t" + FontColor + "\t" + BackColor +
         "\t" + std::to_string(Size) + "\t\"" + Text + "\"\n";
}

// A plain item in the default font: no link, no style, no back colour.
std::string Plain(const std::string& Class, const std::string& Text) {
  // The size is fixed at 8, so a case that sets the font's size, colour or style by option has to
  // spell out its lines with Item.
  return Item(Class, 0, 0, kWindowText, kNoColor, 8, Text);
}

// Break and tab items carry the default format, whatever is around them.
std::string Break() { return Item("TBreakInfo", 0, 0, "$00000000", kNoColor, 0, ""); }
// Position is the number in the tag and Following tells the tf form from the t form: t:30 gives
// Tab(30, false), tf:40 gives Tab(40, true), and a t without a number gives Tab(0, false).
std::string Tab(int Position, bool Following) {
  std::string Line = Item("TTabInfo", 0, 0, "$00000000", kNoColor, 0, "");
  // Drops the newline so that the two tab fields land on the same line, after the empty text.
  Line.pop_back();
  return Line + "\t" + std::to_string(Position) + "\t" + (Following ? "1" : "0") + "\n";
}

// Line with the extra fields Fields (each preceded by a TAB) before its end.
std::string With(std::string Line, const std::string& Fields) {
  // Removes the last character without looking at it, so Line must be a complete line from one of
  // the helpers above; an empty string would be undefined behaviour. With a tab item the extra
  // fields follow the position and the flag.
  Line.pop_back();
  return Line + Fields + "\n";
}

using ItemsCase = kxtest::CaptionCase;

class CliItemsTest : public ::testing::TestWithParam<ItemsCase> {};

// Each case runs twice, from a file and from standard input, and the whole output is compared, so
// a surplus or missing item line fails too.
TEST_P(CliItemsTest, PrintsOneLinePerItem) { kxtest::ExpectSameFromFileAndStdin("items", GetParam()); }

// Link numbers count from 1 in order of appearance, and 0 means no link: in the second case the
// word in the first link has 1 and the digit space in the second link has 2. Style numbers add up:
// bold is 1 and italic adds 2, so a font that starts with style 1 prints 3 inside the i tag and 0
// once both are closed. For sizes, a font of 12 prints 10 inside the fs tag and 12 again after it,
// and the extra closing tag leaves it at 12. The lambda turns Name into the test's name, so names
// must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Captions, CliItemsTest,
    ::testing::Values(
        ItemsCase{"EveryClassWithFormatAndLink",
                  {},
                  "<b>Bo</b>ld <a>go on</a><t:30><tf:40><br><dsp><fc:clRed><bc:$FF>x",
                  Item("TWordInfo", 0, 1, kWindowText, kNoColor, 8, "Bo") + Plain("TWordInfo", "ld") +
                      Plain("TSpaceInfo", " ") + Item("TWordInfo", 1, 0, kWindowText, kNoColor, 8, "go") +
                      Item("TSpaceInfo", 1, 0, kWindowText, kNoColor, 8, " ") +
                      Item("TWordInfo", 1, 0, kWindowText, kNoColor, 8, "on") + Tab(30, false) + Tab(40, true) +
                      Break() + Plain("TDSPInfo", " ") + Item("TWordInfo", 0, 0, "$000000FF", "$000000FF", 8, "x")},
        // Tabs, breaks and the space between links keep no link number;
        // a digit space inside a link and a back colour keeps both.
        ItemsCase{"DefaultFormatInsideLinkAndBackColour",
                  {},
                  "<a>a<br><t></a> <a><bc:$00FF00><dsp></a>",
                  Item("TWordInfo", 1, 0, kWindowText, kNoColor, 8, "a") + Break() + Tab(0, false) +
                      Plain("TSpaceInfo", " ") + Item("TDSPInfo", 2, 0, kWindowText, "$0000FF00", 8, " ")},
        ItemsCase{"FontOptionsAreTheStartingFormat",
                  {"--font-size", "12", "--font-color", "clRed", "--font-style", "5"},
                  "a <fs:10>b</fs>",
                  Item("TWordInfo", 0, 5, "$000000FF", kNoColor, 12, "a") +
                      Item("TSpaceInfo", 0, 5, "$000000FF", kNoColor, 12, " ") +
                      Item("TWordInfo", 0, 5, "$000000FF", kNoColor, 10, "b")},
        // The style is a set that starts as the font's: </b> clears the
        // font's own bold. The size stack never loses the font's size.
        ItemsCase{"FontStyleIsASetFontSizeAStack",
                  {"--font-style=1", "--font-size=12"},
                  "<i>a</i></b>b<fs:10>c</fs></fs>d",
                  Item("TWordInfo", 0, 3, kWindowText, kNoColor, 12, "a") +
                      Item("TWordInfo", 0, 0, kWindowText, kNoColor, 12, "b") +
                      Item("TWordInfo", 0, 0, kWindowText, kNoColor, 10, "c") +
                      Item("TWordInfo", 0, 0, kWindowText, kNoColor, 12, "d")},
        ItemsCase{"TextIsEscapedAsByTokens",
                  {},
                  "say \"hi\"\\ a \t",
                  Plain("TWordInfo", "say") + Plain("TSpaceInfo", " ") + Plain("TWordInfo", "\\\"hi\\\"\\\\") +
                      Plain("TSpaceInfo", " ") + Plain("TWordInfo", "a") + Plain("TSpaceInfo", " \\t")},
        ItemsCase{"EntitiesAreDecoded", {}, "&lt;&bull;&nbsp;", Plain("TWordInfo", "<\xE2\x80\xA2 ")},
        ItemsCase{"EmptyCaption", {}, "", ""},
        // Pieces of a word in a script written without spaces; a line may
        // break before each piece but the first.
        ItemsCase{"ScriptWithoutSpacesIsCut",
                  {},
                  "日本語。 ok",
                  Plain("TWordInfo", "日") + With(Plain("TWordInfo", "本"), "\tbreak") +
                      With(Plain("TWordInfo", "語。"), "\tbreak") + Plain("TSpaceInfo", " ") +
                      Plain("TWordInfo", "ok")},
        // Bidirectional levels; the full stop after Qt runs right to left.
        ItemsCase{"RightToLeftLevels",
                  {},
                  "שלום Qt.<t>",
                  With(Plain("TWordInfo", "שלום"), "\tlevel=1") + With(Plain("TSpaceInfo", " "), "\tlevel=1") +
                      With(Plain("TWordInfo", "Qt"), "\tlevel=2") + With(Plain("TWordInfo", "."), "\tlevel=1") +
                      With(Tab(0, false), "\tlevel=1")},
        ItemsCase{"ForcedDirection", {"--direction", "rtl"}, "ab", With(Plain("TWordInfo", "ab"), "\tlevel=2")},
        // Unicode line breaking cuts words at every opportunity and marks
        // the white space that binds "!" to its word.
        ItemsCase{"UnicodeLineBreaking",
                  {"--line-breaking", "unicode"},
                  "a-b !",
                  Plain("TWordInfo", "a-") + With(Plain("TWordInfo", "b"), "\tbreak") +
                      With(Plain("TSpaceInfo", " "), "\tbinds") + Plain("TWordInfo", "!")},
        ItemsCase{"WhiteSpaceBreaking", {"--line-breaking", "white-space"}, "a-b", Plain("TWordInfo", "a-b")}),
    [](const ::testing::TestParamInfo<ItemsCase>& Info) { return std::string(Info.param.Name); });

TEST(CliItemsFontColor, AcceptsHexDecimalAndNames) {
  // Whatever the notation, a colour is printed as a dollar sign and eight upper-case hex digits.
  // The decimal 4278190088 is 4278190080 + 8, that is FF000000 + 8 in hex, the same colour as the
  // first row. 4294967295 is the largest value in 32 bits; the next number up is among the error
  // cases below. Names are matched without regard to case.
  const struct {
    const char* Value;
    const char* Printed;
  } kCases[] = {
      {"$FF000008", "$FF000008"},  // a system colour: eight digits
      {"$ff", "$000000FF"},       {"$1fffffff", "$1FFFFFFF"},  {"$0", "$00000000"},
      {"255", "$000000FF"},       {"4278190088", "$FF000008"}, {"4294967295", "$FFFFFFFF"},
      {"0", "$00000000"},         {"ClLime", "$0000FF00"},     {"clskyblue", "$00F0CAA6"},
  };
  const kxtest::TempDir Dir;
  const std::string File = Dir.WriteFile("caption.kxl", "x");
  for (const auto& Case : kCases) {
    SCOPED_TRACE(Case.Value);
    ExpectSuccess(RunTool({"items", "--font-color", Case.Value, File}),
                  Item("TWordInfo", 0, 0, Case.Printed, kNoColor, 8, "x"));
  }
}

TEST(CliItemsUtf16, LoneSurrogateIsEscaped) {
  const kxtest::TempDir Dir;
  const std::string File = Dir.WriteFile("caption.kxl", kxtest::Utf16Le(u"\xFEFF\xD800x y"));
  ExpectSuccess(RunTool({"items", "--utf16le", File}),
                Plain("TWordInfo", "\\uD800x") + Plain("TSpaceInfo", " ") + Plain("TWordInfo", "y"));
}

struct ErrorCase {
  const char* Name;
  std::vector<std::string> Args;  // "@file" is replaced by a file holding FileBytes
  std::string FileBytes;
  // Every piece must occur in the message, but each is searched for on its own, so their order
  // isn't checked.
  std::vector<std::string> Expected;  // pieces of the message
};
// Has to be in the same namespace as ErrorCase, where googletest finds it by argument-dependent
// lookup; otherwise a failure would show the parameter as raw bytes.
void PrintTo(const ErrorCase& Case, std::ostream* Stream) { *Stream << Case.Name; }

class CliItemsErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CliItemsErrorTest, ReportsOnStandardErrorOnly) {
  const ErrorCase& Case = GetParam();
  const kxtest::TempDir Dir;
  // The file is written for every case, even one that never names it, such as MissingFile.
  const std::string File = Dir.WriteFile("caption.kxl", Case.FileBytes);
  std::vector<std::string> Args;
  // Only an argument that is exactly the placeholder is replaced; one that merely contains it, say
  // after an equals sign, would reach the tool unchanged.
  for (std::string Arg : Case.Args) Args.push_back(Arg == "@file" ? File : Arg);
  ExpectFailure(RunTool(Args), Case.Expected);
}

// Kept apart from the quoted value so that the colour cases can share it: each lists the value
// with a trailing space as one piece and this text as the next.
constexpr char kNotAColour[] = "is not a colour";

// The range cases sit just outside the limits: 0 and 1000 for sizes of 1 to 999, -1 and 16 for
// styles of 0 to 15, and 4294967296, one more than 32 bits hold, for colours. A value that starts
// with a dash, such as -1, is still taken as the option's value, not as another option. In
// MissingFile the 9 belongs to the font size, so no argument is left for FILE. Direction names
// depend on case, unlike colour names: RTL is refused. In InvalidUtf8 the letters a and b are
// bytes 0 and 1, so the incomplete sequence is reported at byte 2.
INSTANTIATE_TEST_SUITE_P(
    Errors, CliItemsErrorTest,
    ::testing::Values(
        ErrorCase{"FontSizeZero",
                  {"items", "--font-size", "0", "@file"},
                  "x",
                  {"option '--font-size': '0' is out of range (1 to 999)", "kxlabel items --help"}},
        ErrorCase{
            "FontSizeTooLarge", {"items", "--font-size=1000", "@file"}, "x", {"'1000' is out of range (1 to 999)"}},
        ErrorCase{"FontSizeNotANumber", {"items", "--font-size", "8pt", "@file"}, "x", {"'8pt' is not an integer"}},
        ErrorCase{"FontStyleTooLarge",
                  {"items", "--font-style", "16", "@file"},
                  "x",
                  {"option '--font-style': '16' is out of range (0 to 15)"}},
        ErrorCase{
            "FontStyleNegative", {"items", "--font-style", "-1", "@file"}, "x", {"'-1' is out of range (0 to 15)"}},
        ErrorCase{"BadDirection",
                  {"items", "--direction", "RTL", "@file"},
                  "x",
                  {"option '--direction': 'RTL' is not a direction (auto, ltr or rtl)"}},
        ErrorCase{"BadLineBreaking",
                  {"items", "--line-breaking", "uax14", "@file"},
                  "x",
                  {"option '--line-breaking': 'uax14' is not a line breaking (white-space or unicode)"}},
        ErrorCase{"ColourUnknownName",
                  {"items", "--font-color", "clNone", "@file"},
                  "x",
                  {"option '--font-color': 'clNone' ", kNotAColour}},
        ErrorCase{"ColourDollarAlone", {"items", "--font-color", "$", "@file"}, "x", {"'$' ", kNotAColour}},
        ErrorCase{"ColourNineHexDigits",
                  {"items", "--font-color", "$123456789", "@file"},
                  "x",
                  {"'$123456789' ", kNotAColour}},
        ErrorCase{"ColourBadHexDigit", {"items", "--font-color", "$12G", "@file"}, "x", {"'$12G' ", kNotAColour}},
        ErrorCase{
            "ColourAbove32Bits", {"items", "--font-color", "4294967296", "@file"}, "x", {"'4294967296' ", kNotAColour}},
        ErrorCase{"ColourNegative", {"items", "--font-color", "-1", "@file"}, "x", {"'-1' ", kNotAColour}},
        ErrorCase{"ColourEmpty", {"items", "--font-color=", "@file"}, "x", {"'' ", kNotAColour}},
        ErrorCase{"UnknownOption", {"items", "--width", "5", "@file"}, "x", {"items: unknown option '--width'"}},
        ErrorCase{"MissingFile", {"items", "--font-size", "9"}, "", {"items: missing argument FILE"}},
        ErrorCase{"ExtraArgument", {"items", "@file", "more"}, "x", {"unexpected argument 'more'"}},
        ErrorCase{"InvalidUtf8", {"items", "@file"}, "ab\xC3", {"caption.kxl: invalid UTF-8 at byte 2: "}}),
    [](const ::testing::TestParamInfo<ErrorCase>& Info) { return std::string(Info.param.Name); });

}  // namespace
