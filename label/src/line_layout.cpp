// SPDX-License-Identifier: MIT
// The line layout: measures the word items, breaks them into lines, stacks
// the lines and, once the text's width is known, aligns them and shows them
// in visual order. Functions of the items, the rules and the measurer
// alone; the label's LayoutLines (label_layout.cpp) sizes the label in
// between.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bidi.h"
#include "kxlabel/saturating.h"
#include "layout_pass.h"
#include "script_breaks.h"
#include "text_map.h"

namespace kx {

namespace {

constexpr std::u16string_view kEllipsis = u"...";

// Blank: every code unit is U+0020 or below (spaces and control characters).
bool IsBlank(std::u16string_view S) {
  return std::all_of(S.begin(), S.end(), [](char16_t C) { return C <= u' '; });
}

TItemBox Measured(ITextMeasurer& Measurer, std::u16string_view S, const TPlatformFont& Font, std::int32_t Left) {
  return TItemBox{Left, 0, Measurer.MeasureWidth(S, Font), Font.Metrics().LineHeight};
}

// The box of Count spaces, Count greater than Piece.size() (Piece holds
// spaces only): whole pieces and the rest measured once each, the widths
// added up to kMaxTextExtent. A huge TabWidth so costs two measurements.
TItemBox MeasuredSpaces(ITextMeasurer& Measurer, std::int64_t Count, std::u16string_view Piece,
                        const TPlatformFont& Font, std::int32_t Left) {
  const auto N = static_cast<std::int64_t>(Piece.size());
  const std::int32_t Whole = Measurer.MeasureWidth(Piece, Font);
  const std::int32_t Rest = Measurer.MeasureWidth(Piece.substr(0, static_cast<std::size_t>(Count % N)), Font);
  const std::int64_t Pieces = Count / N;
  std::int64_t Width = kMaxTextExtent;
  if (Whole == 0 || Pieces <= (kMaxTextExtent - Rest) / Whole) Width = Pieces * Whole + Rest;
  return TItemBox{Left, 0, static_cast<std::int32_t>(Width), Font.Metrics().LineHeight};
}

// The items a layout pass reads: those it was made from, and after them
// (numbered on from Built.size()) the pieces it cut words wider than a
// line into (Unicode line breaking).
struct TPassItems {
  const std::vector<TWordInfo>& Built;
  std::vector<TWordInfo> Pieces;
  std::vector<std::uint32_t> PieceOf;  // the item each piece was cut from, ascending

  const TWordInfo& operator[](std::size_t I) const { return I < Built.size() ? Built[I] : Pieces[I - Built.size()]; }
  std::size_t size() const { return Built.size(); }
  // Cuts item I (an item, or a piece, which is cut in place) at code unit
  // At: the head keeps I's format and BreakBefore, the tail is a new piece
  // that a line may break before. Returns the head and the tail; the boxes
  // and flags get an entry for each new piece.
  std::pair<std::size_t, std::size_t> Cut(std::size_t I, std::size_t At, std::vector<TItemBox>& Boxes,
                                          std::vector<std::uint8_t>& Flags) {
    auto Add = [&](const TWordInfo& W, std::uint32_t Of) {
      Pieces.push_back(W);
      PieceOf.push_back(Of);
      Boxes.emplace_back();
      Flags.push_back(0);
      return Built.size() + Pieces.size() - 1;
    };
    const TWordInfo W = (*this)[I];
    const std::size_t Head = I < Built.size() ? Add(W, static_cast<std::uint32_t>(I)) : I;
    const std::size_t Tail = Add(W, PieceOf[Head - Built.size()]);
    Pieces[Head - Built.size()].SetText(W.Text().substr(0, At));
    Pieces[Tail - Built.size()].SetText(W.Text().substr(At));
    Pieces[Tail - Built.size()].BreakBefore = true;
    return {Head, Tail};
  }
};

// The longest start of Text that Fits, ending between two grapheme
// clusters (ICU's character boundaries), so that nothing is cut inside a
// cluster: no virama left without its consonant, no vowel sign without its
// letter, no half of an emoji sequence or of a flag; 0 when none fits.
// Widths grow with the start, so it is found by bisection over the
// boundaries of a window of Text that doubles from 64 code units until the
// start found ends inside it: a word far wider than a line costs what one
// line of it does.
template <typename TFits>
std::size_t LongestFittingStart(std::u16string_view Text, TFits Fits) {
  std::vector<std::int32_t> Stops;
  for (std::size_t Window = 64;; Window *= 2) {
    const bool Whole = Window >= Text.size();
    detail::CaretStops(Text.substr(0, Whole ? Text.size() : Window), Stops);
    // The window's end need not be a boundary of the whole text.
    if (!Whole) Stops.pop_back();
    if (Whole && Fits(Text.size())) return Text.size();
    if (!Whole && (Stops.size() < 2 || Fits(static_cast<std::size_t>(Stops.back())))) continue;
    std::size_t Lo = 0;
    std::size_t Hi = Stops.size() - 1;  // does not fit
    while (Hi - Lo > 1) {
      const std::size_t Mid = Lo + (Hi - Lo) / 2;
      if (Fits(static_cast<std::size_t>(Stops[Mid])))
        Lo = Mid;
      else
        Hi = Mid;
    }
    return static_cast<std::size_t>(Stops[Lo]);
  }
}

std::int32_t NextDefaultTabStop(std::int32_t X) {
  return ClampToInt32((static_cast<std::int64_t>(X) / detail::kDefaultTabStop + 1) * detail::kDefaultTabStop);
}

}  // namespace

// The passes over a layout's private state.
struct detail::TLayoutPass {
  static const std::vector<TWordInfo>* Items(const TLayout& L) { return L.FWords; }

  static TFontTable& Fonts(const TLayout& L) {
    if (!L.FFonts) L.FFonts = std::make_unique<TFontTable>();
    return *L.FFonts;
  }

  // Before a layout measures: forgets the widths that measuring would not
  // give again, and notes what the widths are measured under from now on.
  static void KeepMeasuredWidths(const TBuiltItems& Items, const TLayoutRules& Rules, ITextMeasurer& Measurer,
                                 TLayout& L) {
    // A white-space run's display text follows from its own text,
    // CompressSpaces and TabWidth (a compressed run that shows is one
    // space); a digit space shows a digit's width; any other item shows
    // its text. Its font follows from its format, the text font (a change
    // of which builds new items) and, for a link, the hover.
    const std::size_t N = Items.Words.size();
    if (L.FOwnsWords) ForgetPieces(Items, L);
    const std::uint64_t Generation = Measurer.WidthsGeneration();
    if (L.FWords != &Items.Words || L.FMeasuredBuild != Items.Id || L.FBoxes.size() != N || Generation == 0 ||
        Generation != L.FMeasuredGeneration || &Measurer != L.FMeasuredBy) {
      L.FBoxes.assign(N, TItemBox{});
      L.FFlags.assign(N, 0);
    } else {
      if (Rules.CompressSpaces != L.FMeasuredCompress || Rules.TabWidth != L.FMeasuredTabWidth)
        for (std::size_t I = 0; I < N; ++I)
          if (Items.Words[I].Kind() == TWordKind::Space) L.FFlags[I] &= static_cast<std::uint8_t>(~TLayout::kMeasured);
      if (Rules.HoveredLink != L.FHoveredLink)
        for (const std::int32_t Link : {L.FHoveredLink, Rules.HoveredLink}) Unmeasure(Items, Link, L);
    }
    L.FWords = &Items.Words;
    L.FMeasuredBuild = Items.Id;
    L.FMeasuredBy = &Measurer;
    L.FMeasuredGeneration = Generation;
    L.FMeasuredCompress = Rules.CompressSpaces;
    L.FMeasuredTabWidth = Rules.TabWidth;
    L.FHoveredLink = Rules.HoveredLink;
  }

