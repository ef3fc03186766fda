// SPDX-License-Identifier: MIT
// Markup diagnostics: every broken outcome of the markup reader is found at
// the right place with the right code, clean markup gives nothing, and the
// findings agree with what GetNextToken really does on random markup.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "kxlabel/diagnostics.h"
#include "kxlabel/markup.h"

namespace {

using kx::CheckMarkup;
using kx::TMarkupDiagnostic;

// "code@line:col" for each finding, separated by spaces.
std::string Summary(const std::vector<TMarkupDiagnostic>& Found) {
  // A caption without findings gives the empty string, so an empty Expected in a case demands that
  // nothing at all is reported. The space goes in only between findings, which lets the result be
  // compared as one exact string, for example "unclosed@1:1 unclosed@1:5".
  std::string Out;
  for (const TMarkupDiagnostic& D : Found) {
    if (!Out.empty()) Out += ' ';
    Out += std::string(kx::DiagnosticCodeName(D.Code)) + "@" + std::to_string(D.Line) + ":" + std::to_string(D.Column);
  }
  return Out;
}

// One row of the tables below. The suites use Name as the test name suffix, so it must be unique
// within its suite and hold only characters that GoogleTest accepts in test names.
struct TCase {
  const char* Name;
  std::u16string Caption;
  std::string Expected;      // Summary of the findings
  std::string MessagePiece;  // in the first finding's message; empty: not checked
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// TCase. Without it a failing case would be printed as raw bytes of the struct.
void PrintTo(const TCase& C, std::ostream* S) { *S << C.Name; }

// Adds nothing to the base class. It gives the tables one shared fixture, so that the single
// TEST_P body below runs for every row.
class Diagnostics : public ::testing::TestWithParam<TCase> {};

// Compares the whole summary, so a missing, additional, misplaced or reordered finding fails the
// case. The message is searched for a piece only, which leaves the rest of its wording free to
// change.
TEST_P(Diagnostics, FindsEachBrokenOutcomeWhereItIs) {
  const TCase& C = GetParam();
  const std::vector<TMarkupDiagnostic> Found = CheckMarkup(C.Caption);
  EXPECT_EQ(Summary(Found), C.Expected);
  // The comparison above does not stop the test when it fails, so Found can be empty here although
  // findings were expected. Calling front() on it would then be undefined.
  if (!C.MessagePiece.empty() && !Found.empty()) {
    EXPECT_NE(Found.front().Message.find(C.MessagePiece), std::string::npos) << Found.front().Message;
  }
  // Pos counts from 1, so Pos - 1 + Length is the index just past the finding. For "x <" the
  // finding is at Pos 3 in a caption of 3 units, and the two bounds leave 1 as the only Length
  // that passes.
  for (const TMarkupDiagnostic& D : Found) {
    EXPECT_GE(D.Length, 1u);
    EXPECT_LE(D.Pos - 1 + D.Length, C.Caption.size()) << D.Message;
    EXPECT_EQ(D.Message.find('\n'), std::string::npos) << "one line per message";
  }
}

// Here the character after '<' or '</' cannot begin a tag name, so no tag is ever started. "</<b>"
// has two '<' but must give one finding, at the first.
INSTANTIATE_TEST_SUITE_P(
    NotATag, Diagnostics,
    ::testing::Values(TCase{"LetterAfterLt", u"<x>y", "not-a-tag@1:1", "'<x' starts no tag; shown as text"},
                      TCase{"SpaceThenBracket", u"a < >z", "not-a-tag@1:3", "'< >' starts no tag"},
                      TCase{"DigitAfterLt", u"a<5", "not-a-tag@1:2", "write &lt;"},
                      TCase{"ClosingTab", u"x</t>", "not-a-tag@1:2", "have no closing tag"},
                      TCase{"ClosingDsp", u"</dsp>", "not-a-tag@1:1", "'</d' starts no closing tag"},
                      TCase{"LtAfterSlash", u"</<b>", "not-a-tag@1:1", ""},
                      TCase{"Latin1AfterLt", u"<\u00E9>", "not-a-tag@1:1", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The same broken "<bx" gets a different code depending on what comes next: "<bx>y" keeps its
// characters as text, while "<bx y" loses them. In "< << b>x</b>" the '<' in column 1 opens the
// tag, and the ones in columns 3 and 4 are reported together at column 3.
INSTANTIATE_TEST_SUITE_P(
    BrokenTags, Diagnostics,
    ::testing::Values(
        // A word character follows: the broken tag starts the word.
        TCase{"WordFollows", u"<bx>y", "tag-as-text@1:1", "broken tag '<b': unexpected 'x'; shown as text"},
        TCase{"ColourNameWithoutCl", u"<fc:red>x", "tag-as-text@1:1", "colour names start with 'cl'"},
        TCase{"WhiteBeforeBracket", u"<b >", "tag-as-text@1:1", "between a tag name and '>'"},
        TCase{"WhiteInsideName", u"<f s:10>x", "tag-as-text@1:1", "inside a tag name"},
        TCase{"WhiteBeforeValue", u"<fs: 10>", "tag-as-text@1:1", "before a value"},
        TCase{"TwoWhiteBeforeBracket", u"<fs:10\t\t>", "tag-as-text@1:1", "at most one white-space"},
        TCase{"UpperCaseTf", u"<TF:30>", "tag-as-text@1:1", "must be lower case"},
        TCase{"TfWithoutValue", u"<tf>", "tag-vanished@1:1", "needs ':' and a value"},
        TCase{"ClosingBreak", u"</br>", "tag-as-text@1:1", "<br> has no closing tag"},
        TCase{"LtInsideTag", u"<b<b>", "tag-as-text@1:1", "'<' inside a tag starts nothing"},
        TCase{"NotADigit", u"<fs:1x>", "tag-as-text@1:1", "'x' is not a decimal digit"},
        TCase{"NotAHexDigit", u"<c:$12g>", "tag-as-text@1:1", "'g' is not a hexadecimal digit"},
        TCase{"MissingSize", u"<fs:>x", "tag-as-text@1:1", "font size is missing"},
        // Both broken tags before a word are shown.
        TCase{"TwoBeforeAWord", u"<bx<by>z", "tag-as-text@1:1 tag-as-text@1:4", ""},
        // White space, a new tag or the end follows: the characters vanish.
        TCase{"WhiteFollows", u"<bx y", "tag-vanished@1:1", "its characters vanish"},
        TCase{"TagFollows", u"<bcx<fc:clRed>a</fc>", "tag-vanished@1:1", "its characters vanish"},
        TCase{"SizeThenSize", u"<fs:1x<fs:2>a</fs>", "tag-vanished@1:1", ""},
        TCase{"EndFollows", u"a <bx", "tag-vanished@1:3", ""},
        TCase{"BrokenByLtThenTag", u"<b<<i>x</i>", "tag-vanished@1:1", ""},
        TCase{"TrailingWhiteKeepsThem", u"x <bx ", "tag-vanished@1:3", "white space that ends the caption"},
        TCase{"ExtraLtIsIgnored", u"<<b>x</b>", "stray-lt@1:2", "extra '<' in '<<b>'"},
        TCase{"ExtraLtsAreOneFinding", u"< << b>x</b>", "stray-lt@1:3", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// These tags are well formed up to the '>' but carry a value that is refused, unlike "<fs:1x>"
// above, where the tag itself breaks. The length limits are tested one digit over: 7 for a
// hexadecimal colour, 4 for a size, 5 for a tab. Messages are UTF-8, which is why U+7EA2 is
// expected as the three bytes E7 BA A2.
INSTANTIATE_TEST_SUITE_P(
    InvalidValues, Diagnostics,
    ::testing::Values(
        TCase{"UnknownName", u"<fc:clUnknown>", "invalid-value@1:1", "unknown colour name 'clUnknown'"},
        TCase{"NameOutsideLatin1", u"<c:cl\u7EA2>", "invalid-value@1:1", "unknown colour name 'cl\xE7\xBA\xA2'"},
        TCase{"HexTooLong", u"<fc:$1234567>", "invalid-value@1:1", "7 hexadecimal digits; a colour has at most 6"},
        TCase{"HexEmpty", u"<bc:$>", "invalid-value@1:1", "no hexadecimal digit after '$'"},
        TCase{"DecimalTooLong", u"<fc:123456789>", "invalid-value@1:1", "9 decimal digits"},
        TCase{"SizeTooLong", u"<fs:1000>", "invalid-value@1:1", "at most 3 (0 to 999)"},
        TCase{"TabTooLong", u"<t:12345>", "invalid-value@1:1", "at most 4 (0 to 9999)"},
        TCase{"HexTabEmpty", u"<tf:$>", "invalid-value@1:1", "no hexadecimal digit"},
        TCase{"HexTabTooLong", u"<t:$12345>", "invalid-value@1:1", "5 hexadecimal digits"},
        TCase{"ValueWithGap", u"<fc:clFoo >", "invalid-value@1:1", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Styles are switches and do not count: in "<b><b>x</b>y</b>" the first '</b>' already turns bold
// off, so the one in column 13 is unmatched. Sizes are stacked: in "<b>x<fs:10><fs:12>y</fs>" the
// '</fs>' closes size 12 and leaves size 10, in column 5, open together with the bold of column 1.
INSTANTIATE_TEST_SUITE_P(
    Nesting, Diagnostics,
    ::testing::Values(TCase{"BoldNotOn", u"x</b>", "unmatched-close@1:2", "'</b>' closes nothing: bold is off"},
                      TCase{"SecondBoldEnd", u"<b>x</b></b>", "unmatched-close@1:9", ""},
                      TCase{"NestedBoldDoesNotCount", u"<b><b>x</b>y</b>", "unmatched-close@1:13", ""},
                      TCase{"StylesAndStacks", u"</i></u></s></fc></c></bc></fs>",
                            "unmatched-close@1:1 unmatched-close@1:5 unmatched-close@1:9 unmatched-close@1:13 "
                            "unmatched-close@1:18 unmatched-close@1:22 unmatched-close@1:27",
                            "italic is off"},
                      TCase{"SizeStackRunsOut", u"<fs:9>a</fs></fs>", "unmatched-close@1:13", "no font size is open"},
                      TCase{"LinkEndOutsideLink", u"</a>", "unmatched-close@1:1", "not inside a link"},
                      TCase{"OpenAtTheEnd", u"<b>x<fs:10><fs:12>y</fs>", "unclosed@1:1 unclosed@1:5",
                            "'<b>' is still open at the end of the caption"},
                      TCase{"LinkOpenAtTheEnd", u"a\n<a>b", "unclosed@2:1", "(link 1)"},
                      TCase{"LinkInLink", u"<a>x<a>y</a>", "link-in-link@1:5",
                            "inside link 1 ends it and starts link 2"},
                      // Any order of closing is fine: styles are switches.
                      TCase{"CrossedStylesAreFine", u"<b><u>x</b></u>", "", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// An entity runs from the last '&' before the ';', so "a&b&c;" is reported at column 4 and not at
// 2. A broken tag that stays as text is still searched for entities, hence the two findings in
// "<bx&zz;>". A tag cut off by the end of the caption has its own code, also after a broken tag
// that vanished.
INSTANTIATE_TEST_SUITE_P(
    EntitiesAndEnd, Diagnostics,
    ::testing::Values(
        TCase{"UnknownEntity", u"a &Foo; b", "unknown-entity@1:3", "unknown entity '&Foo;' is shown as 'foo'"},
        TCase{"EmptyEntity", u"x&;y", "unknown-entity@1:2", "'&;' shows nothing"},
        TCase{"NumericEntity", u"&#169;", "unknown-entity@1:1", "no numeric entities"},
        TCase{"SecondAmpersandStarts", u"a&b&c;", "unknown-entity@1:4", "'&c;'"},
        // Entities are decoded per word: a ';' in the next word ends nothing.
        TCase{"NoSemicolonInTheWord", u"&foo bar;", "", ""},
        TCase{"InsideABrokenTag", u"<bx&zz;>", "tag-as-text@1:1 unknown-entity@1:4", ""},
        TCase{"LtAlone", u"x <", "incomplete-tag@1:3", "incomplete tag '<' at the end of the caption vanishes"},
        TCase{"NameCutOff", u"<b", "incomplete-tag@1:1", ""},
        TCase{"ValueCutOff", u"a<fs:12", "incomplete-tag@1:2", "'<fs:12'"},
        TCase{"BrokenThenCutOff", u"<bx<fs:1", "tag-vanished@1:1 incomplete-tag@1:4", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Guards against false alarms, so each row expects an empty summary. One white-space character is
// accepted between a value and '>', as in "<fs:10 >", whereas the broken "<b >" above has no
// value. "AT&T" is clean because no ';' follows within the word.
INSTANTIATE_TEST_SUITE_P(
    Clean, Diagnostics,
    ::testing::Values(TCase{"CaseAndSpacing", u"<B>a</B>< b>c</ b><\r\nb>d</b><Br>", "", ""},
                      TCase{"EscapedMarkup", u"&lt;b&gt; &amp;lt; AT&T &nbsp;", "", ""},
                      TCase{"ValuesWithOneGap", u"<fs:10 >a</fs><c:clred >b</c><t:$64><tf:30><t>", "", ""},
                      TCase{"ValueTagsAtTheEnd", u"x<t:50><dsp><bc:$FFFF>y</bc><fs:8>z</fs>", "", ""},
                      TCase{"WideCharactersAreLetterA", u"<\u4E00>x</\u4E00>", "", ""}, TCase{"Empty", u"", "", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(DiagnosticsPositions, LinesEndAtLfCrLfAndLoneCrColumnsCountUtf16Units) {
  // Line 4 starts with a surrogate pair: two code units, so '<' is column 3.
  const std::u16string Caption = u"a\nb\r\nc\rd\n\U0001F600<x";
  const std::vector<TMarkupDiagnostic> Found = CheckMarkup(Caption);
  ASSERT_EQ(Found.size(), 1u);
  EXPECT_EQ(Found[0].Line, 5u);
  EXPECT_EQ(Found[0].Column, 3u);
  EXPECT_EQ(Found[0].Pos, Caption.find(u'<') + 1);
  EXPECT_EQ(Found[0].Length, 2u);

  const kx::TLineColumn End = kx::LineColumnOf(Caption, Caption.size() + 1);
  EXPECT_EQ(End.Line, 5u);
  EXPECT_EQ(End.Column, 5u);
  // A line end belongs to the line it ends.
  EXPECT_EQ(kx::LineColumnOf(u"ab\r\nc", 3).Line, 1u);
  EXPECT_EQ(kx::LineColumnOf(u"ab\r\nc", 4).Line, 1u);
  EXPECT_EQ(kx::LineColumnOf(u"ab\r\nc", 5).Line, 2u);
}

TEST(DiagnosticsPositions, FindingsComeInCaptionOrderAcrossLines) {
  // The open '<b>' can be known only once the whole caption has been read, yet it must come first:
  // the order is that of position, not of discovery.
  const std::vector<TMarkupDiagnostic> Found = CheckMarkup(u"<b>open\r\n</i> <x\r\n&zz; <fs:1000>");
  EXPECT_EQ(Summary(Found), "unclosed@1:1 unmatched-close@2:1 not-a-tag@2:6 unknown-entity@3:1 invalid-value@3:6");
}

TEST(DiagnosticsMessages, ControlCharactersAreEscapedAndLongTextsCut) {
  // The first line feed is allowed before '>', the second breaks the tag. The quoted text
  // therefore ends after the first one, which must appear as a backslash and an 'n' to keep the
  // message on one line.
  const std::vector<TMarkupDiagnostic> Found = CheckMarkup(u"<fs:1\n\n>");
  ASSERT_EQ(Found.size(), 1u);
  EXPECT_EQ(kx::DiagnosticCodeName(Found[0].Code), std::string("tag-as-text"));
  EXPECT_NE(Found[0].Message.find("'<fs:1\\n'"), std::string::npos) << Found[0].Message;

  // The colour name is 102 characters long. The message has to stay under 200 bytes and mark the
  // cut with dots inside the closing quote.
  const std::u16string Long = u"<fc:cl" + std::u16string(100, u'x') + u">";
  const std::vector<TMarkupDiagnostic> Cut = CheckMarkup(Long);
  ASSERT_EQ(Cut.size(), 1u);
  EXPECT_LT(Cut[0].Message.size(), 200u);
  EXPECT_NE(Cut[0].Message.find("...'"), std::string::npos) << Cut[0].Message;
}

TEST(DiagnosticsCodes, EveryCodeHasItsOwnStableName) {
  std::vector<std::string> Names;
  // Casting each number from 0 up relies on the codes being contiguous and kDiagnosticCodeCount
  // being one past the last.
  for (int I = 0; I < kx::kDiagnosticCodeCount; ++I) {
    const std::string Name = kx::DiagnosticCodeName(static_cast<kx::TDiagnosticCode>(I));
    EXPECT_NE(Name, "unknown");
    // Counted before the name is added, so a name is compared with the earlier ones and not with
    // itself.
    EXPECT_EQ(std::count(Names.begin(), Names.end(), Name), 0) << Name;
    Names.push_back(Name);
  }
}

TEST(DiagnosticsSample, TheTestToolsSampleIsClean) {
  // Binary mode keeps the line ends as they are in the file, where text mode on Windows would turn
  // CR LF into LF before the check.
  std::ifstream File(kxtest::SourcePath("examples/memo.kxl"), std::ios::binary);
  ASSERT_TRUE(File) << "examples/memo.kxl";
  // The additional parentheses around the first iterator keep this from being parsed as the
  // declaration of a function.
  const std::string Bytes((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
  const std::u16string Caption = kx::Utf8ToWide(Bytes);
  // An empty caption has no findings, so without this an empty sample would pass and prove
  // nothing.
  ASSERT_FALSE(Caption.empty());
  EXPECT_EQ(Summary(CheckMarkup(Caption)), "");
}

// Against the tokenizer on random markup: every '<' that did not end up as
// the opening of a tag that works is covered by a finding, and the opening
// '<' of a working tag never is.
TEST(DiagnosticsAgreement, EveryLtThatIsNotAWorkingTagIsReported) {
  // '<', '/' and '>' are repeated to make them more likely, so that short random captions form
  // tags and near-tags often.
  static constexpr char16_t kAlphabet[] = u"<<<//>>>brcfsiuatTFdp:$10Al x\n\r&;\u7EA2";
  // The fixed seed repeats the same captions on each run, so a failure can be reproduced. The
  // distributions may still differ between standard libraries.
  std::mt19937 Random(20240611u);
  // The bounds are inclusive and std::size counts the terminating zero, so the last real character
  // is at size - 2.
  std::uniform_int_distribution<std::size_t> Pick(0, std::size(kAlphabet) - 2);
  std::uniform_int_distribution<int> Length(1, 14);
  for (int Round = 0; Round < 40000; ++Round) {
    std::u16string Caption;
    for (int I = Length(Random); I > 0; --I) Caption.push_back(kAlphabet[Pick(Random)]);
    const std::vector<TMarkupDiagnostic> Found = CheckMarkup(Caption);
    // One counter per code unit, raised by each finding that declares the unit to be broken
    // markup.
    std::vector<int> Covered(Caption.size(), 0);
    for (const TMarkupDiagnostic& D : Found) {
      ASSERT_GE(D.Pos, 1u);
      ASSERT_LE(D.Pos - 1 + D.Length, Caption.size()) << D.Message;
      // These begin at '&' and say nothing about a '<', so they must not mark units as covered.
      if (D.Code == kx::TDiagnosticCode::UnknownEntity) {
        EXPECT_EQ(Caption[D.Pos - 1], u'&');
        continue;
      }
      EXPECT_EQ(Caption[D.Pos - 1], u'<') << D.Message;
      // These are about tags that work: their '<' is not broken markup.
      if (D.Code == kx::TDiagnosticCode::UnmatchedClose || D.Code == kx::TDiagnosticCode::Unclosed ||
          D.Code == kx::TDiagnosticCode::LinkInLink)
        continue;
      // A stray '<' is covered as well, which leaves only the tag's own: in "<<b>" the first '<'
      // stays uncovered and the second is covered.
      for (std::size_t I = D.Pos - 1; I < D.Pos - 1 + D.Length; ++I) ++Covered[I];
    }
    // Walk the tokens: a working tag's span holds exactly one '<' that no
    // finding covers (its own); every other span holds none.
    std::size_t Pos = 1;
    kx::TToken Token;
    while (Pos <= Caption.size()) {
      const std::size_t From = Pos - 1;
      const bool Got = kx::GetNextToken(Caption, Pos, Token);
      // After a successful read Pos is one past the token, counted from 1, so Pos - 1 is the
      // exclusive end index. When nothing more is read, the rest of the caption forms the last
      // span.
      const std::size_t To = Got ? Pos - 1 : Caption.size();
      int Uncovered = 0;
      for (std::size_t I = From; I < To; ++I)
        if (Caption[I] == u'<' && Covered[I] == 0) ++Uncovered;
      // A tag with an invalid value arrives as a text token, so it does not count as working and
      // its '<' must be covered.
      const bool WorkingTag = Got && Token.Kind != kx::tkText && Token.Kind != kx::tkSpace;
      // A vanished broken tag lies in the span of what follows it. "<bcx<fc:clRed>" is one span
      // with two '<': the first is covered by tag-vanished, the second is the tag's own, so the
      // count is 1.
      ASSERT_EQ(Uncovered, WorkingTag ? 1 : 0)
          << "caption " << ::testing::PrintToString(kx::WideToUtf8(Caption)) << ", token at " << From + 1;
      if (!Got) break;
    }
  }
}

// The tokens of a caption with the code units each was read from. Markup at
// the end that shows nothing (GetNextToken returned false on it) is a last
// span of kind tkNone.
struct TSpan {
  // Zero-based and half-open: To is one past the last unit, unlike the positions of findings and
  // tokens, which count from 1.
  std::size_t From = 0;
  std::size_t To = 0;
  kx::TToken Token;
};

// Each span starts where the one before ended and the last ends at the caption's end, so every
// code unit belongs to exactly one span. An empty caption gives no spans.
std::vector<TSpan> Spans(const std::u16string& Caption) {
  std::vector<TSpan> Out;
  std::size_t Pos = 1;
  while (Pos <= Caption.size()) {
    TSpan S;
    S.From = Pos - 1;
    const bool Got = kx::GetNextToken(Caption, Pos, S.Token);
    S.To = Got ? Pos - 1 : Caption.size();
    Out.push_back(S);
    if (!Got) break;
  }
  return Out;
}

// Only tags that have a closing partner are listed, as only these can be left open. Line breaks
// and tabs therefore do not belong here.
bool IsOpening(kx::TTokenKind K) {
  return K == kx::tkBold || K == kx::tkItalic || K == kx::tkUnderline || K == kx::tkStrikeOut || K == kx::tkFontColor ||
         K == kx::tkBackColor || K == kx::tkFontSize || K == kx::tkLink;
}
// Must mirror IsOpening: each opening kind there has its end here, and a new pair needs an entry
// in both.
bool IsClosing(kx::TTokenKind K) {
  return K == kx::tkBoldEnd || K == kx::tkItalicEnd || K == kx::tkUnderlineEnd || K == kx::tkStrikeOutEnd ||
         K == kx::tkFontColorEnd || K == kx::tkBackColorEnd || K == kx::tkFontSizeEnd || K == kx::tkLinkEnd;
}

// Against the tokenizer on random markup built from pieces of real markup:
// every finding lies inside one token, and that token is of the kind its
// code speaks of.
TEST(DiagnosticsAgreement, EveryFindingLiesInsideTheTokenItNames) {
  // Whole tags are mixed with fragments, so that nesting, cut-off tags, overlong values and
  // entities meet in one caption, which single random characters would rarely achieve.
  static const std::u16string kPieces[] = {
      u"<",       u">",    u"/",     u"b",     u"i",     u"s",      u"a",          u"c",       u"f",
      u"t",       u"d",    u"p",     u"r",     u":",     u"$",      u"0",          u"9",       u"F",
      u"x",       u" ",    u"\t",    u"\r\n",  u"\n",    u"&",      u";",          u"amp",     u"<b>",
      u"</b>",    u"<i>",  u"</i>",  u"<a>",   u"</a>",  u"<br>",   u"<dsp>",      u"<t>",     u"<fc:",
      u"<bc:",    u"<c:",  u"<fs:",  u"<t:",   u"<tf:",  u"<Tf:",   u"</fs>",      u"</fc>",   u"</bc>",
      u"</",      u"<<",   u"< ",    u"clRed", u"clFoo", u"cl",     u"12",         u"1000",    u"123456789",
      u"$FFFFFF", u"&lt;", u"&Foo;", u"&;",    u"&#65;", u"\u7EA2", u"\U0001F600", u"<fs:12>", u"<fc:clRed>",
      u"<t:$1E>", u"word"};
  std::mt19937 Random(20261216u);
  // The array holds strings and no terminator, so the last index is size - 1 here.
  std::uniform_int_distribution<std::size_t> Pick(0, std::size(kPieces) - 1);
  // Counts pieces, not code units. Zero is included: an empty caption has no spans, so any finding
  // on it fails the lookup below.
  std::uniform_int_distribution<int> Length(0, 30);
  for (int Round = 0; Round < 4000; ++Round) {
    std::u16string Caption;
    for (int I = Length(Random); I > 0; --I) Caption += kPieces[Pick(Random)];
    // Adds the caption to every failure message of this round, as the checks below print only
    // kinds and numbers.
    SCOPED_TRACE("caption " + ::testing::PrintToString(kx::WideToUtf8(Caption)));
    const std::vector<TSpan> Tokens = Spans(Caption);
    const std::vector<TMarkupDiagnostic> Found = CheckMarkup(Caption);
    // Code units of broken tags that vanished: no working tag's finding
    // may take them in.
    std::vector<int> Vanished(Caption.size(), 0);
    for (const TMarkupDiagnostic& D : Found)
      if (D.Code == kx::TDiagnosticCode::TagVanished)
        for (std::size_t I = D.Pos - 1; I < D.Pos - 1 + D.Length && I < Caption.size(); ++I) Vanished[I] = 1;
    // Lower than any valid position, so the first finding passes. Equal positions are allowed,
    // only going backwards is not.
    std::size_t Previous = 0;
    for (const TMarkupDiagnostic& D : Found) {
      SCOPED_TRACE(D.Message);
      // A Pos of 0 would wrap round to the largest size_t. No span contains that index, so the
      // lookup below would fail instead of reading outside the caption.
      const std::size_t From = D.Pos - 1;
      const std::size_t End = From + D.Length;
      ASSERT_GE(D.Pos, Previous);
      Previous = D.Pos;
      const auto In =
          std::find_if(Tokens.begin(), Tokens.end(), [&](const TSpan& S) { return S.From <= From && From < S.To; });
      ASSERT_NE(In, Tokens.end());
      ASSERT_LE(End, In->To) << "the finding runs past its token";
      const kx::TTokenKind Kind = In->Token.Kind;
      // A refused value comes as text that is empty although its span ends in '>'. The check of
      // the last character is needed because a word such as "&;" shows nothing either, but ends in
      // ';'.
      const bool InvalidValue = Kind == kx::tkText && In->Token.Text.empty() && Caption[In->To - 1] == u'>';
      const bool Word = Kind == kx::tkText && !InvalidValue;
      const bool Nothing = Kind == kx::tkNone;  // the markup at the end that shows nothing
      const bool Tag = !Nothing && Kind != kx::tkText && Kind != kx::tkSpace;
      // Where the end is compared with In->To but the start is not compared with In->From, the
      // reason is that vanished markup may come first in the span: in "<bcx<fc:clRed>" the span
      // starts at index 0 and the working tag at 4.
      switch (D.Code) {
        case kx::TDiagnosticCode::NotATag:
        case kx::TDiagnosticCode::TagAsText:
          EXPECT_TRUE(Word);
          EXPECT_EQ(Caption[From], u'<');
          break;
        case kx::TDiagnosticCode::TagVanished:
          // A tag with an invalid value passes too, since Word leaves it out: a broken tag can
          // vanish before it as before any other tag.
          EXPECT_FALSE(Word);  // a space run, a tag or nothing
          EXPECT_EQ(Caption[From], u'<');
          break;
        case kx::TDiagnosticCode::StrayLt:
          EXPECT_TRUE(Tag || InvalidValue) << kx::TokenKindName(Kind);
          EXPECT_EQ(Caption[From], u'<');
          // The finding must stop short of the span's end, because the tag's name and '>' still
          // follow the extra '<'.
          EXPECT_LT(End, In->To);
          break;
        case kx::TDiagnosticCode::InvalidValue:
          EXPECT_TRUE(InvalidValue);
          EXPECT_EQ(End, In->To);
          break;
        case kx::TDiagnosticCode::UnmatchedClose:
          EXPECT_TRUE(IsClosing(Kind)) << kx::TokenKindName(Kind);
          EXPECT_EQ(End, In->To);
          break;
        case kx::TDiagnosticCode::Unclosed:
          EXPECT_TRUE(IsOpening(Kind)) << kx::TokenKindName(Kind);
          EXPECT_EQ(End, In->To);
          break;
        case kx::TDiagnosticCode::LinkInLink:
          EXPECT_EQ(Kind, kx::tkLink);
          EXPECT_EQ(End, In->To);
          break;
        case kx::TDiagnosticCode::UnknownEntity:
          EXPECT_TRUE(Word);
          EXPECT_EQ(Caption[From], u'&');
          EXPECT_EQ(Caption[End - 1], u';');
          break;
        case kx::TDiagnosticCode::IncompleteTag:
          EXPECT_TRUE(Nothing) << kx::TokenKindName(Kind);
          EXPECT_EQ(Caption[From], u'<');
          EXPECT_EQ(End, Caption.size());
          break;
        // Fails for any code not handled above, so a new markup code needs its own case that
        // states which kind of token it belongs to.
        default: ADD_FAILURE() << "the markup gives no " << kx::DiagnosticCodeName(D.Code); break;
      }
      // A vanished tag's own finding is left out, as it covers exactly the units marked above and
      // would always fail.
      if (D.Code != kx::TDiagnosticCode::TagVanished) {
        EXPECT_EQ(std::count(Vanished.begin() + static_cast<std::ptrdiff_t>(From),
                             Vanished.begin() + static_cast<std::ptrdiff_t>(End), 1),
                  0)
            << "takes in a vanished tag";
      }
      // Line and Column are stored beside Pos, so they are worked out again from Pos to show that
      // the three agree.
      const kx::TLineColumn At = kx::LineColumnOf(Caption, D.Pos);
      EXPECT_EQ(D.Line, At.Line);
      EXPECT_EQ(D.Column, At.Column);
    }
    // Most checks above do not stop the test, so without this the remaining rounds would run on
    // and bury the first failing caption.
    if (::testing::Test::HasFailure()) break;  // one caption is enough to debug
  }
}

}  // namespace
