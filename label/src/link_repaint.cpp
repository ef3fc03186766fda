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
// are compared one by one.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "kxlabel/label.h"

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

}  // namespace

struct TKxLabel::TLinkSnapshot {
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

  std::int32_t Link = 0;  // 0: every link
  std::uint64_t Build = 0;
  // Every link: what the rebuilt items follow from.
  const std::u16string* Caption = nullptr;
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

bool TKxLabel::SnapshotLink(std::int32_t N, TLinkSnapshot& Before) const {
  // A layout left for later, or a label whose lines are not those of its
  // items, has nothing to compare with.
  if (Blocked() || FRebuilding || FInLayout || FLayoutPending || FRebuildRequested) return false;
  std::uint32_t First = 0;
  auto End = static_cast<std::uint32_t>(FWords.size());
  std::uint32_t FirstParagraph = 0;
  std::uint32_t LastParagraph = 0;
  if (N == 0) {
    // The focus frame of a link is drawn round its boxes.
    if (FParagraphLines.empty() || FWords.size() > UINT32_MAX || (FKeyboardLinks && FFocusedLink > 0)) return false;
    LastParagraph = static_cast<std::uint32_t>(FParagraphLines.size() - 1);
  } else {
    if (N < 0 || static_cast<std::size_t>(N) >= FLinkSpans.size()) return false;
    const TLinkSpan& Span = FLinkSpans[static_cast<std::size_t>(N)];
    if (!Span.Any || Span.Last >= FWords.size()) return false;
    First = Span.First;
    while (First > 0 && FWords[First - 1].Kind() != TWordKind::Break) --First;
    FirstParagraph = LastParagraph = Span.Paragraph;
    for (std::uint32_t I = Span.First; I < Span.Last; ++I)
      if (FWords[I].Kind() == TWordKind::Break) ++LastParagraph;
    End = Span.Last + 1;
    while (End < FWords.size() && FWords[End].Kind() != TWordKind::Break) ++End;
    if (LastParagraph >= FParagraphLines.size()) return false;
  }
  const std::uint32_t FirstLine = FParagraphLines[FirstParagraph];
  const std::uint32_t EndLine = ParagraphEndLine(FParagraphLines, LastParagraph, FLines.size());
  if (FirstLine > EndLine || EndLine > FLines.size()) return false;

  Before.Link = N;
  Before.Build = FBuildCount;
  Before.Caption = FItemsCaption.get();
  Before.WordCount = FWords.size();
  Before.Font = FFont;
  Before.Direction = FTextDirection;
  Before.Width = Width();
  Before.Height = Height();
  Before.LineCount = FLines.size();
  Before.PlacedCount = FPlaced.Index.size();
  Before.FirstItem = First;
  Before.EndItem = End;
  Before.FirstParagraph = FirstParagraph;
  Before.LastParagraph = LastParagraph;
  Before.FirstLine = FirstLine;
  Before.EndLine = EndLine;
  Before.Lines.clear();
  for (std::uint32_t L = FirstLine; L < EndLine; ++L) {
    const TLineInfo& Line = *FLines[L];
    Before.Lines.push_back(
        TLinkSnapshot::TLineRecord{Line.Items.FBegin, Line.Items.FCount, Line.Height, Line.RightToLeft});
  }
  const std::size_t PlacedFrom = FirstLine < FLines.size() ? FLines[FirstLine]->Items.FBegin : FPlaced.Index.size();
  const std::size_t PlacedTo = EndLine < FLines.size() ? FLines[EndLine]->Items.FBegin : FPlaced.Index.size();
  if (PlacedFrom > PlacedTo || PlacedTo > FPlaced.Index.size()) return false;
  Before.Placed.assign(FPlaced.Index.begin() + static_cast<std::ptrdiff_t>(PlacedFrom),
                       FPlaced.Index.begin() + static_cast<std::ptrdiff_t>(PlacedTo));
  Before.Boxes.clear();
  Before.Boxes.reserve(End - First);
  for (std::uint32_t I = First; I < End; ++I) Before.Boxes.push_back(FWords[I].Rect());
  return true;
}

bool TKxLabel::OnlyLinkChanged(const TLinkSnapshot& Before, std::vector<TRect>& Parts) const {
  // Event handlers of the layout may have changed anything.
  if (FInLayout || FLayoutPending || FRebuildRequested) return false;
  // A hover change lays out the same items; a link font write builds them
  // once more, from the same caption and text font.
  if (FBuildCount != Before.Build + (Before.Link == 0 ? 1 : 0)) return false;
  if (Before.Link == 0 &&
      (FItemsCaption.get() != Before.Caption || FWords.size() != Before.WordCount || FFont != Before.Font ||
       FTextDirection != Before.Direction || (FKeyboardLinks && FFocusedLink > 0)))
    return false;
  if (Width() != Before.Width || Height() != Before.Height) return false;
  if (FLines.size() != Before.LineCount || FPlaced.Index.size() != Before.PlacedCount) return false;
  if (Before.LastParagraph >= FParagraphLines.size()) return false;
  if (FParagraphLines[Before.FirstParagraph] != Before.FirstLine ||
      ParagraphEndLine(FParagraphLines, Before.LastParagraph, FLines.size()) != Before.EndLine)
    return false;
  std::size_t At = 0;  // in Before.Placed
  // Selected link text is highlighted over the whole height of its line,
  // and a selected line end is as wide as a space in the font of the text
  // before it: with a selection, the lines of the link are repainted whole.
  const bool WholeLines = HasSelection();
  for (std::uint32_t L = Before.FirstLine; L < Before.EndLine; ++L) {
    const TLineInfo& Line = *FLines[L];
    if (!(TLinkSnapshot::TLineRecord{Line.Items.FBegin, Line.Items.FCount, Line.Height, Line.RightToLeft} ==
          Before.Lines[L - Before.FirstLine]))
      return false;
    const std::uint32_t* Placed = FPlaced.Index.data() + Line.Items.FBegin;
    std::size_t LineParts = Parts.size();  // the parts of this line start here
    for (std::uint32_t K = 0; K < Line.Items.FCount; ++K, ++At) {
      if (At >= Before.Placed.size() || Placed[K] != Before.Placed[At]) return false;
      const std::uint32_t I = Placed[K];
      if (I < Before.FirstItem || I >= Before.EndItem) return false;
      const TWordInfo& W = FWords[I];
      if (W.Text().empty()) continue;  // draws nothing
      const TRect& Old = Before.Boxes[I - Before.FirstItem];
      if (Before.Link == 0 ? W.LinkIndex == 0 : W.LinkIndex != Before.Link) {
        if (W.Rect() != Old) return false;
        continue;
      }
      TRect Part = Union(Old, W.Rect());
      if (WholeLines) Part = Union(Part, TRect{0, Part.Bottom - Line.Height, Width(), Part.Bottom});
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

void TKxLabel::RepaintChangedLinks(bool Comparable, const TLinkSnapshot& Before) {
  std::vector<TRect> Parts;
  // Nothing to repaint still asks for a repaint, as a write of the link
  // fonts always does.
  if (!Comparable || !OnlyLinkChanged(Before, Parts) || Parts.empty()) {
    FHost.Invalidate();
    return;
  }
  for (const TRect& Part : Parts) FHost.InvalidateRect(Part);
}

void TKxLabel::RelayoutLink(std::int32_t N) {
  const auto Alive = FAlive;
  TLinkSnapshot Before;
  const bool Comparable = N > 0 && SnapshotLink(N, Before);
  LayoutLines();
  if (*Alive) RepaintChangedLinks(Comparable, Before);
}

void TKxLabel::LinkFontsChanged() {
  const auto Alive = FAlive;
  TLinkSnapshot Before;
  const bool Comparable = SnapshotLink(0, Before);
  Rebuild();
  if (*Alive) RepaintChangedLinks(Comparable, Before);
}

}  // namespace kx
