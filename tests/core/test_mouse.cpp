// SPDX-License-Identifier: MIT
// Link interaction: hover marks, re-layout in the hover font, cursor,
// leaving the label, press/release click rules and link texts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "label_fixture.h"

namespace {

using namespace kx;
using kxtest::Horizontal;
using kxtest::LabelTest;

class LinkTest : public LabelTest {
 protected:
  LinkTest() {
    Label.OnLinkClicked = [this](TKxLabel& Sender, std::int32_t Index, std::u16string Text) {
      EXPECT_EQ(&Sender, &Label);
      Clicks.push_back(std::to_string(Index) + ":" + kxtest::Ascii(Text));
    };
  }
  void Show(const char16_t* Caption) {
    Label.SetCaption(Caption);
    Label.Paint(Canvas);
    ResetCounters();
  }
  void Click(std::int32_t X, std::int32_t Y) { ClickFromTo(X, Y, X, Y); }
  void ClickFromTo(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
    Label.MouseDown(mbLeft, ssLeft, X1, Y1);
    Label.MouseUp(mbLeft, 0, X2, Y2);
  }
  std::vector<bool> HoverMarks() const {
    std::vector<bool> Out;
    for (const auto& R : Label.LinkRects()) Out.push_back(R->Hovered);
    return Out;
  }
  // The measurer's work, layouts asking whether kept widths hold included.
  std::int64_t MeasureCalls() {
    const auto& Metrics = static_cast<TFixedMetrics&>(Host.Measurer());
    return Metrics.Calls + Metrics.Asked;
  }

