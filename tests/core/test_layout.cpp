// SPDX-License-Identifier: MIT
// Line layout through the engine with fixed metrics (8 points: 6 px a code
// unit, 13 px a line; 10 points: 7/16; 20 points: 15/32). Positions are
// checked to the pixel.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "label_fixture.h"

namespace {

using namespace kx;
using kxtest::Horizontal;
using kxtest::LabelTest;
using kxtest::LineSizes;

// Lays out captions with markup and checks where each item and line lands. A table case holds a
// caption and the label's settings; PlacesItems applies the settings, sets the caption, lets
// paints settle the layout and compares two strings. In Expected an item is its text with
// [left,right] and " / " separates lines; Sizes lists the lines' widths and heights. The single
// tests after the tables cover what these strings leave out: vertical positions, width events,
// extreme font sizes and saturated coordinates. Cases name their fields, so C++ requires them in
// the order declared here.
struct LayoutCase {
  const char* Name;
  const char16_t* Caption;
  std::int32_t Width = 0;  // > 0: fixed width (AutoSizeWidth off)
  // 0 means no upper limit, so an auto-sized label grows with its text and does not wrap.
  std::int32_t MaxWidth = 0;
  bool Compress = false;
  TAlignment Align = taLeftJustify;
  // How many spaces a tab character in the caption stands for; the <t> tags do not use it.
  std::int32_t TabWidth = 8;
  const char* Expected = "";
  // Null skips the check of the line sizes.
  const char* Sizes = nullptr;  // line "width x height" list, when checked
};

// The tables pass no name generator, so gtest numbers the cases and this operator is what puts the
// case name into the output.
std::ostream& operator<<(std::ostream& S, const LayoutCase& C) { return S << C.Name; }

class LayoutTable : public LabelTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, PlacesItems) {
  const LayoutCase& C = GetParam();
  // Without a width the label stays auto-sized, and MaxWidth alone can then make it wrap.
  if (C.Width > 0) FixedWidth(C.Width);
  // The defaults in LayoutCase equal those of a new label, so a field left out writes the current
  // value and changes nothing. The settings come before the caption so that its first layout
  // already uses them.
  Label.SetMaxWidth(C.MaxWidth);
  Label.SetCompressSpaces(C.Compress);
  Label.SetTextAlignment(C.Align);
  Label.SetTabWidth(C.TabWidth);
  Label.SetCaption(C.Caption);
  // The first layout can still wrap at the label's old width and then change that width. The final
  // positions come with a layout done by a later paint.
  SettleByPaint();
  EXPECT_EQ(Horizontal(Label), C.Expected);
  if (C.Sizes) {
    EXPECT_EQ(LineSizes(Label), C.Sizes);
  }
}

