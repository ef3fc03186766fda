// SPDX-License-Identifier: MIT
// Keyboard links in the engine: off by default; on, Tab and Shift+Tab walk
// the links and then let the focus go, Enter and Space report the focused
// link as a click does, and paint outlines it. Also the visible text that
// accessibility tools read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kxlabel/visible_text.h"
#include "label_fixture.h"

namespace {

using kx::ssShift;
using kx::vkReturn;
using kx::vkSpace;
using kx::vkTab;
using kxtest::Ascii;
using kxtest::RectText;

// Drives a label with key presses, mouse clicks and paints, and compares what comes out with short
// strings. Three results are watched: the number of the focused link, the reports the click
// handler adds to Clicks, and the focus rectangles the canvas records. Links are numbered from 1
// in caption order, and 0 stands for no focus. Except where a test is about the feature being off,
// it must call SetKeyboardLinks(true) before keys have an effect. The table at the end needs no
// focus or paint: it sets a caption and reads the text back from the word list.
constexpr char16_t kThreeLinks[] = u"<a>one</a> x <a>two words</a> <a>three</a>";

class KeyboardLinks : public kxtest::LabelTest {
 protected:
  // The handler is installed before a test body runs, so mouse clicks, keys and ActivateLink all
  // report into the same list and can be compared entry by entry.
  KeyboardLinks() {
    Label.OnLinkClicked = [this](kx::TKxLabel& L, std::int32_t N, std::u16string Text) {
      EXPECT_EQ(&L, &Label);
      Clicks.push_back(std::to_string(N) + ":" + Ascii(Text));
    };
  }

  // Presses Tab (Forward) or Shift+Tab Count times; the focused link after
  // each, "out" when the focus left the label.
  std::string Walk(bool Forward, int Count) {
    std::string Out;
    for (int I = 0; I < Count; ++I) {
      // KeyDown returns true when the label used the key. False for Tab means the focus moves on
      // to the next control.
      const bool Stays = Label.KeyDown(vkTab, Forward ? 0 : ssShift);
      if (!Out.empty()) Out += ' ';
      Out += Stays ? std::to_string(Label.FocusedLink()) : "out";
      // The return value and the focus must agree: a Tab that is let go also sets the focused link
      // to 0. That is why a walk begun after "out" starts from an end again.
      EXPECT_EQ(Stays, Label.FocusedLink() != 0);
    }
    return Out;
  }

  // The rectangles are joined in paint order with nothing between them, so an empty string means
  // that no outline was drawn.
  std::string FocusRects() const {
    std::string Out;
    for (const kx::TRect& R : Canvas.FocusRects) Out += RectText(R);
    return Out;
  }

  // Finds the first item with exactly this text, line by line. Words are separate items, so "two
  // words" must be looked up as "two" and "words". The caption must have been laid out with at
  // least one item, because a failed search still returns the first one.
  kx::TPlacedItem Placed(std::u16string_view Text) const {
    for (const auto& Line : Label.Lines())
      for (const kx::TPlacedItem W : Line.Items)
        if (W.Text() == Text) return W;
    ADD_FAILURE() << "no placed item " << Ascii(Text);
    return Label.Lines().front().Items.front();
  }

