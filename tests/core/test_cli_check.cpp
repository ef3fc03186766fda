// SPDX-License-Identifier: MIT
// End-to-end tests of "kxlabel check": one finding a line with file, line
// and column, exit status 1 when there is any, 0 when the markup is clean,
// 2 on bad input or options.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "cli_expect.h"
#include "cli_runner.h"
#include "kxlabel/diagnostics.h"

namespace {

using kxtest::CliResult;
using kxtest::ExpectFailure;
using kxtest::ExpectSuccess;
using kxtest::RunTool;
using kxtest::RunToolWithInput;

// The empty expected output matters as much as the status here: a single finding in
// examples/memo.kxl would print a line and turn the status to 1, so an edit to that sample must
// keep its markup free of findings.
TEST(CliCheck, TheTestToolsSampleIsClean) {
  ExpectSuccess(RunTool({"check", kxtest::SourcePath("examples/memo.kxl").string()}), "");
}

TEST(CliCheck, ReportsEachBrokenTagAtItsLineAndColumn) {
  const kxtest::TempDir Dir;
  const std::string Path = Dir.WriteFile("broken.kxl",
                                         "Fine <b>bold</b> text\r\n"
                                         "<bx>y and </t> here\n"
                                         "\xC3\xBC<fc:clFoo>x</fc>\r"
                                         "</fs> &foo; <fs:12");
  const CliResult R = RunTool({"check", Path});
  EXPECT_EQ(R.ExitCode, 1) << ::testing::PrintToString(R);
  EXPECT_EQ(R.Err, "");
  // Findings go to standard output in the order of their positions, each with the path as it was
  // given on the command line.
  EXPECT_EQ(R.Out,
            Path + ":2:1: broken tag '<b': unexpected 'x'; shown as text [tag-as-text]\n" + Path +
                ":2:11: '</t' starts no closing tag (<t>, <tf:n> and <dsp> have no closing tag); shown as text "
                "[not-a-tag]\n" +
                Path +
                ":3:2: '<fc:clFoo>' shows nothing and changes nothing: unknown colour name 'clFoo' [invalid-value]\n" +
                Path + ":3:13: '</fc>' closes nothing: no font colour is open [unmatched-close]\n" + Path +
                ":4:1: '</fs>' closes nothing: no font size is open [unmatched-close]\n" + Path +
                ":4:7: unknown entity '&foo;' is shown as 'foo' [unknown-entity]\n" + Path +
                ":4:13: incomplete tag '<fs:12' at the end of the caption vanishes [incomplete-tag]\n");
}

TEST(CliCheck, ColumnsCountUtf16CodeUnits) {
  // U+1F600 takes two code units; the '<' after it is column 3, both for
  // UTF-8 and for UTF-16LE input.
  const CliResult Utf8 = RunToolWithInput({"check", "-"}, "\xF0\x9F\x98\x80<x");
  EXPECT_EQ(Utf8.ExitCode, 1);
  EXPECT_EQ(Utf8.Out, "-:1:3: '<x' starts no tag; shown as text (write &lt; for a literal '<') [not-a-tag]\n");
  // The byte order mark takes no column. If it did, the '<' would be at column 4 here and the
  // output would differ from the UTF-8 run.
  const CliResult Utf16 = RunToolWithInput({"check", "--utf16le", "-"}, kxtest::Utf16Le(u"\uFEFF\U0001F600<x"));
  EXPECT_EQ(Utf16.ExitCode, 1);
  EXPECT_EQ(Utf16.Out, Utf8.Out);
}

TEST(CliCheck, CleanStandardInputPrintsNothing) {
  ExpectSuccess(RunToolWithInput({"check", "-"}, "<a>link</a> &amp; <fs:12>big</fs>\r\n"), "");
  // Zero bytes of input are a valid caption without findings, not a missing one.
  ExpectSuccess(RunToolWithInput({"check", "-"}, ""), "");
}

TEST(CliCheck, BadInputAndOptionsAreErrors) {
  const kxtest::TempDir Dir;
  const std::string Bad = Dir.WriteFile("bad.kxl", "<b>\xC3");
  // Byte offsets count from 0: the three characters of the tag are bytes 0 to 2, so the lead byte
  // that nothing follows is byte 3.
  ExpectFailure(RunTool({"check", Bad}), {Bad + ": invalid UTF-8 at byte 3"});
  ExpectFailure(RunTool({"check", (Dir.Path() / "missing.kxl").string()}), {"cannot open"});
  ExpectFailure(RunTool({"check", "--utf16le", Dir.WriteFile("odd.kxl", "abc")}), {"odd number of bytes (3)"});
  // Bad also holds invalid UTF-8, yet ExpectFailure allows one line of error only, so the option
  // must be refused without a report on the file's content. The repeated argument below relies on
  // the same order.
  ExpectFailure(RunTool({"check", "--bogus", Bad}), {"unknown option '--bogus'", "kxlabel check --help"});
  ExpectFailure(RunTool({"check"}), {"check: missing argument FILE"});
  ExpectFailure(RunTool({"check", Bad, Bad}), {"unexpected argument"});
}

TEST(CliCheck, HelpListsTheCommandAndItsCodes) {
  const CliResult Main = RunTool({"--help"});
  EXPECT_EQ(Main.ExitCode, 0);
  EXPECT_NE(Main.Out.find("\n  check "), std::string::npos) << Main.Out;
  const CliResult Own = RunTool({"check", "--help"});
  EXPECT_EQ(Own.ExitCode, 0);
  EXPECT_NE(Own.Out.find("Usage: kxlabel check [--utf16le] [--format F] FILE"), std::string::npos);
  EXPECT_NE(Own.Out.find("UTF-16"), std::string::npos);
  // Walks the codes by number, so a code added to the enumeration must also appear in the help
  // text. The space after the name keeps a longer name with the same beginning from passing for
  // it.
  for (int Code = 0; Code < kx::kDiagnosticCodeCount; ++Code) {
    const std::string Name = kx::DiagnosticCodeName(static_cast<kx::TDiagnosticCode>(Code));
    EXPECT_NE(Own.Out.find("  " + Name + " "), std::string::npos) << Name;
  }
}

TEST(CliCheck, AClosedPipeEndsQuietly) {
  kxtest::CliRunOptions Options;
  // The caption needs a finding: a clean one prints nothing, and the tool would never write to the
  // closed pipe.
  Options.Stdin = "<x";
  Options.Stdout = kxtest::StdoutTarget::ClosedPipe;
  const CliResult R = RunTool({"check", "-"}, Options);
  EXPECT_EQ(R.TermSignal, SIGPIPE) << ::testing::PrintToString(R);
  EXPECT_EQ(R.Err, "");
}

}  // namespace