// Plain tabs go to the next multiple of 50 to the right of the pen: from 54 to 100, and from
// exactly 50 also to 100. <t:30> has an effect only while the pen is left of 30; at 30 or 36 it
// places nothing. A position past a fixed width is ignored (500 in 300), one equal to it is used.
// <tf:30> also makes wrapped lines start at 30 until the next break, even if the tab itself was
// ignored. A tab character is TabWidth spaces wide: 8 times 6 px takes the pen from 6 to 54.
INSTANTIATE_TEST_SUITE_P(
    Tabs, LayoutTable,
    ::testing::Values(
        LayoutCase{.Name = "DefaultStops",
                   .Caption = u"<t><t><t>x",
                   .Expected = "<t>[0,50] <t>[50,100] <t>[100,150] x[150,156]"},
        LayoutCase{
            .Name = "StopAfterPen", .Caption = u"abcdefghi<t>x", .Expected = "abcdefghi[0,54] <t>[54,100] x[100,106]"},
        LayoutCase{.Name = "StopExactlyAtPenGoesToNext",
                   .Caption = u"<t:50><t>x",
                   .Expected = "<t>[0,50] <t>[50,100] x[100,106]"},
        LayoutCase{.Name = "PassedPositionIgnored", .Caption = u"abcdef<t:30>x", .Expected = "abcdef[0,36] x[36,42]"},
        LayoutCase{.Name = "PositionAtPenIgnored", .Caption = u"abcde<t:30>x", .Expected = "abcde[0,30] x[30,36]"},
        LayoutCase{.Name = "BeyondFixedWidthIgnored", .Caption = u"<t:500>x", .Width = 300, .Expected = "x[0,6]"},
        LayoutCase{.Name = "AtFixedWidthApplied", .Caption = u"<t:300>", .Width = 300, .Expected = "<t>[0,300]"},
        LayoutCase{
            .Name = "BeyondWidthAppliedWithAutoSize", .Caption = u"<t:500>x", .Expected = "<t>[0,500] x[500,506]"},
        LayoutCase{.Name = "HangingIndentUntilBreak",
                   .Caption = u"<tf:30>aaaa bbbb cccc<br>dddd eeee ffff",
                   .Width = 60,
                   .Expected = "<t>[0,30] aaaa[30,54] / bbbb[30,54] / cccc[30,54] / dddd[0,24] _[24,30] "
                               "eeee[30,54] / ffff[0,24]",
                   .Sizes = "54x13 54x13 54x13 54x13 24x13"},
        LayoutCase{.Name = "PlainTabSetsNoHangingIndent",
                   .Caption = u"<t:30>aaaa bbbb cccc",
                   .Width = 60,
                   .Expected = "<t>[0,30] aaaa[30,54] / bbbb[0,24] _[24,30] cccc[30,54]"},
        LayoutCase{.Name = "IgnoredFollowingTabStillIndents",
                   .Caption = u"abcdef<tf:30> gh ijk",
                   .Width = 60,
                   .Expected = "abcdef[0,36] _[36,42] gh[42,54] / ijk[30,48]"},
        LayoutCase{.Name = "TabCharacterIsTabWidthSpaces", .Caption = u"a\tb", .Expected = "a[0,6] >[6,54] b[54,60]"},
        LayoutCase{.Name = "TabWidthTwo", .Caption = u"a\t b", .TabWidth = 2, .Expected = "a[0,6] >_[6,24] b[24,30]"},
        LayoutCase{.Name = "TabWidthZero", .Caption = u"a\tb", .TabWidth = 0, .Expected = "a[0,6] b[6,12]"}));

// With compression a run of white is as wide as one space: "   \t " takes 6 px instead of 72,
// though the item keeps its whole text. White at the start of a line, digit spaces included, is
// then dropped, while without compression it stays. A lone carriage return leaves no item and
// takes no width. The digit space has the width of a zero in the current font, 15 px at 20 points.
// The unknown colour tag leaves no item between its neighbours.
INSTANTIATE_TEST_SUITE_P(
    WhiteSpace, LayoutTable,
    ::testing::Values(
        LayoutCase{.Name = "CompressedRun",
                   .Caption = u"a   \t b",
                   .Compress = true,
                   .Expected = "a[0,6] ___>_[6,12] b[12,18]"},
        LayoutCase{.Name = "CompressedLeadingDropped",
                   .Caption = u"  a<br> <dsp>b",
                   .Compress = true,
                   .Expected = "a[0,6] / b[0,6]"},
        LayoutCase{.Name = "UncompressedLeadingKept",
                   .Caption = u"  a<br><dsp>b",
                   .Expected = "__[0,12] a[12,18] / _[0,6] b[6,12]"},
        LayoutCase{.Name = "LoneCarriageReturnIsNothing", .Caption = u"a\rb", .Expected = "a[0,6] b[6,12]"},
        LayoutCase{.Name = "DigitSpaceIsAsWideAsZero", .Caption = u"<fs:20><dsp>1", .Expected = "_[0,15] 1[15,30]"},
        LayoutCase{.Name = "EmptyWordSkipped", .Caption = u"a<fc:clUnknown>b", .Expected = "a[0,6] b[6,12]"}));

