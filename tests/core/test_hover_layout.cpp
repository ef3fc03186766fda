// SPDX-License-Identifier: MIT
// A change of the hovered link lays out only the paragraphs of the links it
// touches and keeps the other lines (those below moved when the paragraphs'
// height changed). What it gives must be exactly what a layout of the whole
// text gives: the lines, every placed item's box, text and marks, the
// paragraphs, the link boxes, the label's size and the link rectangles of
// the next paint.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "label_fixture.h"

namespace {

using namespace kx;
using kxtest::RectText;

// Widths that follow the style as well as the size (a bold hover font is
// wider, so the hover may wrap the lines anew), lines as high as the size.
class TStyledMetrics final : public ITextMeasurer {
 public:
  TFontHandle CreateFont(const TFont& Font) override {
    return std::make_shared<const TPlatformFont>(Font, TFontMetrics{Font.Size * 2, 0, Font.Size * 2});
  }
  std::int32_t MeasureWidth(std::u16string_view Text, const TPlatformFont& Font) override {
    const std::int32_t Unit = Font.Font().Size / 2 + ((Font.Font().Style & fsBold) != 0 ? 1 : 0);
    return static_cast<std::int32_t>(Text.size()) * Unit;
  }
  std::uint64_t WidthsGeneration() const override { return 1; }
};

TFont FontOf(std::int32_t Size, TFontStyles Style) {
  TFont F;
  F.Size = Size;
  F.Style = Style;
  return F;
}

// Everything a layout shows and tells, as one text.
std::string Dump(const TKxLabel& L) {
  const TLayout& Ly = L.Layout();
  std::string Out = std::to_string(L.Width()) + "x" + std::to_string(L.Height()) + " widest " +
                    std::to_string(Ly.Widest()) + " height " + std::to_string(Ly.TextHeight()) + " aligned " +
                    std::to_string(Ly.AlignedWidth()) + " hovered " + std::to_string(Ly.HoveredLink()) + "\n";
  Out += "paragraphs";
  for (const std::uint32_t P : Ly.ParagraphLines()) Out += " " + std::to_string(P);
  Out += "\n";
  for (const TLineInfo& Line : Ly.Lines()) {
    Out += std::to_string(Line.Items.First()) + ": " + std::to_string(Line.Width) + "x" + std::to_string(Line.Height) +
           (Line.RightToLeft ? " rtl" : "") + " |";
    for (const TPlacedItem Item : Line.Items) {
      const std::size_t I = Item.Index();
      const TItemBox& B = Item.Box();
      Out += " " + std::to_string(I) + ":" + kxtest::Ascii(Item.Text()) + "[" + std::to_string(B.Left) + "," +
             std::to_string(B.Top) + "," + std::to_string(B.Width) + "," + std::to_string(B.Height) + "]";
      if (Ly.Collapsed(I)) Out += "c";
      if (Ly.Shortened(I)) Out += "s";
      if (Ly.Hyphenated(I)) Out += "h";
    }
    Out += "\n";
  }
  Out += "links";
  for (const TLayout::TLinkBox& Box : Ly.LinkBoxes()) Out += " " + std::to_string(Box.LinkIndex) + RectText(Box.Rect);
  Out += "\nline starts";
  for (const std::uint32_t S : Ly.LinkBoxLineStarts()) Out += " " + std::to_string(S);
  return Out;
}

// The link rectangles a paint fills (with their hover marks unless a
// mouse set them: it marks the rectangle under it alone).
std::string RectsAfterPaint(TKxLabel& L, bool Marks = true) {
  TNullCanvas Canvas;
  L.Paint(Canvas);
  std::string Out;
  for (const auto& R : L.LinkRects())
    // One this paint does not fill keeps the box of an earlier paint.
    Out +=
        std::to_string(R->LinkIndex) + (R->Painted ? RectText(R->Rect) : "-") + (Marks && R->Hovered ? "h" : "") + " ";
  return Out;
}

struct HoverLayoutCase {
  const char* Name;
  const char16_t* Caption;
  std::function<void(TKxLabel&)> Setup;
  std::vector<std::int32_t> Hovers;  // the hovered link, step by step
};

const TFont kBigBold = FontOf(12, fsBold | fsUnderline);

void FixedWidth(TKxLabel& L, std::int32_t W) {
  L.SetAutoSizeWidth(false);
  L.SetWidth(W);
}

const std::vector<HoverLayoutCase>& Cases() {
  static const std::vector<HoverLayoutCase> All = {
      {"link at the start, taller hover font",
       u"<a>first link</a> words words words<br>more words here<br>end",
       [](TKxLabel& L) { FixedWidth(L, 80); },
       {1, 0, 1}},
      {"link in the middle paragraph, lines below move",
       u"top line<br>words then <a>the link text</a> then words<br>below one<br>below <a>two</a>",
       [](TKxLabel& L) { FixedWidth(L, 90); },
       {1, 0, 2, 1, 0}},
      {"link at the end",
       u"one two<br>three four five six seven<br>eight <a>nine ten</a>",
       [](TKxLabel& L) { FixedWidth(L, 70); },
       {1, 0}},
      {"link across breaks",
       u"before<br>a <a>link<br>over<br>three</a> paragraphs<br>after <a>x</a> after",
       [](TKxLabel& L) { FixedWidth(L, 60); },
       {1, 2, 1, 0}},
      {"a link that starts with a break",
       u"first<br>second <a><br>after</a> words<br>last",
       [](TKxLabel& L) { FixedWidth(L, 60); },
       {1, 0}},
      {"links in far paragraphs, moved between directly",
       u"<a>alpha beta</a> gamma<br>x<br>y<br>delta <a>epsilon zeta eta</a><br>z",
       [](TKxLabel& L) { FixedWidth(L, 70); },
       {1, 2, 1, 0, 2}},
      {"bold hover of the same size rewraps at the same height",
       u"some words <a>a link of several words</a> and more words after it<br>next",
       [](TKxLabel& L) {
         FixedWidth(L, 100);
         L.SetLinkFontHover(FontOf(8, fsBold));
       },
       {1, 0}},
      {"smaller hover font: fewer and lower lines",
       u"aa bb <a>cc dd ee ff gg hh</a> ii<br>jj <fs:14>big</fs><br>kk",
       [](TKxLabel& L) {
         FixedWidth(L, 60);
         L.SetLinkFontHover(FontOf(4, 0));
       },
       {1, 0}},
      {"auto width, the link on the widest line",
       u"short<br>a <a>longer link</a> line<br>mid",
       [](TKxLabel&) {},
       {1, 0}},
      {"auto width, the link on a narrow line",
       u"a much longer first line than the rest<br><a>ln</a><br>mid",
       [](TKxLabel&) {},
       {1, 0}},
      {"auto width up to a maximum, right aligned",
       u"words that wrap at the maximum width <a>link words</a> and more<br>second paragraph",
       [](TKxLabel& L) {
         L.SetMaxWidth(90);
         L.SetTextAlignment(taRightJustify);
       },
       {1, 0}},
      {"centred in a fixed width",
       u"one<br>two <a>three four</a> five six<br>seven eight nine",
       [](TKxLabel& L) {
         FixedWidth(L, 90);
         L.SetTextAlignment(taCenter);
       },
       {1, 0}},
      {"tabs and a hanging indent in the link's paragraph",
       u"head<br><tf:20>x <a>link one two</a> three four five<t:90>six<br>tail<t>end",
       [](TKxLabel& L) { FixedWidth(L, 100); },
       {1, 0}},
      {"compressed white space",
       u"a   b<br>   lead  <a>link   with   runs</a>   of   space<br>z   z",
       [](TKxLabel& L) {
         FixedWidth(L, 70);
         L.SetCompressSpaces(true);
       },
       {1, 0}},
      {"right to left",
       u"\u05D0\u05D1 \u05D2\u05D3<br>\u05D4 <a>\u05D5\u05D6 abc</a> \u05D7\u05D8 \u05D9<br>\u05DB\u05DC",
       [](TKxLabel& L) {
         FixedWidth(L, 70);
         L.SetTextDirection(tdRightToLeft);
       },
       {1, 0}},
      {"words shortened with an ellipsis around the link",
       u"Averyveryverylongword<br>x <a>Alinkthatisverylong</a> y Anotherverylongword<br>Thelastverylongword",
       [](TKxLabel& L) { L.SetMaxWidth(70); },
       {1, 0}},
      {"soft hyphens at the line ends",
       u"extra\u00ADordinary <a>link\u00ADword link\u00ADword</a> super\u00ADcalifragilistic<br>x",
       [](TKxLabel& L) { FixedWidth(L, 60); },
       {1, 0}},
      {"Unicode breaking cuts the hovered word into pieces",
       u"a<br>b <a>Averyveryverylonglinkword</a> c<br>d",
       [](TKxLabel& L) {
         FixedWidth(L, 60);
         L.SetLineBreaking(lbUnicode);
       },
       {1, 0}},
      {"HTML: paragraph alignment and a superscript below",
       u"<p align=\"center\">one <a href=\"x\">link words</a> two</p><p>x<sup>2</sup> y</p>",
       [](TKxLabel& L) {
         FixedWidth(L, 80);
         L.SetTextFormat(tfHtml);
       },
       {1, 0}},
  };
  return All;
}

class HoverLayout : public ::testing::TestWithParam<HoverLayoutCase> {};

// A label of the case and its twin, made alike; the twin is laid out whole
// after each hover the test gives it.
struct TLabelAndTwin {
  explicit TLabelAndTwin(const HoverLayoutCase& C) {
    for (TKxLabel* L : {&Label, &Twin}) {
      L->SetLinkFontHover(kBigBold);
      C.Setup(*L);
      L->SetCaption(C.Caption);
    }
  }
  TStyledMetrics Metrics, TwinMetrics;
  THeadlessHost Host{Metrics}, TwinHost{TwinMetrics};
  TKxLabel Label{Host}, Twin{TwinHost};
};

// Each hover step against a twin that takes the same steps, each followed
// by a change that lays the whole text out (a tab width there and back).
TEST_P(HoverLayout, ParagraphsLaidOutAgainGiveTheWholeLayout) {
  TLabelAndTwin T(GetParam());
  TKxLabel& Label = T.Label;
  TKxLabel& Twin = T.Twin;
  std::string Events;
  Label.OnWidthChanged = [&](TKxLabel& L) { Events += " W" + std::to_string(L.Width()); };
  Label.OnHeightChanged = [&](TKxLabel& L) { Events += " H" + std::to_string(L.Height()); };
  ASSERT_EQ(Dump(Label), Dump(Twin));
  ASSERT_EQ(RectsAfterPaint(Label), RectsAfterPaint(Twin));
  for (const std::int32_t N : GetParam().Hovers) {
    SCOPED_TRACE("hover " + std::to_string(N));
    Events.clear();
    const std::int32_t W = Label.Width();
    const std::int32_t H = Label.Height();
    Label.SetHoveredLink(N);
    ASSERT_EQ(Label.HoveredLink(), N);
    Twin.SetHoveredLink(N);
    Twin.SetTabWidth(Twin.TabWidth() + 1);
    Twin.SetTabWidth(Twin.TabWidth() - 1);
    EXPECT_EQ(Dump(Label), Dump(Twin));
    EXPECT_EQ(RectsAfterPaint(Label), RectsAfterPaint(Twin));
    // The size events fire as for any layout that changes the size.
    std::string Expected;
    if (Label.AutoSizeWidth() && Label.Width() != W) Expected += " W" + std::to_string(Label.Width());
    if (Label.Height() != H) Expected += " H" + std::to_string(Label.Height());
    EXPECT_EQ(Events, Expected);
  }
}

// The mouse walks over every painted link rectangle and leaves: each hover
// and each leave gives the whole layout too.
TEST_P(HoverLayout, TheMouseOverEachLinkGivesTheWholeLayout) {
  TLabelAndTwin T(GetParam());
  TKxLabel& Label = T.Label;
  TKxLabel& Twin = T.Twin;
  auto Compare = [&] {
    Twin.SetHoveredLink(Label.HoveredLink());
    Twin.SetTabWidth(Twin.TabWidth() + 1);
    Twin.SetTabWidth(Twin.TabWidth() - 1);
    EXPECT_EQ(Dump(Label), Dump(Twin));
    EXPECT_EQ(RectsAfterPaint(Label, false), RectsAfterPaint(Twin, false));
  };
  RectsAfterPaint(Label);
  for (std::size_t K = 0; K < Label.LinkRects().size(); ++K) {
    const TLinkRect R = *Label.LinkRects()[K];
    if (!R.Painted || R.Rect.Bottom - R.Rect.Top < 2) continue;
    SCOPED_TRACE("rectangle " + std::to_string(K));
    Label.MouseMove(0, (R.Rect.Left + R.Rect.Right) / 2, (R.Rect.Top + R.Rect.Bottom) / 2);
    Compare();
  }
  Label.MouseLeave();
  EXPECT_EQ(Label.HoveredLink(), 0);
  Compare();
}

INSTANTIATE_TEST_SUITE_P(Cases, HoverLayout, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HoverLayoutCase>& Info) {
                           std::string Name;
                           for (const char* P = Info.param.Name; *P != 0; ++P)
                             if (std::isalnum(static_cast<unsigned char>(*P)) != 0) Name += *P;
                           return Name;
                         });

}  // namespace
