// SPDX-License-Identifier: MIT
// Unit tests of kxlabel's option parser and integer reading, which later
// subcommands rely on for their numeric options.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "cli_error.h"
#include "cli_options.h"

namespace {

using kxcli::CliError;
using kxcli::OptionParser;
using kxcli::ParseInteger;

// The message of the CliError that Action throws, or "(no error)".
template <typename Action>
std::string ErrorOf(Action&& Run) {
  // Only CliError is caught here. An exception of another type leaves this function, and
  // GoogleTest then fails the test that called it.
  try {
    Run();
  } catch (const CliError& E) {
    // This check is not fatal, so after a wrong kind the message is still returned and the
    // caller's comparison still runs.
    EXPECT_EQ(E.kind(), CliError::Kind::Usage) << E.what();
    return E.what();
  }
  return "(no error)";
}

TEST(CliParseInteger, AcceptsWholeDecimalNumbers) {
  // The smallest value has a magnitude one above kMax, so a reader that parsed the digits as a
  // positive number and then negated them would overflow on it.
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(ParseInteger("0"), 0);
  EXPECT_EQ(ParseInteger("700"), 700);
  EXPECT_EQ(ParseInteger("+12"), 12);
  EXPECT_EQ(ParseInteger("-12"), -12);
  EXPECT_EQ(ParseInteger("007"), 7);
  EXPECT_EQ(ParseInteger("9223372036854775807"), kMax);
  EXPECT_EQ(ParseInteger("-9223372036854775808"), kMin);
  // Both bounds are inclusive: 100 and 700 are accepted here, while 99 and 701 are refused in the
  // next test.
  EXPECT_EQ(ParseInteger("100", 100, 700), 100);
  EXPECT_EQ(ParseInteger("700", 100, 700), 700);
}

TEST(CliParseInteger, RejectsWithPreciseMessages) {
  // Malformed text and out-of-range numbers get different messages. When some digits were read,
  // the message quotes them and the character that stopped the reading: "12px" gives 'p' after
  // '12'. Without a leading digit, as in "-" or " 5", that part is absent. A number too large for
  // 64 bits counts as out of range and is reported with the caller's bounds.
  const struct {
    const char* Text;
    std::int64_t Min, Max;
    const char* Message;
  } kCases[] = {
      {"", 0, 10, "empty value where an integer was expected"},
      {"abc", 0, 10, "'abc' is not an integer"},
      {"-", 0, 10, "'-' is not an integer"},
      {"+-1", -10, 10, "'+-1' is not an integer"},
      {" 5", 0, 10, "' 5' is not an integer"},
      {"0x10", 0, 100, "'0x10' is not an integer: unexpected 'x' after '0'"},
      {"12px", 0, 100, "'12px' is not an integer: unexpected 'p' after '12'"},
      {"5 ", 0, 10, "'5 ' is not an integer: unexpected ' ' after '5'"},
      {"1.5", 0, 10, "'1.5' is not an integer: unexpected '.' after '1'"},
      {"9223372036854775808", 0, 10, "'9223372036854775808' is out of range (0 to 10)"},
      {"-99999999999999999999", 0, 10, "'-99999999999999999999' is out of range (0 to 10)"},
      {"99", 100, 700, "'99' is out of range (100 to 700)"},
      {"701", 100, 700, "'701' is out of range (100 to 700)"},
      {"-1", 0, 10, "'-1' is out of range (0 to 10)"},
  };
  for (const auto& Case : kCases)
    EXPECT_EQ(ErrorOf([&] { ParseInteger(Case.Text, Case.Min, Case.Max); }), Case.Message) << Case.Text;
}

// A parser with one option of each type, as a subcommand would set it up.
class CliOptionParserTest : public ::testing::Test {
 protected:
  // The options write straight into the fixture's fields. Those are declared further down but are
  // already initialised when this body runs, so registering them here is valid and their defaults
  // are not overwritten later.
  CliOptionParserTest() {
    Parser.AddFlag("utf16le", Utf16Le);
    Parser.AddInteger("width", Width, 100, 700);
    Parser.AddString("format", Format);
  }
  // Returns the positionals only; option values land in the fields and carry over from one call to
  // the next within a test.
  std::vector<std::string> Parse(const std::vector<std::string>& Args) { return Parser.Parse(Args); }