// An item fits if its right edge is at most the limit: 30 + 6 + 24 = 60 stays in 60, while one
// letter more wraps and drops the space before it. Pieces with no white between them move
// together, so "Bo" and "ld" wrap as one word. Where there is no place to wrap, the text runs past
// the limit. A word too wide for the room after a leading tab takes the line from 0 and the tab is
// dropped. White before a <br> still counts in the line's width, as in the 50 px line.
INSTANTIATE_TEST_SUITE_P(Wrapping, LayoutTable,
                         ::testing::Values(LayoutCase{.Name = "RightEdgeEqualToWidthFits",
                                                      .Caption = u"abcde fghi",
                                                      .Width = 60,
                                                      .Expected = "abcde[0,30] _[30,36] fghi[36,60]"},
                                           LayoutCase{.Name = "SpacesBeforeWrapDropped",
                                                      .Caption = u"abcde fghij",
                                                      .Width = 60,
                                                      .Expected = "abcde[0,30] / fghij[0,30]",
                                                      .Sizes = "30x13 30x13"},
                                           LayoutCase{.Name = "OverflowingWordStartsLine",
                                                      .Caption = u"abcdefghij k",
                                                      .Width = 30,
                                                      .Expected = "abcdefghij[0,60] / k[0,6]"},
                                           LayoutCase{.Name = "OverflowingWordAfterTabsOnly",
                                                      .Caption = u"<t>abcdefghijklmnopq",
                                                      .Width = 100,
                                                      .Expected = "abcdefghijklmnopq[0,102]",
                                                      .Sizes = "102x13"},
                                           LayoutCase{.Name = "GluedPiecesWrapTogether",
                                                      .Caption = u"abcdefg Bo<b>ld</b>",
                                                      .Width = 60,
                                                      .Expected = "abcdefg[0,42] / Bo[0,12] ld[12,24]"},
                                           LayoutCase{.Name = "LongGluedWordStaysPut",
                                                      .Caption = u"a<b>b</b>c<b>d</b>e<b>f</b>",
                                                      .Width = 20,
                                                      .Expected = "a[0,6] b[6,12] c[12,18] d[18,24] e[24,30] f[30,36]"},
                                           LayoutCase{.Name = "AutoSizeWithoutMaxWidthNeverWraps",
                                                      .Caption = u"aaaaaaaaaa bbbbbbbbbb",
                                                      .Expected = "aaaaaaaaaa[0,60] _[60,66] bbbbbbbbbb[66,126]"},
                                           LayoutCase{.Name = "RightEdgeEqualToMaxWidthFits",
                                                      .Caption = u"aaaa bbbbb",
                                                      .MaxWidth = 60,
                                                      .Expected = "aaaa[0,24] _[24,30] bbbbb[30,60]"},
                                           LayoutCase{.Name = "RightEdgeOnePastMaxWidthWraps",
                                                      .Caption = u"aaaa bbbbb",
                                                      .MaxWidth = 59,
                                                      .Expected = "aaaa[0,24] / bbbbb[0,30]"},
                                           LayoutCase{.Name = "LimitIsLargerOfWidthAndMaxWidth",
                                                      .Caption = u"aaaaaaaaaa bbbbbbbbbb",
                                                      .MaxWidth = 70,
                                                      .Expected = "aaaaaaaaaa[0,60] / bbbbbbbbbb[0,60]"},
                                           LayoutCase{.Name = "BreakBreakGivesEmptyLine",
                                                      .Caption = u"a<br><br>b",
                                                      .Expected = "a[0,6] /  / b[0,6]",
                                                      .Sizes = "6x13 0x13 6x13"},
                                           LayoutCase{.Name = "TrailingWhiteCountsAtBreak",
                                                      .Caption = u"ab  <t><br>c",
                                                      .Expected = "ab[0,12] __[12,24] <t>[24,50] / c[0,6]",
                                                      .Sizes = "50x13 6x13"}));

