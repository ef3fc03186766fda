// SPDX-License-Identifier: MIT
// Huge and hostile captions and settings: each is built, laid out, painted,
// hovered and clicked, and the outcome is checked for correctness. Time and
// memory are measured outside the tests (see the project's notes); these
// tests only make sure that such input ends, and ends right.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "kxlabel/headless.h"
#include "kxlabel/label.h"

namespace {

using namespace kx;

std::u16string Repeat(std::u16string_view Piece, std::size_t Times) {
  std::u16string Out;
  Out.reserve(Piece.size() * Times);
  for (std::size_t I = 0; I < Times; ++I) Out += Piece;
  return Out;
}

// "text[left,right]" per placed item, lines separated by " / ".
std::string Horizontal(const TKxLabel& L) {
  std::string Out;
  for (const auto& Line : L.Lines()) {
    if (!Out.empty()) Out += " / ";
    for (const TPlacedItem W : Line.Items) {
      if (Out.size() > 0 && Out.back() != ' ') Out += ' ';
      Out += std::string(W.Text().begin(), W.Text().end()) + '[' + std::to_string(W.Rect().Left) + ',' +
             std::to_string(W.Rect().Right) + ']';
    }
  }
  return Out;
}

std::size_t PlacedItems(const TKxLabel& L) {
  std::size_t N = 0;
  for (const auto& Line : L.Lines()) N += Line.Items.size();
  return N;
}

// Paints (laying out what is pending), hovers and clicks the link
// rectangle at Index; returns the clicked link's number and text.
std::pair<std::int32_t, std::u16string> ClickLinkRect(TKxLabel& L, std::size_t Index) {
  std::pair<std::int32_t, std::u16string> Clicked{0, u""};
  L.OnLinkClicked = [&](TKxLabel&, std::int32_t N, std::u16string Text) { Clicked = {N, std::move(Text)}; };
  TNullCanvas Canvas;
  for (int I = 0; I < 3; ++I) L.Paint(Canvas);
  const TRect R = L.LinkRects().at(Index)->Rect;
  const std::int32_t X = R.Left + (R.Right - R.Left) / 2;
  const std::int32_t Y = R.Top + (R.Bottom - R.Top) / 2;
  L.MouseMove(0, X, Y);
  L.Paint(Canvas);
  L.MouseDown(mbLeft, ssLeft, X, Y);
  L.MouseUp(mbLeft, 0, X, Y);
  return Clicked;
}

class HostileInput : public ::testing::Test {
 protected:
  THeadlessHost Host;
  TKxLabel Label{Host};
};

TEST_F(HostileInput, TenMegabyteCaptionWrapsInANarrowLabel) {
  const std::u16string Caption = Repeat(u"lorem <b>ipsum</b> dolor sit amet ", 10'000'000 / 34 + 1);
  ASSERT_GE(Caption.size(), 10'000'000u);
  Label.SetAutoSizeWidth(false);
  Label.SetWidth(200);
  Label.SetCaption(Caption);
  // 5 words and 5 spaces a repeat; 33 characters of 6 px fit a 200 px line.
  EXPECT_EQ(Label.Words().size(), (10'000'000 / 34 + 1) * 10);
  EXPECT_GT(Label.Lines().size(), Caption.size() / 60);
  for (const auto& Line : Label.Lines()) ASSERT_LE(Line.Width, 200);
  std::int64_t Sum = 0;
  for (const auto& Line : Label.Lines()) Sum += Line.Height;
  EXPECT_EQ(Label.Height(), Sum);
  EXPECT_EQ(Label.CaptionUTF8().size(), Caption.size());
}

TEST_F(HostileInput, HundredThousandLinks) {
  Label.SetAutoSizeWidth(false);
  Label.SetWidth(300);
  Label.SetCaption(Repeat(u"<a>link</a> ", 100'000));
  ASSERT_EQ(Label.LinkRects().size(), 100'000u);
  const auto [N, Text] = ClickLinkRect(Label, 99'999);
  EXPECT_EQ(N, 100'000);
  EXPECT_EQ(Text, u"link");
  EXPECT_TRUE(Label.IsLinkHovered(100'000));
}

TEST_F(HostileInput, HundredThousandNestedFontSizes) {
  const std::u16string Open = Repeat(u"<fs:12>", 100'000);
  const std::u16string Close = Repeat(u"</fs>", 100'001);
  Label.SetCaption(Open + u"big" + Close + u"small");
  ASSERT_EQ(Label.Words().size(), 2u);
  EXPECT_EQ(Label.Words()[0]->FontSize, 12);
  EXPECT_EQ(Label.Words()[1]->FontSize, Label.Font().Size);
  EXPECT_EQ(Label.Width(), 3 * TFixedMetrics::CharWidth(12) + 5 * TFixedMetrics::CharWidth(8));
}

TEST_F(HostileInput, MillionLineBreaks) {
  Label.SetCaption(Repeat(u"<br>", 1'000'000) + u"end");
  EXPECT_EQ(Label.Lines().size(), 1'000'001u);
  EXPECT_EQ(Label.Height(), 1'000'001 * 13);
  EXPECT_EQ(Label.TextHeight(), 1'000'001 * 13);
  EXPECT_EQ(PlacedItems(Label), 1u);
}

TEST_F(HostileInput, LargestValuesInAFixedNarrowLabel) {
  Label.SetAutoSizeWidth(false);
  Label.SetWidth(40);
  Label.SetCaption(u"<fs:999>W<t:9999>x <t:$FFFF>y<tf:9999>z <a>link</a>");
  // Tabs beyond the width are ignored (<tf:9999> still sets the hanging
  // indent); words wider than the label stay together on their lines, the
  // lines made by wrapping after <tf:9999> start at 9999.
  const std::int32_t Big = TFixedMetrics::CharWidth(999);
  ASSERT_EQ(Label.Lines().size(), 3u);
  EXPECT_EQ(Horizontal(Label), "W[0," + std::to_string(Big) + "] x[" + std::to_string(Big) + "," +
                                   std::to_string(2 * Big) + "] / y[9999," + std::to_string(9999 + Big) + "] z[" +
                                   std::to_string(9999 + Big) + "," + std::to_string(9999 + 2 * Big) +
                                   "] / link[9999,10023]");
  EXPECT_EQ(Label.Height(), 2 * TFixedMetrics::LineHeight(999) + 13);
  // The link lies right of the label: a click there still reports it.
  const auto [N, Text] = ClickLinkRect(Label, 0);
  EXPECT_EQ(N, 1);
  EXPECT_EQ(Text, u"link");
}

TEST_F(HostileInput, OneMegabyteWordIsShortenedToTheMaximumWidth) {
  Label.SetMaxWidth(100);
  Label.SetWidth(50);
  Label.SetCaption(std::u16string(1'000'000, u'w'));
  TNullCanvas Canvas;
  Label.Paint(Canvas);
  ASSERT_EQ(Label.Words().size(), 1u);
  // 16 code units of 6 px fit 100 px: 13 kept and "...".
  EXPECT_EQ(Label.Layout().ItemText(0), std::u16string(13, u'w') + u"...");
  EXPECT_EQ(Label.Width(), 96);
}

TEST_F(HostileInput, OneMegabyteWordBreaksBetweenCharactersWithUnicodeLineBreaking) {
  Label.SetLineBreaking(lbUnicode);
  Label.SetAutoSizeWidth(false);
  Label.SetWidth(100);
  Label.SetCaption(u"<a>" + std::u16string(1'000'000, u'w') + u"</a>");
  // 16 code units of 6 px fit 100 px.
  ASSERT_EQ(Label.Lines().size(), 1'000'000u / 16);
  for (const auto& Line : Label.Lines()) {
    ASSERT_EQ(Line.Items.size(), 1u);
    ASSERT_EQ(Line.Width, 96);
  }
  EXPECT_EQ(Label.Words().size(), 1u);
  EXPECT_EQ(Label.TextLength(), 1'000'000);
  // Every piece is a link item that a paint gives a rectangle.
  const auto [N, Text] = ClickLinkRect(Label, 1'000'000 / 16 - 1);
  EXPECT_EQ(N, 1);
  EXPECT_EQ(Text.size(), 1'000'000u);
}

TEST_F(HostileInput, LoneSurrogatesAndNulCodeUnits) {
  const std::u16string Caption = {u'a', 0,    u'b', u' ', 0xD800, u' ', u'<', u'a', u'>',   0xDC00, 0,
                                  u'<', u'/', u'a', u'>', u' ',   0,    0,    u' ', 0xD83D, 0xDE00, 0xD800};
  Label.SetCaption(Caption);
  ASSERT_EQ(Label.Words().size(), 9u);
  EXPECT_EQ(Label.GetLinkText(1), (std::u16string{0xDC00, 0}));
  // Both encodings keep every code unit.
  TKxLabel Copy(Host);
  Copy.SetCaptionUTF8(Label.CaptionUTF8());
  EXPECT_EQ(Copy.Caption(), Caption);
  const auto [N, Text] = ClickLinkRect(Label, 0);
  EXPECT_EQ(N, 1);
  EXPECT_EQ(Text, (std::u16string{0xDC00, 0}));
  // Shortening never splits the pair.
  Label.SetMaxWidth(40);
  Label.SetCaption(u"ab\U0001F600cdefgh");
  Label.SetWidth(200);
  TNullCanvas Canvas;
  Label.Paint(Canvas);
  EXPECT_EQ(Label.Layout().ItemText(0), u"ab...");
}

// A tab character in white space stands for TabWidth spaces; a huge
// TabWidth saturates the width instead of building the spaces.
TEST_F(HostileInput, HugeTabWidth) {
  struct TCase {
    std::int32_t TabWidth;
    std::int32_t SpaceWidth;  // of the run "\t \t"
  };
  const TCase Cases[] = {
      {8, 17 * 6},
      {0, 6},
      {-5, 6},
      {4096, 8193 * 6},
      {100'000, 200'001 * 6},
      {std::numeric_limits<std::int32_t>::max(), kMaxTextExtent},
  };
  auto& Metrics = static_cast<TFixedMetrics&>(Host.Measurer());
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.TabWidth);
    Label.SetCaption(u"");
    Label.SetTabWidth(C.TabWidth);
    const std::int64_t Before = Metrics.Calls;
    Label.SetCaption(u"a\t \tb");
    ASSERT_EQ(Label.Words().size(), 3u);
    EXPECT_EQ(Label.Layout().ItemBox(1).Width, C.SpaceWidth);
    // The space's measuring costs at most two calls, as any item's.
    EXPECT_LE(Metrics.Calls - Before, 6);
  }
  // Many tabs with a huge TabWidth in a fixed label: each run wraps.
  Label.SetAutoSizeWidth(false);
  Label.SetWidth(100);
  Label.SetCaption(Repeat(u"x\t\t", 10'000));
  EXPECT_EQ(Label.Lines().size(), 10'000u);
}

}  // namespace
