// SPDX-License-Identifier: MIT
// Painting onto a recording canvas: background, item fonts and colours,
// what is drawn and how the link rectangles get their boxes.
#include <gtest/gtest.h>

#include <string>

#include "label_fixture.h"

namespace {

using namespace kx;
using kxtest::Ascii;
using kxtest::LabelTest;
using kxtest::RectText;

std::string DrawnTexts(const TRecordingCanvas& C) {
  std::string Out;
  for (const auto& T : C.Texts) Out += (Out.empty() ? "" : " ") + Ascii(T.Text) + RectText(T.Rect);
  return Out;
}

TEST_F(LabelTest, BackgroundIsFilledWithColour) {
  Label.SetColor(clYellow);
  Label.SetCaption(u"a<br>b");
  Label.Paint(Canvas);
  ASSERT_EQ(Canvas.Rectangles.size(), 1u);
  const auto& R = Canvas.Rectangles[0];
  EXPECT_EQ(R.Rect, (TRect{0, 0, 6, 26}));
  EXPECT_EQ(R.BrushStyle, bsSolid);
  EXPECT_EQ(R.BrushColor, clYellow);
  EXPECT_EQ(R.PenColor, clYellow);
  EXPECT_EQ(R.PenWidth, 0);
  // Items without a back colour draw over it with a clear brush.
  ASSERT_EQ(Canvas.Texts.size(), 2u);
  EXPECT_EQ(Canvas.Texts[0].BrushStyle, bsClear);
  Label.SetCaption(u"");
  Canvas.Clear();
  Label.Paint(Canvas);
  EXPECT_EQ(Canvas.BrushStyle(), bsClear);
}

TEST_F(LabelTest, BackgroundHandlerReplacesTheFill) {
  Label.SetCaption(u"abc<br>d");
  int Calls = 0;
  Label.OnPaintBackground = [&](TKxLabel& Sender, ICanvas& C, std::int32_t W, std::int32_t H) {
    ++Calls;
    EXPECT_EQ(&Sender, &Label);
    EXPECT_EQ(&C, &Canvas);
    EXPECT_EQ(W, 18);
    EXPECT_EQ(H, 26);
    EXPECT_TRUE(Canvas.Texts.empty());
  };
  Label.Paint(Canvas);
  EXPECT_EQ(Calls, 1);
  EXPECT_TRUE(Canvas.Rectangles.empty());
  EXPECT_EQ(Canvas.Texts.size(), 2u);
}

TEST_F(LabelTest, PlainItemsUseTheirOwnFormat) {
  Label.SetCaption(u"<b><fc:clRed><fs:10>x</fs></fc></b><bc:clYellow>y");
  Label.Paint(Canvas);
  ASSERT_EQ(Canvas.Texts.size(), 2u);
  TFont Expected = Label.Font();
  Expected.Size = 10;
  Expected.Style = fsBold;
  Expected.Color = clRed;
  EXPECT_EQ(Canvas.Texts[0].Font, Expected);
  EXPECT_EQ(Canvas.Texts[0].BrushStyle, bsClear);
  EXPECT_EQ(Canvas.Texts[1].Font, Label.Font());
  EXPECT_EQ(Canvas.Texts[1].BrushStyle, bsSolid);
  EXPECT_EQ(Canvas.Texts[1].BrushColor, clYellow);
}

TEST_F(LabelTest, LinkItemsUseTheLinkFontWhateverTheMarkup) {
  Label.SetCaption(u"<a><b><fs:20><fc:clRed>l</fc></fs></b><bc:clYellow>m</bc></a>");
  Label.Paint(Canvas);
  ASSERT_EQ(Canvas.Texts.size(), 2u);
  EXPECT_EQ(Canvas.Texts[0].Font, Label.LinkFontNormal());
  EXPECT_EQ(Canvas.Texts[1].Font, Label.LinkFontNormal());
  EXPECT_EQ(Canvas.Texts[1].BrushStyle, bsSolid);
  EXPECT_EQ(Canvas.Texts[1].BrushColor, clYellow);
}

TEST_F(LabelTest, DrawsStoredTextsOfPlacedItemsOnly) {
  // Tabs, breaks and white space dropped at a wrap are not drawn; a white
  // run is drawn as it stands in the box of its display text.
  FixedWidth(100);
  Label.SetCaption(u"a\t b<t>&amp;c<br>abcde fghij klmnopqrstu");
  Label.Paint(Canvas);
  EXPECT_EQ(DrawnTexts(Canvas),
            "a(0,0,6,13) >_(6,0,60,13) b(60,0,66,13) &c(0,13,12,26) abcde(0,26,30,39) _(30,26,36,39) "
            "fghij(36,26,66,39) klmnopqrstu(0,39,66,52)");
}

TEST_F(LabelTest, LinkRectanglesAreFilledByPosition) {
  Label.SetCaption(u"<a>go on</a> <a>x</a>");
  for (const auto& R : Label.LinkRects()) EXPECT_FALSE(R->Painted);
  Label.Paint(Canvas);
  const auto& L = Label.LinkRects();
  ASSERT_EQ(L.size(), 4u);
  const TRect Boxes[] = {{0, 0, 12, 13}, {12, 0, 18, 13}, {18, 0, 30, 13}, {36, 0, 42, 13}};
  const std::int32_t Links[] = {1, 1, 1, 2};
  for (int I = 0; I < 4; ++I) {
    SCOPED_TRACE(I);
    EXPECT_EQ(L[I]->Rect, Boxes[I]);
    EXPECT_EQ(L[I]->LinkIndex, Links[I]);
    EXPECT_TRUE(L[I]->Painted);
  }
}

TEST_F(LabelTest, UndrawnLinkItemsLeaveTheLastRectanglesUnfilled) {
  Label.SetCompressSpaces(true);
  Label.SetCaption(u"a<br><a> b</a>");
  Label.Paint(Canvas);
  const auto& L = Label.LinkRects();
  ASSERT_EQ(L.size(), 2u);
  // The first rectangle belongs to the dropped space, but the drawn b
  // fills it: rectangles follow the drawing order.
  EXPECT_EQ(L[0]->Rect, (TRect{0, 13, 6, 26}));
  EXPECT_TRUE(L[0]->Painted);
  EXPECT_EQ(L[1]->Rect, TRect{});
  EXPECT_FALSE(L[1]->Painted);
}

TEST_F(LabelTest, RepaintAfterRewrapUnfillsStaleRectangles) {
  Label.SetCaption(u"<a>ab cd</a>");
  Label.Paint(Canvas);
  ASSERT_TRUE(Label.LinkRects()[2]->Painted);
  const TRect Old = Label.LinkRects()[2]->Rect;
  FixedWidth(12);  // cd wraps; the space is dropped and not drawn
  Label.Paint(Canvas);
  const auto& L = Label.LinkRects();
  EXPECT_EQ(L[0]->Rect, (TRect{0, 0, 12, 13}));
  EXPECT_EQ(L[1]->Rect, (TRect{0, 13, 12, 26}));
  EXPECT_EQ(L[2]->Rect, Old);  // kept, but no longer live
  EXPECT_FALSE(L[2]->Painted);
}

TEST_F(LabelTest, InvisibleLabelPaintsNothingOutsideTheDesigner) {
  Label.SetCaption(u"<a>x</a>");
  Host.Visible = false;
  Label.Paint(Canvas);
  EXPECT_TRUE(Canvas.Rectangles.empty());
  EXPECT_TRUE(Canvas.Texts.empty());
  EXPECT_TRUE(Label.LayoutPending());  // left as it was
  EXPECT_FALSE(Label.LinkRects()[0]->Painted);
  Host.Designing = true;
  Label.Paint(Canvas);
  EXPECT_EQ(Canvas.Rectangles.size(), 1u);
  EXPECT_EQ(Canvas.Texts.size(), 1u);
  EXPECT_FALSE(Label.LayoutPending());
}

}  // namespace

