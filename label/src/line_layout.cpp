// SPDX-License-Identifier: MIT
// LayoutLines: measures the word items, breaks them into lines, stacks the
// lines, sizes the label (with its size events) and aligns the text.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bidi.h"
#include "event_call.h"
#include "kxlabel/label.h"
#include "kxlabel/saturating.h"
#include "scope_exit.h"

namespace kx {

namespace {

constexpr std::int32_t kDefaultTabStop = 50;
constexpr std::u16string_view kEllipsis = u"...";

// Blank: every code unit is U+0020 or below (spaces and control characters).
bool IsBlank(std::u16string_view S) {
  return std::all_of(S.begin(), S.end(), [](char16_t C) { return C <= u' '; });
}

bool IsHighSurrogate(char16_t C) { return C >= 0xD800 && C <= 0xDBFF; }
bool IsLowSurrogate(char16_t C) { return C >= 0xDC00 && C <= 0xDFFF; }

// True when a prefix of N code units would end inside a surrogate pair.
bool SplitsPair(std::u16string_view S, std::size_t N) {
  return N > 0 && N < S.size() && IsHighSurrogate(S[N - 1]) && IsLowSurrogate(S[N]);
}

TRect MeasuredRect(ITextMeasurer& Measurer, std::u16string_view S, const TFont& Font) {
  const TTextExtent E = Measurer.MeasureLine(S, Font);
  return TRect{0, 0, E.Width, E.Height};
}

// The box of Count spaces, Count greater than Piece.size() (Piece holds
// spaces only): whole pieces and the rest measured once each, the widths
// added up to kMaxTextExtent. A huge TabWidth so costs two measurements.
TRect MeasuredSpaces(ITextMeasurer& Measurer, std::int64_t Count, std::u16string_view Piece, const TFont& Font) {
  const auto N = static_cast<std::int64_t>(Piece.size());
  const TTextExtent Whole = Measurer.MeasureLine(Piece, Font);
  const TTextExtent Rest = Measurer.MeasureLine(Piece.substr(0, static_cast<std::size_t>(Count % N)), Font);
  const std::int64_t Pieces = Count / N;
  std::int64_t Width = kMaxTextExtent;
  if (Whole.Width == 0 || Pieces <= (kMaxTextExtent - Rest.Width) / Whole.Width)
    Width = Pieces * Whole.Width + Rest.Width;
  return TRect{0, 0, static_cast<std::int32_t>(Width), Whole.Height};
}

std::int32_t NextDefaultTabStop(std::int32_t X) {
  return ClampToInt32((static_cast<std::int64_t>(X) / kDefaultTabStop + 1) * kDefaultTabStop);
}

// The passes before this one place a line's items left to right in caption
// order, from the paragraph's start edge: the logical layout. Here they go
// to their visual places. The items stay side by side (tabs keep their
// widths), but their order is the one of the bidirectional algorithm, and
// a right-to-left line is mirrored across the label's width: its start,
// tab positions and hanging indent count from the right edge, and the
// alignment's left and right become start and end. The buffers are the
// caller's, kept from line to line.
// Gives true when the line's items are to be shown in the order Visual.
bool ShowInVisualOrder(TLineInfo& Line, std::int32_t LabelWidth, std::vector<std::uint8_t>& Levels,
                       std::vector<std::int32_t>& Order, std::vector<TWordInfo*>& Visual) {
  const TLineItems& Items = Line.Items;
  if (Items.empty()) return false;
  const bool Mixed =
      std::any_of(Items.begin(), Items.end(), [](const TWordInfo* W) { return (W->BidiLevel & 1) != 0; });
  if (!Line.RightToLeft && !Mixed) return false;
  Levels.clear();
  for (const TWordInfo* W : Items) Levels.push_back(W->BidiLevel);
  detail::VisualOrder(Levels, Order);
  Visual.clear();
  for (const std::int32_t I : Order) Visual.push_back(Items[static_cast<std::size_t>(I)]);
  std::int32_t X = Line.RightToLeft ? SatSub(LabelWidth, Items.back()->Rect().Right) : Items.front()->Rect().Left;
  for (TWordInfo* W : Visual) {
    W->OffsetX(SatSub(X, W->Rect().Left));
    X = W->Rect().Right;
  }
  return true;
}

}  // namespace

void TKxLabel::PlaceItem(TLineInfo& Line, TWordInfo& Item) {
  // Only the last line grows: its items are the end of the list.
  FPlaced.Index.push_back(static_cast<std::uint32_t>(&Item - FWords.data()));
  ++Line.Items.FCount;
}

void TKxLabel::KeepItems(TLineInfo& Line, std::size_t Count) {
  FPlaced.Index.resize(Line.Items.FBegin + Count);
  Line.Items.FCount = static_cast<std::uint32_t>(Count);
}

void TKxLabel::ReorderItems(TLineInfo& Line, const std::vector<TWordInfo*>& Order) {
  for (std::size_t I = 0; I < Order.size(); ++I)
    FPlaced.Index[Line.Items.FBegin + I] = static_cast<std::uint32_t>(Order[I] - FWords.data());
}

void TKxLabel::FitHeight(std::int32_t H) {
  if (FAutoSizeHeight || H == Height()) return;
  SetHeight(H);
  detail::CallHandler(OnHeightChanged, *this);
}

void TKxLabel::KeepMeasuredWidths(ITextMeasurer& Measurer, const std::vector<char>& Hovered) {
  // A white-space run's display text follows from its own text,
  // CompressSpaces and TabWidth (a compressed run that shows is one space);
  // a digit space shows a digit's width; any other item shows its text. Its
  // font follows from its format, the label's fonts (a change of which
  // builds new items) and, for a link, the hover.
  const std::uint64_t Generation = Measurer.WidthsGeneration();
  if (Generation == 0 || Generation != FMeasuredGeneration || &Measurer != FMeasuredBy) {
    for (TWordInfo& W : FWords) W.SetMeasured(false);
  } else {
    if (FCompressSpaces != FMeasuredCompress || FTabWidth != FMeasuredTabWidth)
      for (TWordInfo& W : FWords)
        if (W.Kind() == TWordKind::Space) W.SetMeasured(false);
    const auto IsHovered = [](const std::vector<char>& Set, std::size_t N) { return N < Set.size() && Set[N] != 0; };
    const std::size_t Links = std::max(Hovered.size(), FMeasuredHovered.size());
    for (std::size_t N = 1; N < Links; ++N) {
      if (IsHovered(Hovered, N) == IsHovered(FMeasuredHovered, N)) continue;
      // The link's items lie in its span (none known after a BuildWords
      // alone: all items are looked at then).
      std::size_t First = 0;
      std::size_t End = FWords.size();
      if (N < FLinkSpans.size() && FLinkSpans[N].Any) {
        First = FLinkSpans[N].First;
        End = std::min<std::size_t>(FLinkSpans[N].Last + 1, End);
      }
      for (std::size_t I = First; I < End; ++I)
        if (FWords[I].LinkIndex == static_cast<std::int32_t>(N)) FWords[I].SetMeasured(false);
    }
  }
  FMeasuredBy = &Measurer;
  FMeasuredGeneration = Generation;
  FMeasuredCompress = FCompressSpaces;
  FMeasuredTabWidth = FTabWidth;
  FMeasuredHovered = Hovered;
}

void TKxLabel::LayoutLines() {
  // Phase 1: guard and reset.
  if (Blocked()) return;
  if (FInLayout) {
    // Called from an event handler of the running layout: the running
    // layout's lines must stay intact, so lay out at the next paint.
    FLayoutPending = true;
    return;
  }
  // Event handlers below may delete the label: nothing is touched then.
  const auto Alive = FAlive;
  FInLayout = true;
  ++FLayoutCount;
  // Text positions follow the lines: the map is built afresh when asked
  // for after this run (event handlers below may ask during it).
  ForgetTextMap();
  // Words an earlier run shortened are whole again: each run shortens what
  // it has no room for, so the lines depend on the label's state alone and
  // not on the runs before (a wider label shows the word again).
  for (const auto& [Item, Texts] : FEllipsisTexts) {
    TWordInfo& W = FWords[static_cast<std::size_t>(Item - FWords.data())];
    W.SetWholeText(Texts.Own);
    W.SetMeasured(false);  // its width is that of the shortened text
  }
  FEllipsisTexts.clear();
  detail::TScopeExit Reset([this, &Alive] {
    if (!*Alive) return;
    FInLayout = false;
    ForgetTextMap();
  });

  // The line objects of the last run are used again, their item lists
  // keeping their room: a relayout allocates next to nothing. Lines beyond
  // the ones this run fills go when it ends, also when it ends early.
  std::size_t LineCount = 0;
  std::size_t Paragraph = 0;  // counts the breaks passed
  // Every item is placed at most once: room for all of them, the list
  // keeping it from run to run unless far too big.
  if (FPlaced.Index.capacity() > 2 * FWords.size() + 64) FPlaced.Index = std::vector<std::uint32_t>();
  FPlaced.Index.clear();
  FPlaced.Index.reserve(FWords.size());
  auto TakeLine = [&] {
    if (LineCount == FLines.size()) FLines.push_back(std::make_unique<TLineInfo>());
    TLineInfo* L = FLines[LineCount++].get();
    L->Items.FStore = &FPlaced;
    L->Items.FBegin = static_cast<std::uint32_t>(FPlaced.Index.size());
    L->Items.FCount = 0;
    L->Width = 0;
    L->Height = 0;
    L->RightToLeft = FHasBidi && ParagraphRightToLeft(Paragraph);
    return L;
  };
  detail::TScopeExit DropUnusedLines([this, &Alive, &LineCount] {
    if (*Alive && FLines.size() > LineCount) FLines.resize(LineCount);
  });
  TLineInfo* Line = TakeLine();
  FParagraphLines.clear();
  FParagraphLines.push_back(0);
  std::int32_t X = 0;
  std::int32_t Hanging = 0;
  // Spaces that one tab character in white space stands for.
  const std::int64_t TabSpaceCount = std::max<std::int32_t>(FTabWidth, 0);
  ITextMeasurer& Measurer = FHost.Measurer();
  const std::int32_t MinLineHeight = MeasuredRect(Measurer, u" ", FFont).Bottom;
  const std::vector<char> Hovered = HoveredLinks();
  const std::int32_t LabelWidth = Width();
  KeepMeasuredWidths(Measurer, Hovered);

  // Index on the current line where the trailing run of plain words starts:
  // the pieces of one word that a wrap moves together. A word that a line
  // may break before (BreakBefore) starts a run of its own.
  std::size_t WordRunStart = 0;
  // A blank item was the wrap point: the next visible item opens a new line.
  bool WrapPending = false;

  // Phase 4, the vertical pass, runs line by line as each line is closed
  // (its Width set; a closed line never changes again), while its items
  // are still at hand: a big caption's items are not all read once more.
  std::int32_t Y = 0;
  std::int32_t Widest = 0;
  auto CloseLine = [&](TLineInfo& Ln) {
    Widest = std::max(Widest, Ln.Width);
    Ln.Height = MinLineHeight;
    for (const TWordInfo* W : Ln.Items)
      if (W->Height > Ln.Height) Ln.Height = W->Height;
    for (TWordInfo* W : Ln.Items) W->SetLineBottom(Y, Ln.Height);
    Y = SatAdd(Y, Ln.Height);
  };
  auto NewLine = [&] {
    CloseLine(*Line);
    Line = TakeLine();
    WordRunStart = 0;
  };
  auto Append = [&](TWordInfo& Item) {
    PlaceItem(*Line, Item);
    if (!Item.IsPlainWord())
      WordRunStart = Line->Items.size();
    else if (Item.BreakBefore)
      WordRunStart = Line->Items.size() - 1;
  };
  auto DropTrailingWhite = [&] {
    while (!Line->Items.empty() && Line->Items.back()->IsWhite()) KeepItems(*Line, Line->Items.size() - 1);
  };
  auto Overflows = [&](std::int32_t Right) {
    return Right > LabelWidth && (!FAutoSizeWidth || (FMaxWidth != 0 && Right > FMaxWidth));
  };
  // The font of plain items: one copy of Font per run, of which each item
  // sets the colour, style and size (no font copy per item).
  TFont PlainFont = FFont;

  // Phase 2: horizontal pass.
  std::u16string WhiteText;      // spaces only, so resizing it is enough
  std::vector<TWordInfo*> Unit;  // reused by every wrap
  for (TWordInfo& Item : FWords) {
    const TWordKind Kind = Item.Kind();

    // Display text. That of white space is spaces only: WhiteCount of
    // them, of which at most kMaxWhiteRunBuild are built.
    std::u16string_view S = Item.Text();
    std::int64_t WhiteCount = 0;
    if (Kind == TWordKind::Space || Kind == TWordKind::DSP) {
      if (FCompressSpaces) {
        WhiteCount = Line->Items.empty() ? 0 : 1;
      } else {
        for (char16_t C : Item.Text()) {
          if (C == u' ')
            ++WhiteCount;
          else if (C == u'\t')
            WhiteCount += TabSpaceCount;
        }
      }
      WhiteText.resize(static_cast<std::size_t>(std::min<std::int64_t>(WhiteCount, kMaxWhiteRunBuild)), u' ');
      S = WhiteText;
      Item.SetCollapsed(WhiteCount == 0);
    }

    if (Kind == TWordKind::Break) {
      Line->Width = X;
      ++Paragraph;
      NewLine();
      FParagraphLines.push_back(static_cast<std::uint32_t>(LineCount - 1));
      X = 0;
      Hanging = 0;
      WrapPending = false;
      continue;
    }

    if (Kind == TWordKind::Tab) {
      const std::int32_t Position = Item.TabPosition();
      const std::int32_t Target = Position != 0 ? Position : NextDefaultTabStop(X);
      if (Position != 0 && Item.TabFollowing()) Hanging = Position;
      if (WrapPending) continue;  // white space at a wrap is dropped
      if (Target <= X || (Target > LabelWidth && !FAutoSizeWidth)) continue;
      Item.SetMeasuredRect(X, TRect{0, 0, SatSub(Target, X), 0});
      Append(Item);
      X = Target;
      continue;
    }

    if (S.empty()) continue;
    const bool Blank = Kind == TWordKind::Space || Kind == TWordKind::DSP || IsBlank(S);
    if (WrapPending) {
      if (Blank) continue;
      WrapPending = false;
      if (!Line->Items.empty()) {
        Line->Width = Line->Items.back()->Rect().Right;
        NewLine();
      }
      X = Hanging;
    }

    if (Item.Measured()) {
      Item.SetMeasuredRect(X, TRect{0, 0, Item.Width, Item.Height});
    } else {
      const TFont& Font = ItemFont(Item, Hovered, PlainFont);
      Item.SetMeasuredRect(X, Kind == TWordKind::DSP           ? MeasuredRect(Measurer, u"0", Font)
                              : WhiteCount > kMaxWhiteRunBuild ? MeasuredSpaces(Measurer, WhiteCount, S, Font)
                                                               : MeasuredRect(Measurer, S, Font));
      Item.SetMeasured(true);
    }

    if (!Overflows(Item.Rect().Right)) {
      Append(Item);
      X = Item.Rect().Right;
      continue;
    }

    if (Blank) {
      // The blank item is the wrap point; it goes on no line.
      DropTrailingWhite();
      WordRunStart = Line->Items.size();
      while (WordRunStart > 0 && Line->Items[WordRunStart - 1]->IsPlainWord() &&
             !(WordRunStart < Line->Items.size() && Line->Items[WordRunStart]->BreakBefore))
        --WordRunStart;
      X = Line->Items.empty() ? 0 : Line->Items.back()->Rect().Right;
      WrapPending = true;
      continue;
    }

    // Wrap: the overflowing item and the word pieces glued to it move on.
    if (Item.BreakBefore) WordRunStart = Line->Items.size();
    const std::int32_t UnitLeft =
        WordRunStart < Line->Items.size() ? Line->Items[WordRunStart]->Rect().Left : Item.Rect().Left;
    if (WordRunStart == 0 && UnitLeft == Hanging) {
      // The unit already fills the line from the hanging indent: moving it
      // to a fresh line would put every item where it is.
      Append(Item);
      X = Item.Rect().Right;
    } else {
      Unit.assign(Line->Items.begin() + static_cast<std::ptrdiff_t>(WordRunStart), Line->Items.end());
      Unit.push_back(&Item);
      KeepItems(*Line, WordRunStart);
      DropTrailingWhite();
      if (!Line->Items.empty()) {
        Line->Width = Line->Items.back()->Rect().Right;
        NewLine();
      } else {
        Line->Width = 0;
      }
      X = Hanging;
      for (TWordInfo* W : Unit) {
        PlaceItem(*Line, *W);
        W->MoveTo(X);
        X = W->Rect().Right;
      }
      WordRunStart = 0;
    }

    // Ellipsis: shorten the overflowing word to fit MaxWidth.
    if (FAutoSizeWidth && FMaxWidth != 0 && X > FMaxWidth) {
      TWordInfo& L = *Line->Items.back();
      const TFont& Font = ItemFont(L, Hovered, PlainFont);
      const std::u16string T(L.Text());
      std::u16string Probe;
      auto Fits = [&](std::size_t N) {
        Probe.assign(T, 0, N);
        Probe += kEllipsis;
        return SatAdd(L.Rect().Left, Measurer.MeasureLine(Probe, Font).Width) <= FMaxWidth;
      };
      // Widths grow with the prefix, so the longest fitting prefix is found
      // by bisection; only whole code points are cut. Nothing fits: "...".
      std::size_t Keep = T.size();
      if (!Fits(Keep)) {
        std::size_t Lo = 0;
        std::size_t Hi = T.size();
        while (Hi - Lo > 1) {
          std::size_t Mid = Lo + (Hi - Lo) / 2;
          if (SplitsPair(T, Mid)) {
            if (Mid - 1 > Lo)
              --Mid;
            else if (Mid + 1 < Hi)
              ++Mid;
            else
              break;
          }
          if (Fits(Mid))
            Lo = Mid;
          else
            Hi = Mid;
        }
        Keep = Lo;
      }
      // The shortened text lives beside the items until the next rebuild;
      // the item's own text stays in the caption's buffer, copying gives it.
      TEllipsisText& Ellipsis = FEllipsisTexts[&L];
      if (!L.Shortened()) Ellipsis.Own = L.Text();
      Ellipsis.Shortened.assign(T, 0, Keep);
      Ellipsis.Shortened += kEllipsis;
      L.SetShortenedText(Ellipsis.Shortened);
      L.SetMeasuredRect(L.Rect().Left, MeasuredRect(Measurer, L.Text(), Font));
      X = L.Rect().Right;
    }
  }

  // Phase 3: closing (and phase 4 for the last line).
  Line->Width = X;
  CloseLine(*Line);
  FLines.resize(LineCount);
  const std::int32_t TextHeightNow = Y;

  // Phase 5: width. Compared before the clamp, so the event also fires when
  // the clamped width equals the old one; and after it too: a label whose
  // text is exactly as wide as the label (as any auto-sized label's is) must
  // still narrow to a MaxWidth set below that width.
  std::int32_t W = Widest;
  if (FMaxWidth != 0 && Widest > FMaxWidth) W = FMaxWidth;
  if (FAutoSizeWidth && (Widest != Width() || W != Width())) {
    SetWidth(W);
    detail::CallHandler(OnWidthChanged, *this);
    if (!*Alive) return;
  }

  // Phase 6: height.
  FitHeight(TextHeightNow);
  if (!*Alive) return;
  if (FAutoSizeHeight && Height() != TextHeightNow) {
    SetHeight(TextHeightNow);
    FTextHeight = TextHeightNow;
    detail::CallHandler(OnHeightChanged, *this);
    if (!*Alive) return;
  }

  // Phase 7: alignment against the width after phase 5. A handler above
  // may have rebuilt (lines cleared), so FLines is read afresh.
  if (FTextAlignment != taLeftJustify || FHasBidi) {
    const std::int32_t LabelWidthNow = Width();
    std::vector<std::uint8_t> Levels;
    std::vector<std::int32_t> Order;
    std::vector<TWordInfo*> Visual;
    for (const auto& Ln : FLines) {
      const std::int64_t Free = static_cast<std::int64_t>(LabelWidthNow) - Ln->Width;
      const std::int32_t D =
          FTextAlignment == taLeftJustify ? 0 : ClampToInt32(FTextAlignment == taRightJustify ? Free : Free / 2);
      if (D != 0)
        for (TWordInfo* W : Ln->Items) W->OffsetX(D);
      if (FHasBidi && ShowInVisualOrder(*Ln, LabelWidthNow, Levels, Order, Visual)) ReorderItems(*Ln, Visual);
    }
  }
  // Phase 8: FInLayout is reset by the guard.
}

}  // namespace kx
