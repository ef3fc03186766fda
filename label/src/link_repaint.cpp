// SPDX-License-Identifier: MIT
// The repaint after a link's hover mark changed: when the relayout in the
// other font moved nothing but that link's items, only their boxes are
// repainted. The same for a change of the link fonts, over every link: the
// rebuild makes the same items again (they follow from the caption and the
// text font alone), and when the layout moved nothing but link items, only
// the links' boxes are repainted.
//
// Why comparing the link's paragraphs is enough: the hover font is used for
// the link's items alone, and the layout reads the items in caption order,
// closing a line for good before it starts the next. Everything before the
// paragraph of the link's first item is laid out as before. After the break
// that ends the paragraph of its last item the layout starts an empty line
// at the left edge, so when that happens at the same line and height as
// before, the rest is laid out as before too (the label's size, which the
// alignment reads, being unchanged). In between, the lines and the items
// are compared one by one. When more than the link's items moved, but not
// the label's width, what changed lies from the top of the link's first
// paragraph down.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "kxlabel/label.h"
#include "label_state.h"

namespace kx {

namespace {

TRect Union(const TRect& A, const TRect& B) {
  return TRect{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
               std::max(A.Bottom, B.Bottom)};
}

// The line after paragraph P's lines: the next paragraph's first, or the
// end.
std::uint32_t ParagraphEndLine(const std::vector<std::uint32_t>& ParagraphLines, std::uint32_t P,
                               std::size_t LineCount) {
  return P + 1 < ParagraphLines.size() ? ParagraphLines[P + 1] : static_cast<std::uint32_t>(LineCount);
}

// What a relayout for a change of link N's hover mark, or a rebuild for a
// change of the link fonts (N = 0: every link), is compared with.
struct TLinkSnapshot {
  // What places a line's items, besides the items themselves: where its
  // items are in the placed list and how high it is (which places the lines
  // below). Its width is only where its last item ends.
  struct TLineRecord {
    std::uint32_t Begin = 0;
    std::uint32_t Count = 0;
    std::int32_t Height = 0;
    bool RightToLeft = false;
    friend bool operator==(const TLineRecord&, const TLineRecord&) = default;
  };

  static TLineRecord RecordOf(const TLineInfo& Line) {
    return TLineRecord{Line.Items.First(), static_cast<std::uint32_t>(Line.Items.size()), Line.Height,
                       Line.RightToLeft};
  }

