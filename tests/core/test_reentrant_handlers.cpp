// SPDX-License-Identifier: MIT
// Event handlers that change the label while it is busy (a rebuild, a
// layout, a paint, a click) or delete it: the latest caption and settings
// always end up shown, nothing loops for ever, and nothing of a deleted
// label is touched afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "label_fixture.h"

namespace {

using namespace kx;
using kxtest::Horizontal;
using kxtest::LineSizes;

// What a settled label shows: lines, items and size.
std::string Shown(TKxLabel& L) {
  TNullCanvas Canvas;
  for (int I = 0; I < 5 && L.LayoutPending(); ++I) L.Paint(Canvas);
  return Horizontal(L) + " | " + LineSizes(L) + " | " + std::to_string(L.Width()) + "x" + std::to_string(L.Height());
}

// What a label with no handlers shows for the same caption, font and width
// setting.
std::string ShownFresh(const TKxLabel& Like) {
  THeadlessHost Host;
  TKxLabel L(Host, Like.Font());
  L.SetLinkFontNormal(Like.LinkFontNormal());
  L.SetLinkFontHover(Like.LinkFontHover());
  L.SetAutoSizeWidth(Like.AutoSizeWidth());
  L.SetWidth(Like.Width());
  L.SetCaption(Like.Caption());
  return Shown(L);
}

std::vector<std::u16string> WordTexts(const TKxLabel& L) {
  std::vector<std::u16string> Out;
  for (const auto& W : L.Words()) Out.emplace_back(W->Text());
  return Out;
}

std::vector<std::u16string> FreshWordTexts(const TKxLabel& Like) {
  THeadlessHost Host;
  TKxLabel L(Host, Like.Font());
  L.SetCaption(Like.Caption());
  return WordTexts(L);
}

TFont Sized(TFont F, std::int32_t Size) {
  F.Size = Size;
  return F;
}

void PaintOnceForClick(TKxLabel& L) {
  TNullCanvas Canvas;
  L.Paint(Canvas);
}

// --- Changes from size handlers during a rebuild -----------------------------------

struct TChangeCase {
  const char* Name;
  bool OnHeight;  // else OnWidthChanged
  std::function<void(TKxLabel&)> Change;
};

TEST(ReentrantHandlers, ChangeMadeDuringARebuildIsShown) {
  const TChangeCase Cases[] = {
      {"width handler writes the caption", false, [](TKxLabel& L) { L.SetCaption(u"<b>late</b> caption"); }},
      {"height handler writes the caption", true, [](TKxLabel& L) { L.SetCaption(u"one<br>two<br>three"); }},
      {"width handler writes the UTF-8 caption", false, [](TKxLabel& L) { L.SetCaptionUTF8("gr\xC3\xBCn <a>x</a>"); }},
      {"height handler writes the font", true, [](TKxLabel& L) { L.SetFont(Sized(L.Font(), 16)); }},
      {"width handler writes a link font", false,
       [](TKxLabel& L) { L.SetLinkFontNormal(Sized(L.LinkFontNormal(), 12)); }},
      {"height handler rebuilds twice", true,
       [](TKxLabel& L) {
         L.SetCaption(u"first");
         L.SetCaption(u"second <a>link</a>");
       }},
  };
  for (const TChangeCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    THeadlessHost Host;
    TKxLabel L(Host);
    L.SetCaption(u"start");
    bool Done = false;
    TNotifyEvent Handler = [&](TKxLabel& Sender) {
      if (Done) return;
      Done = true;
      ASSERT_TRUE(Sender.Rebuilding());
      C.Change(Sender);
    };
    (C.OnHeight ? L.OnHeightChanged : L.OnWidthChanged) = Handler;
    L.SetCaption(u"a longer caption<br>on two lines <a>link</a>");
    ASSERT_TRUE(Done);
    EXPECT_FALSE(L.Rebuilding());
    EXPECT_FALSE(L.RebuildRequested());
    // The items are those of the caption now held, already before any paint.
    EXPECT_EQ(WordTexts(L), FreshWordTexts(L));
    L.OnHeightChanged = nullptr;
    L.OnWidthChanged = nullptr;
    EXPECT_EQ(Shown(L), ShownFresh(L));
  }
}

TEST(ReentrantHandlers, WidthWrittenDuringARebuildIsLaidOutAtThePaint) {
  THeadlessHost Host;
  TKxLabel L(Host);
  L.SetAutoSizeWidth(false);
  L.SetWidth(300);
  L.OnHeightChanged = [](TKxLabel& Sender) { Sender.SetWidth(60); };
  L.SetCaption(u"aaaa bbbb<br>cccc dddd eeee");
  EXPECT_EQ(L.Width(), 60);
  L.OnHeightChanged = nullptr;
  EXPECT_EQ(Shown(L), ShownFresh(L));
  EXPECT_EQ(Horizontal(L), "aaaa[0,24] _[24,30] bbbb[30,54] / cccc[0,24] _[24,30] dddd[30,54] / eeee[0,24]");
}

// A handler that changes the caption on every event never settles; each
// call into the label still ends, and the next paint goes on from there.
TEST(ReentrantHandlers, HandlerThatAlwaysRewritesTheCaptionCannotLoopForEver) {
  THeadlessHost Host;
  TKxLabel L(Host);
  int Calls = 0;
  L.OnHeightChanged = [&](TKxLabel& Sender) {
    ++Calls;
    Sender.SetCaption(Calls % 2 != 0 ? u"a" : u"a<br>b");
  };
  L.SetCaption(u"x<br>y<br>z");
  // One height event a pass, and the passes stop at the limit.
  EXPECT_EQ(Calls, kMaxRebuildPasses);
  EXPECT_FALSE(L.Rebuilding());
  EXPECT_TRUE(L.RebuildRequested());  // the handler asked once more

  L.OnHeightChanged = nullptr;
  TNullCanvas Canvas;
  L.Paint(Canvas);
  EXPECT_FALSE(L.RebuildRequested());
  EXPECT_EQ(Shown(L), ShownFresh(L));
}

// --- Changes from the background handler and the click handler -------------------

TEST(ReentrantHandlers, BackgroundHandlerChangesAreDrawnByTheSamePaint) {
  struct TCase {
    const char* Name;
    std::function<void(TKxLabel&)> Change;
    std::vector<std::u16string> Drawn;
  };
  const TCase Cases[] = {
      {"caption", [](TKxLabel& L) { L.SetCaption(u"new <a>link</a>"); }, {u"new", u" ", u"link"}},
      {"alignment", [](TKxLabel& L) { L.SetTextAlignment(taRightJustify); }, {u"old", u" ", u"text"}},
      {"font", [](TKxLabel& L) { L.SetFont(Sized(L.Font(), 16)); }, {u"old", u" ", u"text"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    THeadlessHost Host;
    TKxLabel L(Host);
    L.SetCaption(u"old text");
    L.SetAutoSizeWidth(false);
    L.SetWidth(200);
    bool Done = false;
    L.OnPaintBackground = [&](TKxLabel& Sender, ICanvas&, std::int32_t, std::int32_t) {
      if (Done) return;
      Done = true;
      C.Change(Sender);
    };
    TRecordingCanvas Canvas;
    L.Paint(Canvas);
    ASSERT_TRUE(Done);
    std::vector<std::u16string> Drawn;
    for (const auto& T : Canvas.Texts) Drawn.push_back(T.Text);
    EXPECT_EQ(Drawn, C.Drawn);
    // Every drawn item was drawn where the current layout puts it.
    std::size_t I = 0;
    for (const auto& Line : L.Lines())
      for (const TPlacedItem W : Line.Items)
        if (!W.Text().empty() && I < Canvas.Texts.size()) {
          EXPECT_EQ(Canvas.Texts[I++].Rect, W.Rect());
        }
    for (const auto& R : L.LinkRects()) EXPECT_TRUE(R->Painted);
  }
}

TEST(ReentrantHandlers, ClickHandlerThatRewritesTheCaption) {
  THeadlessHost Host;
  TKxLabel L(Host);
  std::vector<std::u16string> Clicked;
  L.OnLinkClicked = [&](TKxLabel& Sender, std::int32_t, std::u16string Text) {
    Clicked.push_back(Text);
    Sender.SetCaption(u"<a>second</a> link");
  };
  L.SetCaption(u"<a>first</a>");
  TNullCanvas Canvas;
  L.Paint(Canvas);
  L.MouseDown(mbLeft, ssLeft, 5, 5);
  L.MouseUp(mbLeft, 0, 5, 5);
  EXPECT_EQ(L.PressedRectIndex(), -1);
  ASSERT_EQ(L.LinkRects().size(), 1u);
  EXPECT_FALSE(L.LinkRects()[0]->Painted);  // not drawn yet: not clickable
  L.Paint(Canvas);
  L.MouseDown(mbLeft, ssLeft, 5, 5);
  L.MouseUp(mbLeft, 0, 5, 5);
  EXPECT_EQ(Clicked, (std::vector<std::u16string>{u"first", u"second"}));
}

// A one-shot handler clears its own event and goes on using what it
// captured (a closure too big to be stored inside the event object).
TEST(ReentrantHandlers, HandlerMayClearItsOwnEvent) {
  THeadlessHost Host;
  TKxLabel L(Host);
  std::vector<std::string> Log;
  const std::string Tag(64, 'w');
  L.OnWidthChanged = [&Log, Tag](TKxLabel& Sender) {
    Sender.OnWidthChanged = nullptr;
    Log.push_back(Tag);
  };
  L.OnLinkClicked = [&Log, Tag](TKxLabel& Sender, std::int32_t, std::u16string) {
    Sender.OnLinkClicked = [](TKxLabel&, std::int32_t, std::u16string) {};
    Log.push_back(Tag + "click");
  };
  L.SetCaption(u"<a>link</a>");
  PaintOnceForClick(L);
  L.MouseDown(mbLeft, ssLeft, 5, 5);
  L.MouseUp(mbLeft, 0, 5, 5);
  EXPECT_EQ(Log, (std::vector<std::string>{Tag, Tag + "click"}));
  EXPECT_FALSE(L.OnWidthChanged);
}

// --- Handlers that delete the label ------------------------------------------------

struct TDeleteCase {
  const char* Name;
  // Sets the label up, attaches Kill to one of its events and returns the
  // action that fires it.
  std::function<std::function<void(TKxLabel&)>(TKxLabel&, std::function<void()> Kill)> Arrange;
};

void PaintOnce(TKxLabel& L) {
  TNullCanvas Canvas;
  L.Paint(Canvas);
}

TEST(ReentrantHandlers, HandlerMayDeleteTheLabel) {
  const TDeleteCase Cases[] = {
      {"width handler of a caption write",
       [](TKxLabel& L, std::function<void()> Kill) {
         L.OnWidthChanged = [Kill](TKxLabel&) { Kill(); };
         return [](TKxLabel& T) { T.SetCaption(u"abc"); };
       }},
      {"height handler of a caption write",
       [](TKxLabel& L, std::function<void()> Kill) {
         L.OnHeightChanged = [Kill](TKxLabel&) { Kill(); };
         return [](TKxLabel& T) { T.SetCaptionUTF8("a<br>b"); };
       }},
      {"height handler of a layout property",
       [](TKxLabel& L, std::function<void()> Kill) {
         L.SetCaption(u"aaa bbb ccc");
         L.SetAutoSizeWidth(false);
         L.OnHeightChanged = [Kill](TKxLabel&) { Kill(); };
         return [](TKxLabel& T) { T.SetWidth(20); };
       }},
      {"width handler of a width write",
       [](TKxLabel& L, std::function<void()> Kill) {
         L.SetAutoSizeWidth(false);
         L.OnWidthChanged = [Kill](TKxLabel&) { Kill(); };
         return [](TKxLabel& T) { T.SetWidth(50); };
       }},
      {"height handler of a font write",
       [](TKxLabel& L, std::function<void()> Kill) {
         L.SetCaption(u"x");
         L.OnHeightChanged = [Kill](TKxLabel&) { Kill(); };
         return [](TKxLabel& T) { T.SetFont(Sized(T.Font(), 20)); };
       }},
      {"height handler of a hover layout",
       [](TKxLabel& L, std::function<void()> Kill) {
         L.SetLinkFontHover(Sized(L.LinkFontHover(), 20));
         L.SetCaption(u"<a>link</a>");
         PaintOnce(L);
         L.OnHeightChanged = [Kill](TKxLabel&) { Kill(); };
         return [](TKxLabel& T) { T.MouseMove(0, 5, 5); };
       }},
      {"height handler of the mouse leaving",
       [](TKxLabel& L, std::function<void()> Kill) {
         L.SetLinkFontHover(Sized(L.LinkFontHover(), 20));
         L.SetCaption(u"<a>link</a> <a>two</a>");
         PaintOnce(L);
         L.MouseMove(0, 5, 5);
         L.OnHeightChanged = [Kill](TKxLabel&) { Kill(); };
         return [](TKxLabel& T) { T.MouseLeave(); };
       }},
      {"width handler of the layout a paint runs",
       [](TKxLabel& L, std::function<void()> Kill) {
         L.SetCaption(u"aaaa bbbb cccc");
         L.SetMaxWidth(30);
         L.SetWidth(100);  // the layout narrows the label to 30; the paint's layout wraps
         L.OnWidthChanged = [Kill](TKxLabel&) { Kill(); };
         return [](TKxLabel& T) { PaintOnce(T); };
       }},
      {"background handler",
       [](TKxLabel& L, std::function<void()> Kill) {
         L.SetCaption(u"<a>a</a> b");
         L.OnPaintBackground = [Kill](TKxLabel&, ICanvas&, std::int32_t, std::int32_t) { Kill(); };
         return [](TKxLabel& T) { PaintOnce(T); };
       }},
      {"link click handler",
       [](TKxLabel& L, std::function<void()> Kill) {
         L.SetCaption(u"<a>link</a>");
         PaintOnce(L);
         L.OnLinkClicked = [Kill](TKxLabel&, std::int32_t, std::u16string) { Kill(); };
         return [](TKxLabel& T) {
           T.MouseDown(mbLeft, ssLeft, 5, 5);
           T.MouseUp(mbLeft, 0, 5, 5);
         };
       }},
  };
  for (const TDeleteCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    THeadlessHost Host;
    auto Owner = std::make_unique<TKxLabel>(Host);
    THeadlessHost Seen;  // what the host had been told when the label died
    bool Killed = false;
    auto Kill = [&] {
      Killed = true;
      Seen.InvalidateCount = Host.InvalidateCount;
      Seen.ApplyBoundsCount = Host.ApplyBoundsCount;
      Seen.CursorChangeCount = Host.CursorChangeCount;
      Owner.reset();
    };
    const auto Fire = C.Arrange(*Owner, Kill);
    Fire(*Owner);
    ASSERT_TRUE(Killed);
    EXPECT_EQ(Owner, nullptr);
    // The dead label told its host nothing more.
    EXPECT_EQ(Host.InvalidateCount, Seen.InvalidateCount);
    EXPECT_EQ(Host.ApplyBoundsCount, Seen.ApplyBoundsCount);
    EXPECT_EQ(Host.CursorChangeCount, Seen.CursorChangeCount);
  }
}

}  // namespace