  std::vector<std::string> Clicks;
};

// plain[0,30] _[30,36] link[36,60] _[60,66] word[66,90]
constexpr const char16_t* kPlainAndLink = u"plain <a>link word</a>";

TEST_F(LinkTest, HoverMarksFollowTheMouse) {
  Show(kPlainAndLink);
  const auto Calls = MeasureCalls();
  Label.MouseMove(0, 10, 5);
  EXPECT_EQ(HoverMarks(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Host.InvalidateCount, 0);
  EXPECT_EQ(MeasureCalls(), Calls);
  EXPECT_EQ(Label.Cursor(), crArrow);

  Label.MouseMove(0, 40, 5);
  EXPECT_EQ(HoverMarks(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Host.InvalidateCount, 1);
  EXPECT_EQ(Label.Cursor(), crHandPoint);
  EXPECT_EQ(Host.Cursor, crHandPoint);
  EXPECT_TRUE(Label.IsLinkHovered(1));

  // Same word again: nothing changes, nothing is laid out.
  const auto Calls2 = MeasureCalls();
  Label.MouseMove(0, 45, 6);
  EXPECT_EQ(Host.InvalidateCount, 1);
  EXPECT_EQ(MeasureCalls(), Calls2);

  // Onto the space of the link: one rectangle off, one on.
  Label.MouseMove(0, 63, 5);
  EXPECT_EQ(HoverMarks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Host.InvalidateCount, 3);
  EXPECT_TRUE(Label.IsLinkHovered(1));

  Label.MouseMove(0, 20, 5);
  EXPECT_EQ(HoverMarks(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Label.Cursor(), crArrow);
}

TEST_F(LinkTest, HoverTestExcludesTopAndBottomEdges) {
  Show(kPlainAndLink);
  Label.MouseMove(0, 36, 0);
  EXPECT_FALSE(Label.IsLinkHovered(1));
  Label.MouseMove(0, 36, 13);
  EXPECT_FALSE(Label.IsLinkHovered(1));
  Label.MouseMove(0, 36, 1);  // left edge included
  EXPECT_TRUE(Label.IsLinkHovered(1));
  Label.MouseMove(0, 90, 12);  // right edge of "word", which is the label's right edge
  EXPECT_EQ(HoverMarks(), (std::vector<bool>{false, false, true}));
}

TEST_F(LinkTest, HoveredLinkIsDrawnInTheHoverFontOnEveryLine) {
  Show(u"x <a>ab<br>cd</a>");
  Label.MouseMove(0, 14, 5);
  ASSERT_TRUE(Label.IsLinkHovered(1));
  Canvas.Clear();
  Label.Paint(Canvas);
  ASSERT_EQ(Canvas.Texts.size(), 4u);
  EXPECT_EQ(Canvas.Texts[0].Font.Color, Label.Font().Color);
  EXPECT_EQ(Canvas.Texts[2].Font, Label.LinkFontHover());
  EXPECT_EQ(Canvas.Texts[3].Font, Label.LinkFontHover());
}

TEST_F(LinkTest, BiggerHoverFontLaysOutAgain) {
  TFont Big = Label.LinkFontHover();
  Big.Size = 16;  // 12 px a code unit
  Label.SetLinkFontHover(Big);
  Show(u"<a>ab</a> cd<br><a>e</a><a>ef<br>gh</a>");
  EXPECT_EQ(Horizontal(Label), "ab[0,12] _[12,18] cd[18,30] / e[0,6] ef[6,18] / gh[0,12]");
  Label.MouseMove(0, 9, 20);  // on "ef" (link 3)
  EXPECT_EQ(Horizontal(Label), "ab[0,12] _[12,18] cd[18,30] / e[0,6] ef[6,30] / gh[0,24]");
  EXPECT_EQ(kxtest::LineSizes(Label), "30x13 30x26 24x26");
  EXPECT_EQ(EventLog(), "H65");
  Label.MouseLeave();
  EXPECT_EQ(Horizontal(Label), "ab[0,12] _[12,18] cd[18,30] / e[0,6] ef[6,18] / gh[0,12]");
}

TEST_F(LinkTest, CursorIsSetOnEveryMove) {
  Show(kPlainAndLink);
  Label.SetCursor(crIBeam);
  Label.MouseMove(0, 10, 5);
  EXPECT_EQ(Host.Cursor, crArrow);
  Label.MouseMove(0, 70, 5);
  EXPECT_EQ(Host.Cursor, crHandPoint);
}

TEST_F(LinkTest, LeavingRemovesHoverMarks) {
  Show(kPlainAndLink);
  Label.SetCursor(crIBeam);
  Label.MouseLeave();  // nothing hovered: nothing changes
  EXPECT_EQ(Host.Cursor, crIBeam);
  EXPECT_EQ(Host.InvalidateCount, 0);

  Label.MouseMove(0, 40, 5);
  ASSERT_TRUE(Label.IsLinkHovered(1));
  Host.InvalidateCount = 0;
  Label.MouseLeave();
  EXPECT_FALSE(Label.IsLinkHovered(1));
  EXPECT_EQ(Host.Cursor, crArrow);
  EXPECT_EQ(Host.InvalidateCount, 1);
}

TEST_F(LinkTest, CapturedMoveOutsideTheLabelLeaves) {
  Show(kPlainAndLink);
  Label.MouseMove(0, 80, 5);
  ASSERT_TRUE(Label.IsLinkHovered(1));
  Label.MouseMove(0, 90, 12);  // the right edge counts as inside
  EXPECT_TRUE(Label.IsLinkHovered(1));
  Label.MouseMove(0, 91, 5);
  EXPECT_FALSE(Label.IsLinkHovered(1));
  EXPECT_EQ(Label.Cursor(), crArrow);
  Label.MouseMove(0, 80, 5);
  Label.MouseMove(0, 80, -1);
  EXPECT_FALSE(Label.IsLinkHovered(1));
}

TEST_F(LinkTest, ClickReportsNumberAndFullText) {
  Show(u"see <a>here (1)</a> or <a>there</a>");
  Click(30, 5);   // "here"
  Click(60, 13);  // "(1)", on the bottom edge: a press test includes it
  Click(100, 0);  // "there", top edge
  EXPECT_EQ(Clicks, (std::vector<std::string>{"1:here_(1)", "1:here_(1)", "2:there"}));
  EXPECT_EQ(Label.PressedRectIndex(), -1);
}

TEST_F(LinkTest, ClickNeedsPressAndReleaseInTheSameRectangle) {
  Show(u"<a>ab cd</a> x");   // ab[0,12] _[12,18] cd[18,30] _[30,36] x[36,42]
  ClickFromTo(5, 5, 25, 5);  // another word of the same link
  ClickFromTo(40, 5, 5, 5);  // pressed outside any link
  Label.MouseDown(mbLeft, ssLeft, 5, 5);
  Label.MouseDown(mbRight, ssRight, 5, 5);  // any other press cancels
  Label.MouseUp(mbLeft, 0, 5, 5);
  Label.MouseDown(mbLeft, ssLeft, 5, 5);
  Label.MouseUp(mbRight, 0, 5, 5);  // any release ends the press
  Label.MouseUp(mbLeft, 0, 5, 5);
  EXPECT_TRUE(Clicks.empty());
  // Outside 0..Height the press does not count.
  ClickFromTo(5, 14, 5, 5);
  ClickFromTo(5, 5, 5, -1);
  EXPECT_TRUE(Clicks.empty());
  // A double click is two clicks.
  Click(5, 5);
  Click(5, 5);
  EXPECT_EQ(Clicks.size(), 2u);
}

TEST_F(LinkTest, SharedEdgeGoesToTheLastRectangle) {
  Show(u"<a>ab cd</a>");
  Label.MouseDown(mbLeft, ssLeft, 12, 5);
  EXPECT_EQ(Label.PressedRectIndex(), 1);
  Label.MouseUp(mbLeft, 0, 12, 5);
  EXPECT_EQ(Clicks, std::vector<std::string>{"1:ab_cd"});
}

TEST_F(LinkTest, ReleaseRightOfANarrowLabelStillClicks) {
  FixedWidth(30);
  Show(u"<a>abcdefghij</a>");  // overflows to x = 60
  Label.MouseDown(mbLeft, ssLeft, 10, 5);
  Label.MouseMove(ssLeft, 10, 5);
  ASSERT_TRUE(Label.IsLinkHovered(1));
  Label.MouseMove(ssLeft, 50, 5);  // captured, outside the label
  EXPECT_FALSE(Label.IsLinkHovered(1));
  EXPECT_EQ(Label.Cursor(), crArrow);
  Label.MouseUp(mbLeft, 0, 50, 5);
  EXPECT_EQ(Clicks, std::vector<std::string>{"1:abcdefghij"});
}

TEST_F(LinkTest, ThrowingClickHandlerLeavesNoPressPending) {
  Show(u"<a>x</a>");
  Label.OnLinkClicked = [](TKxLabel&, std::int32_t, std::u16string) { throw std::runtime_error("boom"); };
  Label.MouseDown(mbLeft, ssLeft, 3, 5);
  EXPECT_EQ(Label.PressedRectIndex(), 0);
  EXPECT_THROW(Label.MouseUp(mbLeft, 0, 3, 5), std::runtime_error);
  EXPECT_EQ(Label.PressedRectIndex(), -1);
}

TEST_F(LinkTest, GetLinkText) {
  Label.SetCompressSpaces(true);
  Show(u"<a>two  words</a> <a>a<t>b<br>c<dsp>\t</a>");
  EXPECT_EQ(Label.GetLinkText(1), u"two  words");
  EXPECT_EQ(Label.GetLinkText(2), u"abc \t");
  EXPECT_EQ(Label.GetLinkText(3), u"");
}

TEST_F(LinkTest, RebuildClearsHoverMarks) {
  Show(kPlainAndLink);
  Label.MouseMove(0, 40, 5);
  ASSERT_TRUE(Label.IsLinkHovered(1));
  Label.SetCaption(u"plain <a>link word</a> ");
  EXPECT_FALSE(Label.IsLinkHovered(1));
}

// Mends: only rectangles filled by the last paint react to the mouse.
TEST_F(LinkTest, UnpaintedRectanglesAreNotHit) {
  Label.SetCaption(u"<a>x</a>");
  // Not painted yet: the zero rectangle must not take the press at (0,0).
  Label.MouseDown(mbLeft, ssLeft, 0, 0);
  EXPECT_EQ(Label.PressedRectIndex(), -1);
  Label.MouseUp(mbLeft, 0, 0, 0);
  EXPECT_TRUE(Clicks.empty());
}

TEST_F(LinkTest, StaleRectanglesAreNotHit) {
  Show(u"<a>ab cd</a>");  // cd[18,30] on the first line
  Label.MouseMove(0, 24, 5);
  ASSERT_TRUE(Label.LinkRects()[2]->Hovered);
  FixedWidth(12);  // cd moves to the second line; the space is dropped
  Label.Paint(Canvas);
  ASSERT_FALSE(Label.LinkRects()[2]->Painted);
  // The stale box loses its hover mark and takes no press.
  Label.MouseMove(0, 24, 5);
  EXPECT_FALSE(Label.IsLinkHovered(1));
  Click(24, 5);
  EXPECT_TRUE(Clicks.empty());
  Click(6, 20);  // cd where it is drawn now
  EXPECT_EQ(Clicks, std::vector<std::string>{"1:ab_cd"});
}

TEST_F(LinkTest, RebuildBetweenPressAndReleaseCancelsThePress) {
  Show(u"<a>first</a>");
  Label.MouseDown(mbLeft, ssLeft, 5, 5);
  ASSERT_EQ(Label.PressedRectIndex(), 0);
  Label.SetCaption(u"<a>other</a>");
  Label.Paint(Canvas);
  Label.MouseUp(mbLeft, 0, 5, 5);
  EXPECT_TRUE(Clicks.empty());
}

}  // namespace
