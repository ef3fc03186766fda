// SPDX-License-Identifier: MIT
// Fuzz target of build + layout: a label on a headless host with fixed
// metrics gets a random caption and random property settings, is painted,
// hovered and clicked, and optionally meets event handlers that change
// the caption, the width or other properties, or delete the label, in the
// middle of its work. Checked after every step that leaves the label idle:
//
//   * every item is on at most one line, and only items of the label are;
//     breaks are on none;
//   * one link rectangle per link item; a paint fills one per drawn link item;
//   * no negative item width, every item sits on its line's bottom edge;
//   * Height is the sum of the line heights, TextHeight follows it, an
//     auto-sized Width is the widest line (clamped to MaxWidth);
//   * repeated paints settle;
//   * after handlers changed the caption, the items are those of the
//     caption the label now holds (no update is lost);
//   * relayouts that keep the measured widths (other widths, hovers,
//     white-space settings, MaxWidth) give the lines of a new label in the
//     same state, laid out as a whole (a hover lays out the paragraphs of
//     its links alone): the items, their boxes and texts, the paragraphs
//     and the link boxes;
//   * a handler that deletes the label leaves nothing touched afterwards
//     (AddressSanitizer watches);
//   * the label's text: every position shows inside its line, and the
//     point it shows at maps back to a position shown there (lines of
//     left-to-right text); words hold their position; the HTML of the
//     whole text balances its tags and carries exactly the plain text;
//     selecting all selects exactly that text;
//   * the same caption in a markup document with lines cut at MaxWidth
//     (ElideLines): one line per paragraph, none wider than MaxWidth
//     unless not even "..." fits, each item once, every cut word ending in
//     "...", the link boxes those of the drawn link items.
//
// The costly checks (the text, the elided document, the mouse walk beyond
// a few links, the comparisons with new labels) run on a sample of inputs while fuzzing
// (see TCheckSample); the property writes between them always run.
//
// Input: 12 bytes of settings, then the caption (see fuzz_input.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "kxlabel/document.h"
#include "kxlabel/headless.h"
#include "kxlabel/label.h"
#include "kxlabel/markup.h"

