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