// Painting reads the layout and changes nothing of the label but the link
// rectangles' boxes, which it takes from the layout: a second paint of the
// same layout draws the same and leaves the same state.
struct RepaintCase {
  const char* Name;
  const char16_t* Caption;
  std::int32_t Width = 0;  // > 0: fixed width
  std::int32_t MaxWidth = 0;
  std::int32_t Hover = 0;  // the link to hover before painting
};

std::ostream& operator<<(std::ostream& S, const RepaintCase& C) { return S << C.Name; }

class PaintTwice : public LabelTest, public ::testing::WithParamInterface<RepaintCase> {
 protected:
  std::string State() const {
    std::string Out =
        std::to_string(Label.Width()) + "x" + std::to_string(Label.Height()) + " " + kxtest::Horizontal(Label) + " |";
    for (const auto& R : Label.LinkRects())
      Out += " " + std::to_string(R->LinkIndex) + RectText(R->Rect) + (R->Hovered ? "h" : "") + (R->Painted ? "p" : "");
    Out += Label.LayoutPending() ? " pending" : "";
    Out += Label.RebuildRequested() ? " rebuild" : "";
    return Out;
  }
};

TEST_P(PaintTwice, DrawsTheSameAndChangesNothing) {
  const RepaintCase& C = GetParam();
  if (C.Width > 0) FixedWidth(C.Width);
  Label.SetMaxWidth(C.MaxWidth);
  Label.SetCaption(C.Caption);
  SettleByPaint();
  Label.SetHoveredLink(C.Hover);
  Canvas.Clear();
  Label.Paint(Canvas);
  const std::string After = State();
  const std::string Drawn = DrawnTexts(Canvas);
  for (int I = 0; I < 2; ++I) {
    Canvas.Clear();
    Label.Paint(Canvas);
    EXPECT_EQ(DrawnTexts(Canvas), Drawn);
    EXPECT_EQ(State(), After);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PaintTwice,
    ::testing::Values(
        RepaintCase{.Name = "Plain", .Caption = u"a <b>b</b> <a>link</a> c"},
        RepaintCase{.Name = "HoveredLinkWrapped", .Caption = u"x <a>aa bb</a> <a>cc</a>", .Width = 40, .Hover = 1},
        // A dropped space of link 1 gives link 2's rectangle to
        // another item: the hover mark stays with its link.
        RepaintCase{.Name = "RectanglesRelinked", .Caption = u"<a>aaaa bbbb</a><a>c</a>", .Width = 30, .Hover = 1},
        RepaintCase{.Name = "RightToLeft", .Caption = u"<a>\u05D0\u05D1</a> <a>\u05D2\u05D3</a>", .Hover = 2},
        RepaintCase{.Name = "Shortened", .Caption = u"<a>abcdefghijklmnop</a>", .MaxWidth = 40, .Hover = 1}));
