// SPDX-License-Identifier: MIT
// What a hover change asks to repaint: the boxes of the link's items when
// the relayout in the other font moved nothing else, the whole label when
// it did. The same for a write of the link fonts, over every link. Whatever
// it asks for must hold every drawing that changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "label_fixture.h"

namespace {

using namespace kx;
using kxtest::RectText;

std::string RectsText(const std::vector<TRect>& Rects) {
  std::string Out;
  for (const TRect& R : Rects) Out += (Out.empty() ? "" : " ") + RectText(R);
  return Out;
}

bool Contains(const TRect& Outer, const TRect& Inner) {
  return Outer.Left <= Inner.Left && Inner.Right <= Outer.Right && Outer.Top <= Inner.Top &&
         Inner.Bottom <= Outer.Bottom;
}

// Every drawing call of one paint as text, with the box it stays inside.
struct TDrawn {
  std::string Call;
  TRect Box;
  friend bool operator==(const TDrawn&, const TDrawn&) = default;
};

std::vector<TDrawn> Drawn(const TRecordingCanvas& C) {
  std::vector<TDrawn> Out;
  auto FontText = [](const TFont& F) {
    return std::to_string(F.Size) + "/" + std::to_string(F.Style) + "/" + std::to_string(F.Color);
  };
  for (const auto& T : C.Texts)
    Out.push_back({"text " + kxtest::Ascii(T.Text) + " " + FontText(T.Font) + " " + std::to_string(T.BrushStyle) + "/" +
                       std::to_string(T.BrushColor),
                   T.Rect});
  for (const auto& P : C.TextParts)
    Out.push_back({"part " + kxtest::Ascii(P.Text) + " " + FontText(P.Font) + " " + std::to_string(P.Part.From) + "-" +
                       std::to_string(P.Part.To) + " " + RectText(P.Rect),
                   TRect{P.Part.Left, P.Rect.Top, P.Part.Right, P.Rect.Bottom}});
  for (const auto& R : C.Rectangles)
    Out.push_back({"rectangle " + std::to_string(R.BrushStyle) + "/" + std::to_string(R.BrushColor), R.Rect});
  for (const TRect& R : C.FocusRects) Out.push_back({"focus", R});
  return Out;
}

struct HoverCase {
  const char* Name;
  const char16_t* Caption;
  std::function<void(TKxLabel&)> Setup;
  std::int32_t X, Y;     // a point on the link
  const char* Expected;  // the rectangles asked for, or "whole"
};

// Paints, hovers (or leaves), paints again; checks what was asked for and
// that it holds every drawing that differs between the two paints.
void Check(THeadlessHost& Host, TKxLabel& Label, const char* Expected, const std::function<void()>& Change) {
  TRecordingCanvas Canvas;
  Label.Paint(Canvas);
  const std::vector<TDrawn> Before = Drawn(Canvas);
  Host.InvalidateCount = 0;
  Host.InvalidatedRects.clear();
  Change();
  Canvas.Clear();
  Label.Paint(Canvas);
  const std::vector<TDrawn> After = Drawn(Canvas);
  if (std::string(Expected) == "whole") {
    EXPECT_EQ(Host.InvalidateCount, 1);
    EXPECT_EQ(RectsText(Host.InvalidatedRects), "");
    EXPECT_NE(Before, After);
    return;
  }
  EXPECT_EQ(RectsText(Host.InvalidatedRects), Expected);
  EXPECT_EQ(Host.InvalidateCount, static_cast<int>(Host.InvalidatedRects.size()));
  auto Covered = [&](const TDrawn& D) {
    return std::any_of(Host.InvalidatedRects.begin(), Host.InvalidatedRects.end(),
                       [&](const TRect& R) { return Contains(R, D.Box); });
  };
  bool Changed = false;
  for (const auto* Side : {&Before, &After}) {
    const auto* Other = Side == &Before ? &After : &Before;
    for (const TDrawn& D : *Side) {
      if (std::find(Other->begin(), Other->end(), D) != Other->end()) continue;
      Changed = true;
      EXPECT_TRUE(Covered(D)) << D.Call << " " << RectText(D.Box) << " is drawn outside the repainted parts";
    }
  }
  EXPECT_TRUE(Changed) << "the hover changed nothing";
}

TFont HoverSized(const TKxLabel& L, std::int32_t Size) {
  TFont F = L.LinkFontHover();
  F.Size = Size;
  return F;
}

// A fixed width of 200 px and a hover font of 10 points.
void WideWithBiggerHover(TKxLabel& L) {
  L.SetAutoSizeWidth(false);
  L.SetWidth(200);
  L.SetLinkFontHover(HoverSized(L, 10));
}

// 8 points: 6 px a code unit, 13 px a line; 10 points: 7 px, 16 px;
// 16 points: 12 px, 26 px; 20 points: 15 px, 32 px.
const HoverCase kCases[] = {
    // The hover font differs in colour and underline only.
    {"same metrics", u"plain <a>link word</a> after", nullptr, 40, 5, "(36,0,90,13)"},
    {"same metrics, link over two lines", u"x <a>ab<br>cd</a> y", nullptr, 14, 5, "(12,0,24,13) (0,13,12,26)"},
    {"same metrics, centred and wrapped", u"one two <a>three four</a> five six seven",
     [](TKxLabel& L) {
       L.SetAutoSizeWidth(false);
       L.SetWidth(100);
       L.SetTextAlignment(taCenter);
     },
     60, 5, "(59,0,89,13) (11,13,35,26)"},
    // Bigger: everything after the link on its line moves.
    {"bigger moves its line", u"<a>ab</a> cd<br>next", WideWithBiggerHover, 3, 5, "whole"},
    // Bigger at the end of a line that a taller word keeps high: nothing
    // else moves, the link's old and new boxes are repainted.
    {"bigger at a line end", u"<fs:20>Big</fs> <a>end</a><br>next", WideWithBiggerHover, 55, 25, "(51,16,72,32)"},
    // A tab after the link takes up what the link grows.
    {"bigger before a tab", u"<fs:20>Big</fs> <a>end</a><t:100>tab", WideWithBiggerHover, 55, 25, "(51,16,72,32)"},
    // Taller: the line grows and the lines below move.
    {"taller moves the lines below", u"<a>ab</a><br>next",
     [](TKxLabel& L) {
       L.SetAutoSizeWidth(false);
       L.SetWidth(200);
       L.SetAutoSizeHeight(false);
       L.SetHeight(100);
       L.SetLinkFontHover(HoverSized(L, 10));
     },
     3, 5, "whole"},
    // Bigger in a later paragraph, its line kept as high by a taller word:
    // a word moves to the next line, the label keeps its size, and what
    // is above that paragraph stays.
    {"bigger rewraps a later paragraph", u"top<br><fs:20>A</fs> aaa <a>bb</a> cc dd<br>bottom",
     [](TKxLabel& L) {
       L.SetAutoSizeWidth(false);
       L.SetWidth(76);
       L.SetLinkFontHover(HoverSized(L, 10));
     },
     50, 40, "(0,13,76,71)"},
    // A label that grows with it is repainted whole.
    {"taller in a later paragraph, the label grows", u"first<br><a>ab</a><br>next", WideWithBiggerHover, 3, 18,
     "whole"},
    // An auto-sized label that grows is repainted whole.
    {"bigger grows the label", u"a <a>b</a>", [](TKxLabel& L) { L.SetLinkFontHover(HoverSized(L, 16)); }, 14, 5,
     "whole"},
    // With a selection, the highlight spans the line and its end mark is a
    // space of the link's font: the link's lines are repainted whole.
    {"selection", u"plain <a>link</a><br>more",
     [](TKxLabel& L) {
       L.SetSelectable(true);
       L.SetSelection(2, 15);
     },
     40, 5, "(0,0,60,13)"},
    // The keyboard focus mark follows the link's boxes.
    {"focused link", u"plain <a>link</a> and <a>other</a>",
     [](TKxLabel& L) {
       L.SetKeyboardLinks(true);
       L.SetFocusedLink(1);
     },
     40, 5, "(36,0,60,13)"},
};

TEST(HoverRepaint, EnterAndLeaveRepaintWhatChanged) {
  for (const HoverCase& C : kCases) {
    SCOPED_TRACE(C.Name);
    THeadlessHost Host;
    TKxLabel Label(Host);
    Label.SetCaption(C.Caption);
    if (C.Setup) C.Setup(Label);
    Check(Host, Label, C.Expected, [&] { Label.MouseMove(0, C.X, C.Y); });
    EXPECT_TRUE(Label.IsLinkHovered(1));
    Check(Host, Label, C.Expected, [&] { Label.MouseLeave(); });
    EXPECT_FALSE(Label.IsLinkHovered(1));
  }
}

TFont WithColor(TFont F, TColor Color) {
  F.Color = Color;
  return F;
}

struct LinkFontCase {
  const char* Name;
  const char16_t* Caption;
  std::function<void(TKxLabel&)> Setup;
  std::function<void(TKxLabel&)> Write;
  const char* Expected;  // the rectangles asked for, or "whole"
};

const LinkFontCase kLinkFontCases[] = {
    {"normal colour", u"plain <a>link word</a> after <a>two</a>", nullptr,
     [](TKxLabel& L) { L.SetLinkFontNormal(WithColor(L.LinkFontNormal(), clGreen)); }, "(36,0,90,13) (132,0,150,13)"},
    // The rebuild ends the hover: the hovered link is drawn in the normal
    // font again.
    {"hover ends", u"plain <a>link word</a> after <a>two</a>",
     [](TKxLabel& L) {
       TNullCanvas Canvas;
       L.Paint(Canvas);
       L.MouseMove(0, 40, 5);
       ASSERT_TRUE(L.IsLinkHovered(1));
     },
     [](TKxLabel& L) { L.SetLinkFontHover(L.LinkFontHover()); }, "(36,0,90,13) (132,0,150,13)"},
    {"both at once, link over two lines", u"x <a>ab<br>cd</a> y", nullptr,
     [](TKxLabel& L) { L.SetLinkFonts(WithColor(L.LinkFontNormal(), clGreen), WithColor(L.LinkFontHover(), clBlack)); },
     "(12,0,24,13) (0,13,12,26)"},
    {"bigger at a line end", u"<fs:20>Big</fs> <a>end</a><br>next",
     [](TKxLabel& L) {
       L.SetAutoSizeWidth(false);
       L.SetWidth(200);
     },
     [](TKxLabel& L) { L.SetLinkFontNormal(HoverSized(L, 10)); }, "(51,16,72,32)"},
    {"bigger moves its line", u"<a>ab</a> cd<br>next",
     [](TKxLabel& L) {
       L.SetAutoSizeWidth(false);
       L.SetWidth(200);
     },
     [](TKxLabel& L) {
       TFont F = L.LinkFontNormal();
       F.Size = 10;
       L.SetLinkFontNormal(F);
     },
     "whole"},
    // The focus frame is drawn round the link's boxes.
    {"focused link", u"plain <a>link</a> and <a>other</a>",
     [](TKxLabel& L) {
       L.SetKeyboardLinks(true);
       L.SetFocusedLink(1);
     },
     [](TKxLabel& L) { L.SetLinkFontNormal(WithColor(L.LinkFontNormal(), clGreen)); }, "whole"},
};

TEST(LinkFontRepaint, AWriteRepaintsTheLinksWhenNothingElseMoved) {
  for (const LinkFontCase& C : kLinkFontCases) {
    SCOPED_TRACE(C.Name);
    THeadlessHost Host;
    TKxLabel Label(Host);
    Label.SetCaption(C.Caption);
    if (C.Setup) C.Setup(Label);
    Check(Host, Label, C.Expected, [&] { C.Write(Label); });
    EXPECT_FALSE(Label.IsLinkHovered(1));
  }
}

// A handler of the rebuild's layout that writes another caption: the items
// are others, and the whole label is repainted.
TEST(LinkFontRepaint, AHandlerThatChangesTheCaptionGetsTheWholeLabelRepainted) {
  THeadlessHost Host;
  TKxLabel Label(Host);
  TNullCanvas Canvas;
  Label.SetCaption(u"a <a>b</a>");
  Label.Paint(Canvas);
  Label.OnWidthChanged = [](TKxLabel& L) { L.SetCaption(u"<a>new</a> caption"); };
  Host.InvalidateCount = 0;
  TFont Big = Label.LinkFontNormal();
  Big.Size = 16;
  Label.SetLinkFontNormal(Big);
  EXPECT_TRUE(Host.InvalidatedRects.empty());
  EXPECT_GE(Host.InvalidateCount, 1);
}

// A size handler that the relayout calls may change anything: the whole
// label is repainted.
TEST(HoverRepaint, ASizeHandlerOfTheRelayoutGetsTheWholeLabelRepainted) {
  THeadlessHost Host;
  TKxLabel Label(Host);
  TNullCanvas Canvas;
  Label.SetLinkFontHover(HoverSized(Label, 16));
  Label.SetCaption(u"a <a>b</a>");
  Label.Paint(Canvas);
  int Calls = 0;
  Label.OnWidthChanged = [&](TKxLabel& L) {
    ++Calls;
    L.SetColor(clYellow);
  };
  Host.InvalidateCount = 0;
  Label.MouseMove(0, 14, 5);
  EXPECT_EQ(Calls, 1);
  EXPECT_TRUE(Host.InvalidatedRects.empty());
  EXPECT_GE(Host.InvalidateCount, 1);
}

// Handlers that rebuild during the relayout: nothing of the comparison is
// trusted, and a label deleted by its handler is not touched.
TEST(HoverRepaintHandlers, ARebuildOrADeletionInTheRelayoutIsSafe) {
  THeadlessHost Host;
  auto* Label = new TKxLabel(Host);
  TFont Big = Label->LinkFontHover();
  Big.Size = 16;
  Label->SetLinkFontHover(Big);
  Label->SetCaption(u"a <a>b</a> c");
  TNullCanvas Canvas;
  Label->Paint(Canvas);
  Label->OnWidthChanged = [](TKxLabel& L) { L.SetCaption(u"<a>new</a> caption"); };
  Host.InvalidateCount = 0;
  Label->MouseMove(0, 14, 5);
  EXPECT_TRUE(Host.InvalidatedRects.empty());
  EXPECT_GE(Host.InvalidateCount, 1);

  Label->Paint(Canvas);
  Label->MouseLeave();
  Label->Paint(Canvas);
  Label->OnWidthChanged = [&Label](TKxLabel& L) {
    EXPECT_EQ(&L, Label);
    delete Label;
    Label = nullptr;
  };
  Host.InvalidateCount = 0;
  Label->MouseMove(0, 3, 5);
  EXPECT_EQ(Label, nullptr);
  EXPECT_EQ(Host.InvalidateCount, 0);
}

}  // namespace