namespace {

using kx::TKxLabel;

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();

// What a handler does when its event fires (a few times at most).
enum class TAction : std::uint8_t { None, SetCaption, SetWidth, ToggleProperty, Delete, Pipeline, SetFont, Paint };

struct TSettings {
  bool AutoSizeWidth = true;
  bool AutoSizeHeight = true;
  bool CompressSpaces = false;
  kx::TAlignment Alignment = kx::taLeftJustify;
  kx::TTextDirection Direction = kx::tdAuto;
  kx::TLineBreaking LineBreaking = kx::lbWhiteSpace;
  bool PropertiesAfterCaption = false;
  bool HostClampsWidth = false;
  bool Handlers = false;
  bool MouseWalk = false;
  std::int32_t Width = 100;
  std::int32_t MaxWidth = 0;
  std::int32_t TabWidth = 8;
  std::int32_t FontSize = 8;
  std::int32_t LinkFontSize = 8;
  std::int32_t HoverFontSize = 8;
  TAction OnWidth = TAction::None;
  TAction OnHeight = TAction::None;
  TAction OnPaintBackground = TAction::None;
  TAction OnLinkClicked = TAction::None;
};

std::int32_t FontSizeOf(std::uint8_t B) {
  if (B == 255) return 999;
  if (B >= 200) return (B - 200) * 18;  // 0, 18, ... 972
  return B % 40 + 1;
}

std::int32_t ExtentOf(int Form, std::uint16_t W) {
  switch (Form) {
    case 0: return W % 800;
    case 1: return static_cast<std::int16_t>(W);
    case 2: return (W & 0x8000) != 0 ? kMinInt : kMaxInt;
    default: return 0;
  }
}

TSettings ReadSettings(kxfuzz::TByteReader& In) {
  TSettings S;
  const std::uint8_t Flags = In.Byte();
  const std::uint8_t Forms = In.Byte();
  const std::uint16_t Width = In.Word();
  const std::uint16_t MaxWidth = In.Word();
  const std::uint8_t Tab = In.Byte();
  const std::uint8_t Font = In.Byte();
  const std::uint8_t LinkFont = In.Byte();
  const std::uint8_t HoverFont = In.Byte();
  const std::uint16_t Actions = In.Word();

  S.AutoSizeWidth = (Flags & 1) == 0;
  S.AutoSizeHeight = (Flags & 2) == 0;
  S.CompressSpaces = (Flags & 4) != 0;
  S.Alignment = static_cast<kx::TAlignment>(std::min((Flags >> 3) & 3, 2));
  S.PropertiesAfterCaption = (Flags & 0x20) != 0;
  S.HostClampsWidth = (Flags & 0x40) != 0;
  S.Handlers = (Flags & 0x80) != 0;
  S.MouseWalk = (Forms & 0x80) == 0;

  S.Width = ExtentOf(Forms & 3, Width);
  const int MaxForm = (Forms >> 2) & 3;
  S.MaxWidth = MaxForm == 0   ? 0
               : MaxForm == 1 ? MaxWidth % 800
               : MaxForm == 2 ? static_cast<std::int16_t>(MaxWidth)
                              : kMaxInt;
  switch ((Forms >> 4) & 3) {
    case 0: S.TabWidth = Tab % 16; break;
    case 1: S.TabWidth = Tab; break;
    case 2: S.TabWidth = kMaxInt - Tab; break;
    default: S.TabWidth = -static_cast<std::int32_t>(Tab); break;
  }
  S.FontSize = FontSizeOf(Font);
  S.LinkFontSize = FontSizeOf(LinkFont);
  S.HoverFontSize = (Forms & 0x40) != 0 ? FontSizeOf(HoverFont) : S.LinkFontSize;
  S.OnWidth = static_cast<TAction>(Actions & 7);
  S.OnHeight = static_cast<TAction>((Actions >> 3) & 7);
  S.OnPaintBackground = static_cast<TAction>((Actions >> 6) & 7);
  S.OnLinkClicked = static_cast<TAction>((Actions >> 9) & 7);
  S.Direction = static_cast<kx::TTextDirection>(((Actions >> 12) & 3) % 3);
  S.LineBreaking = (Actions & 0x4000) != 0 ? kx::lbUnicode : kx::lbWhiteSpace;
  return S;
}

kx::TFont FontOfSize(kx::TFont F, std::int32_t Size) {
  F.Size = Size;
  return F;
}

void ApplyProperties(TKxLabel& L, const TSettings& S) {
  L.SetAutoSizeWidth(S.AutoSizeWidth);
  L.SetAutoSizeHeight(S.AutoSizeHeight);
  L.SetCompressSpaces(S.CompressSpaces);
  L.SetTextAlignment(S.Alignment);
  L.SetTextDirection(S.Direction);
  L.SetLineBreaking(S.LineBreaking);
  L.SetTabWidth(S.TabWidth);
  L.SetMaxWidth(S.MaxWidth);
  L.SetWidth(S.Width);
  L.SetLinkFontNormal(FontOfSize(L.LinkFontNormal(), S.LinkFontSize));
  L.SetLinkFontHover(FontOfSize(L.LinkFontHover(), S.HoverFontSize));
}

// Structure that holds whenever the label is idle. Strict: no handler has
// run since the last complete layout, so the sizes follow the lines.
void CheckStructure(const TKxLabel& L, const TSettings& S, bool Strict) {
  std::set<const kx::TWordInfo*> Words;
  std::size_t LinkItems = 0;
  for (const auto& W : L.Words()) {
    Words.insert(W);
    if (W->LinkIndex > 0) ++LinkItems;
    KXFUZZ_CHECK(W->LinkIndex >= 0);
    if (W->IsDefaultFormat()) KXFUZZ_CHECK(W->LinkIndex == 0);
  }
  // A layout that cut words between grapheme clusters lays out items of its
  // own, and paint gives each of their link items a rectangle (which stay,
  // unpainted, when a later layout cuts fewer).
  const kx::TLayout& Layout = L.Layout();
  for (std::size_t I = 0; I < Layout.ItemCount(); ++I) Words.insert(&Layout.Word(I));
  KXFUZZ_CHECK(L.LinkRects().size() >= LinkItems);
  for (const auto& R : L.LinkRects()) KXFUZZ_CHECK(R->LinkIndex > 0);

  std::set<std::size_t> Placed;
  std::int32_t Y = 0;
  std::int32_t Widest = 0;
  for (const auto& Line : L.Lines()) {
    KXFUZZ_CHECK(Line.Height >= 0);
    Widest = std::max(Widest, Line.Width);
    const std::int64_t Bottom = std::min<std::int64_t>(static_cast<std::int64_t>(Y) + Line.Height, kMaxInt);
    for (const kx::TPlacedItem W : Line.Items) {
      KXFUZZ_CHECK(Words.count(&W.Word()) == 1);
      KXFUZZ_CHECK(Placed.insert(W.Index()).second);
      KXFUZZ_CHECK(W.Kind() != kx::TWordKind::Break);
      KXFUZZ_CHECK(W.Box().Width >= 0);
      KXFUZZ_CHECK(W.Rect().Right >= W.Rect().Left);
      if (Strict) {
        KXFUZZ_CHECK(W.Box().Height <= Line.Height);
        KXFUZZ_CHECK(W.Rect().Bottom == Bottom);
      }
    }
    Y = static_cast<std::int32_t>(Bottom);
  }
  KXFUZZ_CHECK(L.Lines().size() <= std::max(L.Words().size(), Layout.ItemCount()) + 1);
  if (!Strict) return;

  KXFUZZ_CHECK(!L.Lines().empty());
  KXFUZZ_CHECK(L.Height() == Y);
  if (S.AutoSizeHeight) KXFUZZ_CHECK(L.TextHeight() == L.Height() || L.TextHeight() == 0);
  if (S.AutoSizeWidth && !S.HostClampsWidth) {
    const std::int32_t Expected = (L.MaxWidth() != 0 && Widest > L.MaxWidth()) ? L.MaxWidth() : Widest;
    KXFUZZ_CHECK(L.Width() == Expected);
  }
}

// A paint fills exactly one link rectangle per drawn link item.
void CheckPaintedLinks(TKxLabel& L) {
  kx::TNullCanvas Canvas;
  L.Paint(Canvas);
  std::size_t Drawn = 0;
  for (const auto& Line : L.Lines())
    for (const kx::TPlacedItem W : Line.Items)
      if (!W.Text().empty() && W.LinkIndex() > 0) ++Drawn;
  std::size_t Painted = 0;
  for (const auto& R : L.LinkRects())
    if (R->Painted) ++Painted;
  KXFUZZ_CHECK(Painted == Drawn);
}

std::vector<std::int64_t> Snapshot(const TKxLabel& L) {
  std::vector<std::int64_t> Out{L.Width(), L.Height(), static_cast<std::int64_t>(L.Lines().size())};
  for (const auto& Line : L.Lines()) {
    Out.push_back(Line.Width);
    Out.push_back(Line.Height);
    Out.push_back(static_cast<std::int64_t>(Line.Items.size()));
    for (const kx::TPlacedItem W : Line.Items) {
      Out.push_back(static_cast<std::int64_t>(W.Index()));
      Out.insert(Out.end(), {W.Box().Left, W.Box().Top, W.Box().Width, W.Box().Height});
      Out.push_back(static_cast<std::int64_t>(W.Text().size()));
    }
  }
  for (const std::uint32_t P : L.Layout().ParagraphLines()) Out.push_back(P);
  for (const auto& Box : L.Layout().LinkBoxes())
    Out.insert(Out.end(), {Box.LinkIndex, Box.Rect.Left, Box.Rect.Top, Box.Rect.Right, Box.Rect.Bottom});
  return Out;
}

// Paints until two paints in a row leave the same layout.
bool Settle(TKxLabel& L) {
  kx::TNullCanvas Canvas;
  std::vector<std::int64_t> Before = Snapshot(L);
  for (int I = 0; I < 8; ++I) {
    L.Paint(Canvas);
    std::vector<std::int64_t> After = Snapshot(L);
    if (After == Before) return true;
    Before = std::move(After);
  }
  return false;
}

// The items of L are those that its caption gives (only the ellipsis may
// have shortened a word).
void CheckItemsFollowCaption(const TKxLabel& L) {
  kx::THeadlessHost Host;
  TKxLabel Fresh(Host, L.Font());
  Fresh.SetTextDirection(L.TextDirection());  // bidi pieces follow the direction
  Fresh.SetLineBreaking(L.LineBreaking());    // and so do the pieces between opportunities
  Fresh.SetCaption(L.Caption());
  KXFUZZ_CHECK(Fresh.Words().size() == L.Words().size());
  for (std::size_t I = 0; I < L.Words().size(); ++I) {
    const kx::TWordInfo& A = *L.Words()[I];
    const kx::TWordInfo& B = *Fresh.Words()[I];
    KXFUZZ_CHECK(A.Kind() == B.Kind());
    KXFUZZ_CHECK(A.LinkIndex == B.LinkIndex && A.FontSize == B.FontSize && A.Style == B.Style);
    if (A.Text() != B.Text()) {
      KXFUZZ_CHECK(A.Text().size() >= 3 && A.Text().ends_with(u"..."));
      KXFUZZ_CHECK(B.Text().starts_with(A.Text().substr(0, A.Text().size() - 3)));
    }
  }
}

// The text of an HTML fragment: tags dropped, <br> as a line feed, the
// four entities the fragment uses decoded.
std::string HtmlToText(const std::string& Html) {
  std::string Out;
  for (std::size_t I = 0; I < Html.size();) {
    if (Html[I] == '<') {
      const std::size_t End = Html.find('>', I);
      KXFUZZ_CHECK(End != std::string::npos);
      if (Html.compare(I, End + 1 - I, "<br>") == 0) Out += '\n';
      I = End + 1;
    } else if (Html[I] == '&') {
      const std::size_t End = Html.find(';', I);
      KXFUZZ_CHECK(End != std::string::npos);
      const std::string Name = Html.substr(I + 1, End - I - 1);
      KXFUZZ_CHECK(Name == "amp" || Name == "lt" || Name == "gt" || Name == "quot");
      Out += Name == "amp" ? '&' : Name == "lt" ? '<' : Name == "gt" ? '>' : '"';
      I = End + 1;
    } else {
      Out += Html[I++];
    }
  }
  return Out;
}

std::size_t Count(const std::string& Text, const std::string& Piece) {
  std::size_t N = 0;
  for (std::size_t At = Text.find(Piece); At != std::string::npos; At = Text.find(Piece, At + 1)) ++N;
  return N;
}

// A relayout keeps the widths earlier layouts measured: the lines are
// still those of a new label in the same state.
void CheckLikeANewLabel(TKxLabel& L, const TSettings& S) {
  kx::THeadlessHost Host;
  if (S.HostClampsWidth) Host.MaxApplyWidth = 300;
  TKxLabel Fresh(Host, L.Font());
  Fresh.SetLinkFonts(L.LinkFontNormal(), L.LinkFontHover());
  Fresh.SetAutoSizeWidth(L.AutoSizeWidth());
  Fresh.SetAutoSizeHeight(L.AutoSizeHeight());
  Fresh.SetCompressSpaces(L.CompressSpaces());
  Fresh.SetTextAlignment(L.TextAlignment());
  Fresh.SetTextDirection(L.TextDirection());
  Fresh.SetLineBreaking(L.LineBreaking());
  Fresh.SetTabWidth(L.TabWidth());
  Fresh.SetMaxWidth(L.MaxWidth());
  Fresh.SetWidth(L.Width());
  Fresh.SetCaption(L.Caption());
  Fresh.SetHoveredLink(L.HoveredLink());
  // A hover lays out the paragraphs of its links alone; a tab width there
  // and back lays out the whole text, which that must equal.
  Fresh.SetTabWidth(L.TabWidth() == kMaxInt ? 0 : L.TabWidth() + 1);
  Fresh.SetTabWidth(L.TabWidth());
  if (!Settle(L) || !Settle(Fresh)) return;
  KXFUZZ_CHECK(Snapshot(L) == Snapshot(Fresh));
}

// The label's caption and rules in a document whose lines do not wrap but
// are cut at MaxWidth.
void CheckElidedLines(const TKxLabel& L) {
  kx::TMarkupDocument Doc(L.Caption());
  Doc.SetFont(L.Font());
  Doc.SetLinkFonts(L.LinkFontNormal(), L.LinkFontHover());
  Doc.SetTextDirection(L.TextDirection());
  Doc.SetCompressSpaces(L.CompressSpaces());
  Doc.SetTabWidth(L.TabWidth());
  Doc.SetAlignment(L.TextAlignment());
  Doc.SetMaxWidth(L.MaxWidth() > 0 ? L.MaxWidth() : 60);
  Doc.SetElideLines(true);
  kx::TFixedMetrics Metrics;
  const kx::TLayout& Layout = Doc.Layout(Metrics);
  std::size_t Breaks = 0;
  for (std::size_t I = 0; I < Layout.ItemCount(); ++I)
    if (Layout.Word(I).Kind() == kx::TWordKind::Break) ++Breaks;
  KXFUZZ_CHECK(Layout.Lines().size() == Breaks + 1);
  std::set<std::size_t> Placed;
  std::size_t LinkItems = 0;
  for (const kx::TLineInfo& Line : Layout.Lines()) {
    // Where not even "..." has room, the first word shows it alone (at
    // either end of the line as shown: right-to-left lines are mirrored).
    const bool NoRoom = std::any_of(Line.Items.begin(), Line.Items.end(), [&](const kx::TPlacedItem W) {
      return Layout.Shortened(W.Index()) && W.Text() == u"...";
    });
    if (!NoRoom) KXFUZZ_CHECK(Line.Width <= Doc.MaxWidth());
    for (const kx::TPlacedItem W : Line.Items) {
      KXFUZZ_CHECK(Placed.insert(W.Index()).second);
      if (Layout.Shortened(W.Index())) {
        const std::u16string_view T = W.Text();
        KXFUZZ_CHECK(T.size() >= 3 && T.substr(T.size() - 3) == u"...");
      }
      if (W.LinkIndex() > 0 && !W.Text().empty()) ++LinkItems;
    }
  }
  KXFUZZ_CHECK(Layout.LinkBoxes().size() == LinkItems);
  KXFUZZ_CHECK(Doc.Size(Metrics).Width <= std::max(Doc.MaxWidth(), Layout.Widest()));
}

// Positions and points, words, the HTML and the selection of the text.
void CheckText(TKxLabel& L) {
  const std::int32_t N = L.TextLength();
  const std::u16string All = L.PlainText(0, N);
  KXFUZZ_CHECK(static_cast<std::int32_t>(All.size()) == N);
  const std::int32_t Step = std::max<std::int32_t>(1, N / 16);
  for (std::int32_t P = 0; P <= N; P += Step) {
    const kx::TCaretPlace Place = L.PointAtPosition(P);
    KXFUZZ_CHECK(Place.Line >= 0 && static_cast<std::size_t>(Place.Line) < std::max<std::size_t>(L.Lines().size(), 1));
    KXFUZZ_CHECK(Place.Top <= Place.Bottom);
    const kx::TTextRange Word = L.WordAt(P);
    KXFUZZ_CHECK(Word.From <= P && P <= Word.To && Word.To <= N);
    for (const kx::TCaretMove Move :
         {kx::TCaretMove::Left, kx::TCaretMove::WordRight, kx::TCaretMove::LineEnd, kx::TCaretMove::Down}) {
      const std::int32_t To = L.MovePosition(P, Move);
      KXFUZZ_CHECK(To >= 0 && To <= N);
    }
    if (L.Lines().empty()) continue;
    const kx::TLineInfo& Line = L.Lines()[static_cast<std::size_t>(Place.Line)];
    // Round trips hold where items stand in caption order at sane places.
    const bool Plain =
        !Line.RightToLeft && std::all_of(Line.Items.begin(), Line.Items.end(), [](const kx::TPlacedItem W) {
          return W.BidiLevel() == 0 && W.Rect().Left > -(1 << 28) && W.Rect().Right < (1 << 28);
        });
    // Only positions between characters (grapheme clusters) are reached.
    const bool Boundary = P == 0 || L.MovePosition(L.MovePosition(P, kx::TCaretMove::Left), kx::TCaretMove::Right) == P;
    if (!Plain || !Boundary || Line.Items.empty()) continue;
    KXFUZZ_CHECK(Place.X >= Line.Items.front().Rect().Left && Place.X <= Line.Items.back().Rect().Right);
    const std::int32_t Back = L.PositionAtPoint(Place.X, Place.Top);
    const kx::TCaretPlace Again = L.PointAtPosition(Back);
    // Where a line wraps without white space (ideographs), its end and
    // the next line's start are one position, shown at the latter.
    const bool NextLineStart = Again.Line == Place.Line + 1 && L.MovePosition(Back, kx::TCaretMove::LineStart) == Back;
    KXFUZZ_CHECK((Again.X == Place.X && Again.Line == Place.Line) || NextLineStart);
  }
  const std::string Html = L.HtmlText(0, N);
  KXFUZZ_CHECK(Count(Html, "<span") == Count(Html, "</span>"));
  KXFUZZ_CHECK(Count(Html, "<a") == Count(Html, "</a>"));
  const bool Controls = std::any_of(All.begin(), All.end(),
                                    [](char16_t C) { return (C < 0x20 && C != u'\t' && C != u'\n') || C == 0x7F; });
  // In UTF-16: a surrogate pair split by a tag is two unpaired surrogates
  // in the HTML, each written as its own three-byte form.
  if (!Controls) KXFUZZ_CHECK(kx::Utf8ToWide(HtmlToText(Html)) == All);
  L.SetSelectable(true);
  L.SelectAll();
  KXFUZZ_CHECK(L.SelectedText() == All);
  kx::TRecordingCanvas Canvas;
  L.Paint(Canvas);
  L.SetSelectable(false);
}

// Handlers that meddle, a bounded number of times.
class THandlers {
 public:
  THandlers(std::unique_ptr<TKxLabel>& Owner, const TSettings& S, std::u16string Caption)
      : FOwner(Owner), FSettings(S), FCaption(std::move(Caption)) {}

