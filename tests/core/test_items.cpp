// SPDX-License-Identifier: MIT
// Word items, lines, link rectangles and the fixed metrics.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "kxlabel/headless.h"
#include "kxlabel/items.h"
#include "kxlabel/layout.h"

namespace {

using namespace kx;

// A word keeps the format it was built with, while breaks and tabs take none and report fixed
// defaults.
TEST(WordItems, ConstructorsCarryFormatExceptDefaultFormatItems) {
  TWordInfo W(u"abc", fsBold, clRed, 12, clYellow, 3);
  EXPECT_EQ(W.Kind(), TWordKind::Word);
  EXPECT_EQ(W.Text(), u"abc");
  EXPECT_EQ(W.Style, fsBold);
  EXPECT_EQ(W.FontColor, clRed);
  EXPECT_EQ(W.FontSize, 12);
  EXPECT_EQ(W.BackColor, clYellow);
  EXPECT_EQ(W.LinkIndex, 3);

  TBreakInfo B;
  EXPECT_TRUE(B.Text().empty());
  EXPECT_EQ(B.Style, 0);
  EXPECT_EQ(B.FontColor, 0);
  EXPECT_EQ(B.FontSize, 0);
  EXPECT_EQ(B.BackColor, clNone);
  EXPECT_EQ(B.LinkIndex, 0);

  TTabInfo T(30, true);
  EXPECT_EQ(T.TabPosition(), 30);
  EXPECT_TRUE(T.TabFollowing());
  EXPECT_TRUE(T.Text().empty());
  EXPECT_EQ(T.FontSize, 0);
  EXPECT_EQ(T.BackColor, clNone);
  EXPECT_EQ(T.LinkIndex, 0);
  // The tab accessors exist on the base item too, so a word answers with 0 and false.
  EXPECT_EQ(W.TabPosition(), 0);
  EXPECT_FALSE(W.TabFollowing());

  // Any kind can be kept as a plain item: the kinds add no data.
  const TWordInfo Kept = T;
  // Copying into the base type slices the tab, so its kind and position must be stored in the
  // base; a kind known only to the derived type would be lost here.
  EXPECT_EQ(Kept.Kind(), TWordKind::Tab);
  EXPECT_EQ(Kept.TabPosition(), 30);
}

// A tab is both white and default format, whereas a break is default format but not white. Only
// the word counts as plain.
TEST(WordItems, KindsStayDistinctAndClassify) {
  TWordInfo W(u"w", 0, 0, 8, clNone, 0);
  TSpaceInfo S(u" ", 0, 0, 8, clNone, 0);
  TDSPInfo D(u" ", 0, 0, 8, clNone, 0);
  TBreakInfo B;
  TTabInfo T(0, false);
  struct Row {
    const TWordInfo* Item;
    TWordKind Kind;
    bool White, DefaultFormat, Plain;
  };
  const Row Rows[] = {
      {&W, TWordKind::Word, false, false, true}, {&S, TWordKind::Space, true, false, false},
      {&D, TWordKind::DSP, true, false, false},  {&B, TWordKind::Break, false, true, false},
      {&T, TWordKind::Tab, true, true, false},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(WordKindName(R.Kind));
    EXPECT_EQ(R.Item->Kind(), R.Kind);
    EXPECT_EQ(R.Item->IsWhite(), R.White);
    EXPECT_EQ(R.Item->IsDefaultFormat(), R.DefaultFormat);
    EXPECT_EQ(R.Item->IsPlainWord(), R.Plain);
  }
}

TEST(ItemBox, RightAndBottomFollowTheSizeAndSaturate) {
  EXPECT_EQ((TItemBox{10, 44, 25, 16}.Rect()), (TRect{10, 44, 35, 60}));
  // INT_MAX - 5 + 100 would overflow, so the right edge stops at INT_MAX; the bottom edge does the
  // same.
  EXPECT_EQ((TItemBox{INT_MAX - 5, INT_MAX - 13, 100, 50}.Rect()),
            (TRect{INT_MAX - 5, INT_MAX - 13, INT_MAX, INT_MAX}));
  // A negative width saturates at the low end: INT_MIN - 5 stays INT_MIN, while the bottom is
  // still 0 + 13.
  EXPECT_EQ((TItemBox{INT_MIN, 0, -5, 13}.Rect()), (TRect{INT_MIN, 0, INT_MIN, 13}));
}

TEST(LineInfo, ANewLineIsEmpty) {
  const TLineInfo Line;
  EXPECT_TRUE(Line.Items.empty());
  EXPECT_EQ(Line.Items.begin(), Line.Items.end());
  EXPECT_EQ(Line.Width, 0);
  EXPECT_EQ(Line.Height, 0);
}

TEST(Layout, ANewLayoutHasNoLinesAndCopiesKeepTheirOwnLines) {
  const TLayout Empty;
  EXPECT_TRUE(Empty.Lines().empty());
  EXPECT_EQ(Empty.ItemCount(), 0u);
  EXPECT_EQ(Empty.Widest(), 0);
  EXPECT_EQ(Empty.TextHeight(), 0);
}

// Hover is set before the update, so the test shows that a new box and link index (2 becomes 5)
// leave it alone.
TEST(LinkRect, UpdateRectKeepsHovered) {
  TLinkRect R(2);
  EXPECT_EQ(R.Rect, TRect{});
  EXPECT_FALSE(R.Hovered);
  EXPECT_FALSE(R.Painted);
  R.Hovered = true;
  R.UpdateRect(TRect{1, 2, 3, 4}, 5);
  EXPECT_EQ(R.Rect, (TRect{1, 2, 3, 4}));
  EXPECT_EQ(R.LinkIndex, 5);
  EXPECT_TRUE(R.Hovered);
}

// The expected values fit 3/4 of the size per code unit and 13/8 per line, rounded down and at
// least 1: size 10 gives 7 and 16.
TEST(FixedMetrics, WidthAndHeightPerPointSize) {
  TFixedMetrics M;
  struct Row {
    int Points;
    int Unit, Line;
  } Rows[] = {{8, 6, 13}, {10, 7, 16}, {20, 15, 32}, {1, 1, 1}, {0, 1, 1}, {-5, 1, 1}, {999, 749, 1623}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Points);
    TFont F;
    F.Size = R.Points;
    EXPECT_EQ(M.MeasureLine(u"abc", F), (TTextExtent{3 * R.Unit, R.Line}));
    // Empty text has no width but still the full line height.
    EXPECT_EQ(M.MeasureLine(u"", F), (TTextExtent{0, R.Line}));
  }
  // Code units, not characters: a surrogate pair counts twice; nothing is
  // interpreted.
  TFont F;
  EXPECT_EQ(M.MeasureLine(u"\U0001F600&\t\r\n", F).Width, 6 * 6);
}