// The blank wrap point (a white item that crosses the limit).
INSTANTIATE_TEST_SUITE_P(BlankWrapPoint, LayoutTable,
                         ::testing::Values(LayoutCase{.Name = "SpaceCrossingLimit",
                                                      .Caption = u"abcdef ghi",
                                                      .Width = 36,
                                                      .Expected = "abcdef[0,36] / ghi[0,18]",
                                                      .Sizes = "36x13 18x13"},
                                           LayoutCase{.Name = "NoEmptyLineBeforeBreak",
                                                      .Caption = u"abcdef <br>x",
                                                      .Width = 36,
                                                      .Expected = "abcdef[0,36] / x[0,6]",
                                                      .Sizes = "36x13 6x13"},
                                           LayoutCase{.Name = "NoEmptyLineAtEnd",
                                                      .Caption = u"abcdef   ",
                                                      .Width = 36,
                                                      .Expected = "abcdef[0,36]",
                                                      .Sizes = "36x13"},
                                           LayoutCase{.Name = "TabAfterWrapPointDropped",
                                                      .Caption = u"abcdef <t>ghi",
                                                      .Width = 36,
                                                      .Expected = "abcdef[0,36] / ghi[0,18]"},
                                           LayoutCase{.Name = "NextLineAtHangingIndent",
                                                      .Caption = u"<tf:12>abcd efgh",
                                                      .Width = 36,
                                                      .Expected = "<t>[0,12] abcd[12,36] / efgh[12,36]"},
                                           LayoutCase{.Name = "NbspWordDropsPrecedingSpace",
                                                      .Caption = u"abcdef &nbsp; x",
                                                      .Width = 42,
                                                      .Expected = "abcdef[0,36] / x[0,6]",
                                                      .Sizes = "36x13 6x13"},
                                           LayoutCase{.Name = "DigitSpaceCrossingLimit",
                                                      .Caption = u"abcdef<dsp>gh",
                                                      .Width = 40,
                                                      .Expected = "abcdef[0,36] / gh[0,12]"}));

// Shortening needs auto-sizing and a MaxWidth. The three dots take 18 px, so 100 leaves 82 px,
// which holds 13 letters: 78 + 18 = 96. A word exactly as wide as MaxWidth stays whole. After an
// indent of 90 not even the dots fit, yet they are shown and run to 108. A surrogate pair is not
// split: behind 12 letters it would need 72 + 12 + 18 = 102, so the cut comes before it, at 90.
// Behind 11 letters the sum is 96 and the pair stays.
INSTANTIATE_TEST_SUITE_P(Ellipsis, LayoutTable,
                         ::testing::Values(LayoutCase{.Name = "LongestFittingPrefix",
                                                      .Caption = u"abcdefghijklmnopqrstuvwxyz0",
                                                      .MaxWidth = 100,
                                                      .Expected = "abcdefghijklm...[0,96]"},
                                           LayoutCase{.Name = "PrefixEndingExactlyAtMaxWidth",
                                                      .Caption = u"abcdefghijklmnopqrstuvwxyz0",
                                                      .MaxWidth = 96,
                                                      .Expected = "abcdefghijklm...[0,96]"},
                                           LayoutCase{.Name = "WordAsWideAsMaxWidthKeptWhole",
                                                      .Caption = u"a bbbbbbbbbb",
                                                      .MaxWidth = 60,
                                                      .Expected = "a[0,6] / bbbbbbbbbb[0,60]"},
                                           LayoutCase{.Name = "OnlyDotsWhenNothingFits",
                                                      .Caption = u"<tf:90>aaaaaa",
                                                      .MaxWidth = 100,
                                                      .Expected = "...[90,108]"},
                                           LayoutCase{.Name = "SurrogatePairKeptWhole",
                                                      .Caption = u"aaaaaaaaaaaa\U0001F600bbbbb",
                                                      .MaxWidth = 100,
                                                      .Expected = "aaaaaaaaaaaa...[0,90]"},
                                           LayoutCase{.Name = "SurrogatePairFitsWhole",
                                                      .Caption = u"aaaaaaaaaaa\U0001F600bbbbbb",
                                                      .MaxWidth = 100,
                                                      .Expected = "aaaaaaaaaaa\\x{D83D}\\x{DE00}...[0,96]"},
                                           LayoutCase{.Name = "NoEllipsisWithoutAutoSize",
                                                      .Caption = u"abcdefghijklmnopqrstuvwxyz0",
                                                      .Width = 100,
                                                      .MaxWidth = 100,
                                                      .Expected = "abcdefghijklmnopqrstuvwxyz0[0,162]"}));

