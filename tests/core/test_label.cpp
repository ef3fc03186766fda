// SPDX-License-Identifier: MIT
// The label control: defaults, property write rules, captions in UTF-16
// and UTF-8, bounds handling, size events, loading and re-entry guards.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "label_fixture.h"

namespace {

using namespace kx;
using kxtest::Horizontal;
using kxtest::LabelTest;

// The measurer's work: what it measured and how often a layout asked
// whether the widths it keeps still hold (once or twice per layout).
std::int64_t MeasureCalls(THeadlessHost& Host) {
  const auto& Metrics = static_cast<TFixedMetrics&>(Host.Measurer());
  return Metrics.Calls + Metrics.Asked;
}

TEST_F(LabelTest, NewLabelDefaults) {
  EXPECT_EQ(Label.Bounds(), (TBounds{0, 0, 100, 13}));
  EXPECT_TRUE(Label.AutoSizeWidth());
  EXPECT_TRUE(Label.AutoSizeHeight());
  EXPECT_FALSE(Label.CompressSpaces());
  EXPECT_EQ(Label.TextAlignment(), taLeftJustify);
  EXPECT_EQ(Label.TabWidth(), 8);
  EXPECT_EQ(Label.MaxWidth(), 0);
  // Stays 0 until a layout stores a height; the 13 in the bounds is a starting value.
  EXPECT_EQ(Label.TextHeight(), 0);
  EXPECT_EQ(Label.Color(), clWindow);
  EXPECT_EQ(Label.Cursor(), crArrow);
  EXPECT_EQ(Host.Cursor, crArrow);
  EXPECT_EQ(Label.Font(), TFont{});
  EXPECT_EQ(Label.Font().Name, "Tahoma");
  EXPECT_EQ(Label.Font().Size, 8);
  EXPECT_EQ(Label.Font().Color, clWindowText);
  EXPECT_EQ(Label.Font().Style, 0);
  EXPECT_EQ(Label.LinkFontNormal().Color, clBlue);
  EXPECT_EQ(Label.LinkFontNormal().Style, 0);
  EXPECT_EQ(Label.LinkFontHover().Color, clRed);
  EXPECT_EQ(Label.LinkFontHover().Style, fsUnderline);
  EXPECT_TRUE(Label.Initialized());
  EXPECT_FALSE(Label.Rebuilding());
  EXPECT_FALSE(Label.InLayout());
  EXPECT_FALSE(Label.LayoutPending());
  EXPECT_EQ(Label.PressedRectIndex(), -1);
  // Construction neither rebuilds nor lays out nor asks for a repaint.
  EXPECT_TRUE(Label.Words().empty());
  EXPECT_TRUE(Label.Lines().empty());
  EXPECT_EQ(Host.InvalidateCount, 0);
  EXPECT_EQ(Host.ApplyBoundsCount, 2);
}

TEST(LabelFonts, LinkFontsCopyTheConstructingFontOnly) {
  THeadlessHost Host;
  TFont F;
  F.Name = "Serif";
  F.Size = 11;
  F.Style = fsBold | fsItalic;
  TKxLabel Label(Host, F);
  EXPECT_EQ(Label.LinkFontNormal().Name, "Serif");
  EXPECT_EQ(Label.LinkFontNormal().Size, 11);
  // Name and size are taken over, but bold and italic are not: the normal link font starts plain
  // and the hover font with an underline only.
  EXPECT_EQ(Label.LinkFontNormal().Style, 0);
  EXPECT_EQ(Label.LinkFontHover().Style, fsUnderline);
  TFont G = F;
  G.Size = 20;
  // A later font change does not reach the link fonts; both stay at 11.
  Label.SetFont(G);
  EXPECT_EQ(Label.LinkFontNormal().Size, 11);
  EXPECT_EQ(Label.LinkFontHover().Size, 11);
}

// A write of the current value changes nothing; a new value lays out (or
// rebuilds) and asks for one repaint. A rebuild drops the hover marks, a
// layout keeps them, which tells the two apart.
struct WriteCase {
  const char* Name;
  std::function<void(TKxLabel&)> Same;
  std::function<void(TKxLabel&)> Different;
  bool Rebuilds;
};

TEST_F(LabelTest, PropertyWriteRules) {
  TFont Other;
  Other.Size = 9;
  const WriteCase Cases[] = {
      {"Caption", [](TKxLabel& L) { L.SetCaption(L.Caption()); }, [](TKxLabel& L) { L.SetCaption(u"<a>x</a>y"); },
       true},
      {"CaptionUTF8", [](TKxLabel& L) { L.SetCaptionUTF8(L.CaptionUTF8()); },
       [](TKxLabel& L) { L.SetCaptionUTF8("<a>x</a> "); }, true},
      {"Font", [](TKxLabel& L) { L.SetFont(L.Font()); }, [&](TKxLabel& L) { L.SetFont(Other); }, true},
      {"AutoSizeWidth", [](TKxLabel& L) { L.SetAutoSizeWidth(true); }, [](TKxLabel& L) { L.SetAutoSizeWidth(false); },
       false},
      {"AutoSizeHeight", [](TKxLabel& L) { L.SetAutoSizeHeight(true); },
       [](TKxLabel& L) { L.SetAutoSizeHeight(false); }, false},
      {"CompressSpaces", [](TKxLabel& L) { L.SetCompressSpaces(false); },
       [](TKxLabel& L) { L.SetCompressSpaces(true); }, false},
      {"TextAlignment", [](TKxLabel& L) { L.SetTextAlignment(taLeftJustify); },
       [](TKxLabel& L) { L.SetTextAlignment(taCenter); }, false},
      {"TabWidth", [](TKxLabel& L) { L.SetTabWidth(8); }, [](TKxLabel& L) { L.SetTabWidth(4); }, false},
      {"MaxWidth", [](TKxLabel& L) { L.SetMaxWidth(0); }, [](TKxLabel& L) { L.SetMaxWidth(500); }, false},
  };
  for (const WriteCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A fresh host and label for each case keep one property's change from affecting the next.
    THeadlessHost H;
    TKxLabel L(H);
    TNullCanvas Canvas;
    L.SetCaption(u"<a>x</a>");
    L.Paint(Canvas);
    // The link's single letter covers 0 to 6 by 0 to 13, so this point hovers it.
    L.MouseMove(0, 3, 5);
    ASSERT_TRUE(L.LinkRects()[0]->Hovered);
    // Cleared only now, because the caption and the hover have asked for repaints of their own.
    H.InvalidateCount = 0;
    const auto Calls = MeasureCalls(H);

    C.Same(L);
    EXPECT_EQ(H.InvalidateCount, 0);
    EXPECT_EQ(MeasureCalls(H), Calls);

    C.Different(L);
    EXPECT_EQ(H.InvalidateCount, 1);
    // Even a layout that reuses the item widths measures the line height, so the count rises in
    // every case.
    EXPECT_GT(MeasureCalls(H), Calls);
    // Each changed caption still begins with a link, so there is a first rectangle to look at
    // after a rebuild.
    EXPECT_EQ(L.LinkRects()[0]->Hovered, !C.Rebuilds);
  }
}

TEST_F(LabelTest, LinkFontWritesAlwaysCopyAndRebuild) {
  Label.SetCaption(u"<a>x</a>");
  Label.Paint(Canvas);
  Label.MouseMove(0, 3, 5);
  ASSERT_TRUE(Label.IsLinkHovered(1));
  ResetCounters();
  // Writing back the very same font is not compared and skipped: it rebuilds, and the hover mark
  // goes with the old rectangles.
  Label.SetLinkFontHover(Label.LinkFontHover());
  EXPECT_EQ(Host.InvalidateCount, 1);
  EXPECT_FALSE(Label.IsLinkHovered(1));

  TFont F = Label.LinkFontNormal();
  F.Size = 10;
  Label.SetLinkFontNormal(F);
  F.Size = 30;  // the label keeps its own copy
  EXPECT_EQ(Label.LinkFontNormal().Size, 10);
  // At 10 points a character is 7 wide, so the new link font has been measured; size 30 would give
  // 22.
  EXPECT_EQ(Label.Width(), 7);

  ResetCounters();
  // Index 3 is ignored: no repaint, and the normal link font keeps its size.
  Label.SetLinkFont(3, F);
  EXPECT_EQ(Host.InvalidateCount, 0);
  EXPECT_EQ(Label.LinkFontNormal().Size, 10);
}

TEST_F(LabelTest, ColourWriteOnlyRepaints) {
  const auto Calls = MeasureCalls(Host);
  Label.SetColor(clWindow);
  EXPECT_EQ(Host.InvalidateCount, 0);
  Label.SetColor(clYellow);
  EXPECT_EQ(Host.InvalidateCount, 1);
  EXPECT_EQ(Label.Color(), clYellow);
  // No measuring call means no layout ran: the background colour has no influence on item
  // positions.
  EXPECT_EQ(MeasureCalls(Host), Calls);
}

TEST_F(LabelTest, CaptionKeepsBothEncodings) {
  Label.SetCaption(u"\u00FC <b>x</b>");
  EXPECT_EQ(Label.CaptionUTF8(), "\xC3\xBC <b>x</b>");
  Label.SetCaptionUTF8("\xC3\xBC");
  EXPECT_EQ(Label.Caption(), u"\u00FC");
  ASSERT_EQ(Label.Words().size(), 1u);
  EXPECT_EQ(Label.Words()[0]->Text(), u"\u00FC");
}

// The word list is the label's: kept across rebuilds it shows the current
// items, whose texts (views into the label's storage) follow the caption,
// entities decoded; a shortened text is the layout's.
TEST_F(LabelTest, WordListAndItemTextsFollowRebuilds) {
  const TWordList& Words = Label.Words();
  Label.SetCaption(u"one &amp; <b>two</b>");
  ASSERT_EQ(Words.size(), 5u);
  EXPECT_EQ(Words[2]->Text(), u"&");
  EXPECT_EQ(Words.back()->Text(), u"two");
  Label.SetCaption(std::u16string(300, u'x') + u" tail");
  ASSERT_EQ(Words.size(), 3u);
  EXPECT_EQ(Words.front()->Text(), std::u16string(300, u'x'));
  Label.SetMaxWidth(20);
  SettleByPaint();
  EXPECT_EQ(Words.front()->Text(), std::u16string(300, u'x'));
  EXPECT_TRUE(Label.Layout().ItemText(0).ends_with(u"..."));
  Label.SetCaption(u"z");
  ASSERT_EQ(Words.size(), 1u);
  EXPECT_EQ(Words.front()->Text(), u"z");
}

TEST_F(LabelTest, UndecodableUtf8ShowsInvalidUtf8) {
  // The first is a lead byte with nothing after it, the second a lead byte followed by a character
  // that cannot continue it.
  for (const char* Bytes : {"\xC3", "a\xC3(b"}) {
    SCOPED_TRACE(Bytes);
    Label.SetCaptionUTF8(Bytes);
    EXPECT_EQ(Label.Caption(), u"invalid UTF8");
    // The bytes are kept as they were given, although the caption shows the replacement text.
    EXPECT_EQ(Label.CaptionUTF8(), Bytes);
    EXPECT_EQ(Horizontal(Label), "invalid[0,42] _[42,48] UTF8[48,72]");
  }
  // Empty input is valid UTF-8 and gives an empty caption, not the message.
  Label.SetCaptionUTF8("");
  EXPECT_EQ(Label.Caption(), u"");
  EXPECT_TRUE(Label.Words().empty());
}

TEST_F(LabelTest, MovesAndHeightChangesNeverLayOut) {
  Label.SetCaption(u"abc");
  ResetCounters();
  const auto Calls = MeasureCalls(Host);
  Label.SetLeft(5);
  Label.SetTop(7);
  Label.SetHeight(40);
  // Passes the current width of 18 along; only a different width would start a layout.
  Label.SetBounds(1, 2, Label.Width(), 50);
  EXPECT_EQ(Label.Bounds(), (TBounds{1, 2, 18, 50}));
  EXPECT_EQ(MeasureCalls(Host), Calls);
  EXPECT_EQ(Host.InvalidateCount, 0);
  EXPECT_EQ(EventLog(), "");
}

TEST_F(LabelTest, WidthChangeFromOutsideLaysOutOnce) {
  FixedWidth(60);
  Label.SetCaption(u"abcde fghij");
  // Eleven characters need 66, more than 60, so the line breaks at the space, which takes no place
  // on either line.
  EXPECT_EQ(Horizontal(Label), "abcde[0,30] / fghij[0,30]");
  ResetCounters();
  Label.SetWidth(100);
  EXPECT_EQ(Horizontal(Label), "abcde[0,30] _[30,36] fghij[36,66]");
  EXPECT_EQ(Host.InvalidateCount, 1);
  // The layout runs inside the width change and reports its new height first; the width is
  // reported after it.
  EXPECT_EQ(EventLog(), "H13 W100");
}

TEST_F(LabelTest, WidthChangeWithAutoSizeFiresTwice) {
  Label.SetCaption(u"abc");
  ResetCounters();
  Label.SetWidth(200);
  // The layout sets the width back and reports it; the bounds handling
  // reports once more.
  EXPECT_EQ(EventLog(), "W18 W18");
  EXPECT_EQ(Label.Width(), 18);
  // The layout changed the width from 200 back to 18, so one more is due at the next paint.
  EXPECT_TRUE(Label.LayoutPending());
}

TEST_F(LabelTest, RequestedWidthIsComparedNotTheAppliedOne) {
  // The host grants at most 150, so the label is already at 150 after the next line asks for 200.
  Host.MaxApplyWidth = 150;
  FixedWidth(200);
  ResetCounters();
  Label.SetWidth(200);  // applied as 150, remembered 150: differs again
  EXPECT_EQ(Label.Width(), 150);
  EXPECT_EQ(EventLog(), "W150");
}

TEST_F(LabelTest, SizeEventsOrderAndDeferredLayout) {
  std::vector<std::int32_t> TextHeights;
  Label.OnHeightChanged = [&](TKxLabel& L) {
    Events.push_back("H" + std::to_string(L.Height()));
    // Recorded inside the handler to show that the text height is already up to date when the
    // event fires.
    TextHeights.push_back(L.TextHeight());
  };
  Label.SetCaption(u"a<br>bc");
  // The wider line has two characters, 12, and two lines of 13 make 26. The width is reported
  // before the height.
  EXPECT_EQ(EventLog(), "W12 H26");
  EXPECT_EQ(TextHeights, std::vector<std::int32_t>{26});
  EXPECT_EQ(Host.InvalidateCount, 1);
  // The layout changed the size: one more layout at the next paint.
  EXPECT_TRUE(Label.LayoutPending());
  const auto Calls = MeasureCalls(Host);
  Label.Paint(Canvas);
  EXPECT_FALSE(Label.LayoutPending());
  EXPECT_GT(MeasureCalls(Host), Calls);
  EXPECT_EQ(EventLog(), "W12 H26");
  // Unchanged size: no further layout requested.
  const auto Calls2 = MeasureCalls(Host);
  Label.Paint(Canvas);
  EXPECT_EQ(MeasureCalls(Host), Calls2);
}

TEST_F(LabelTest, MaxWidthRewrapsAtTheNextPaint) {
  FixedWidth(200);
  Label.SetMaxWidth(100);
  Label.SetCaption(u"abcdefghijklmnopqrstuvwxyz0");
  ResetCounters();
  Label.SetAutoSizeWidth(true);
  // This layout still works with the old width of 200 as its limit, so 27 characters, 162, stay
  // whole; only the label itself is capped at 100.
  EXPECT_EQ(Horizontal(Label), "abcdefghijklmnopqrstuvwxyz0[0,162]");
  EXPECT_EQ(Label.Width(), 100);
  EXPECT_EQ(EventLog(), "W100");
  Label.Paint(Canvas);
  // Now the limit is 100: sixteen characters fit, thirteen letters and the three dots, which makes
  // 96.
  EXPECT_EQ(Horizontal(Label), "abcdefghijklm...[0,96]");
  EXPECT_EQ(EventLog(), "W100 W96");
  Label.Paint(Canvas);
  EXPECT_EQ(EventLog(), "W100 W96");
  EXPECT_FALSE(Label.LayoutPending());
  // The shortened text is what the item shows.
  EXPECT_EQ(Label.GetLinkText(0), u"abcdefghijklm...");
}

// The ellipsis belongs to the layout that needed it: a later layout with
// room shows the word whole again, without a rebuild.
TEST_F(LabelTest, ShortenedWordIsWholeAgainWhenALayoutHasRoom) {
  Label.SetMaxWidth(30);
  Label.SetCaption(u"abcdefghij k");
  SettleByPaint();
  // Five characters fit into 30, so two letters remain before the dots. Only the first item is
  // compared, since the rest of the line does not matter here.
  ASSERT_EQ(Horizontal(Label).substr(0, 11), "ab...[0,30]");
  // 200 gives enough room and 0 means no limit; both must bring the whole word back.
  for (const std::int32_t Max : {200, 0}) {
    SCOPED_TRACE(Max);
    // Shortens the word again, so that the second round does not start from a whole one.
    Label.SetMaxWidth(30);
    SettleByPaint();
    Label.SetMaxWidth(Max);
    SettleByPaint();
    EXPECT_EQ(Horizontal(Label).substr(0, 16), "abcdefghij[0,60]");
    EXPECT_EQ(Label.GetLinkText(0), u"abcdefghij k");
  }
}

TEST_F(LabelTest, ClampedWidthStillReportsEveryLayout) {
  Label.SetMaxWidth(300);
  // The tab stop at 400 pushes the text past the maximum, so the label is held at 300.
  Label.SetCaption(u"x<t:400>");
  EXPECT_EQ(Label.Width(), 300);
  ResetCounters();
  Label.LayoutLines();
  Label.LayoutLines();
  // The text's own width differs from the applied 300 in each layout, so each one reports,
  // although the label's width stays the same.
  EXPECT_EQ(EventLog(), "W300 W300");
}

TEST_F(LabelTest, HeightFollowsTextWithoutAutoSizeHeight) {
  Label.SetAutoSizeHeight(false);
  ResetCounters();
  Label.SetCaption(u"a<br>b<br>c");
  // Three lines of 13 still set the height; with the switch off, only the stored text height is
  // left alone.
  EXPECT_EQ(Label.Height(), 39);
  EXPECT_EQ(Label.TextHeight(), 0);
  EXPECT_EQ(EventLog(), "W6 H39");
  Label.SetAutoSizeHeight(true);
  // Height already equals the text height: TextHeight is not updated.
  EXPECT_EQ(Label.TextHeight(), 0);
  Label.SetCaption(u"a");
  // This caption changes the height from 39 to 13, and with that change the text height is stored.
  EXPECT_EQ(Label.TextHeight(), 13);
}

TEST_F(LabelTest, LoadingDefersEverythingToLoaded) {
  THeadlessHost H;
  // While the host is loading, setters store their values and nothing is built, laid out or
  // reported.
  H.Loading = true;
  TKxLabel L(H);
  int Widths = 0;
  L.OnWidthChanged = [&](TKxLabel&) { ++Widths; };
  L.SetCaptionUTF8("stored <b>text</b>");
  L.SetMaxWidth(50);
  L.SetWidth(300);
  // Explicit calls are held back in the same way as those made by the setters.
  L.LayoutLines();
  L.Rebuild();
  EXPECT_TRUE(L.Words().empty());
  EXPECT_TRUE(L.Lines().empty());
  EXPECT_EQ(L.Width(), 300);
  EXPECT_EQ(Widths, 0);
  // Decoding does not wait for the end of loading; only the items do.
  EXPECT_EQ(L.Caption(), u"stored <b>text</b>");

  H.Loading = false;
  H.InvalidateCount = 0;
  // Runs the rebuild and the layout that were held back, with the last values written.
  L.Loaded();
  EXPECT_EQ(L.Words().size(), 3u);
  // The stored width (300) is the limit of this first layout, which then
  // narrows the label to MaxWidth; the next paint wraps.
  EXPECT_EQ(Horizontal(L), "stored[0,36] _[36,42] text[42,66]");
  EXPECT_EQ(L.Width(), 50);
  EXPECT_EQ(Widths, 1);
  EXPECT_EQ(H.InvalidateCount, 1);
  TNullCanvas Canvas;
  L.Paint(Canvas);
  // 66 does not fit into 50, so the second word wraps and the space at the break is dropped.
  EXPECT_EQ(Horizontal(L), "stored[0,36] / text[0,24]");
}

// The items' texts are views into the caption they were built from: a new
// caption that waits for the end of loading leaves them their old text,
// whichever way it is set (and the UTF-8 form follows the new one).
TEST_F(LabelTest, ItemsKeepTheirCaptionUntilTheNextRebuild) {
  THeadlessHost H;
  TKxLabel L(H);
  L.SetCaption(u"first words of an old caption &amp; more");
  // Eight words and seven spaces; words have even indexes, so the decoded entity is at 12 and the
  // last word at 14.
  ASSERT_EQ(L.Words().size(), 15u);
  H.Loading = true;
  // Two captions in a row replace the current one while the items still point into the first. Its
  // storage must live until the rebuild, or the views would dangle; long strings make this show,
  // as short ones may sit inside the string object.
  L.SetCaption(u"a new caption, long enough to live on the heap");
  L.SetCaptionUTF8("and another one, set as UTF-8 while still loading");
  EXPECT_EQ(L.Words()[0]->Text(), u"first");
  EXPECT_EQ(L.Words()[12]->Text(), u"&");
  EXPECT_EQ(L.Words()[14]->Text(), u"more");
  TNullCanvas Canvas;
  L.Paint(Canvas);
  H.Loading = false;
  L.Loaded();
  // The rebuild uses the caption set last; the one in between never gets any items.
  EXPECT_EQ(L.Words()[0]->Text(), u"and");
  L.SetCaption(u"back to UTF-16 \u00e9");
  EXPECT_EQ(L.CaptionUTF8(), "back to UTF-16 \xc3\xa9");
  EXPECT_EQ(L.Words().back()->Text(), u"\u00e9");
}

TEST_F(LabelTest, CreateWndAdoptsThePlatformTextOnlyForAnEmptyCaption) {
  Label.CreateWnd("");
  // An empty platform text leaves the empty caption as it was.
  EXPECT_EQ(Label.Caption(), u"");
  Label.CreateWnd("KxLabel1");
  EXPECT_EQ(Label.Caption(), u"KxLabel1");
  Label.SetCaption(u"kept");
  Label.CreateWnd("KxLabel2");
  EXPECT_EQ(Label.Caption(), u"kept");
}

TEST_F(LabelTest, CursorWritesReachTheHost) {
  Label.SetCursor(crIBeam);
  EXPECT_EQ(Host.Cursor, crIBeam);
  const int Changes = Host.CursorChangeCount;
  Label.SetCursor(crIBeam);
  // A write of the current cursor is not passed on to the host.
  EXPECT_EQ(Host.CursorChangeCount, Changes);
}

TEST(LabelQueries, Spaces) {
  EXPECT_EQ(TKxLabel::Spaces(0), u"");
  // A negative count gives an empty string, as zero does.
  EXPECT_EQ(TKxLabel::Spaces(-3), u"");
  EXPECT_EQ(TKxLabel::Spaces(3), u"   ");
}

TEST(LabelInstances, TwoLabelsLiveSideBySide) {
  THeadlessHost H1, H2;
  TKxLabel A(H1), B(H2);
  A.SetCaption(u"<a>aaa</a>");
  B.SetCompressSpaces(true);
  B.SetCaption(u"b  b");
  EXPECT_EQ(A.Width(), 18);
  // Compressed, the caption is three characters, 18; uncompressed it would be 24. The setting must
  // not leak into the other label, which is checked last.
  EXPECT_EQ(B.Width(), 18);
  EXPECT_EQ(A.LinkRects().size(), 1u);
  EXPECT_TRUE(B.LinkRects().empty());
  EXPECT_FALSE(A.CompressSpaces());
}

// --- Re-entry guards -------------------------------------------------------

TEST_F(LabelTest, NestedRebuildReturnsAtOnce) {
  bool SawRebuilding = false;
  std::size_t WordsSeen = 0;
  // The handler is called by the layout inside the rebuild that the caption change starts, so both
  // guarded calls arrive in the middle of it.
  Label.OnWidthChanged = [&](TKxLabel& L) {
    SawRebuilding = L.Rebuilding();
    WordsSeen = L.Words().size();
    L.Rebuild();
    L.Paint(Canvas);  // blocked while rebuilding
  };
  Label.SetCaption(u"a b");
  EXPECT_TRUE(SawRebuilding);
  // The word list is already complete when the layout reports: two words and a space.
  EXPECT_EQ(WordsSeen, 3u);
  EXPECT_EQ(Label.Words().size(), 3u);
  EXPECT_TRUE(Canvas.Texts.empty());
  EXPECT_TRUE(Canvas.Rectangles.empty());
  EXPECT_FALSE(Label.Rebuilding());
}

// Mend: a layout started from a handler of a running layout is deferred,
// so the running one does not align lines twice.
TEST_F(LabelTest, LayoutFromALayoutHandlerIsDeferred) {
  Label.SetTextAlignment(taCenter);
  Label.SetCaption(u"abcd<br>ab");
  EXPECT_EQ(Horizontal(Label), "abcd[0,24] / ab[6,18]");
  bool SawInLayout = false;
  Label.OnWidthChanged = [&](TKxLabel& L) {
    SawInLayout = L.InLayout();
    // Adding one makes it a new value on each call, so the setter really asks for a layout.
    L.SetTabWidth(L.TabWidth() + 1);
    L.Paint(Canvas);  // blocked during a layout
  };
  Label.SetCaption(u"abcdef<br>ab");
  EXPECT_TRUE(SawInLayout);
  // The short line is centred once: (36 - 12) / 2 = 12. A second layout nested in the first would
  // leave the outer one to shift it again.
  EXPECT_EQ(Horizontal(Label), "abcdef[0,36] / ab[12,24]");
  EXPECT_TRUE(Canvas.Texts.empty());
  EXPECT_FALSE(Label.InLayout());
  EXPECT_TRUE(Label.LayoutPending());
  // With the handler gone, the deferred layout can run in the paint with nothing asking for
  // another.
  Label.OnWidthChanged = nullptr;
  Label.Paint(Canvas);
  EXPECT_EQ(Horizontal(Label), "abcdef[0,36] / ab[12,24]");
}

TEST_F(LabelTest, RebuildFromALayoutHandlerIsSafe) {
  Label.SetCaption(u"a  b");
  bool Done = false;
  Label.OnWidthChanged = [&](TKxLabel& L) {
    if (Done) return;
    // Set before the caption is written, because that write may change the width and call this
    // handler again.
    Done = true;
    L.SetCaption(u"wxyz");
  };
  Label.SetCompressSpaces(true);  // narrows the label: OnWidthChanged
  ASSERT_TRUE(Done);
  EXPECT_EQ(Label.Caption(), u"wxyz");
  // The rebuild itself runs at once and replaces the items under the running layout, which must
  // not touch the old ones afterwards; only the new layout waits for the paint.
  EXPECT_EQ(Label.Words().size(), 1u);
  EXPECT_TRUE(Label.LayoutPending());
  Label.Paint(Canvas);
  EXPECT_EQ(Horizontal(Label), "wxyz[0,24]");
  ASSERT_EQ(Canvas.Texts.size(), 1u);
  EXPECT_EQ(Canvas.Texts[0].Text, u"wxyz");
}

TEST_F(LabelTest, FlagsAreResetWhenAHandlerThrows) {
  Label.OnWidthChanged = [](TKxLabel&) { throw std::runtime_error("handler"); };
  // The exception passes through the layout and the rebuild up to the caller, and both flags must
  // be cleared on the way.
  EXPECT_THROW(Label.SetCaption(u"abc"), std::runtime_error);
  EXPECT_FALSE(Label.Rebuilding());
  EXPECT_FALSE(Label.InLayout());
  Label.OnWidthChanged = nullptr;
  // A flag left set would make this write return without a layout, and the width would not become
  // 4 * 6 = 24.
  Label.SetCaption(u"abcd");
  EXPECT_EQ(Label.Width(), 24);
}

}  // namespace