  std::vector<std::string> Clicks;
};

TEST_F(KeyboardLinks, OffByDefaultAndThenNothingChanges) {
  Label.SetCaption(kThreeLinks);
  EXPECT_FALSE(Label.KeyboardLinks());
  EXPECT_FALSE(Label.EnterLinks(true));
  // While the feature is off a focus request is dropped, not stored for later.
  Label.SetFocusedLink(2);
  EXPECT_EQ(Label.FocusedLink(), 0);
  EXPECT_FALSE(Label.KeyDown(vkTab, 0));
  EXPECT_FALSE(Label.KeyDown(vkReturn, 0));
  EXPECT_FALSE(Label.ActivateFocusedLink());
  Label.Paint(Canvas);
  EXPECT_TRUE(Canvas.FocusRects.empty());
  EXPECT_TRUE(Clicks.empty());
}

TEST_F(KeyboardLinks, TabWalksTheLinksInOrderThenLetsTheFocusGo) {
  Label.SetCaption(kThreeLinks);
  Label.SetKeyboardLinks(true);
  EXPECT_EQ(Label.LinkNumbers(), (std::vector<std::int32_t>{1, 2, 3}));

  ASSERT_TRUE(Label.EnterLinks(true));
  EXPECT_EQ(Label.FocusedLink(), 1);
  EXPECT_EQ(Walk(true, 3), "2 3 out");

  ASSERT_TRUE(Label.EnterLinks(false));
  EXPECT_EQ(Label.FocusedLink(), 3);
  EXPECT_EQ(Walk(false, 3), "2 1 out");

  // With no link focused, Tab starts at the first and Shift+Tab at the last.
  EXPECT_EQ(Walk(true, 1), "1");
  // The walk above left link 1 focused, from where Shift+Tab would leave the label. Clearing the
  // focus makes it start at the last link.
  Label.SetFocusedLink(0);
  EXPECT_EQ(Walk(false, 1), "3");
}

TEST_F(KeyboardLinks, LinksWithNothingInThemAreNotStops) {
  Label.SetKeyboardLinks(true);
  // Link 1 is empty and link 2 holds just a break, so link 3 is the one place to stop.
  Label.SetCaption(u"<a></a>x <a><br></a> <a>y</a>");
  EXPECT_EQ(Label.LinkNumbers(), (std::vector<std::int32_t>{3}));
  EXPECT_EQ(Label.LinkCount(), 3);  // the empty ones keep their numbers
  ASSERT_TRUE(Label.EnterLinks(true));
  EXPECT_EQ(Label.FocusedLink(), 3);
  EXPECT_EQ(Walk(true, 1), "out");

  Label.SetCaption(u"no links");
  EXPECT_FALSE(Label.EnterLinks(true));
  EXPECT_EQ(Walk(true, 1), "out");
}

TEST_F(KeyboardLinks, EnterAndSpaceReportTheLinkExactlyAsAClickDoes) {
  Label.SetCaption(u"go <a>two  words</a> <a>x&amp;y</a>");
  Label.SetKeyboardLinks(true);
  Label.Paint(Canvas);
  const kx::TRect Box = Placed(u"two").Rect();
  Label.MouseDown(kx::mbLeft, kx::ssLeft, Box.Left + 2, Box.Top + 2);
  Label.MouseUp(kx::mbLeft, 0, Box.Left + 2, Box.Top + 2);
  ASSERT_EQ(Clicks.size(), 1u);
  const std::string ByMouse = Clicks[0];
  // Both spaces between the words are kept, as space compression is off. This string is the
  // reference for the keyboard reports below.
  EXPECT_EQ(ByMouse, "1:two__words");

  Label.SetFocusedLink(1);
  EXPECT_TRUE(Label.KeyDown(vkReturn, 0));
  EXPECT_TRUE(Label.KeyDown(vkSpace, 0));
  EXPECT_FALSE(Label.KeyDown(kx::vkA, 0));  // other keys are not the label's
  // Three entries: the click, Enter and Space. The A key added none.
  EXPECT_EQ(Clicks, (std::vector<std::string>{ByMouse, ByMouse, ByMouse}));

  EXPECT_EQ(Walk(true, 1), "2");
  EXPECT_TRUE(Label.ActivateFocusedLink());
  EXPECT_EQ(Clicks.back(), "2:x&y");
}

TEST_F(KeyboardLinks, ActivateLinkWorksWithoutKeyboardLinksForExistingLinksOnly) {
  Label.SetCaption(kThreeLinks);
  EXPECT_TRUE(Label.ActivateLink(3));
  // The caption has three links, so 4 and 0 lie just outside the valid numbers and must report
  // nothing.
  EXPECT_FALSE(Label.ActivateLink(4));
  EXPECT_FALSE(Label.ActivateLink(0));
  EXPECT_EQ(Clicks, (std::vector<std::string>{"3:three"}));
}

TEST_F(KeyboardLinks, PaintOutlinesTheFocusedLinkJoiningTouchingBoxes) {
  Label.SetCaption(kThreeLinks);
  Label.SetKeyboardLinks(true);
  Label.Paint(Canvas);
  EXPECT_EQ(FocusRects(), "") << "nothing is focused yet";

  Label.SetFocusedLink(2);
  // Cleared so that the comparison sees the rectangles of the next paint alone.
  Canvas.Clear();
  Label.Paint(Canvas);
  const kx::TRect Two = Placed(u"two").Rect();
  const kx::TRect Words = Placed(u"words").Rect();
  // At 6 px a character "two" spans 36 to 54, the space 54 to 60 and "words" 60 to 90. The three
  // boxes touch, so one outline runs from 36 to 90.
  EXPECT_EQ(FocusRects(), RectText(kx::TRect{Two.Left, Two.Top, Words.Right, Words.Bottom}));
  EXPECT_EQ(Label.LinkBoxes(2).size(), 1u);

  // Turning the feature off drops the focus and the outline.
  Label.SetKeyboardLinks(false);
  Canvas.Clear();
  Label.Paint(Canvas);
  EXPECT_EQ(Label.FocusedLink(), 0);
  EXPECT_EQ(FocusRects(), "");
}

TEST_F(KeyboardLinks, AWrappedLinkGetsOneOutlinePerLine) {
  FixedWidth(40);  // 6 px a character: "aaaa" and "bbbb" cannot share a line
  Label.SetCaption(u"<a>aaaa bbbb</a>");
  Label.SetKeyboardLinks(true);
  Label.EnterLinks(true);
  Label.Paint(Canvas);
  const kx::TRect A = Placed(u"aaaa").Rect();
  const kx::TRect B = Placed(u"bbbb").Rect();
  ASSERT_NE(A.Top, B.Top);
  // The space at the wrap is dropped and gets no outline, so the two word boxes are all there is.
  EXPECT_EQ(FocusRects(), RectText(A) + RectText(B));
}

TEST_F(KeyboardLinks, OnlyChangesAskForARepaint) {
  Label.SetCaption(kThreeLinks);
  ResetCounters();
  Label.SetKeyboardLinks(true);
  EXPECT_EQ(Host.InvalidateCount, 1);
  Label.SetKeyboardLinks(true);
  Label.SetFocusedLink(2);
  Label.SetFocusedLink(2);
  // One repaint for turning the feature on and one for focusing link 2; the repeated writes add
  // none.
  EXPECT_EQ(Host.InvalidateCount, 2);
  EXPECT_EQ(Walk(true, 2), "3 out");
  // Moving to link 3 and then dropping the focus each ask for one more.
  EXPECT_EQ(Host.InvalidateCount, 4);
}

TEST_F(KeyboardLinks, ACaptionChangeUnderTheFocusLeavesNoDanglingLink) {
  Label.SetCaption(kThreeLinks);
  Label.SetKeyboardLinks(true);
  Label.EnterLinks(false);
  ASSERT_EQ(Label.FocusedLink(), 3);
  Label.SetCaption(u"<a>only</a>");
  EXPECT_FALSE(Label.KeyDown(vkReturn, 0));
  EXPECT_TRUE(Clicks.empty());
  Label.Paint(Canvas);
  EXPECT_TRUE(Canvas.FocusRects.empty());
  // The old number 3 no longer exists and counts as no focus, so Shift+Tab starts at the last
  // link, which is now 1.
  EXPECT_EQ(Walk(false, 1), "1");
  EXPECT_TRUE(Label.KeyDown(vkReturn, 0));
  EXPECT_EQ(Clicks, (std::vector<std::string>{"1:only"}));
}

struct TVisibleCase {
  // Becomes the end of the test's name, so it must be unique and made of letters and digits.
  const char* Name;
  std::u16string Caption;
  std::string Expected;  // Ascii(): space '_', tab '>', line feed "\n"
};
// Found by gtest through the argument's namespace; a failure then prints the case name instead of
// raw bytes.
void PrintTo(const TVisibleCase& C, std::ostream* S) { *S << C.Name; }

class VisibleText : public kxtest::LabelTest, public ::testing::WithParamInterface<TVisibleCase> {};

TEST_P(VisibleText, IsWhatAReaderSees) {
  Label.SetCaption(GetParam().Caption);
  // Reads the words, not the laid out lines, so wrapping and shortening cannot change the result.
  EXPECT_EQ(Ascii(kx::VisibleText(Label.Words())), GetParam().Expected);
}

// In "one  <br>\r\ntwo<br>" the two spaces before the break vanish, the break gives a line feed,
// the carriage return gives nothing and the source line feed gives a space. In the broken markup
// case the unknown tag stays as text, while the unknown colour and the unclosed tag disappear.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisibleText,
    ::testing::Values(TVisibleCase{"TagsGoEntitiesDecode", u"<b>Hello</b>&nbsp;<i>w&amp;rld</i> &lt;b&gt;",
                                   "Hello_w&rld_<b>"},
                      TVisibleCase{"BreaksAreLineFeedsWithoutTrailingWhite", u"one  <br>\r\ntwo<br>", "one\\n_two\\n"},
                      TVisibleCase{"SourceLineEndsAreSpaces", u"a\r\nb\rc\nd", "a_bc_d"},
                      TVisibleCase{"TabsAndDigitSpaces", u"<t:15>&bull;<tf:30><dsp>1\tx", ">\\x{2022}>_1>x"},
                      TVisibleCase{"BrokenMarkupShowsAsItIsShown", u"<bx>y <fc:clFoo>z <fs:12", "<bx>y_z"},
                      TVisibleCase{"LinksAreTheirText", u"see <a>here (1)</a>.", "see_here_(1)."},
                      TVisibleCase{"Empty", u"", ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