  // A layout that cut words lays out its own items (AdoptPieces): back to
  // the items' numbering, a cut word to be measured again.
  static void ForgetPieces(const TBuiltItems& Items, TLayout& L) {
    std::size_t K = 0;
    for (std::size_t I = 0; I < L.FFlags.size(); ++I) {
      const std::uint8_t F = L.FFlags[I];
      const bool Piece = (F & TLayout::kPiece) != 0;
      if (Piece && (F & TLayout::kFirstPiece) == 0) continue;
      L.FBoxes[K] = Piece ? TItemBox{} : L.FBoxes[I];
      L.FFlags[K] = Piece ? 0 : F;
      ++K;
    }
    L.FBoxes.resize(K);
    L.FFlags.resize(K);
    L.FOwnWords.clear();
    L.FOwnsWords = false;
    L.FWords = K == Items.Words.size() && L.FMeasuredBuild == Items.Id ? &Items.Words : nullptr;
  }

  // After a pass that cut words: the layout lays out its own items, every
  // item in caption order with each cut word replaced by its pieces, and
  // the placed list, the boxes, the flags and the shown texts count there.
  static void AdoptPieces(const TPassItems& Words, TLayout& L) {
    const std::size_t N = Words.Built.size();
    constexpr std::uint32_t kNowhere = UINT32_MAX;
    std::vector<std::uint32_t> NewIndex(N + Words.Pieces.size(), kNowhere);
    std::vector<TWordInfo> Own;
    std::vector<TItemBox> Boxes;
    std::vector<std::uint8_t> Flags;
    Own.reserve(N + Words.Pieces.size());
    Boxes.reserve(Own.capacity());
    Flags.reserve(Own.capacity());
    std::size_t P = 0;
    for (std::size_t I = 0; I < N; ++I) {
      if (P < Words.Pieces.size() && Words.PieceOf[P] == I) {
        // Pieces were cut in caption order, each word's from its start.
        for (bool First = true; P < Words.Pieces.size() && Words.PieceOf[P] == I; ++P, First = false) {
          NewIndex[N + P] = static_cast<std::uint32_t>(Own.size());
          Own.push_back(Words.Pieces[P]);
          Boxes.push_back(L.FBoxes[N + P]);
          Flags.push_back(
              static_cast<std::uint8_t>(L.FFlags[N + P] | TLayout::kPiece | (First ? TLayout::kFirstPiece : 0)));
        }
        continue;
      }
      NewIndex[I] = static_cast<std::uint32_t>(Own.size());
      Own.push_back(Words.Built[I]);
      Boxes.push_back(L.FBoxes[I]);
      Flags.push_back(L.FFlags[I]);
    }
    for (std::uint32_t& At : L.FPlaced) At = NewIndex[At];
    for (auto& Entry : L.FShortenedTexts) Entry.first = NewIndex[Entry.first];
    L.FOwnWords = std::move(Own);
    L.FOwnsWords = true;
    L.FWords = &L.FOwnWords;
    L.FBoxes = std::move(Boxes);
    L.FFlags = std::move(Flags);
  }

  // Link Link's items are to be measured again.
  static void Unmeasure(const TBuiltItems& Items, std::int32_t Link, TLayout& L) {
    if (Link <= 0) return;
    const auto N = static_cast<std::size_t>(Link);
    // The link's items lie in its span.
    std::size_t First = 0;
    std::size_t End = Items.Words.size();
    if (N < Items.LinkSpans.size() && Items.LinkSpans[N].Any) {
      First = Items.LinkSpans[N].First;
      End = std::min<std::size_t>(Items.LinkSpans[N].Last + 1, End);
    }
    for (std::size_t I = First; I < End; ++I)
      if (Items.Words[I].LinkIndex == Link) L.FFlags[I] &= static_cast<std::uint8_t>(~TLayout::kMeasured);
  }

  // Where a pass lays items out and what it makes. It reads the items
  // First to End (End is a break or the item count) from the start of
  // paragraph Paragraph, whose first line stands at height Y and is line
  // LineBase of the layout, and makes the placed items (Placed), the
  // lines (Lines, their items counted in Placed) and the first line of
  // each paragraph after its first (ParagraphLines, counted in the
  // layout's lines); then Y is below its last line and Widest its widest.
  struct TPass {
    std::vector<std::uint32_t>& Placed;
    std::vector<TLineInfo>& Lines;
    std::vector<std::uint32_t>& ParagraphLines;
    std::uint32_t LineBase = 0;
    std::size_t First = 0;
    std::size_t End = 0;
    std::size_t Paragraph = 0;
    std::int32_t Y = 0;
    std::int32_t Widest = 0;
  };

  // Words shortened (or hyphenated) before are whole again: each layout
  // shortens what it has no room for, so the lines depend on the rules
  // alone and not on the layouts before (a wider label shows the word
  // again).
  static void MakeWhole(const std::pair<std::uint32_t, std::u16string>& Entry, TLayout& L) {
    if (Entry.first < L.FFlags.size())
      L.FFlags[Entry.first] &=
          static_cast<std::uint8_t>(~(TLayout::kShortened | TLayout::kHyphenated | TLayout::kMeasured));
  }

  static void Lay(const TBuiltItems& Items, const TLayoutRules& Rules, ITextMeasurer& Measurer, TLayout& L) {
    // Phase 1: reset.
    for (const auto& Entry : L.FShortenedTexts) MakeWhole(Entry, L);
    L.FShortenedTexts.clear();
    L.FRelaid = TLayout::TRelaid();
    KeepMeasuredWidths(Items, Rules, Measurer, L);
    TLayoutPass::Fonts(L).Use(Rules, Measurer, Items.Faces, Items.LinksKeepFormat);
    TPassItems Words{Items.Words, {}, {}};

    // Every item is placed at most once: room for all of them, the list
    // keeping it from layout to layout unless far too big.
    if (L.FPlaced.capacity() > 2 * Words.size() + 64) L.FPlaced = std::vector<std::uint32_t>();
    L.FPlaced.clear();
    L.FPlaced.reserve(Words.size());
    L.FLines.clear();
    L.FLinkBoxes.clear();
    L.FLinkBoxLineStarts.clear();
    L.FAlignedWidth = 0;
    L.FStopped = false;
    L.FParagraphLines.clear();
    L.FParagraphLines.push_back(0);
    TPass Pass{L.FPlaced, L.FLines, L.FParagraphLines, 0, 0, Words.size(), 0, 0, 0};
    RunPass(Items, Rules, Measurer, L, Words, Pass);
    L.FWidest = Pass.Widest;
    L.FTextHeight = Pass.Y;
    if (!Words.Pieces.empty()) AdoptPieces(Words, L);
    L.FLaidRules = Rules;
    L.FLaidAll = !L.FStopped && Words.Pieces.empty();
    L.FAligned = false;
  }