// The shift is the label's width less the line's, halved for centring. With 101 and 50 the rest is
// 51, and integer division gives 25. A line wider than its label gets a negative shift: (19 - 60)
// / 2 is -20, as C++ rounds towards zero. Right alignment uses the whole rest, so "ab" starts at
// 101 - 12 = 89. Trailing white belongs to the line's width: "ab " is 18 px wide and starts at 12.
INSTANTIATE_TEST_SUITE_P(Alignment, LayoutTable,
                         ::testing::Values(LayoutCase{.Name = "CenterOddWidth",
                                                      .Caption = u"<t:44>x",
                                                      .Width = 101,
                                                      .Align = taCenter,
                                                      .Expected = "<t>[25,69] x[69,75]",
                                                      .Sizes = "50x13"},
                                           LayoutCase{.Name = "Right",
                                                      .Caption = u"<t:44>x<br>ab",
                                                      .Width = 101,
                                                      .Align = taRightJustify,
                                                      .Expected = "<t>[51,95] x[95,101] / ab[89,101]"},
                                           LayoutCase{.Name = "CenterWideLineMovesLeftTruncated",
                                                      .Caption = u"abcdefghij",
                                                      .Width = 19,
                                                      .Align = taCenter,
                                                      .Expected = "abcdefghij[-20,40]"},
                                           LayoutCase{.Name = "RightUsesLineWidthWithTrailingSpace",
                                                      .Caption = u"ab ",
                                                      .Width = 30,
                                                      .Align = taRightJustify,
                                                      .Expected = "ab[12,24] _[24,30]"}));

// An auto-sized label is always exactly as wide as its widest line; a
// MaxWidth set below that must still narrow it and wrap the text.
TEST_F(LabelTest, LoweringMaxWidthNarrowsAnAutoSizedLabel) {
  Label.SetCaption(u"aaa aa");
  SettleByPaint();
  // Six characters of 6 px; 36 is also the width from which the next layout starts.
  ASSERT_EQ(Label.Width(), 36);
  int WidthEvents = 0;
  // Attached after settling, so that it counts just the changes caused by the new limit.
  Label.OnWidthChanged = [&](TKxLabel&) { ++WidthEvents; };
  Label.SetMaxWidth(20);
  // This layout still has the old 36 px as its limit, so the text stays on one line and just the
  // label is cut to 20.
  EXPECT_EQ(Label.Width(), 20);
  SettleByPaint();
  EXPECT_EQ(Horizontal(Label), "aaa[0,18] / aa[0,12]");
  // The paint wraps at 20 and the widest line, "aaa", needs 18. The steps 36 to 20 and 20 to 18
  // are the two events expected below.
  EXPECT_EQ(Label.Width(), 18);
  EXPECT_EQ(WidthEvents, 2);
}

TEST_F(LabelTest, ItemsAreBottomAlignedOnTheirLine) {
  Label.SetCaption(u"<fs:10>a</fs><fs:20>b</fs><br>c");
  const TLayout& L = Label.Layout();
  EXPECT_EQ(L.ItemRect(0), (TRect{0, 16, 7, 32}));
  EXPECT_EQ(L.ItemRect(1), (TRect{7, 0, 22, 32}));
  // The break takes index 2, so "c" is item 3. Its line starts at 32, where the first one ends.
  EXPECT_EQ(L.ItemRect(3), (TRect{0, 32, 6, 45}));
  EXPECT_EQ(LineSizes(Label), "22x32 6x13");
  EXPECT_EQ(Label.Height(), 45);
  EXPECT_EQ(Label.TextHeight(), 45);
}

TEST_F(LabelTest, LinesAreAtLeastOneSpaceOfTheFontHigh) {
  Label.SetCaption(u"<fs:4>a<t></fs>");
  // At 4 points the letter is 3 px wide and 6 high, but the line keeps the 13 px of the label's
  // own font. The tab carries the width on to the stop at 50.
  EXPECT_EQ(LineSizes(Label), "50x13");
  EXPECT_EQ(Label.Layout().ItemRect(0), (TRect{0, 7, 3, 13}));
  // The tab has height 0 and sits on the bottom edge.
  EXPECT_EQ(Label.Layout().ItemRect(1), (TRect{3, 13, 50, 13}));
}