  OptionParser Parser;
  bool Utf16Le = false;
  // Zero lies outside the accepted 100 to 700, so a Width still at 0 proves that the option was
  // never stored.
  std::int64_t Width = 0;
  std::string Format;
};

TEST_F(CliOptionParserTest, StoresOptionsAndKeepsPositionalsInOrder) {
  // A lone "-" is a positional, not an option, and options may stand between positionals without
  // disturbing their order.
  const auto Positionals = Parse({"a", "--width=250", "-", "--utf16le", "--format", "png", "b"});
  EXPECT_EQ(Positionals, (std::vector<std::string>{"a", "-", "b"}));
  EXPECT_TRUE(Utf16Le);
  EXPECT_EQ(Width, 250);
  EXPECT_EQ(Format, "png");
}

TEST_F(CliOptionParserTest, ValueFormsAndRepeats) {
  // The value begins after the first '=', so "--format=a=b" stores "a=b". An empty value is valid
  // for a string option.
  Parse({"--width", "300", "--width=400", "--format=", "--format=a=b"});
  EXPECT_EQ(Width, 400);  // the last one counts
  EXPECT_EQ(Format, "a=b");
  Parse({"--format", "--utf16le"});  // a separate value is taken as it stands
  EXPECT_EQ(Format, "--utf16le");
  // The text consumed as the value of --format must not be read a second time as the flag.
  EXPECT_FALSE(Utf16Le);
}

TEST_F(CliOptionParserTest, DoubleDashEndsOptions) {
  // The first "--" is dropped and ends option reading; the second is then an ordinary positional,
  // as is "-x".
  const auto Positionals = Parse({"--utf16le", "--", "--width=5", "--", "-x"});
  EXPECT_EQ(Positionals, (std::vector<std::string>{"--width=5", "--", "-x"}));
  EXPECT_EQ(Width, 0);
}

TEST_F(CliOptionParserTest, RejectsMistakes) {
  const struct {
    std::vector<std::string> Args;
    const char* Message;
  } kCases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"-w"}, "unknown option '-w'"},
      {{"---width=200"}, "unknown option '---width'"},
      {{"--utf16le=1"}, "option '--utf16le' takes no value"},
      {{"--width"}, "option '--width' needs a value"},
      {{"--width=abc"}, "option '--width': 'abc' is not an integer"},
      {{"--width", "20x"}, "option '--width': '20x' is not an integer: unexpected 'x' after '20'"},
      {{"--width=800"}, "option '--width': '800' is out of range (100 to 700)"},
      {{"--width="}, "option '--width': empty value where an integer was expected"},
      {{"--bad\x01"}, "unknown option '--bad\\x01'"},
  };
  // The rows share one parser, so a rejected command line must leave it usable for the next row.
  for (const auto& Case : kCases) EXPECT_EQ(ErrorOf([&] { Parse(Case.Args); }), Case.Message) << Case.Args[0];
}

// Handler options see every occurrence in command-line order, between the
// other options; their errors name the option.
TEST(CliOptionParserHandler, CalledInOrderForEveryOccurrence) {
  OptionParser Parser;
  std::int64_t Width = 0;
  std::vector<std::string> Seen;
  Parser.AddInteger("width", Width, 0, 100);
  Parser.AddHandler("move", [&](const std::string& Value) {
    // The handler throws the bare message, and the parser puts the option's name in front of it,
    // as the check on "bad" below shows.
    if (Value == "bad") throw kxcli::UsageError("'bad' is not a point");
    // Width is captured by reference, so each entry records the value it had when the handler ran.
    Seen.push_back(Value + "@" + std::to_string(Width));
  });
  // The first --move runs before --width=5 and records "1,2@0". "--move=" passes an empty value
  // and gives "@5". The last --move takes "--width" as its value, giving "--width@5".
  const auto Positionals = Parser.Parse({"--move", "1,2", "f", "--width=5", "--move=", "--move", "--width"});
  EXPECT_EQ(Positionals, (std::vector<std::string>{"f"}));
  EXPECT_EQ(Seen, (std::vector<std::string>{"1,2@0", "@5", "--width@5"}));
  EXPECT_EQ(ErrorOf([&] { Parser.Parse({"--move", "bad"}); }), "option '--move': 'bad' is not a point");
  EXPECT_EQ(ErrorOf([&] { Parser.Parse({"--move"}); }), "option '--move' needs a value");
}

TEST(CliExpectPositionals, NamesWhatIsMissingOrExtra) {
  using kxcli::ExpectPositionals;
  EXPECT_EQ(ErrorOf([] { ExpectPositionals({"a"}, {"FILE"}); }), "(no error)");
  EXPECT_EQ(ErrorOf([] { ExpectPositionals({}, {"FILE"}); }), "missing argument FILE");
  // Arguments fill the names from the left: "a" satisfies FILE, so the first name left without
  // one, OUT, is reported.
  EXPECT_EQ(ErrorOf([] { ExpectPositionals({"a"}, {"FILE", "OUT"}); }), "missing argument OUT");
  EXPECT_EQ(ErrorOf([] { ExpectPositionals({"a", "b"}, {"FILE"}); }), "unexpected argument 'b'");
}

}  // namespace