  // Phases 2 to 4 over the items of one pass.
  static void RunPass(const TBuiltItems& Items, const TLayoutRules& Rules, ITextMeasurer& Measurer, TLayout& L,
                      TPassItems& Words, TPass& Pass) {
    TFontTable& Fonts = TLayoutPass::Fonts(L);
    const bool Unicode = Rules.LineBreaking == lbUnicode;
    std::vector<TItemBox>& Boxes = L.FBoxes;
    std::vector<std::uint8_t>& Flags = L.FFlags;
    std::vector<std::uint32_t>& Placed = Pass.Placed;
    auto IsMeasured = [&](std::size_t I) { return (Flags[I] & TLayout::kMeasured) != 0; };
    auto SetMeasured = [&](std::size_t I, bool On) {
      Flags[I] = static_cast<std::uint8_t>(On ? Flags[I] | TLayout::kMeasured : Flags[I] & ~TLayout::kMeasured);
    };

    std::size_t Paragraph = Pass.Paragraph;  // counts the breaks passed
    auto TakeLine = [&]() -> TLineInfo* {
      TLineInfo& Ln = Pass.Lines.emplace_back();
      Ln.Items.FLayout = &L;
      Ln.Items.FBegin = static_cast<std::uint32_t>(Placed.size());
      Ln.Items.FCount = 0;
      Ln.RightToLeft = Items.HasBidi && Items.ParagraphRightToLeft(Paragraph);
      return &Ln;
    };
    TLineInfo* Line = TakeLine();
    // The line being filled is always the last: its items are the end of
    // the placed list.
    auto Place = [&](std::size_t I) {
      Placed.push_back(static_cast<std::uint32_t>(I));
      ++Line->Items.FCount;
    };
    auto Keep = [&](std::size_t Count) {
      Placed.resize(Line->Items.FBegin + Count);
      Line->Items.FCount = static_cast<std::uint32_t>(Count);
    };
    auto ItemAt = [&](std::size_t K) { return static_cast<std::size_t>(Placed[Line->Items.FBegin + K]); };
    auto LastBox = [&]() -> TItemBox& { return Boxes[ItemAt(Line->Items.FCount - 1)]; };
    auto MoveTo = [&](std::size_t I, std::int32_t Left) {
      TItemBox& B = Boxes[I];
      const std::int32_t Kept = SatSub(SatAdd(B.Left, B.Width), B.Left);
      // A box cut at the coordinate limit no longer holds the measured width.
      if (Kept != B.Width) SetMeasured(I, false);
      B.Width = Kept;
      B.Left = Left;
      B.Top = 0;
    };

    std::int32_t X = 0;
    std::int32_t Hanging = 0;
    // Spaces that one tab character in white space stands for.
    const std::int64_t TabSpaceCount = std::max<std::int32_t>(Rules.TabWidth, 0);
    const std::int32_t MinLineHeight = Fonts.TextFont()->Metrics().LineHeight;
    const std::int32_t LabelWidth = Rules.Width;

    // Index on the current line where the trailing run of plain words
    // starts: the pieces of one word that a wrap moves together. A word
    // that a line may break before (BreakBefore) starts a run of its own.
    std::size_t WordRunStart = 0;
    // A blank item was the wrap point: the next visible item opens a new line.
    bool WrapPending = false;

    // Phase 4, the vertical pass, runs line by line as each line is closed
    // (its Width set; a closed line never changes again), while its items
    // are still at hand: a big caption's items are not all read once more.
    std::int32_t Y = Pass.Y;
    std::int32_t Widest = 0;
    auto CloseLine = [&] {
      Widest = std::max(Widest, Line->Width);
      Line->Height = MinLineHeight;
      const std::uint32_t* At = Placed.data() + Line->Items.FBegin;
      for (std::uint32_t K = 0; K < Line->Items.FCount; ++K) Line->Height = std::max(Line->Height, Boxes[At[K]].Height);
      for (std::uint32_t K = 0; K < Line->Items.FCount; ++K) {
        TItemBox& B = Boxes[At[K]];
        // A superscript stands at the line's top, everything else on its
        // bottom.
        B.Top = (Words[At[K]].Style & fsSuperscript) != 0 ? Y : SatSub(SatAdd(Y, Line->Height), B.Height);
      }
      Y = SatAdd(Y, Line->Height);
    };
    auto NewLine = [&] {
      CloseLine();
      Line = TakeLine();
      WordRunStart = 0;
    };
    // White space that binds its neighbours (Unicode line breaking) is part
    // of the run around it.
    auto Binds = [&](const TWordInfo& W) { return Unicode && W.BindsNeighbours(); };
    auto Append = [&](std::size_t I) {
      Place(I);
      const TWordInfo& Item = Words[I];
      if (!Item.IsPlainWord()) {
        if (!Binds(Item)) WordRunStart = Line->Items.FCount;
      } else if (Item.BreakBefore) {
        WordRunStart = Line->Items.FCount - 1;
      }
    };
    auto DropTrailingWhite = [&] {
      while (Line->Items.FCount > 0 && Words[ItemAt(Line->Items.FCount - 1)].IsWhite()) Keep(Line->Items.FCount - 1);
    };
    auto Overflows = [&](std::int32_t Right) {
      if (Rules.ElideLines && Rules.AutoSizeWidth) return false;
      return Right > LabelWidth && (!Rules.AutoSizeWidth || (Rules.MaxWidth != 0 && Right > Rules.MaxWidth));
    };
    // Shortens word item I to the longest prefix that fits MaxWidth with
    // "..." after it (nothing fits: "..."). With OnlyIfRoom, a word where
    // not even "..." fits is left whole and false returned.
    std::u16string Probe;
    auto Shorten = [&](std::size_t I, bool OnlyIfRoom) {
      TItemBox& Box = Boxes[I];
      const TPlatformFont& Font = *Fonts.FontOf(Words[I]);
      const std::u16string_view T = Words[I].Text();
      auto Fits = [&](std::size_t N) {
        Probe.assign(T.substr(0, N));
        Probe += kEllipsis;
        return SatAdd(Box.Left, Measurer.MeasureWidth(Probe, Font)) <= Rules.MaxWidth;
      };
      if (OnlyIfRoom && !Fits(0)) return false;
      // Whole grapheme clusters only; nothing fits: "...".
      const std::size_t Keep = LongestFittingStart(T, Fits);
      // The shortened text lives in the layout; the item's own text
      // stays as it is, and copying gives it.
      std::u16string& Shown = L.FShortenedTexts.emplace_back(static_cast<std::uint32_t>(I), std::u16string()).second;
      Shown.assign(T.substr(0, Keep));
      Shown += kEllipsis;
      Flags[I] = static_cast<std::uint8_t>((Flags[I] | TLayout::kShortened) & ~TLayout::kMeasured);
      Box = Measured(Measurer, Shown, Font, Box.Left);
      return true;
    };
    // ElideLines: a line that does not wrap and ends past MaxWidth loses
    // what overflows; its last word left (in reading order, so a right-to-
    // left line is cut at its left end) ends in "...". Only words take the
    // "...": white space and tabs before the cut go with it.
    const bool Elide = Rules.ElideLines && Rules.AutoSizeWidth && Rules.MaxWidth != 0;
    auto ElideLine = [&] {
      if (!Elide || X <= Rules.MaxWidth || Line->Items.FCount == 0) return;
      std::size_t Cut = 0;  // the first item that ends past the limit
      while (Cut + 1 < Line->Items.FCount && Boxes[ItemAt(Cut)].Rect().Right <= Rules.MaxWidth) ++Cut;
      std::size_t FirstWord = Line->Items.FCount;
      for (std::size_t K = Cut + 1; K-- > 0;) {
        const std::size_t I = ItemAt(K);
        if (Words[I].Kind() != TWordKind::Word) continue;
        FirstWord = K;
        if (!Shorten(I, true)) continue;
        Keep(K + 1);
        X = Boxes[I].Rect().Right;
        return;
      }
      // No word has room for "...": the first word on the line shows it
      // alone; a line without words is cut.
      if (FirstWord < Line->Items.FCount) {
        Shorten(ItemAt(FirstWord), false);
        Keep(FirstWord + 1);
      } else {
        Keep(Cut);
      }
      X = Line->Items.FCount == 0 ? 0 : LastBox().Rect().Right;
    };
    // Soft hyphens: a line that breaks at one shows a hyphen in its place,
    // which must fit too; elsewhere it shows nothing.
    auto EndsInSoftHyphen = [&](std::size_t I) {
      const std::u16string_view T = Words[I].Text();
      return Words[I].IsPlainWord() && !T.empty() && T.back() == detail::kSoftHyphen;
    };
    auto Hyphenated = [&](std::size_t I) {
      std::u16string Shown(Words[I].Text());
      Shown.back() = u'-';
      return Shown;
    };
    // The unit that wraps starts at line position Start with item First:
    // when that breaks the line after a soft hyphen whose hyphen has no
    // room, the line breaks at the opportunity before that word instead
    // (when the word starts the line, the hyphen runs past the edge).
    auto RoomForHyphen = [&](std::size_t Start, std::size_t First) {
      while (Start > 0) {
        const std::size_t Before = ItemAt(Start - 1);
        if (First != Before + 1 || !EndsInSoftHyphen(Before)) break;
        const std::int32_t Width = Measurer.MeasureWidth(Hyphenated(Before), *Fonts.FontOf(Words[Before]));
        if (!Overflows(SatAdd(Boxes[Before].Left, Width))) break;
        std::size_t K = Start - 1;
        while (K > 0 && !Words[ItemAt(K)].BreakBefore && Words[ItemAt(K - 1)].IsPlainWord()) --K;
        if (K == 0) break;
        Start = K;
        First = ItemAt(K);
      }
      return Start;
    };
    // The line's last item ends it at its soft hyphen: it shows "-" there.
    auto ShowHyphen = [&](std::size_t I) {
      std::u16string& Shown = L.FShortenedTexts.emplace_back(static_cast<std::uint32_t>(I), Hyphenated(I)).second;
      Flags[I] = static_cast<std::uint8_t>((Flags[I] | TLayout::kHyphenated) & ~TLayout::kMeasured);
      Boxes[I] = Measured(Measurer, Shown, *Fonts.FontOf(Words[I]), Boxes[I].Left);
    };
    // Where the unit that a wrap before item I would move starts.
    auto UnitLeft = [&](std::size_t I) {
      return WordRunStart < Line->Items.FCount ? Boxes[ItemAt(WordRunStart)].Left : Boxes[I].Left;
    };
    // Ends the line before its items from line position Pos on (white
    // space at its end dropped), unless nothing stays on it.
    auto BreakBefore = [&](std::size_t Pos) {
      Keep(Pos);
      DropTrailingWhite();
      if (Line->Items.FCount > 0) {
        Line->Width = LastBox().Rect().Right;
        NewLine();
      } else {
        Line->Width = 0;
      }
    };
    // Unicode line breaking: the word that ends the line and still runs
    // past its edge breaks between grapheme clusters (as CSS's
    // overflow-wrap: break-word does), into pieces the layout keeps (see
    // AdoptPieces); a first cluster that does not fit after what stands
    // before it goes to the next line, one that fits nowhere stands alone.
    auto BreakOverlongWord = [&] {
      // The pieces after a cut are measured once their fitting part is
      // known, so a huge word costs about what its lines hold.
      while (Line->Items.FCount > 0) {
        const std::size_t Pos = Line->Items.FCount - 1;
        const std::size_t Last = ItemAt(Pos);
        const TItemBox Box = Boxes[Last];
        if (!Words[Last].IsPlainWord() || (IsMeasured(Last) && !Overflows(Box.Rect().Right))) return;
        const std::u16string_view T = Words[Last].Text();
        const TPlatformFont& Font = *Fonts.FontOf(Words[Last]);
        std::size_t At = LongestFittingStart(T, [&](std::size_t N) {
          return !Overflows(SatAdd(Box.Left, Measurer.MeasureWidth(T.substr(0, N), Font)));
        });
        if (At == 0 && Pos > 0) {
          BreakBefore(Pos);
          Place(Last);
          MoveTo(Last, Hanging);
          X = Boxes[Last].Rect().Right;
          WordRunStart = 0;
          continue;
        }
        if (At == 0) At = static_cast<std::size_t>(detail::NextCharacter(T, 0));
        if (At >= T.size()) {
          Boxes[Last] = Measured(Measurer, T, Font, Box.Left);
          SetMeasured(Last, true);
          X = Boxes[Last].Rect().Right;
          return;
        }
        const auto [Head, Tail] = Words.Cut(Last, At, Boxes, Flags);
        Placed.back() = static_cast<std::uint32_t>(Head);
        Boxes[Head] = Measured(Measurer, Words[Head].Text(), Font, Box.Left);
        SetMeasured(Head, true);
        Line->Width = Boxes[Head].Rect().Right;
        NewLine();
        Place(Tail);
        Boxes[Tail] = TItemBox{Hanging, 0, 0, Font.Metrics().LineHeight};
        SetMeasured(Tail, false);
      }
    };
    // Phase 2: horizontal pass.
    std::u16string WhiteText;         // spaces only, so resizing it is enough
    std::vector<std::uint32_t> Unit;  // reused by every wrap
    // StopBeyond: the text's width is its widest line (at most MaxWidth),
    // its height grows line by line.
    const std::int32_t StopBeyond = std::max(Rules.StopBeyond, 0);
    const bool StopWide = Rules.AutoSizeWidth && (Rules.MaxWidth == 0 || Rules.MaxWidth > StopBeyond);
    for (std::size_t I = Pass.First; I < Pass.End; ++I) {
      if (StopBeyond != 0 && ((StopWide && X > StopBeyond) || Y > StopBeyond)) {
        L.FStopped = true;
        break;
      }
      const TWordInfo& Item = Words[I];
      const TWordKind Kind = Item.Kind();

      // Display text. That of white space is spaces only: WhiteCount of
      // them, of which at most kMaxWhiteRunBuild are built.
      std::u16string_view S = Item.Text();
      std::int64_t WhiteCount = 0;
      if (Kind == TWordKind::Space || Kind == TWordKind::DSP) {
        if (Rules.CompressSpaces) {
          WhiteCount = Line->Items.FCount == 0 ? 0 : 1;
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
        Flags[I] = static_cast<std::uint8_t>(WhiteCount == 0 ? Flags[I] | TLayout::kCollapsed
                                                             : Flags[I] & ~TLayout::kCollapsed);
      }

      if (Kind == TWordKind::Break) {
        ElideLine();
        Line->Width = X;
        ++Paragraph;
        NewLine();
        Pass.ParagraphLines.push_back(static_cast<std::uint32_t>(Pass.LineBase + Pass.Lines.size() - 1));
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
        if (Target <= X || (Target > LabelWidth && !Rules.AutoSizeWidth)) continue;
        Boxes[I] = TItemBox{X, 0, SatSub(Target, X), 0};
        Append(I);
        X = Target;
        continue;
      }

      if (S.empty()) continue;
      const bool Blank = Kind == TWordKind::Space || Kind == TWordKind::DSP || IsBlank(S);
      if (WrapPending) {
        if (Blank) continue;
        WrapPending = false;
        if (Line->Items.FCount > 0) {
          Line->Width = LastBox().Rect().Right;
          NewLine();
        }
        X = Hanging;
      }

      if (IsMeasured(I)) {
        Boxes[I].Left = X;
        Boxes[I].Top = 0;
      } else {
        const TPlatformFont& Font = *Fonts.FontOf(Item);
        Boxes[I] = Kind == TWordKind::DSP           ? Measured(Measurer, u"0", Font, X)
                   : WhiteCount > kMaxWhiteRunBuild ? MeasuredSpaces(Measurer, WhiteCount, S, Font, X)
                                                    : Measured(Measurer, S, Font, X);
        SetMeasured(I, true);
      }

      if (!Overflows(Boxes[I].Rect().Right)) {
        Append(I);
        X = Boxes[I].Rect().Right;
        continue;
      }

      // White space that binds its neighbours is no wrap point while the
      // unit it binds can move to a fresh line.
      if (Blank && !(Binds(Item) && (WordRunStart > 0 || UnitLeft(I) != Hanging))) {
        // The blank item is the wrap point; it goes on no line.
        DropTrailingWhite();
        WordRunStart = Line->Items.FCount;
        while (WordRunStart > 0 && Words[ItemAt(WordRunStart - 1)].IsPlainWord() &&
               !(WordRunStart < Line->Items.FCount && Words[ItemAt(WordRunStart)].BreakBefore))
          --WordRunStart;
        X = Line->Items.FCount == 0 ? 0 : LastBox().Rect().Right;
        WrapPending = true;
        continue;
      }

      // Wrap: the overflowing item and the word pieces glued to it move on.
      if (Item.BreakBefore) WordRunStart = Line->Items.FCount;
      WordRunStart = RoomForHyphen(WordRunStart, WordRunStart < Line->Items.FCount ? ItemAt(WordRunStart) : I);
      if (WordRunStart == 0 && UnitLeft(I) == Hanging) {
        // The unit already fills the line from the hanging indent: moving
        // it to a fresh line would put every item where it is.
        Append(I);
        X = Boxes[I].Rect().Right;
      } else {
        Unit.assign(Placed.begin() + Line->Items.FBegin + static_cast<std::ptrdiff_t>(WordRunStart), Placed.end());
        Unit.push_back(static_cast<std::uint32_t>(I));
        Keep(WordRunStart);
        DropTrailingWhite();
        if (Line->Items.FCount > 0) {
          const std::size_t LastItem = ItemAt(Line->Items.FCount - 1);
          if (LastItem + 1 == Unit.front() && EndsInSoftHyphen(LastItem)) ShowHyphen(LastItem);
          Line->Width = LastBox().Rect().Right;
          NewLine();
        } else {
          Line->Width = 0;
        }
        X = Hanging;
        for (const std::uint32_t W : Unit) {
          Place(W);
          MoveTo(W, X);
          X = Boxes[W].Rect().Right;
        }
        WordRunStart = 0;
      }

      // Unicode line breaking breaks a word still too wide; otherwise the
      // ellipsis shortens the overflowing word to fit MaxWidth.
      if (Unicode) {
        if (Overflows(X)) BreakOverlongWord();
      } else if (Rules.AutoSizeWidth && Rules.MaxWidth != 0 && X > Rules.MaxWidth) {
        const std::size_t Last = ItemAt(Line->Items.FCount - 1);
        Shorten(Last, false);
        X = Boxes[Last].Rect().Right;
      }
    }

    // Phase 3: closing (and phase 4 for the last line).
    ElideLine();
    Line->Width = X;
    CloseLine();
    Pass.Widest = Widest;
    Pass.Y = Y;
  }

  // Heights below this never reach the coordinate limit, so lines that
  // move down keep their boxes' tops plus the distance they moved.
  static constexpr std::int32_t kMovableHeight = 1 << 29;

  // Whether L, laid out by L.FLaidRules and aligned since, may be laid out
  // by Rules in the paragraphs of the links whose hover changed alone:
  // everything else that places the items is what it was, and the kept
  // lines' widths are those the pass would keep.
  static bool CanLayAgain(const TBuiltItems& Items, const TLayoutRules& Rules, ITextMeasurer& Measurer,
                          const TLayout& L) {
    const TLayoutRules& Was = L.FLaidRules;
    if (!L.FLaidAll || !L.FAligned || L.FStopped || L.FOwnsWords || !L.FFonts) return false;
    if (L.FWords != &Items.Words || L.FMeasuredBuild != Items.Id || L.FBoxes.size() != Items.Words.size() ||
        L.FFlags.size() != Items.Words.size())
      return false;
    const std::uint64_t Generation = Measurer.WidthsGeneration();
    if (Generation == 0 || Generation != L.FMeasuredGeneration || &Measurer != L.FMeasuredBy) return false;
    if (Rules.HoveredLink == L.FHoveredLink || Was.HoveredLink != L.FHoveredLink) return false;
    if (Rules.StopBeyond != 0 || Was.StopBeyond != 0 || L.FTextHeight >= kMovableHeight) return false;
    // The width is read only where lines wrap or a tab may not pass it.
    const bool WidthCounts = !Rules.AutoSizeWidth || Rules.MaxWidth != 0;
    return Rules.Font == Was.Font && Rules.LinkFontNormal == Was.LinkFontNormal &&
           Rules.LinkFontHover == Was.LinkFontHover && Rules.AutoSizeWidth == Was.AutoSizeWidth &&
           Rules.MaxWidth == Was.MaxWidth && Rules.ElideLines == Was.ElideLines &&
           Rules.CompressSpaces == Was.CompressSpaces && Rules.TabWidth == Was.TabWidth &&
           Rules.Alignment == Was.Alignment && Rules.LineBreaking == Was.LineBreaking &&
           Rules.CompressSpaces == L.FMeasuredCompress && Rules.TabWidth == L.FMeasuredTabWidth &&
           (!WidthCounts || Rules.Width == Was.Width);
  }

  // After the hovered link changed: lays out again only the paragraphs of
  // the link hovered before and of the one hovered now, from the first
  // line of the first (a paragraph starts at the left edge of a new line,
  // whatever stands above it) to the break that ends the last (after
  // which the pass would start a new line at the left edge again, and
  // the items are measured as before). The lines above are kept as they
  // are, those below with their items and link boxes moved by what the
  // paragraphs' height changed. False when that would not give what Lay
  // gives: then nothing was changed.
  static bool LayAgain(const TBuiltItems& Items, const TLayoutRules& Rules, ITextMeasurer& Measurer, TLayout& L) {
    if (!CanLayAgain(Items, Rules, Measurer, L)) return false;
    const std::vector<TWordInfo>& W = Items.Words;
    const std::size_t N = W.size();
    std::size_t First = N;
    std::size_t End = 0;
    std::size_t FirstParagraph = 0;
    for (const std::int32_t Link : {L.FHoveredLink, Rules.HoveredLink}) {
      if (Link <= 0) continue;
      const auto K = static_cast<std::size_t>(Link);
      if (K >= Items.LinkSpans.size()) return false;
      const TLinkSpan& Span = Items.LinkSpans[K];
      if (!Span.Any) continue;
      if (Span.Last >= N || Span.First > Span.Last) return false;
      if (Span.First < First) {
        First = Span.First;
        // The span counts a break it starts with; the pass counts a break
        // in the paragraph it ends.
        FirstParagraph = Span.Paragraph - (W[First].Kind() == TWordKind::Break && Span.Paragraph > 0 ? 1 : 0);
      }
      End = std::max<std::size_t>(End, Span.Last + 1);
    }
    if (First >= End) return false;
    while (First > 0 && W[First - 1].Kind() != TWordKind::Break) --First;
    std::size_t LastParagraph = FirstParagraph;
    for (std::size_t I = First; I < End; ++I)
      if (W[I].Kind() == TWordKind::Break) ++LastParagraph;
    while (End < N && W[End].Kind() != TWordKind::Break) ++End;
    std::vector<std::uint32_t>& ParagraphLines = L.FParagraphLines;
    std::vector<TLineInfo>& Lines = L.FLines;
    if (LastParagraph >= ParagraphLines.size()) return false;
    const std::uint32_t FirstLine = ParagraphLines[FirstParagraph];
    const auto OldEndLine = static_cast<std::uint32_t>(
        LastParagraph + 1 < ParagraphLines.size() ? ParagraphLines[LastParagraph + 1] : Lines.size());
    if (FirstLine >= OldEndLine || OldEndLine > Lines.size()) return false;
    const std::size_t PlacedFrom = Lines[FirstLine].Items.FBegin;
    const std::size_t PlacedTo = OldEndLine < Lines.size() ? Lines[OldEndLine].Items.FBegin : L.FPlaced.size();
    if (PlacedFrom > PlacedTo || PlacedTo > L.FPlaced.size()) return false;
    // The pass stacks lines from where the paragraph's first line stands.
    std::int32_t Y = 0;
    for (std::uint32_t K = 0; K < FirstLine; ++K) Y = SatAdd(Y, Lines[K].Height);
    std::int32_t OldEndY = Y;
    for (std::uint32_t K = FirstLine; K < OldEndLine; ++K) OldEndY = SatAdd(OldEndY, Lines[K].Height);

    // The shown texts of the paragraphs' items go (a pass makes them line
    // after line, so they are one run in caption order); the pass makes
    // theirs where they were.
    std::vector<std::pair<std::uint32_t, std::u16string>>& Shown = L.FShortenedTexts;
    auto From = std::find_if(Shown.begin(), Shown.end(), [&](const auto& E) { return E.first >= First; });
    auto To = std::find_if(From, Shown.end(), [&](const auto& E) { return E.first >= End; });
    for (auto It = From; It != To; ++It) MakeWhole(*It, L);
    std::vector<std::pair<std::uint32_t, std::u16string>> ShownAfter(std::make_move_iterator(To),
                                                                     std::make_move_iterator(Shown.end()));
    Shown.erase(From, Shown.end());

    KeepMeasuredWidths(Items, Rules, Measurer, L);
    TLayoutPass::Fonts(L).Use(Rules, Measurer, Items.Faces, Items.LinksKeepFormat);
    TPassItems Words{W, {}, {}};
    std::vector<std::uint32_t> Placed;
    std::vector<TLineInfo> NewLines;
    std::vector<std::uint32_t> NewParagraphLines;
    TPass Pass{Placed, NewLines, NewParagraphLines, FirstLine, First, End, FirstParagraph, Y, 0};
    RunPass(Items, Rules, Measurer, L, Words, Pass);
    std::move(ShownAfter.begin(), ShownAfter.end(), std::back_inserter(Shown));
    const std::int64_t NewHeight = static_cast<std::int64_t>(L.FTextHeight) - OldEndY + Pass.Y;
    if (!Words.Pieces.empty() || NewHeight >= kMovableHeight ||
        NewParagraphLines.size() != LastParagraph - FirstParagraph) {
      // Words were cut: their pieces are numbered in a layout of their own.
      L.FBoxes.resize(N);
      L.FFlags.resize(N);
      Lay(Items, Rules, Measurer, L);
      return true;
    }

    std::int32_t OldWidest = 0;
    for (std::uint32_t K = FirstLine; K < OldEndLine; ++K) OldWidest = std::max(OldWidest, Lines[K].Width);
    // The new lines in place of the old ones, the lines below moved.
    const std::int32_t Shift = Pass.Y - OldEndY;
    const std::ptrdiff_t PlacedDelta =
        static_cast<std::ptrdiff_t>(Placed.size()) - static_cast<std::ptrdiff_t>(PlacedTo - PlacedFrom);
    const std::ptrdiff_t LineDelta =
        static_cast<std::ptrdiff_t>(NewLines.size()) - static_cast<std::ptrdiff_t>(OldEndLine - FirstLine);
    if (PlacedDelta == 0) {
      std::copy(Placed.begin(), Placed.end(), L.FPlaced.begin() + static_cast<std::ptrdiff_t>(PlacedFrom));
    } else {
      L.FPlaced.erase(L.FPlaced.begin() + static_cast<std::ptrdiff_t>(PlacedFrom),
                      L.FPlaced.begin() + static_cast<std::ptrdiff_t>(PlacedTo));
      L.FPlaced.insert(L.FPlaced.begin() + static_cast<std::ptrdiff_t>(PlacedFrom), Placed.begin(), Placed.end());
    }
    for (TLineInfo& Ln : NewLines) Ln.Items.FBegin += static_cast<std::uint32_t>(PlacedFrom);
    if (LineDelta == 0) {
      std::copy(NewLines.begin(), NewLines.end(), Lines.begin() + FirstLine);
    } else {
      Lines.erase(Lines.begin() + FirstLine, Lines.begin() + OldEndLine);
      Lines.insert(Lines.begin() + FirstLine, NewLines.begin(), NewLines.end());
    }
    const std::size_t NewEndLine = FirstLine + NewLines.size();
    if (PlacedDelta != 0)
      for (std::size_t K = NewEndLine; K < Lines.size(); ++K)
        Lines[K].Items.FBegin = static_cast<std::uint32_t>(Lines[K].Items.FBegin + PlacedDelta);
    if (Shift != 0)
      for (std::size_t K = PlacedFrom + Placed.size(); K < L.FPlaced.size(); ++K) L.FBoxes[L.FPlaced[K]].Top += Shift;
    std::copy(NewParagraphLines.begin(), NewParagraphLines.end(),
              ParagraphLines.begin() + static_cast<std::ptrdiff_t>(FirstParagraph + 1));
    if (LineDelta != 0)
      for (std::size_t P = LastParagraph + 1; P < ParagraphLines.size(); ++P)
        ParagraphLines[P] = static_cast<std::uint32_t>(ParagraphLines[P] + LineDelta);
    // The widest line: the widest new one, unless an old one in their place
    // was the widest and none as wide is new.
    std::int32_t NewWidest = 0;
    for (const TLineInfo& Ln : NewLines) NewWidest = std::max(NewWidest, Ln.Width);
    if (NewWidest >= L.FWidest || OldWidest < L.FWidest) {
      L.FWidest = std::max(NewWidest, L.FWidest);
    } else {
      L.FWidest = 0;
      for (const TLineInfo& Ln : Lines) L.FWidest = std::max(L.FWidest, Ln.Width);
    }
    L.FTextHeight = static_cast<std::int32_t>(NewHeight);
    L.FLaidRules = Rules;
    L.FAligned = false;
    L.FRelaid = TLayout::TRelaid{true, FirstLine, OldEndLine, static_cast<std::uint32_t>(NewEndLine), Shift};
    return true;
  }

  // The passes before this one place a line's items left to right in
  // caption order, from the paragraph's start edge: the logical layout.
  // Here they go to their visual places. The items stay side by side (tabs
  // keep their widths), but their order is the one of the bidirectional
  // algorithm, and a right-to-left line is mirrored across the width: its
  // start, tab positions and hanging indent count from the right edge, and
  // the alignment's left and right become start and end. The buffers are
  // the caller's, kept from line to line.
  static void ShowInVisualOrder(TLayout& L, TLineInfo& Line, std::int32_t Width, std::vector<std::uint8_t>& Levels,
                                std::vector<std::int32_t>& Order, std::vector<std::uint32_t>& Visual) {
    if (Line.Items.FCount == 0) return;
    std::uint32_t* At = L.FPlaced.data() + Line.Items.FBegin;
    const std::uint32_t Count = Line.Items.FCount;
    const std::vector<TWordInfo>& Words = *L.FWords;
    const bool Mixed = std::any_of(At, At + Count, [&](std::uint32_t I) { return (Words[I].BidiLevel & 1) != 0; });
    if (!Line.RightToLeft && !Mixed) return;
    Levels.clear();
    for (std::uint32_t K = 0; K < Count; ++K) Levels.push_back(Words[At[K]].BidiLevel);
    detail::VisualOrder(Levels, Order);
    Visual.clear();
    for (const std::int32_t K : Order) Visual.push_back(At[K]);
    std::int32_t X = Line.RightToLeft ? SatSub(Width, L.FBoxes[At[Count - 1]].Rect().Right) : L.FBoxes[At[0]].Left;
    for (const std::uint32_t I : Visual) {
      TItemBox& B = L.FBoxes[I];
      B.Left = SatAdd(B.Left, SatSub(X, B.Left));
      X = B.Rect().Right;
    }
    std::copy(Visual.begin(), Visual.end(), At);
  }

  // Whether Align moves items at all, or only notes the link boxes.
  static bool MovesItems(const TBuiltItems& Items, TAlignment LabelAlignment) {
    return LabelAlignment != taLeftJustify || Items.HasBidi || !Items.ParagraphAligns.empty();
  }

  // Aligns lines FirstLine to EndLine in Width and shows them in visual
  // order. Paragraphs the caption aligned (the QLabel formats) keep their
  // own alignment.
  static void AlignLines(const TBuiltItems& Items, TAlignment LabelAlignment, std::int32_t Width, TLayout& L,
                         std::size_t FirstLine, std::size_t EndLine) {
    if (!MovesItems(Items, LabelAlignment)) return;
    std::vector<std::uint8_t> Levels;
    std::vector<std::int32_t> Order;
    std::vector<std::uint32_t> Visual;
    // The paragraph of FirstLine: the last that starts at or above it.
    std::size_t Paragraph = static_cast<std::size_t>(
        std::upper_bound(L.FParagraphLines.begin(), L.FParagraphLines.end(), FirstLine) - L.FParagraphLines.begin());
    Paragraph = Paragraph > 0 ? Paragraph - 1 : 0;
    for (std::size_t LineIndex = FirstLine; LineIndex < EndLine; ++LineIndex) {
      TLineInfo& Ln = L.FLines[LineIndex];
      while (Paragraph + 1 < L.FParagraphLines.size() && L.FParagraphLines[Paragraph + 1] <= LineIndex) ++Paragraph;
      TAlignment Alignment = LabelAlignment;
      if (Paragraph < Items.ParagraphAligns.size() &&
          Items.ParagraphAligns[Paragraph] != TBuiltItems::kNoParagraphAlign)
        Alignment = static_cast<TAlignment>(Items.ParagraphAligns[Paragraph]);
      const std::int64_t Free = static_cast<std::int64_t>(Width) - Ln.Width;
      const std::int32_t D =
          Alignment == taLeftJustify ? 0 : ClampToInt32(Alignment == taRightJustify ? Free : Free / 2);
      if (D != 0)
        for (std::uint32_t K = 0; K < Ln.Items.FCount; ++K) {
          TItemBox& B = L.FBoxes[L.FPlaced[Ln.Items.FBegin + K]];
          B.Left = SatAdd(B.Left, D);
        }
      if (Items.HasBidi) ShowInVisualOrder(L, Ln, Width, Levels, Order, Visual);
    }
  }

  // The boxes paint gives the link rectangles: the link items it draws, in
  // the order it draws them; those of lines FirstLine to EndLine, each
  // line's start noted.
  static void NoteLinkBoxes(const TLayout& L, std::size_t FirstLine, std::size_t EndLine,
                            std::vector<TLayout::TLinkBox>& Boxes, std::vector<std::uint32_t>& Starts,
                            std::size_t BoxBase) {
    for (std::size_t K = FirstLine; K < EndLine; ++K) {
      Starts.push_back(static_cast<std::uint32_t>(BoxBase + Boxes.size()));
      for (const TPlacedItem Item : L.FLines[K].Items)
        if (Item.LinkIndex() > 0 && !Item.Text().empty())
          Boxes.push_back(TLayout::TLinkBox{Item.Rect(), Item.LinkIndex()});
    }
  }

  static void Align(const TBuiltItems& Items, TAlignment LabelAlignment, std::int32_t Width, TLayout& L) {
    AlignLines(Items, LabelAlignment, Width, L, 0, L.FLines.size());
    L.FAlignedWidth = Width;
    L.FAlignedAlignment = LabelAlignment;
    L.FAligned = true;
    L.FRelaid = TLayout::TRelaid();
    L.FLinkBoxes.clear();
    L.FLinkBoxLineStarts.clear();
    NoteLinkBoxes(L, 0, L.FLines.size(), L.FLinkBoxes, L.FLinkBoxLineStarts, 0);
    L.FLinkBoxLineStarts.push_back(static_cast<std::uint32_t>(L.FLinkBoxes.size()));
  }

  // After LayAgain: the lines it made are aligned, the link boxes of the
  // lines below moved with them. False, nothing changed, when the lines
  // it kept were aligned in another width or by another alignment.
  static bool AlignAgain(const TBuiltItems& Items, TAlignment LabelAlignment, std::int32_t Width, TLayout& L) {
    if (!L.FRelaid.Pending) {
      Align(Items, LabelAlignment, Width, L);
      return true;
    }
    if (Width != L.FAlignedWidth || LabelAlignment != L.FAlignedAlignment) return false;
    const TLayout::TRelaid R = L.FRelaid;
    std::vector<std::uint32_t>& Starts = L.FLinkBoxLineStarts;
    if (Starts.size() < R.OldEndLine + 1u || R.NewEndLine > L.FLines.size()) return false;
    AlignLines(Items, LabelAlignment, Width, L, R.FirstLine, R.NewEndLine);
    const std::uint32_t BoxFrom = Starts[R.FirstLine];
    const std::uint32_t BoxTo = Starts[R.OldEndLine];
    std::vector<TLayout::TLinkBox> Boxes;
    std::vector<std::uint32_t> LineStarts;
    NoteLinkBoxes(L, R.FirstLine, R.NewEndLine, Boxes, LineStarts, BoxFrom);
    const std::ptrdiff_t BoxDelta =
        static_cast<std::ptrdiff_t>(Boxes.size()) - static_cast<std::ptrdiff_t>(BoxTo - BoxFrom);
    std::vector<TLayout::TLinkBox>& All = L.FLinkBoxes;
    if (R.Shift != 0)
      for (std::size_t K = BoxTo; K < All.size(); ++K) {
        All[K].Rect.Top += R.Shift;
        All[K].Rect.Bottom += R.Shift;
      }
    if (BoxDelta == 0) {
      std::copy(Boxes.begin(), Boxes.end(), All.begin() + BoxFrom);
    } else {
      All.erase(All.begin() + BoxFrom, All.begin() + BoxTo);
      All.insert(All.begin() + BoxFrom, Boxes.begin(), Boxes.end());
      for (std::size_t K = R.OldEndLine; K < Starts.size(); ++K)
        Starts[K] = static_cast<std::uint32_t>(Starts[K] + BoxDelta);
    }
    if (R.NewEndLine == R.OldEndLine) {
      std::copy(LineStarts.begin(), LineStarts.end(), Starts.begin() + R.FirstLine);
    } else {
      Starts.erase(Starts.begin() + R.FirstLine, Starts.begin() + R.OldEndLine);
      Starts.insert(Starts.begin() + R.FirstLine, LineStarts.begin(), LineStarts.end());
    }
    L.FAligned = true;
    L.FRelaid = TLayout::TRelaid();
    return true;
  }
};

detail::TFontTable& detail::FontsOf(const TLayout& Layout) { return TLayoutPass::Fonts(Layout); }

const std::vector<TWordInfo>* detail::LaidItems(const TLayout& Layout) { return TLayoutPass::Items(Layout); }

void detail::LayoutText(const TBuiltItems& Items, const TLayoutRules& Rules, ITextMeasurer& Measurer, TLayout& Layout) {
  TLayoutPass::Lay(Items, Rules, Measurer, Layout);
}

std::int32_t detail::AutoWidth(const TLayout& Layout, const TLayoutRules& Rules) {
  if (!Rules.AutoSizeWidth) return Rules.Width;
  return Rules.MaxWidth != 0 && Layout.Widest() > Rules.MaxWidth ? Rules.MaxWidth : Layout.Widest();
}

void detail::AlignLayout(const TBuiltItems& Items, TAlignment Alignment, std::int32_t Width, TLayout& Layout) {
  TLayoutPass::Align(Items, Alignment, Width, Layout);
}

void detail::LayoutTextAgain(const TBuiltItems& Items, const TLayoutRules& Rules, ITextMeasurer& Measurer,
                             TLayout& Layout) {
  if (!TLayoutPass::LayAgain(Items, Rules, Measurer, Layout)) TLayoutPass::Lay(Items, Rules, Measurer, Layout);
}

bool detail::AlignLayoutAgain(const TBuiltItems& Items, TAlignment Alignment, std::int32_t Width, TLayout& Layout) {
  return TLayoutPass::AlignAgain(Items, Alignment, Width, Layout);
}

void detail::LayoutAndAlign(const TBuiltItems& Items, const TLayoutRules& Rules, ITextMeasurer& Measurer,
                            TLayout& Layout) {
  LayoutText(Items, Rules, Measurer, Layout);
  AlignLayout(Items, Rules.Alignment, AutoWidth(Layout, Rules), Layout);
}

// --- The layout value ----------------------------------------------------------

TLayout::TLayout(const TLayout& Other)
    : FWords(Other.FWords),
      FOwnWords(Other.FOwnWords),
      FOwnsWords(Other.FOwnsWords),
      FBoxes(Other.FBoxes),
      FFlags(Other.FFlags),
      FPlaced(Other.FPlaced),
      FLines(Other.FLines),
      FParagraphLines(Other.FParagraphLines),
      FShortenedTexts(Other.FShortenedTexts),
      FLinkBoxes(Other.FLinkBoxes),
      FLinkBoxLineStarts(Other.FLinkBoxLineStarts),
      FWidest(Other.FWidest),
      FTextHeight(Other.FTextHeight),
      FHoveredLink(Other.FHoveredLink),
      FAlignedWidth(Other.FAlignedWidth),
      FStopped(Other.FStopped),
      FMeasuredBuild(Other.FMeasuredBuild),
      FMeasuredBy(Other.FMeasuredBy),
      FMeasuredGeneration(Other.FMeasuredGeneration),
      FMeasuredCompress(Other.FMeasuredCompress),
      FMeasuredTabWidth(Other.FMeasuredTabWidth),
      FFonts(Other.FFonts ? std::make_unique<detail::TFontTable>(*Other.FFonts) : nullptr),
      FLaidRules(Other.FLaidRules),
      FLaidAll(Other.FLaidAll),
      FAligned(Other.FAligned),
      FAlignedAlignment(Other.FAlignedAlignment),
      FRelaid(Other.FRelaid) {
  Rebind();
}

TLayout::TLayout(TLayout&& Other) noexcept
    : FWords(Other.FWords),
      FOwnWords(std::move(Other.FOwnWords)),
      FOwnsWords(Other.FOwnsWords),
      FBoxes(std::move(Other.FBoxes)),
      FFlags(std::move(Other.FFlags)),
      FPlaced(std::move(Other.FPlaced)),
      FLines(std::move(Other.FLines)),
      FParagraphLines(std::move(Other.FParagraphLines)),
      FShortenedTexts(std::move(Other.FShortenedTexts)),
      FLinkBoxes(std::move(Other.FLinkBoxes)),
      FLinkBoxLineStarts(std::move(Other.FLinkBoxLineStarts)),
      FWidest(Other.FWidest),
      FTextHeight(Other.FTextHeight),
      FHoveredLink(Other.FHoveredLink),
      FAlignedWidth(Other.FAlignedWidth),
      FStopped(Other.FStopped),
      FMeasuredBuild(Other.FMeasuredBuild),
      FMeasuredBy(Other.FMeasuredBy),
      FMeasuredGeneration(Other.FMeasuredGeneration),
      FMeasuredCompress(Other.FMeasuredCompress),
      FMeasuredTabWidth(Other.FMeasuredTabWidth),
      FFonts(std::move(Other.FFonts)),
      FLaidRules(std::move(Other.FLaidRules)),
      FLaidAll(Other.FLaidAll),
      FAligned(Other.FAligned),
      FAlignedAlignment(Other.FAlignedAlignment),
      FRelaid(Other.FRelaid) {
  Rebind();
  Other = TLayout();
}

TLayout& TLayout::operator=(const TLayout& Other) {
  if (this != &Other) *this = TLayout(Other);
  return *this;
}

TLayout& TLayout::operator=(TLayout&& Other) noexcept {
  if (this == &Other) return *this;
  FWords = Other.FWords;
  FOwnWords = std::move(Other.FOwnWords);
  FOwnsWords = Other.FOwnsWords;
  FBoxes = std::move(Other.FBoxes);
  FFlags = std::move(Other.FFlags);
  FPlaced = std::move(Other.FPlaced);
  FLines = std::move(Other.FLines);
  FParagraphLines = std::move(Other.FParagraphLines);
  FShortenedTexts = std::move(Other.FShortenedTexts);
  FLinkBoxes = std::move(Other.FLinkBoxes);
  FLinkBoxLineStarts = std::move(Other.FLinkBoxLineStarts);
  FWidest = Other.FWidest;
  FTextHeight = Other.FTextHeight;
  FHoveredLink = Other.FHoveredLink;
  FAlignedWidth = Other.FAlignedWidth;
  FStopped = Other.FStopped;
  FMeasuredBuild = Other.FMeasuredBuild;
  FMeasuredBy = Other.FMeasuredBy;
  FMeasuredGeneration = Other.FMeasuredGeneration;
  FMeasuredCompress = Other.FMeasuredCompress;
  FMeasuredTabWidth = Other.FMeasuredTabWidth;
  FFonts = std::move(Other.FFonts);
  FLaidRules = std::move(Other.FLaidRules);
  FLaidAll = Other.FLaidAll;
  FAligned = Other.FAligned;
  FAlignedAlignment = Other.FAlignedAlignment;
  FRelaid = Other.FRelaid;
  Rebind();
  Other.FWords = nullptr;
  Other.FOwnWords.clear();
  Other.FOwnsWords = false;
  Other.FBoxes.clear();
  Other.FFlags.clear();
  Other.FPlaced.clear();
  Other.FLines.clear();
  Other.FParagraphLines.clear();
  Other.FShortenedTexts.clear();
  Other.FLinkBoxes.clear();
  Other.FLinkBoxLineStarts.clear();
  Other.FWidest = Other.FTextHeight = Other.FHoveredLink = Other.FAlignedWidth = 0;
  Other.FStopped = false;
  Other.FMeasuredBuild = 0;
  Other.FMeasuredBy = nullptr;
  Other.FMeasuredGeneration = 0;
  Other.FLaidAll = Other.FAligned = false;
  Other.FRelaid = TRelaid();
  return *this;
}

TLayout::TLayout() = default;
TLayout::~TLayout() = default;

void TLayout::Rebind() {
  if (FOwnsWords) FWords = &FOwnWords;
  for (TLineInfo& Line : FLines) Line.Items.FLayout = this;
}

}  // namespace kx
