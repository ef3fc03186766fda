// SPDX-License-Identifier: MIT
// End to end: every subcommand reads a caption in the format --format
// names, and refuses a format it does not know.
#include <gtest/gtest.h>

#include <string>

#include "cli_expect.h"
#include "cli_runner.h"

namespace {

using kxtest::ExpectFailure;
using kxtest::RunToolWithInput;

// Also the clean sample for the check command at the end of the test below, so a change to it must
// keep both the link target that the cases look for and markup without findings.
const std::string kHtml = "<p><b>Bold</b> <a href='https://example.org/'>link</a></p>";

TEST(CliFormats, EverySubcommandReadsTheFormatItIsGiven) {
  struct TCase {
    std::vector<std::string> Args;
    std::string Caption;
    std::string Holds;  // a line of the output
  };
  // The caption with the lone b tag appears under both plain and markup: it must come out as
  // literal text in one and as a bold token in the other, which shows that the option really
  // selects the reader.
  const TCase Cases[] = {
      {{"tokens", "--format", "html", "-"}, kHtml, "tkLink\t0\t\"https://example.org/\"\n"},
      {{"tokens", "--format", "markdown", "-"}, "**b**", "tkBold\t0\t\"\"\n"},
      {{"tokens", "--format", "plain", "-"}, "<b>", "tkText\t0\t\"<b>\"\n"},
      {{"tokens", "--format", "markup", "-"}, "<b>", "tkBold\t0\t\"\"\n"},
      {{"items", "--format", "html", "-"}, "<code>x</code>", "\"x\"\tface=\"monospace\"\n"},
      {{"layout", "--format", "html", "-"}, kHtml, "item\tTWordInfo"},
      {{"text", "--format", "markdown", "-"}, "**bold** and _u_", "bold and u\n"},
      {{"text", "--html", "--format", "html", "-"}, kHtml, "<a href=\"https://example.org/\">"},
  };
  for (const TCase& C : Cases) {
    const kxtest::CliResult R = RunToolWithInput(C.Args, C.Caption);
    EXPECT_EQ(R.ExitCode, 0) << R.Err;
    EXPECT_NE(R.Out.find(C.Holds), std::string::npos) << C.Args[0] << ": " << R.Out;
  }
  // The check command stays out of the table because the loop expects status 0, while a caption
  // with findings ends with 1.
  const kxtest::CliResult Check = RunToolWithInput({"check", "--format", "html", "-"}, "<b>x <blink>");
  EXPECT_EQ(Check.ExitCode, 1);
  EXPECT_NE(Check.Out.find("[unknown-element]"), std::string::npos) << Check.Out;
  EXPECT_EQ(RunToolWithInput({"check", "--format", "html", "-"}, kHtml).ExitCode, 0);
}

TEST(CliFormats, AnUnknownFormatIsAUsageError) {
  // ExpectFailure wants status 2 from check as well, so a refused format can't be mistaken for a
  // finding, which gives 1. The input is a bare x, leaving the format name as the only thing to
  // refuse.
  for (const char* Command : {"tokens", "items", "layout", "text", "check"})
    ExpectFailure(RunToolWithInput({Command, "--format", "rtf", "-"}, "x"),
                  {"'rtf' is not a text format (markup, html, plain or markdown)"});
}

}  // namespace