TEST_F(LabelTest, ExtremeFontSizesFromMarkup) {
  Label.SetCaption(u"<fs:0>ab</fs><fs:999>c");
  // Size 0 still gives 1 px a character, so the text does not collapse. At 999 points the width is
  // 999 * 6 / 8, rounded down to 749, which takes "c" from 2 to 751; the height is 999 * 13 / 8,
  // rounded down to 1623.
  EXPECT_EQ(Horizontal(Label), "ab[0,2] c[2,751]");
  EXPECT_EQ(LineSizes(Label), "751x1623");
}

TEST_F(LabelTest, EmptyCaptionIsOneLineOfTheFont) {
  // A new label's caption is already empty and writing the same value does nothing. This text
  // makes the empty caption a real change, which lays out.
  Label.SetCaption(u"x");
  Label.SetCaption(u"");
  // One empty line, not none: it gives the label the height of a line of text.
  EXPECT_EQ(Label.Lines().size(), 1u);
  EXPECT_EQ(Label.Width(), 0);
  EXPECT_EQ(Label.Height(), 13);
}

TEST_F(LabelTest, LinkItemsMeasureInTheLinkFont) {
  TFont Big = Label.LinkFontNormal();
  Big.Size = 16;  // 12 px a code unit
  Label.SetLinkFontNormal(Big);
  Label.SetCaption(u"<fs:20><b>a<a>bc<dsp></a>d");
  // Inside the link the link font replaces the markup's 20 points: "bc" takes 24 px and the digit
  // space 12. After </a> the markup's font is back, and "d" is 15 px wide again.
  EXPECT_EQ(Horizontal(Label), "a[0,15] bc[15,39] _[39,51] d[51,66]");
}

// A pathological caption must not wrap coordinates around.
TEST_F(LabelTest, HugeTextSaturatesCoordinates) {
  std::u16string Caption = u"<fs:999>";
  // At 749 px a character each word would be 1,123,500,000 px wide. Two of them add up to more
  // than INT_MAX, so a plain 32-bit sum would turn negative.
  Caption.append(1'500'000, u'x');
  Caption += u" ";
  Caption.append(1'500'000, u'y');
  Label.SetCaption(Caption);
  const auto& Items = Label.Lines().at(0).Items;
  ASSERT_EQ(Items.size(), 3u);
  // The width of a single text is capped at kMaxTextExtent, while the pen that adds up the items
  // stops at INT_MAX.
  EXPECT_EQ(Items[0].Rect().Right, kMaxTextExtent);
  EXPECT_EQ(Items[2].Rect().Right, INT_MAX);
  // Saturated positions must still not run backwards along the line.
  EXPECT_GE(Items[2].Rect().Left, Items[1].Rect().Left);
  EXPECT_EQ(Label.Width(), INT_MAX);
  Label.SetTextAlignment(taCenter);
  // The layout made new lines: read them afresh.
  EXPECT_EQ(Label.Lines().at(0).Items[0].Rect().Left, 0);
}

TEST_F(LabelTest, HugeWordIsShortenedQuickly) {
  Label.SetMaxWidth(600);
  std::u16string Caption(3'000'000, u'q');
  Label.SetCaption(Caption);
  SettleByPaint();
  ASSERT_EQ(Label.Words().size(), 1u);
  // The dots leave 600 - 18 = 582 px, room for 97 letters of 6 px. With the three dots that makes
  // exactly 600, the label width checked next.
  EXPECT_EQ(Label.Layout().ItemText(0).size(), 97u + 3u);
  EXPECT_EQ(Label.Width(), 600);
  // Bisection: a few dozen measurements, not millions.
  EXPECT_LT(static_cast<TFixedMetrics&>(Host.Measurer()).Calls, 200);
}

}  // namespace