  void Attach(TKxLabel& L) {
    if (FSettings.OnWidth != TAction::None)
      L.OnWidthChanged = [this](TKxLabel& Sender) { Act(Sender, FSettings.OnWidth); };
    if (FSettings.OnHeight != TAction::None)
      L.OnHeightChanged = [this](TKxLabel& Sender) { Act(Sender, FSettings.OnHeight); };
    if (FSettings.OnPaintBackground != TAction::None)
      L.OnPaintBackground = [this](TKxLabel& Sender, kx::ICanvas&, std::int32_t, std::int32_t) {
        Act(Sender, FSettings.OnPaintBackground);
      };
    L.OnLinkClicked = [this](TKxLabel& Sender, std::int32_t LinkIndex, std::u16string Text) {
      KXFUZZ_CHECK(LinkIndex > 0);
      KXFUZZ_CHECK(Text == Sender.GetLinkText(LinkIndex));
      Act(Sender, FSettings.OnLinkClicked);
    };
  }

 private:
  void Act(TKxLabel& L, TAction Action) {
    KXFUZZ_CHECK(FOwner.get() == &L);
    if (FBudget == 0) return;
    --FBudget;
    ++FTurn;
    switch (Action) {
      case TAction::None: break;
      case TAction::SetCaption:
        L.SetCaption(std::u16string_view(FCaption).substr(0, FCaption.size() * (FTurn % 4) / 4));
        break;
      case TAction::SetWidth: L.SetWidth(L.Width() / 2 + static_cast<std::int32_t>(FTurn) * 7); break;
      case TAction::ToggleProperty:
        L.SetCompressSpaces(!L.CompressSpaces());
        // A nested handler may have deleted the label.
        if (FOwner.get() == &L) L.SetTextAlignment(static_cast<kx::TAlignment>((L.TextAlignment() + 1) % 3));
        if (FOwner.get() == &L) L.SetTextDirection(static_cast<kx::TTextDirection>((L.TextDirection() + 1) % 3));
        if (FOwner.get() == &L && (FTurn & 4) != 0)
          L.SetLineBreaking(L.LineBreaking() == kx::lbUnicode ? kx::lbWhiteSpace : kx::lbUnicode);
        break;
      case TAction::Delete: FOwner.reset(); break;
      case TAction::Pipeline:
        L.Rebuild();
        if (FOwner.get() == &L) L.LayoutLines();
        break;
      case TAction::SetFont: L.SetFont(FontOfSize(L.Font(), L.Font().Size + 1)); break;
      case TAction::Paint: {
        kx::TNullCanvas Canvas;
        L.Paint(Canvas);
        break;
      }
    }
  }