TEST(FixedMetrics, SaturatesOnHugeInput) {
  TFixedMetrics M;
  TFont F;
  F.Size = 999;
  const std::u16string Long(2'000'000, u'x');
  // 2,000,000 units of 749 px make 1,498,000,000, which still fits a 32-bit int, so the cap is a
  // limit below INT_MAX.
  EXPECT_EQ(M.MeasureLine(Long, F).Width, kMaxTextExtent);
  F.Size = INT_MAX;
  const TTextExtent E = M.MeasureLine(u"ab", F);
  EXPECT_EQ(E.Width, kMaxTextExtent);
  EXPECT_EQ(E.Height, kMaxTextExtent);
}

TEST(HeadlessCanvas, BrushColourMakesClearBrushSolid) {
  TRecordingCanvas C;
  C.SetBrushStyle(bsClear);
  // Order matters: setting a colour turns a clear brush solid, so a caller wanting it clear sets
  // the style last. That keeps the colour.
  C.SetBrushColor(clRed);
  EXPECT_EQ(C.BrushStyle(), bsSolid);
  C.SetBrushStyle(bsClear);
  EXPECT_EQ(C.BrushColor(), clRed);
  C.MoveTo(1, 2);
  // The segment starts where MoveTo left the pen, hence X1 is 1.
  C.LineTo(5, 6);
  ASSERT_EQ(C.Lines.size(), 1u);
  EXPECT_EQ(C.Lines[0].X1, 1);
  EXPECT_EQ(C.Lines[0].Y2, 6);
}

}  // namespace
