// SPDX-License-Identifier: MIT
// The item builder and the rebuild pipeline: captions become word items
// with the format in force, and one link rectangle per link item.
#include <gtest/gtest.h>

#include <string>

#include "label_fixture.h"

namespace {

using namespace kx;
using kxtest::Ascii;
using kxtest::LabelTest;

// Kind letter, text, then /style/size/link: W'Hello'/0/8/0. Tabs: T<pos>,
// TF<pos> for a following tab.
std::string Items(const TKxLabel& Label) {
  // Items are joined by single blanks, so a blank inside an item has to appear as '_', which Ascii
  // sees to.
  std::string Out;
  for (const auto& W : Label.Words()) {
    if (!Out.empty()) Out += ' ';
    // DefaultFormat gets '?', a letter no expected string holds, so such an item among the words
    // fails the comparison.
    switch (W->Kind()) {
      case TWordKind::Word: Out += 'W'; break;
      case TWordKind::Space: Out += 'S'; break;
      case TWordKind::DSP: Out += 'D'; break;
      case TWordKind::Break: Out += 'B'; break;
      case TWordKind::Tab: Out += W->TabFollowing() ? "TF" : "T"; break;
      case TWordKind::DefaultFormat: Out += '?'; break;
    }
    // A tab shows only its position and a break only its letter. Their format is checked apart, in
    // DefaultFormatItemsIgnoreTheFormatAroundThem.
    if (W->Kind() == TWordKind::Tab) {
      Out += std::to_string(W->TabPosition());
    } else if (W->Kind() != TWordKind::Break) {
      // The quotes keep an empty word visible: it reads W''/0/8/0 and does not vanish from the
      // list.
      Out += '\'' + Ascii(W->Text()) + "'/" + std::to_string(W->Style) + '/' + std::to_string(W->FontSize) + '/' +
             std::to_string(W->LinkIndex);
    }
  }
  return Out;
}

// Caption has to be ASCII, because U16 widens it byte by byte without decoding UTF-8.
struct BuilderCase {
  const char* Caption;
  const char* Expected;
};

// LabelTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BuilderTable : public LabelTest, public ::testing::WithParamInterface<BuilderCase> {};

// SetCaption alone brings Words() up to date; no paint is needed. The caption is streamed because
// the generated test names carry just an index.
TEST_P(BuilderTable, BuildsItems) {
  Label.SetCaption(kxtest::U16(GetParam().Caption));
  EXPECT_EQ(Items(Label), GetParam().Expected) << GetParam().Caption;
}

// The style number is a sum of bits: bold 1, italic 2, underline 4, strike-out 8. In the third
// case x has 2+4+8 = 14, </s> leaves 6 for y and </u> leaves 2 for z.
INSTANTIATE_TEST_SUITE_P(
    Captions, BuilderTable,
    ::testing::Values(
        BuilderCase{"Hello world", "W'Hello'/0/8/0 S'_'/0/8/0 W'world'/0/8/0"},
        // Styles are a set: nested tags of one kind do not count.
        BuilderCase{"<b>x<b>y</b>z", "W'x'/1/8/0 W'y'/1/8/0 W'z'/0/8/0"},
        BuilderCase{"<i><u><s>x</s>y</u>z</i>w", "W'x'/14/8/0 W'y'/6/8/0 W'z'/2/8/0 W'w'/0/8/0"},
        // The bottom of a stack is never popped.
        BuilderCase{"<fs:10>a<fs:12>b</fs>c</fs>d</fs>e", "W'a'/0/10/0 W'b'/0/12/0 W'c'/0/10/0 W'd'/0/8/0 W'e'/0/8/0"},
        BuilderCase{"<a>one two</a> <a>three</a>", "W'one'/0/8/1 S'_'/0/8/1 W'two'/0/8/1 S'_'/0/8/0 W'three'/0/8/2"},
        BuilderCase{"<a><br>x</a>", "B W'x'/0/8/1"},
        // An inner <a> starts the next link at once; one </a> ends both.
        BuilderCase{"<a>a<a>b</a>c", "W'a'/0/8/1 W'b'/0/8/2 W'c'/0/8/0"}, BuilderCase{"</a></b></fs>x", "W'x'/0/8/0"},
        BuilderCase{"Bo<b>ld</b>", "W'Bo'/0/8/0 W'ld'/1/8/0"}, BuilderCase{"<t><t:100><tf:30><t:0>", "T0 T100 TF30 T0"},
        BuilderCase{"<dsp>1", "D'_'/0/8/0 W'1'/0/8/0"},
        // An invalid value tag still yields an (empty) word.
        BuilderCase{"a<fc:clUnknown>b", "W'a'/0/8/0 W''/0/8/0 W'b'/0/8/0"},
        BuilderCase{"a\r\n", "W'a'/0/8/0 S'\\r\\n'/0/8/0"}, BuilderCase{"<fs:0>z<fs:999>y", "W'z'/0/0/0 W'y'/0/999/0"},
        BuilderCase{"", ""}));

// Each tag ends the word before it, so four letters without blanks give four items. The closing
// tags after n find nothing open and must leave d in the default colours.
TEST_F(LabelTest, ColoursComeFromTheirStacks) {
  Label.SetCaption(u"<fc:clRed>r<bc:clYellow>y</bc></fc>n</c></bc>d");
  const auto& W = Label.Words();
  ASSERT_EQ(W.size(), 4u);
  EXPECT_EQ(W[0]->FontColor, clRed);
  EXPECT_EQ(W[0]->BackColor, clNone);
  EXPECT_EQ(W[1]->FontColor, clRed);
  EXPECT_EQ(W[1]->BackColor, clYellow);
  EXPECT_EQ(W[2]->FontColor, clWindowText);
  EXPECT_EQ(W[2]->BackColor, clNone);
  EXPECT_EQ(W[3]->FontColor, clWindowText);
}

TEST_F(LabelTest, DefaultFormatItemsIgnoreTheFormatAroundThem) {
  Label.SetCaption(u"<a><bc:clYellow><dsp><t><br></bc></a>");
  const auto& W = Label.Words();
  ASSERT_EQ(W.size(), 3u);
  EXPECT_EQ(W[0]->Kind(), TWordKind::DSP);
  EXPECT_EQ(W[0]->BackColor, clYellow);
  EXPECT_EQ(W[0]->LinkIndex, 1);
  // Items 1 and 2 are the tab and the break; only the digit space before them took the link and
  // the back colour.
  for (int I : {1, 2}) {
    EXPECT_EQ(W[I]->BackColor, clNone);
    EXPECT_EQ(W[I]->LinkIndex, 0);
  }
}

// No <b> is opened here, yet </b> takes bold away from y, because the font's own style is where
// the set starts.
TEST_F(LabelTest, FontStyleAndSizeAreTheStartingFormat) {
  TFont F;
  F.Style = fsBold | fsItalic;
  F.Size = 10;
  F.Color = clGreen;
  Label.SetFont(F);
  Label.SetCaption(u"x</b>y<fs:12>z");
  const auto& W = Label.Words();
  ASSERT_EQ(W.size(), 3u);
  EXPECT_EQ(W[0]->Style, fsBold | fsItalic);
  EXPECT_EQ(W[1]->Style, fsItalic);
  EXPECT_EQ(W[0]->FontSize, 10);
  EXPECT_EQ(W[2]->FontSize, 12);
  EXPECT_EQ(W[0]->FontColor, clGreen);
}

// Words, spaces and digit spaces inside a link get an entry; tabs and breaks do not. "here (1)" is
// word, space, word, hence three entries.
TEST_F(LabelTest, OneLinkRectanglePerLinkItem) {
  struct Row {
    const char16_t* Caption;
    std::vector<std::int32_t> Links;
  } Rows[] = {
      {u"<a>here (1)</a>", {1, 1, 1}},
      {u"<a>a</a> <a>b</a>", {1, 2}},
      {u"no links <t> here<br>", {}},
      {u"<a>x<t><br><dsp></a>", {1, 1}},
  };
  // One label serves all rows, so each SetCaption must also discard the entries of the row before.
  for (const Row& R : Rows) {
    SCOPED_TRACE(Ascii(R.Caption));
    Label.SetCaption(R.Caption);
    std::vector<std::int32_t> Got;
    for (const auto& L : Label.LinkRects()) {
      Got.push_back(L->LinkIndex);
      // Nothing has been painted yet, so the entries still have an empty rectangle and no hover
      // state.
      EXPECT_EQ(L->Rect, TRect{});
      EXPECT_FALSE(L->Hovered);
    }
    EXPECT_EQ(Got, R.Links);
  }
}

// Mend: the lines never outlive the words they refer to.
TEST_F(LabelTest, BuildWordsDropsTheLinesWithTheWords) {
  // SetCaption has already laid out the text. Lines hold plain pointers to word items, so
  // BuildWords, which replaces those items, has to clear the lines, and LayoutLines must run
  // before they are read again.
  Label.SetCaption(u"one two");
  ASSERT_FALSE(Label.Lines().empty());
  Label.BuildWords();
  EXPECT_TRUE(Label.Lines().empty());
  EXPECT_EQ(Label.Words().size(), 3u);
  Label.LayoutLines();
  // At 6 px a code unit "one" ends at 18, the space at 24 and "two" at 42.
  EXPECT_EQ(kxtest::Horizontal(Label), "one[0,18] _[18,24] two[24,42]");
}

}  // namespace