  std::unique_ptr<TKxLabel>& FOwner;
  const TSettings& FSettings;
  std::u16string FCaption;
  unsigned FBudget = 12;
  unsigned FTurn = 0;
};

// Hovers and clicks the middle of every painted link rectangle (up to
// Links of them).
void MouseWalk(std::unique_ptr<TKxLabel>& Owner, bool Checked, std::size_t Links) {
  kx::TNullCanvas Canvas;
  for (std::size_t I = 0; I < Links && Owner && I < Owner->LinkRects().size(); ++I) {
    Owner->Paint(Canvas);
    if (!Owner || I >= Owner->LinkRects().size()) return;
    const kx::TLinkRect R = *Owner->LinkRects()[I];
    if (!R.Painted) continue;
    const std::int32_t X = static_cast<std::int32_t>((static_cast<std::int64_t>(R.Rect.Left) + R.Rect.Right) / 2);
    const std::int32_t Y = static_cast<std::int32_t>((static_cast<std::int64_t>(R.Rect.Top) + R.Rect.Bottom) / 2);
    const bool Inside = X >= 0 && Y >= 0 && X <= Owner->Width() && Y <= Owner->Height();
    // One link is hovered at a time: the first whose painted box holds the
    // point (left and right edges included, top and bottom not).
    std::int32_t First = 0;
    for (const auto& Other : Owner->LinkRects()) {
      const kx::TRect& B = Other->Rect;
      if (Other->Painted && B.Left <= X && X <= B.Right && B.Top < Y && Y < B.Bottom) {
        First = Other->LinkIndex;
        break;
      }
    }
    Owner->MouseMove(0, X, Y);
    if (!Owner) return;
    if (Checked && Inside && R.Rect.Bottom - R.Rect.Top >= 2) {
      KXFUZZ_CHECK(Owner->Cursor() == kx::crHandPoint);
      KXFUZZ_CHECK(Owner->IsLinkHovered(First));
      KXFUZZ_CHECK(Owner->HoveredLink() == First);
    }
    Owner->Paint(Canvas);
    if (!Owner) return;
    Owner->MouseDown(kx::mbLeft, kx::ssLeft, X, Y);
    Owner->MouseUp(kx::mbLeft, 0, X, Y);
    if (!Owner) return;
    KXFUZZ_CHECK(Owner->PressedRectIndex() == -1);
  }
  if (!Owner) return;
  Owner->MouseLeave();
  if (!Owner) return;
  for (const auto& R : Owner->LinkRects()) KXFUZZ_CHECK(!R->Hovered);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  kxfuzz::TByteReader In(Data, Size);
  kxfuzz::TCheckSample Sample(Data, Size);
  const TSettings S = ReadSettings(In);
  const std::u16string Caption = kxfuzz::CaptionFromBytes(In.Rest(), In.RestSize());

  kx::THeadlessHost Host;
  if (S.HostClampsWidth) Host.MaxApplyWidth = 300;
  kx::TFont Font;
  Font.Size = S.FontSize;
  auto Owner = std::make_unique<TKxLabel>(Host, Font);

  // Without handlers: the strict checks.
  if (!S.PropertiesAfterCaption) ApplyProperties(*Owner, S);
  Owner->SetCaption(Caption);
  if (S.PropertiesAfterCaption) ApplyProperties(*Owner, S);
  CheckStructure(*Owner, S, true);
  CheckPaintedLinks(*Owner);
  KXFUZZ_CHECK(Settle(*Owner));
  CheckStructure(*Owner, S, true);
  if (Sample.Take(3)) CheckText(*Owner);
  if (Sample.Take(3)) CheckElidedLines(*Owner);
  if (S.MouseWalk) {
    MouseWalk(Owner, true, Sample.Take(4) ? 16 : 3);
    CheckStructure(*Owner, S, false);
  }
  // Relayouts that keep measured widths, against a new label at one of
  // the four states.
  const unsigned Compared = Sample.Pick(4);
  if (Compared == 0 || Compared == 4) CheckLikeANewLabel(*Owner, S);
  Owner->SetHoveredLink(3);
  if (Compared == 1 || Compared == 4) CheckLikeANewLabel(*Owner, S);
  Owner->SetCompressSpaces(!Owner->CompressSpaces());
  Owner->SetWidth(Owner->Width() / 2 + 7);
  if (Compared == 2 || Compared == 4) CheckLikeANewLabel(*Owner, S);
  Owner->SetTabWidth(Owner->TabWidth() / 3 + 1);
  Owner->SetHoveredLink(2);
  Owner->SetMaxWidth(Owner->MaxWidth() == 0 ? 60 : 0);
  if (Compared == 3 || Compared == 4) CheckLikeANewLabel(*Owner, S);
  Owner->SetHoveredLink(0);
  if (!S.Handlers) return 0;

  // With handlers that meddle in the middle of events.
  THandlers Handlers(Owner, S, Caption);
  Handlers.Attach(*Owner);
  Owner->SetCaption(Caption + u" <a>x</a>");
  if (Owner) Owner->SetWidth(S.Width / 3 + 10);
  if (Owner) MouseWalk(Owner, false, 16);
  if (Owner) Owner->SetCaption(std::u16string_view(Caption).substr(0, Caption.size() / 2));
  if (Owner) Owner->SetMaxWidth(S.MaxWidth / 2);
  if (!Owner) return 0;

  Owner->OnWidthChanged = nullptr;
  Owner->OnHeightChanged = nullptr;
  Owner->OnPaintBackground = nullptr;
  Owner->OnLinkClicked = nullptr;
  CheckStructure(*Owner, S, false);
  Settle(*Owner);
  CheckStructure(*Owner, S, false);
  CheckItemsFollowCaption(*Owner);
  if (Sample.Take(2)) CheckText(*Owner);
  return 0;
}
