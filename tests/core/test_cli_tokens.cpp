// SPDX-License-Identifier: MIT
// End-to-end tests of "kxlabel tokens" and of the tool's dispatcher: they run
// the built binary and check its standard output, standard error and exit
// status.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "cli_expect.h"
#include "cli_runner.h"

namespace {

using kxtest::CliResult;
using kxtest::RunTool;
using kxtest::RunToolWithInput;

// One output line; Text is given already escaped, as the tool prints it.
std::string Line(const std::string& Kind, long Value, const std::string& Text) {
  // Value is written in decimal, so an expected 0xFFFF is compared as 65535. The newline at the
  // end lets expected outputs be built by joining calls: Line("tkTab", 100, "") gives tkTab, a
  // tab, 100, a tab, two quotes and a line end. Nothing is escaped here, so a caller who needs a
  // quote inside Text must pass the backslash too.
  return Kind + "\t" + std::to_string(Value) + "\t\"" + Text + "\"\n";
}

// Writes the low byte of each unit first whatever the byte order of the host, so 0xD83D becomes 3D
// D8. Units are not checked for pairing, which lets the cases below build lone surrogates, and no
// byte-order mark is added: a case that wants one puts 0xFEFF in its text.
std::string Utf16Le(std::u16string_view Text) {
  std::string Bytes;
  for (const char16_t Unit : Text) {
    Bytes.push_back(static_cast<char>(Unit & 0xFF));
    Bytes.push_back(static_cast<char>(Unit >> 8));
  }
  return Bytes;
}

// Binary mode keeps CR LF and all other bytes as stored, so the result can be fed to standard
// input as an exact copy of the file. A file that cannot be opened gives an empty string, not a
// failure at this point.
std::string ReadSource(const std::string& Relative) {
  std::ifstream In(kxtest::SourcePath(Relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

::testing::AssertionResult Contains(const std::string& Text, const std::string& Piece) {
  // Returns an AssertionResult instead of bool so that a failing EXPECT_TRUE shows both strings.
  // PrintToString writes tabs, line ends and control characters as escapes, which keeps them
  // visible in the message.
  if (Text.find(Piece) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(Text) << " does not contain "
                                       << ::testing::PrintToString(Piece);
}

::testing::AssertionResult BeginsWith(const std::string& Text, const std::string& Prefix) {
  if (Text.starts_with(Prefix)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(Text) << " does not start with "
                                       << ::testing::PrintToString(Prefix);
}

using kxtest::ExpectFailure;
using kxtest::ExpectSuccess;

// GoogleTest constructs a new fixture object for each test, so each TEST_F has its own Dir and
// file names need to be unique only within one test.
class CliTokensTest : public ::testing::Test {
 protected:
  kxtest::TempDir Dir;
};

// Walks one caption through the token kinds and compares the entire output, so a missing, extra or
// reordered token fails. Start tags with an argument carry it as the value, while their end tokens
// and the plain tags carry 0.
TEST_F(CliTokensTest, PrintsEveryKindWithValueAndText) {
  const std::string Caption =
      "<b>B</b><i>I</i><u>U</u><s>S</s><fc:clRed>R</fc><a>L</a> x<br>"
      "<t:100><tf:30><dsp><fs:12>F</fs><bc:$FFFF>C</bc><fc:clUnknown>";
  // Colours come out as plain numbers: clRed is 255 and $FFFF is 65535. The tag with the unknown
  // colour name does not vanish; it is expected as a text token with empty text, in last place.
  const std::string Expected =
      Line("tkBold", 0, "") + Line("tkText", 0, "B") + Line("tkBoldEnd", 0, "") + Line("tkItalic", 0, "") +
      Line("tkText", 0, "I") + Line("tkItalicEnd", 0, "") + Line("tkUnderline", 0, "") + Line("tkText", 0, "U") +
      Line("tkUnderlineEnd", 0, "") + Line("tkStrikeOut", 0, "") + Line("tkText", 0, "S") +
      Line("tkStrikeOutEnd", 0, "") + Line("tkFontColor", 255, "") + Line("tkText", 0, "R") +
      Line("tkFontColorEnd", 0, "") + Line("tkLink", 0, "") + Line("tkText", 0, "L") + Line("tkLinkEnd", 0, "") +
      Line("tkSpace", 0, " ") + Line("tkText", 0, "x") + Line("tkBreak", 0, "") + Line("tkTab", 100, "") +
      Line("tkTabFixed", 30, "") + Line("tkDSP", 0, "") + Line("tkFontSize", 12, "") + Line("tkText", 0, "F") +
      Line("tkFontSizeEnd", 0, "") + Line("tkBackColor", 0xFFFF, "") + Line("tkText", 0, "C") +
      Line("tkBackColorEnd", 0, "") + Line("tkText", 0, "");  // a complete tag with an unknown colour
  ExpectSuccess(RunTool({"tokens", Dir.WriteFile("all.kxl", Caption)}), Expected);
}

using Utf8Case = kxtest::CaptionCase;  // no options

// TEST_P needs a fixture with a parameter type, so these cases cannot use CliTokensTest.
class CliTokensUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(CliTokensUtf8Test, FileAndStandardInputGiveTheExpectedLines) {
  kxtest::ExpectSameFromFileAndStdin("tokens", GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Utf8Input, CliTokensUtf8Test,
    ::testing::Values(Utf8Case{"QuoteAndBackslash", {}, "say\"hi\"\\now", Line("tkText", 0, "say\\\"hi\\\"\\\\now")},
                      Utf8Case{"ControlCharacters",
                               {},
                               "a\x01"
                               "b\x1F"
                               "c\x7F",
                               Line("tkText", 0, "a\\u0001b\\u001Fc\x7F")},
                      Utf8Case{"NulCharacter", {}, std::string("n\0l", 3), Line("tkText", 0, "n\\u0000l")},
                      // A run inside the caption is normalised: CR dropped, LF as a space.
                      Utf8Case{"TabInNormalisedRun",
                               {},
                               "a\r\n\tb",
                               Line("tkText", 0, "a") + Line("tkSpace", 0, " \\t") + Line("tkText", 0, "b")},
                      // A run at the very end keeps its raw characters.
                      Utf8Case{
                          "RawRunAtEnd", {}, "a \t\r\n", Line("tkText", 0, "a") + Line("tkSpace", 0, " \\t\\r\\n")},
                      Utf8Case{"NonAsciiAsUtf8", {}, "Grün€", Line("tkText", 0, "Grün€")},
                      Utf8Case{"OutsideTheBmp", {}, "\xF0\x9F\x98\x80!", Line("tkText", 0, "\xF0\x9F\x98\x80!")},
                      Utf8Case{"TextIsDecoded", {}, "&lt;b&gt;&bull;", Line("tkText", 0, "<b>\xE2\x80\xA2")},
                      Utf8Case{"EmptyCaption", {}, "", ""},
                      Utf8Case{"BomDropped",
                               {},
                               "\xEF\xBB\xBF"
                               "ab",
                               Line("tkText", 0, "ab")},
                      Utf8Case{"BomOnly", {}, "\xEF\xBB\xBF", ""},
                      Utf8Case{"OnlyTheFirstBomDropped",
                               {},
                               "\xEF\xBB\xBF\xEF\xBB\xBF"
                               "ab",
                               Line("tkText", 0,
                                    "\xEF\xBB\xBF"
                                    "ab")},
                      Utf8Case{"BomLaterIsText", {}, "a\xEF\xBB\xBF", Line("tkText", 0, "a\xEF\xBB\xBF")}),
    [](const ::testing::TestParamInfo<Utf8Case>& Info) { return std::string(Info.param.Name); });

// Caption holds raw code units and may be ill-formed UTF-16, while Expected is the tool's UTF-8
// output. Name becomes part of the test name, so it must be unique within the suite and made of
// letters, digits or underscores.
struct Utf16Case {
  const char* Name;
  std::u16string Caption;
  std::string Expected;
};
// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter. Without
// it the struct would be shown as a dump of its bytes.
void PrintTo(const Utf16Case& Case, std::ostream* Stream) { *Stream << Case.Name; }

class CliTokensUtf16Test : public ::testing::TestWithParam<Utf16Case> {};

// Runs the same bytes twice, once from a file and once from standard input. The flag stands before
// the file name in the first run and after the "-" in the second, so both positions of the option
// are covered.
TEST_P(CliTokensUtf16Test, ReadsCodeUnitsAndEscapesLoneSurrogates) {
  const Utf16Case& Case = GetParam();
  const kxtest::TempDir Dir;
  const std::string Bytes = Utf16Le(Case.Caption);
  ExpectSuccess(RunTool({"tokens", "--utf16le", Dir.WriteFile("caption.kxl", Bytes)}), Case.Expected);
  ExpectSuccess(RunToolWithInput({"tokens", "-", "--utf16le"}, Bytes), Case.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Utf16Input, CliTokensUtf16Test,
    ::testing::Values(
        Utf16Case{"LoneHigh",
                  u"\xD800"
                  u"x",
                  Line("tkText", 0, "\\uD800x")},
        Utf16Case{"LoneLowAtEnd", u"x\xDC00", Line("tkText", 0, "x\\uDC00")},
        Utf16Case{"ReversedPair", u"\xDC00\xD800", Line("tkText", 0, "\\uDC00\\uD800")},
        Utf16Case{"PairAsOneCharacter", u"\xD83D\xDE00", Line("tkText", 0, "\xF0\x9F\x98\x80")},
        Utf16Case{"LoneHighBeforePair", u"\xD83D\xD83D\xDE00", Line("tkText", 0, "\\uD83D\xF0\x9F\x98\x80")},
        Utf16Case{"BomDropped",
                  u"\xFEFF"
                  u"ab",
                  Line("tkText", 0, "ab")},
        Utf16Case{"OnlyTheFirstBomDropped",
                  u"\xFEFF\xFEFF"
                  u"ab",
                  Line("tkText", 0,
                       "\xEF\xBB\xBF"
                       "ab")},
        Utf16Case{"ControlAndQuote", u"\xE9\x01\"", Line("tkText", 0, "\xC3\xA9\\u0001\\\"")},
        Utf16Case{"LineEnd", u"a\r\nb", Line("tkText", 0, "a") + Line("tkSpace", 0, " ") + Line("tkText", 0, "b")}),
    [](const ::testing::TestParamInfo<Utf16Case>& Info) { return std::string(Info.param.Name); });

TEST(CliTokensSample, MemoCaption) {
  const std::string Memo = kxtest::SourcePath("examples/memo.kxl").string();
  const CliResult FromFile = RunTool({"tokens", Memo});
  // Stops the test here if the run failed, since the checks below would only repeat that failure
  // on useless output.
  ASSERT_EQ(FromFile.ExitCode, 0) << ::testing::PrintToString(FromFile);
  EXPECT_EQ(FromFile.Err, "");

  // <b><u><fs:10>KxLabel test</u></fs></b><br> CR LF This ...
  const std::string Opening = Line("tkBold", 0, "") + Line("tkUnderline", 0, "") + Line("tkFontSize", 10, "") +
                              Line("tkText", 0, "KxLabel") + Line("tkSpace", 0, " ") + Line("tkText", 0, "test") +
                              Line("tkUnderlineEnd", 0, "") + Line("tkFontSizeEnd", 0, "") + Line("tkBoldEnd", 0, "") +
                              Line("tkBreak", 0, "") + Line("tkSpace", 0, " ") + Line("tkText", 0, "This") +
                              Line("tkSpace", 0, " ");
  // The sample closes u before fs although fs was opened last, and the end tokens are expected in
  // that written order: the tokenizer does not rearrange them by nesting. CR LF after the break
  // gives a single space token.
  EXPECT_TRUE(BeginsWith(FromFile.Out, Opening));
  // The line end put in front of each piece, together with the one Line adds behind it, makes the
  // search match whole output lines only. The colours are compared in decimal, so 0x8000 is looked
  // for as 32768.
  for (const std::string& Expected :
       {Line("tkText", 0, "красный"), Line("tkFontColor", 0x8000, ""), Line("tkText", 0, "Grün"),
        Line("tkFontColor", 0x17335C, ""), Line("tkText", 0, "καφέ"), Line("tkText", 0, "\xE2\x80\xA2")})
    EXPECT_TRUE(Contains(FromFile.Out, "\n" + Expected));
  EXPECT_TRUE(FromFile.Out.ends_with("\n" + Line("tkFontSizeEnd", 0, ""))) << FromFile.Out;

  std::size_t Links = 0;
  // The tab after tkLink keeps tkLinkEnd lines out of the count. The increment moves past the
  // start of the last match; without it find would return the same position forever. A link on the
  // very first line would not be counted, but the check of the opening has already fixed that line
  // as tkBold.
  for (std::size_t At = 0; (At = FromFile.Out.find("\ntkLink\t", At)) != std::string::npos; ++At) ++Links;
  EXPECT_EQ(Links, 3u);

  // The file's output serves as the expected text here, so both ways of reading must agree byte
  // for byte.
  ExpectSuccess(RunToolWithInput({"tokens", "-"}, ReadSource("examples/memo.kxl")), FromFile.Out);
}

// Each group of 7 input bytes gives three lines of 15, 14 and 12 bytes, so the complete output is
// 41 * 200000 = 8200000 bytes. Output cut short by a lost last buffer or a partial write would
// change that size.
TEST_F(CliTokensTest, LargeCaptionIsPrintedCompletely) {
  std::string Caption;
  for (int I = 0; I < 200000; ++I) Caption += "w\xC3\xBC <b>";
  const CliResult Result = RunTool({"tokens", Dir.WriteFile("large.kxl", Caption)});
  ASSERT_EQ(Result.ExitCode, 0) << ::testing::PrintToString(Result);
  const std::string Group = Line("tkText", 0, "w\xC3\xBC") + Line("tkSpace", 0, " ") + Line("tkBold", 0, "");
  // Must be an ASSERT: with output shorter than one group, the subtraction below would wrap around
  // and substr would throw. Comparing the size and the tail also keeps a failure message short,
  // where comparing the whole text would print megabytes.
  ASSERT_EQ(Result.Out.size(), Group.size() * 200000);
  EXPECT_EQ(Result.Out.substr(Result.Out.size() - Group.size()), Group);
}

// One failing command line with the pieces its message must contain. FileBytes and Stdin are
// supplied in every case, so a case that uses neither leaves them empty.
struct ErrorCase {
  const char* Name;
  std::vector<std::string> Args;  // "@name" is replaced by a file written into a temporary directory
  std::string FileBytes;          // contents of that file
  std::string Stdin;
  std::vector<std::string> Expected;  // pieces of the message, "@name" replaced as in Args
};
void PrintTo(const ErrorCase& Case, std::ostream* Stream) { *Stream << Case.Name; }

class CliTokensErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CliTokensErrorTest, ReportsOnStandardErrorOnly) {
  const ErrorCase& Case = GetParam();
  const kxtest::TempDir Dir;
  const std::string FilePath = Dir.WriteFile("caption.kxl", Case.FileBytes);
  // Works on its own copy of the text and replaces the first occurrence of each placeholder; the
  // counts 5, 4 and 8 are the lengths of the placeholder names and must change with them.
  // "@file/x" becomes a path below a regular file, and "@missing" a path in the temporary
  // directory that this test never creates.
  auto Substitute = [&](std::string Text) {
    if (const auto At = Text.find("@file"); At != std::string::npos) Text.replace(At, 5, FilePath);
    if (const auto At = Text.find("@dir"); At != std::string::npos) Text.replace(At, 4, Dir.Path().string());
    if (const auto At = Text.find("@missing"); At != std::string::npos)
      Text.replace(At, 8, (Dir.Path() / "missing.kxl").string());
    return Text;
  };
  std::vector<std::string> Args, Expected;
  for (const std::string& Arg : Case.Args) Args.push_back(Substitute(Arg));
  // The pieces need the same substitution as the arguments, because the messages name the path,
  // which is known only at run time.
  for (const std::string& Piece : Case.Expected) Expected.push_back(Substitute(Piece));
  ExpectFailure(RunToolWithInput(Args, Case.Stdin), Expected);
}

// Offsets count from 0 and name the first byte of the bad sequence. In "ab c\xC3" the cut-off lead
// byte is at 4, and "<b>ok</b> " takes 3 + 2 + 4 + 1 = 10 bytes, so the FF after it is at 10. ED
// A0 80 would encode the surrogate D800, which UTF-8 forbids, hence an error at byte 1. In
// BinaryFile the bytes before 89, NULs included, are valid UTF-8, so the error is at byte 10.
INSTANTIATE_TEST_SUITE_P(
    Errors, CliTokensErrorTest,
    ::testing::Values(
        ErrorCase{"TruncatedUtf8", {"tokens", "@file"}, "ab c\xC3", "", {"kxlabel: @file: invalid UTF-8 at byte 4: "}},
        ErrorCase{"BadByteAfterValidTokens",
                  {"tokens", "@file"},
                  "<b>ok</b> \xFF",
                  "",
                  {"@file: invalid UTF-8 at byte 10: "}},
        // The offset counts from the start of the file, byte-order mark included.
        ErrorCase{"OffsetAfterBom",
                  {"tokens", "@file"},
                  "\xEF\xBB\xBF"
                  "a\x80",
                  "",
                  {"@file: invalid UTF-8 at byte 4: "}},
        ErrorCase{"EncodedSurrogate", {"tokens", "@file"}, "a\xED\xA0\x80", "", {"@file: invalid UTF-8 at byte 1: "}},
        ErrorCase{"InvalidUtf8OnStandardInput",
                  {"tokens", "-"},
                  "",
                  "ok\xFE",
                  {"kxlabel: standard input: invalid UTF-8 at byte 2: "}},
        ErrorCase{"Utf16GivenAsUtf8",
                  {"tokens", "@file"},
                  "\xFF\xFE"
                  "a",
                  "",
                  {"at byte 0: ", "--utf16le"}},
        ErrorCase{"BinaryFile",
                  {"tokens", "@file"},
                  std::string("\x7F"
                              "ELF\x02\x01\x01\0\0\0\x89\xFF",
                              12),
                  "",
                  {"at byte 10: ", "(the input looks like a binary file, not text)"}},
        ErrorCase{"OddUtf16ByteCount",
                  {"tokens", "--utf16le", "@file"},
                  std::string("a\0b", 3),
                  "",
                  {"kxlabel: @file: odd number of bytes (3)"}},
        ErrorCase{"OddUtf16OnStandardInput",
                  {"tokens", "--utf16le", "-"},
                  "",
                  "x",
                  {"standard input: odd number of bytes (1)"}},
        ErrorCase{"MissingFile",
                  {"tokens", "@missing"},
                  "",
                  "",
                  {"kxlabel: @missing: cannot open: No such file or directory"}},
        ErrorCase{"Directory", {"tokens", "@dir"}, "", "", {"kxlabel: @dir: is a directory"}},
        // Endless: read up to the limit only.
        ErrorCase{"EndlessDevice",
                  {"tokens", "/dev/zero"},
                  "",
                  "",
                  {"kxlabel: /dev/zero: larger than 256 MiB (268435456 bytes), the most kxlabel reads"}},
        ErrorCase{"FileUsedAsDirectory", {"tokens", "@file/x"}, "", "", {"@file/x: cannot open: Not a directory"}},
        ErrorCase{"UnknownLongOption",
                  {"tokens", "--bogus", "@file"},
                  "",
                  "",
                  {"unknown option '--bogus'", "kxlabel tokens --help"}},
        ErrorCase{"UnknownShortOption", {"tokens", "-x", "@file"}, "", "", {"unknown option '-x'"}},
        ErrorCase{"FlagWithValue", {"tokens", "--utf16le=yes", "@file"}, "", "", {"option '--utf16le' takes no value"}},
        ErrorCase{"MissingFileArgument", {"tokens"}, "", "", {"kxlabel: tokens: missing argument FILE"}},
        ErrorCase{"MissingFileAfterFlag", {"tokens", "--utf16le"}, "", "", {"missing argument FILE"}},
        ErrorCase{"ExtraArgument", {"tokens", "@file", "more"}, "", "", {"unexpected argument 'more'"}},
        // After "--" nothing is an option, so "--help" names a file.
        ErrorCase{"DoubleDashEndsOptions",
                  {"tokens", "--", "--help"},
                  "",
                  "",
                  {"--help: cannot open: No such file or directory"}},
        ErrorCase{"ControlCharacterInFileName", {"tokens", "@dir/a\nb"}, "", "", {"a\\x0Ab: cannot open"}},
        ErrorCase{"NoSubcommand", {}, "", "", {"missing subcommand"}},
        ErrorCase{"UnknownSubcommand", {"tokenz", "@file"}, "", "", {"unknown subcommand 'tokenz'"}},
        ErrorCase{"UnknownGlobalOption", {"--verbose"}, "", "", {"unknown option '--verbose'"}},
        ErrorCase{"HelpForUnknownSubcommand", {"help", "tokenz"}, "", "", {"unknown subcommand 'tokenz'"}}),
    [](const ::testing::TestParamInfo<ErrorCase>& Info) { return std::string(Info.param.Name); });

// A file longer than the limit is refused by its size, before reading.
TEST_F(CliTokensTest, FileLongerThanTheLimit) {
  const std::string Path = Dir.WriteFile("huge.kxl", "");
  // The new size is 268435457 bytes, one more than the limit, which makes this the smallest file
  // that must be refused.
  std::filesystem::resize_file(Path, (std::uintmax_t{256} << 20) + 1);  // sparse: nothing to write
  ExpectFailure(RunTool({"tokens", Path}), {Path + ": larger than 256 MiB"});
}

TEST_F(CliTokensTest, UnreadableFile) {
  // Root may open a file whatever its mode bits say, so the expected error would not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  const std::string Path = Dir.WriteFile("secret.kxl", "text");
  // Mode 0 takes the read permission from the owner as well, which is the user the tool runs as.
  // If chmod fails the file stays readable, so the test must not go on.
  ASSERT_EQ(::chmod(Path.c_str(), 0), 0);
  ExpectFailure(RunTool({"tokens", Path}), {Path + ": cannot open: Permission denied"});
}

// A failed write is an error with a message; a reader that went away ends
// the tool quietly by SIGPIPE, as it ends cat and grep.
TEST(CliTokensOutput, WriteErrors) {
  const std::string Memo = kxtest::SourcePath("examples/memo.kxl").string();
  kxtest::CliRunOptions Options;
  Options.Stdout = kxtest::StdoutTarget::DevFull;
  const CliResult Full = RunTool({"tokens", Memo}, Options);
  // TermSignal 0 shows that the tool ended by itself; only then does the exit code mean anything.
  // The full device must lead to status 2 and a message, not to a signal.
  EXPECT_EQ(Full.TermSignal, 0) << ::testing::PrintToString(Full);
  EXPECT_EQ(Full.ExitCode, 2) << ::testing::PrintToString(Full);
  EXPECT_TRUE(BeginsWith(Full.Err, "kxlabel: cannot write standard output: No space left on device"));

  Options.Stdout = kxtest::StdoutTarget::ClosedPipe;
  // Covers subcommands as well as the help and version texts, since each of them writes to
  // standard output. The "-o -" makes render write there too.
  for (const std::vector<std::string>& Args : std::vector<std::vector<std::string>>{
           {"tokens", Memo}, {"--help"}, {"--version"}, {"render", Memo, "-o", "-"}}) {
    const CliResult Closed = RunTool(Args, Options);
    // Death by the signal itself is required, not an exit status that stands for it. The empty
    // standard error checked next shows that no write message was printed first.
    EXPECT_EQ(Closed.TermSignal, SIGPIPE) << Args[0] << ::testing::PrintToString(Closed);
    EXPECT_EQ(Closed.Err, "") << Args[0];
  }
}

struct HelpCase {
  const char* Name;
  std::vector<std::string> Args;
  std::string Expected;  // a piece of the help text
};
void PrintTo(const HelpCase& Case, std::ostream* Stream) { *Stream << Case.Name; }

class CliHelpTest : public ::testing::TestWithParam<HelpCase> {};

// Help that was asked for is a result, not an error: it goes to standard output with status 0, and
// standard error stays empty.
TEST_P(CliHelpTest, PrintsUsageToStandardOutput) {
  const HelpCase& Case = GetParam();
  const CliResult Result = RunTool(Case.Args);
  EXPECT_EQ(Result.ExitCode, 0) << ::testing::PrintToString(Result);
  EXPECT_EQ(Result.Err, "");
  EXPECT_TRUE(Contains(Result.Out, Case.Expected));
  EXPECT_TRUE(Result.Out.ends_with("\n"));
}

// The pieces that begin with a line end and two spaces match an entry in the list of subcommands,
// not a mention of the word elsewhere. TokensHelpAfterBadOption uses the same --bogus that fails
// with an error when no --help follows.
INSTANTIATE_TEST_SUITE_P(
    Help, CliHelpTest,
    ::testing::Values(HelpCase{"MainLong", {"--help"}, "\n  tokens "},
                      HelpCase{"MainShort", {"-h"}, "Usage: kxlabel SUBCOMMAND"},
                      HelpCase{"HelpAlone", {"help"}, "\n  tokens "},
                      HelpCase{"HelpTokens", {"help", "tokens"}, "Usage: kxlabel tokens [--utf16le] [--format F] FILE"},
                      HelpCase{"TokensLong", {"tokens", "--help"}, "Usage: kxlabel tokens"},
                      HelpCase{"TokensShort", {"tokens", "-h"}, "Usage: kxlabel tokens"},
                      // Asking for help wins over other mistakes on the line.
                      HelpCase{"TokensHelpAfterBadOption", {"tokens", "--bogus", "--help"}, "Usage: kxlabel tokens"}),
    [](const ::testing::TestParamInfo<HelpCase>& Info) { return std::string(Info.param.Name); });

TEST(CliVersion, PrintsNameAndVersion) {
  const CliResult Result = RunTool({"--version"});
  EXPECT_EQ(Result.ExitCode, 0);
  EXPECT_EQ(Result.Err, "");
  // regex_match must cover the whole output, so a second line or a missing line end fails. Any
  // three numbers joined by dots are accepted, so a new version number needs no change here.
  EXPECT_TRUE(std::regex_match(Result.Out, std::regex("kxlabel [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << Result.Out;
}

}  // namespace