  std::int32_t Link = 0;  // 0: every link
  std::uint64_t Build = 0;
  // Every link: what the rebuilt items follow from.
  const detail::TCaptionText* Caption = nullptr;
  std::size_t WordCount = 0;
  TFont Font;
  TTextDirection Direction = tdAuto;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::size_t LineCount = 0;
  std::size_t PlacedCount = 0;
  // The link's paragraphs: their items (caption order) and their lines.
  std::uint32_t FirstItem = 0;
  std::uint32_t EndItem = 0;
  std::uint32_t FirstParagraph = 0;
  std::uint32_t LastParagraph = 0;
  std::uint32_t FirstLine = 0;
  std::uint32_t EndLine = 0;
  std::vector<TLineRecord> Lines;
  std::vector<std::uint32_t> Placed;  // the placed items of those lines
  std::vector<TRect> Boxes;           // of the items FirstItem to EndItem
};

// A layout left for later, or a label whose lines are not those of its
// items, has nothing to compare with.
bool SnapshotLink(const TKxLabel& Label, const detail::TLabelState& S, std::int32_t N, TLinkSnapshot& Before) {
  if (!S.FInitialized || S.FHost.IsLoading() || S.FRebuilding || S.FInLayout || S.FLayoutPending || S.FRebuildRequested)
    return false;
  const TLayout& L = S.FLayout;
  const std::vector<std::uint32_t>& ParagraphLines = L.ParagraphLines();
  const std::vector<TLineInfo>& Lines = L.Lines();
  if (L.ItemCount() != S.FWords.size()) return false;
  std::uint32_t First = 0;
  auto End = static_cast<std::uint32_t>(S.FWords.size());
  std::uint32_t FirstParagraph = 0;
  std::uint32_t LastParagraph = 0;
  if (N == 0) {
    // The focus frame of a link is drawn round its boxes.
    if (ParagraphLines.empty() || S.FWords.size() > UINT32_MAX || (S.FKeyboardLinks && S.FFocusedLink > 0))
      return false;
    LastParagraph = static_cast<std::uint32_t>(ParagraphLines.size() - 1);
  } else {
    if (N < 0 || static_cast<std::size_t>(N) >= S.FItems.LinkSpans.size()) return false;
    const detail::TLinkSpan& Span = S.FItems.LinkSpans[static_cast<std::size_t>(N)];
    if (!Span.Any || Span.Last >= S.FWords.size()) return false;
    First = Span.First;
    while (First > 0 && S.FWords[First - 1].Kind() != TWordKind::Break) --First;
    FirstParagraph = LastParagraph = Span.Paragraph;
    for (std::uint32_t I = Span.First; I < Span.Last; ++I)
      if (S.FWords[I].Kind() == TWordKind::Break) ++LastParagraph;
    End = Span.Last + 1;
    while (End < S.FWords.size() && S.FWords[End].Kind() != TWordKind::Break) ++End;
    if (LastParagraph >= ParagraphLines.size()) return false;
  }
  const std::uint32_t FirstLine = ParagraphLines[FirstParagraph];
  const std::uint32_t EndLine = ParagraphEndLine(ParagraphLines, LastParagraph, Lines.size());
  if (FirstLine > EndLine || EndLine > Lines.size()) return false;

  Before.Link = N;
  Before.Build = S.FBuildCount;
  Before.Caption = S.FItems.Caption.get();
  Before.WordCount = S.FWords.size();
  Before.Font = S.FFont;
  Before.Direction = S.FTextDirection;
  Before.Width = Label.Width();
  Before.Height = Label.Height();
  Before.LineCount = Lines.size();
  Before.PlacedCount = L.Placed().size();
  Before.FirstItem = First;
  Before.EndItem = End;
  Before.FirstParagraph = FirstParagraph;
  Before.LastParagraph = LastParagraph;
  Before.FirstLine = FirstLine;
  Before.EndLine = EndLine;
  Before.Lines.clear();
  for (std::uint32_t K = FirstLine; K < EndLine; ++K) Before.Lines.push_back(TLinkSnapshot::RecordOf(Lines[K]));
  const std::size_t PlacedFrom = FirstLine < Lines.size() ? Lines[FirstLine].Items.First() : L.Placed().size();
  const std::size_t PlacedTo = EndLine < Lines.size() ? Lines[EndLine].Items.First() : L.Placed().size();
  if (PlacedFrom > PlacedTo || PlacedTo > L.Placed().size()) return false;
  Before.Placed.assign(L.Placed().begin() + static_cast<std::ptrdiff_t>(PlacedFrom),
                       L.Placed().begin() + static_cast<std::ptrdiff_t>(PlacedTo));
  Before.Boxes.clear();
  Before.Boxes.reserve(End - First);
  for (std::uint32_t I = First; I < End; ++I) Before.Boxes.push_back(L.ItemRect(I));
  return true;
}

// True when the relayout moved nothing but the snapshot's link items;
// Parts gets what to repaint: their old and new boxes.
bool OnlyLinkChanged(const TKxLabel& Label, const detail::TLabelState& S, const TLinkSnapshot& Before,
                     std::vector<TRect>& Parts) {
  // Event handlers of the layout may have changed anything.
  if (S.FInLayout || S.FLayoutPending || S.FRebuildRequested) return false;
  // A hover change lays out the same items; a link font write builds them
  // once more, from the same caption and text font.
  if (S.FBuildCount != Before.Build + (Before.Link == 0 ? 1 : 0)) return false;
  if (Before.Link == 0 &&
      (S.FItems.Caption.get() != Before.Caption || S.FWords.size() != Before.WordCount || S.FFont != Before.Font ||
       S.FTextDirection != Before.Direction || (S.FKeyboardLinks && S.FFocusedLink > 0)))
    return false;
  const TLayout& L = S.FLayout;
  const std::vector<TLineInfo>& Lines = L.Lines();
  if (L.ItemCount() != S.FWords.size()) return false;
  if (Label.Width() != Before.Width || Label.Height() != Before.Height) return false;
  if (Lines.size() != Before.LineCount || L.Placed().size() != Before.PlacedCount) return false;
  const std::vector<std::uint32_t>& ParagraphLines = L.ParagraphLines();
  if (Before.LastParagraph >= ParagraphLines.size()) return false;
  if (ParagraphLines[Before.FirstParagraph] != Before.FirstLine ||
      ParagraphEndLine(ParagraphLines, Before.LastParagraph, Lines.size()) != Before.EndLine)
    return false;
  std::size_t At = 0;  // in Before.Placed
  // Selected link text is highlighted over the whole height of its line,
  // and a selected line end is as wide as a space in the font of the text
  // before it: with a selection, the lines of the link are repainted whole.
  const bool WholeLines = Label.HasSelection();
  for (std::uint32_t K = Before.FirstLine; K < Before.EndLine; ++K) {
    const TLineInfo& Line = Lines[K];
    if (!(TLinkSnapshot::RecordOf(Line) == Before.Lines[K - Before.FirstLine])) return false;
    std::size_t LineParts = Parts.size();  // the parts of this line start here
    for (const TPlacedItem Item : Line.Items) {
      if (At >= Before.Placed.size() || Item.Index() != Before.Placed[At]) return false;
      ++At;
      const std::size_t I = Item.Index();
      if (I < Before.FirstItem || I >= Before.EndItem) return false;
      if (Item.Text().empty()) continue;  // draws nothing
      const TRect& Old = Before.Boxes[I - Before.FirstItem];
      const TRect New = Item.Rect();
      if (Before.Link == 0 ? Item.LinkIndex() == 0 : Item.LinkIndex() != Before.Link) {
        if (New != Old) return false;
        continue;
      }
      TRect Part = Union(Old, New);
      if (WholeLines) Part = Union(Part, TRect{0, Part.Bottom - Line.Height, Label.Width(), Part.Bottom});
      // Neighbouring items of the link make one part.
      if (Parts.size() > LineParts) {
        TRect& Last = Parts.back();
        if (Last.Top == Part.Top && Last.Bottom == Part.Bottom && Part.Left <= Last.Right && Last.Left <= Part.Right) {
          Last = Union(Last, Part);
          continue;
        }
      }
      Parts.push_back(Part);
    }
  }
  return At == Before.Placed.size();
}

// When a hover relayout moved more than the link's items but kept the
// label's size: the lines above the link's first paragraph are laid out
// and aligned as before (see the top of the file), so what changed lies
// from that paragraph's top down to the bottom of the label. False when
// that is the whole label or nothing can be told.
bool ChangedFromParagraphDown(const TKxLabel& Label, const detail::TLabelState& S, const TLinkSnapshot& Before,
                              TRect& Part) {
  if (Before.Link == 0 || S.FInLayout || S.FLayoutPending || S.FRebuildRequested) return false;
  if (S.FBuildCount != Before.Build || Label.Width() != Before.Width || Label.Height() != Before.Height) return false;
  const TLayout& L = S.FLayout;
  const std::vector<TLineInfo>& Lines = L.Lines();
  if (L.ItemCount() != S.FWords.size() || Before.FirstLine >= Lines.size()) return false;
  if (Before.FirstParagraph >= L.ParagraphLines().size() ||
      L.ParagraphLines()[Before.FirstParagraph] != Before.FirstLine)
    return false;
  std::int64_t Top = 0;
  for (std::uint32_t K = 0; K < Before.FirstLine; ++K) Top += Lines[K].Height;
  if (Top <= 0 || Top >= Label.Height()) return false;
  Part = TRect{0, static_cast<std::int32_t>(Top), Label.Width(), Label.Height()};
  return true;
}

// Asks for the repaint of what changed since Before was taken (Comparable
// true), or of the whole label.
void RepaintChangedLinks(const TKxLabel& Label, const detail::TLabelState& S, bool Comparable,
                         const TLinkSnapshot& Before) {
  std::vector<TRect> Parts;
  TRect Below;
  // Nothing to repaint still asks for a repaint, as a write of the link
  // fonts always does.
  const bool OnlyLink = Comparable && OnlyLinkChanged(Label, S, Before, Parts);
  if (OnlyLink && !Parts.empty()) {
    for (const TRect& Part : Parts) S.FHost.InvalidateRect(Part);
  } else if (Comparable && !OnlyLink && ChangedFromParagraphDown(Label, S, Before, Below)) {
    S.FHost.InvalidateRect(Below);
  } else {
    S.FHost.Invalidate();
  }
}

}  // namespace

void TKxLabel::RelayoutLink(std::int32_t N) {
  const auto Alive = d->FAlive;
  TLinkSnapshot Before;
  const bool Comparable = N > 0 && SnapshotLink(*this, *d, N, Before);
  LayoutLines();
  if (*Alive) RepaintChangedLinks(*this, *d, Comparable, Before);
}

void TKxLabel::LinkFontsChanged() {
  const auto Alive = d->FAlive;
  TLinkSnapshot Before;
  const bool Comparable = SnapshotLink(*this, *d, 0, Before);
  Rebuild();
  if (*Alive) RepaintChangedLinks(*this, *d, Comparable, Before);
}

}  // namespace kx
