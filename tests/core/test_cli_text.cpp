// SPDX-License-Identifier: MIT
// End-to-end tests of "kxlabel text": what copying a whole label gives, as
// plain text and as HTML.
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

// Expected HTML that starts with this must end with the matching "</span>" before the newline. A
// case that changes the base font size has to spell out its own opening tag.
const std::string kOpen = "<span style=\"font-family:'Tahoma';font-size:8pt;white-space:pre-wrap\">";

using TextCase = kxtest::CaptionCase;

class CliTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CliTextTest, PrintsWhatCopyingGives) { kxtest::ExpectSameFromFileAndStdin("text", GetParam()); }

// No name generator is given, so GoogleTest names these cases by index, and inserting a row
// renumbers those after it. The tool ends its output with a newline, hence "\n" for an empty
// caption. The digit space literal is split before "1" because that digit would otherwise extend
// the hex escape. Compression drops spaces at a line's start and shrinks inner runs to one: "  a
// \t b<br> c" becomes "a b", then "c".
INSTANTIATE_TEST_SUITE_P(
    Plain, CliTextTest,
    ::testing::Values(
        TextCase{"MarkupGoesEntitiesDecode", {}, "<b>Bold</b> &amp; <a>a &lt;link&gt;</a>", "Bold & a <link>\n"},
        TextCase{"BreaksTabsAndDigitSpaces",
                 {},
                 "a<br>b<t>c<dsp>1",
                 "a\nb\tc\xE2\x80\x87"
                 "1\n"},
        TextCase{"WhiteSpaceAsShown", {}, "  a \t b", "  a \t b\n"},
        TextCase{"CompressedSpaces", {"--compress", "1"}, "  a \t b<br> c", "a b\nc\n"},
        // A wrap changes nothing: the space at it is copied.
        TextCase{"WrappedLines", {"--auto-width", "0", "--width", "40"}, "Hello world", "Hello world\n"},
        TextCase{"ShortenedWordWhole", {"--max-width", "30"}, "abcdefghij", "abcdefghij\n"},
        TextCase{"EmptyCaption", {}, "", "\n"}));

// Inner spans carry only what differs from the outer one, so plain text between them stays bare.
// Decoded characters are escaped again on output, and an empty caption yields no span at all.
INSTANTIATE_TEST_SUITE_P(
    Html, CliTextTest,
    ::testing::Values(
        TextCase{"StylesColoursSizes",
                 {"--html"},
                 "<b>B</b> <fc:clRed><bc:clYellow>c</bc></fc> <fs:12>big</fs>",
                 kOpen + "<span style=\"font-weight:bold\">B</span> <span style=\"color:#ff0000;"
                         "background-color:#ffff00\">c</span> <span style=\"font-size:12pt\">big</span></span>\n"},
        TextCase{"LinksBreaksEscapes",
                 {"--html", "--compress", "1"},
                 "<a>go   on</a><br>1 &lt; 2 &amp;",
                 kOpen + "<a><span style=\"color:#0000ff\">go on</span></a><br>1 &lt; 2 &amp;</span>\n"},
        TextCase{"FontSizeOption",
                 {"--font-size", "10", "--html"},
                 "x",
                 "<span style=\"font-family:'Tahoma';font-size:10pt;white-space:pre-wrap\">x</span>\n"},
        TextCase{"EmptyCaption", {"--html"}, "", "\n"}));

TEST(CliText, ReadsUtf16AndRejectsBadInput) {
  // The markup disappears and U+00E9 comes out as its two UTF-8 bytes, whatever the input encoding
  // was.
  ExpectSuccess(RunToolWithInput({"text", "--utf16le", "-"}, kxtest::Utf16Le(u"<i>\u00E9</i>")), "\xC3\xA9\n");
  ExpectFailure(RunTool({"text"}), {"text: missing argument FILE", "kxlabel text --help"});
  ExpectFailure(RunTool({"text", "--rich", "-"}), {"unknown option '--rich'"});
  // Byte positions count from 0, so the bad byte after "a" is byte 1.
  ExpectFailure(RunToolWithInput({"text", "-"}, "a\xFF"), {"invalid UTF-8 at byte 1"});
  const kxtest::CliResult Help = RunTool({"text", "--help"});
  EXPECT_EQ(Help.ExitCode, 0);
  EXPECT_NE(Help.Out.find("Usage: kxlabel text [--html] [OPTIONS] FILE"), std::string::npos);
  // The surrounding spaces make this match an indented entry in the subcommand list.
  EXPECT_NE(RunTool({"--help"}).Out.find("  text "), std::string::npos);
}

}  // namespace
