// SPDX-License-Identifier: MIT
// Painting onto a canvas that reports a clip rectangle: items wholly outside
// it are not drawn, the others are drawn exactly as without a clip, and the
// link rectangles get their boxes either way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "label_fixture.h"

namespace {

using namespace kx;
using kxtest::Ascii;
using kxtest::RectText;

// Records each drawn text with the state it is drawn in.
class TClippedCanvas final : public TStateCanvas {
 public:
  explicit TClippedCanvas(TRect AClip) : FClip(AClip) {}
  TRect ClipRect() const override { return FClip; }
  void DrawText(std::u16string_view Text, const TRect& Rect) override {
    Drawn.push_back(Ascii(Text) + RectText(Rect) + " size " + std::to_string(Font().Size) + " style " +
                    std::to_string(Font().Style) + " colour " + std::to_string(Font().Color) + " brush " +
                    std::to_string(BrushStyle()));
  }
  std::vector<std::string> Drawn;

 private:
  TRect FClip;
};

// Three lines (8 points: 6 px a code unit, 13 px a line; 10 points: 7 px,
// 16 px), y from 0, 13 and 26:
//   one[0,18] _[18,24] two[24,42]
//   three[0,30] _[30,36] four[36,60]
//   five[0,28] _[28,34] six[34,52]    (42 px down)
// with links one, four and six.
constexpr const char16_t* kCaption = u"<a>one</a> two<br><b>three</b> <a>four</a><br><fs:10>five</fs> <a>six</a>";

TEST(PaintClip, OnlyItemsReachingTheClipAreDrawnAndEveryLinkGetsItsBox) {
  // Reference: the same caption on a canvas without a clip.
  THeadlessHost RefHost;
  TKxLabel Ref(RefHost);
  Ref.SetCaption(kCaption);
  TClippedCanvas All(kUnclippedRect);
  Ref.Paint(All);
  ASSERT_EQ(All.Drawn.size(), 9u);
  ASSERT_EQ(Ref.LinkRects().size(), 3u);

  struct Case {
    const char* Name;
    TRect Clip;
    std::vector<int> Drawn;  // indexes into All.Drawn
  };
  const Case Cases[] = {
      {"no clip", kUnclippedRect, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"middle line", TRect{0, 13, 1000, 26}, {3, 4, 5}},
      {"a column cutting through items", TRect{20, 0, 31, 39}, {1, 2, 3, 4, 6, 7}},
      {"a column; items touching its left or right edge are outside", TRect{18, 0, 36, 39}, {1, 2, 3, 4, 6, 7, 8}},
      {"below the text", TRect{0, 42, 1000, 100}, {}},
      {"empty", TRect{}, {}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    THeadlessHost Host;
    TKxLabel Label(Host);
    Label.SetCaption(kCaption);
    TClippedCanvas Canvas(C.Clip);
    Label.Paint(Canvas);
    std::vector<std::string> Expected;
    for (int I : C.Drawn) Expected.push_back(All.Drawn[static_cast<std::size_t>(I)]);
    EXPECT_EQ(Canvas.Drawn, Expected);
    // Link rectangles as the unclipped paint gives them, all live.
    ASSERT_EQ(Label.LinkRects().size(), Ref.LinkRects().size());
    for (std::size_t I = 0; I < Label.LinkRects().size(); ++I) {
      EXPECT_EQ(Label.LinkRects()[I]->Rect, Ref.LinkRects()[I]->Rect) << I;
      EXPECT_EQ(Label.LinkRects()[I]->LinkIndex, Ref.LinkRects()[I]->LinkIndex) << I;
      EXPECT_TRUE(Label.LinkRects()[I]->Painted) << I;
    }
  }
}

TEST(PaintClip, LinksOutsideTheClipStillHover) {
  THeadlessHost Host;
  TKxLabel Label(Host);
  Label.SetCaption(kCaption);
  TClippedCanvas TopLine(TRect{0, 0, 1000, 13});
  Label.Paint(TopLine);
  // "six" on the last line was not drawn, yet the mouse finds it.
  Label.MouseMove(0, 35, 32);
  EXPECT_TRUE(Label.IsLinkHovered(3));
  EXPECT_EQ(Label.Cursor(), crHandPoint);
}

// A label painted again and again in parts, as a scroll area or a hover
// repaint does, with changes in between: each clipped paint draws what the
// clip reaches, exactly as a new label's paint does, and the link
// rectangles are as an unclipped paint leaves them, all live. Lines outside
// the clip are skipped after the first paint of a layout.
TEST(PaintClip, RepeatedPartialPaintsMatchAFreshPaint) {
  // Lines 13 px high from y 0; links on the first, third and last line, a
  // right-to-left line and a link over a break.
  const std::u16string Text =
      u"<a>one</a> two<br>three four<br><a>five</a> <b>six</b><br>\u05D0\u05D1 <a>\u05D2</a> x<br>"
      u"<a>seven<br>eight</a> nine<br>ten <a>eleven</a>";
  const std::vector<std::function<void(TKxLabel&)>> Changes = {
      nullptr,
      [](TKxLabel& L) { L.MouseMove(0, 3, 30); },  // hovers "five"
      [](TKxLabel& L) { L.MouseLeave(); },
      [](TKxLabel& L) {
        L.SetAutoSizeWidth(false);
        L.SetWidth(40);
      },
      // The same lines, their items moved.
      [](TKxLabel& L) { L.SetTextAlignment(taRightJustify); },
      [&Text](TKxLabel& L) { L.SetCaption(u"<a>new</a> words<br>" + Text); },
  };
  const TRect Clips[] = {TRect{0, 0, 1000, 13}, TRect{0, 26, 1000, 39}, TRect{0, 45, 1000, 50}, TRect{10, 60, 20, 200},
                         TRect{0, 1000, 1000, 1100}};
  THeadlessHost Host;
  TKxLabel Label(Host);
  Label.SetCaption(Text);
  for (std::size_t C = 0; C < Changes.size(); ++C) {
    if (Changes[C]) Changes[C](Label);
    for (const TRect& Clip : Clips) {
      SCOPED_TRACE("change " + std::to_string(C) + ", clip " + RectText(Clip));
      TClippedCanvas Part(Clip);
      Label.Paint(Part);
      // The same state in a label painted once, whole and clipped.
      THeadlessHost RefHost;
      TKxLabel Ref(RefHost);
      Ref.SetAutoSizeWidth(Label.AutoSizeWidth());
      Ref.SetWidth(Label.Width());
      Ref.SetTextAlignment(Label.TextAlignment());
      Ref.SetCaption(Label.Caption());
      Ref.SetHoveredLink(Label.HoveredLink());
      TClippedCanvas RefPart(Clip);
      Ref.Paint(RefPart);
      EXPECT_EQ(Part.Drawn, RefPart.Drawn);
      TClippedCanvas Whole(kUnclippedRect);
      Ref.Paint(Whole);
      ASSERT_EQ(Label.LinkRects().size(), Ref.LinkRects().size());
      for (std::size_t I = 0; I < Label.LinkRects().size(); ++I) {
        EXPECT_EQ(RectText(Label.LinkRects()[I]->Rect), RectText(Ref.LinkRects()[I]->Rect)) << I;
        EXPECT_EQ(Label.LinkRects()[I]->LinkIndex, Ref.LinkRects()[I]->LinkIndex) << I;
        EXPECT_TRUE(Label.LinkRects()[I]->Painted) << I;
      }
    }
  }
}

// A paint gives the link rectangles the boxes of the drawn link items in
// order, so a rectangle may come to stand for another link (here when the
// space of link 1 is dropped at a wrap). The hover marks stay with their
// links: the paint hovers or unhovers no link.
TEST(PaintClip, APaintMovesNoHoverToAnotherLink) {
  THeadlessHost Host;
  TKxLabel Label(Host);
  TNullCanvas Canvas;
  Label.SetAutoSizeWidth(false);
  Label.SetWidth(200);
  // aa[0,12] _[12,18] bb[18,30] _[30,36] cc[36,48]
  Label.SetCaption(u"<a>aa bb</a> <a>cc</a>");
  Label.Paint(Canvas);
  Label.MouseMove(0, 24, 5);  // over bb
  ASSERT_TRUE(Label.IsLinkHovered(1));
  Label.SetWidth(20);  // bb and cc wrap; the space of link 1 before bb goes
  Label.Paint(Canvas);
  EXPECT_TRUE(Label.IsLinkHovered(1));
  EXPECT_FALSE(Label.IsLinkHovered(2));
  // Leaving unhovers it.
  Label.MouseLeave();
  EXPECT_FALSE(Label.IsLinkHovered(1));
  Label.Paint(Canvas);
  EXPECT_FALSE(Label.IsLinkHovered(1));
  EXPECT_FALSE(Label.IsLinkHovered(2));
}

// A hovered link whose hover font makes its only item (a blank) too wide
// for the line is drawn nowhere, so no rectangle stands for it after the
// paint; its hover stays all the same (the layout was made with it), and
// leaving lays the label out as a new label in the same state.
TEST(PaintClip, AHoveredLinkDrawnNowhereStaysHoveredUntilTheMouseLeaves) {
  THeadlessHost Host;
  TKxLabel Label(Host);
  TNullCanvas Canvas;
  Label.SetAutoSizeWidth(false);
  Label.SetWidth(24);
  TFont Hover = Label.LinkFontHover();
  Hover.Size = 16;
  Label.SetLinkFontHover(Hover);
  // ab[0,12] _[12,18] nbsp[18,24] | cd: the no-break space fits the line
  // exactly, and is a blank to wrap at when it does not.
  const std::u16string Caption = u"ab <a>&nbsp;</a> <a>cd</a>";
  Label.SetCaption(Caption);
  Label.Paint(Canvas);
  ASSERT_EQ(Label.LinkRects().size(), 2u);
  const TRect Box = Label.LinkRects()[0]->Rect;
  ASSERT_EQ(Label.LinkRects()[0]->LinkIndex, 1);
  Label.MouseMove(0, (Box.Left + Box.Right) / 2, (Box.Top + Box.Bottom) / 2);
  ASSERT_TRUE(Label.IsLinkHovered(1));
  Label.Paint(Canvas);
  EXPECT_TRUE(Label.IsLinkHovered(1));
  EXPECT_FALSE(Label.IsLinkHovered(2));
  Label.MouseLeave();
  Label.Paint(Canvas);
  EXPECT_FALSE(Label.IsLinkHovered(1));

  THeadlessHost FreshHost;
  TKxLabel Fresh(FreshHost);
  Fresh.SetAutoSizeWidth(false);
  Fresh.SetWidth(24);
  Fresh.SetLinkFontHover(Hover);
  Fresh.SetCaption(Caption);
  Fresh.Paint(Canvas);
  ASSERT_EQ(Label.Lines().size(), Fresh.Lines().size());
  for (std::size_t L = 0; L < Fresh.Lines().size(); ++L) {
    ASSERT_EQ(Label.Lines()[L].Items.size(), Fresh.Lines()[L].Items.size()) << "line " << L;
    for (std::size_t I = 0; I < Fresh.Lines()[L].Items.size(); ++I)
      EXPECT_EQ(RectText(Label.Lines()[L].Items[I].Rect()), RectText(Fresh.Lines()[L].Items[I].Rect()));
  }
}

}  // namespace
