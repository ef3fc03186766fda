// SPDX-License-Identifier: MIT
// The label's text map, the character and word boundaries of ICU, and the
// mapping between text positions and points on the label.
#include "text_map.h"

#include <unicode/ubrk.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "kxlabel/saturating.h"
#include "label_state.h"
#include "layout_pass.h"

namespace kx::detail {

namespace {

// Flattens the label's word items into one UTF-16 string and keeps, for the items and laid-out
// lines, where their parts of it lie. BuildTextMap makes that map from FWords and FLines;
// TextMap() caches it until ForgetTextMap(), and the label's position methods read it from there.
// Boundary functions built on ICU's per-thread iterators say where a caret may stop.
// PositionAtPoint goes from a point to a line, an item and an offset in it; PointAtPosition goes
// the other way. Both rely on line starts and bottoms that never step backwards, since lines are
// found by binary search.
constexpr char16_t kFigureSpace = 0x2007;
constexpr std::size_t kEllipsisLength = 3;  // "..."

// Lets unique_ptr own ICU's C handle, so the thread_local slots below close their iterators when
// the thread ends.
struct TBreakIteratorClose {
  void operator()(UBreakIterator* B) const { ubrk_close(B); }
};
using TBreakIteratorPtr = std::unique_ptr<UBreakIterator, TBreakIteratorClose>;

// One iterator of each kind a thread, opened on first use (opening loads
// the rules). The root locale: the same boundaries on every machine.
UBreakIterator* Iterator(UBreakIteratorType Type) {
  thread_local TBreakIteratorPtr Character;
  thread_local TBreakIteratorPtr Word;
  TBreakIteratorPtr& Slot = Type == UBRK_CHARACTER ? Character : Word;
  if (!Slot) {
    UErrorCode Status = U_ZERO_ERROR;
    Slot.reset(ubrk_open(Type, "", nullptr, 0, &Status));
    // A failed open leaves the slot null, so the next call tries again. Callers see null and use
    // their own fallback.
    if (U_FAILURE(Status)) Slot.reset();
  }
  return Slot.get();
}

// An iterator of Type over Text for the length of one call; null when ICU
// cannot give one. It keeps no pointer to Text once it goes.
class TBoundaries {
 public:
  // The iterator is the thread's shared one of its kind, so two TBoundaries of the same Type must
  // not be alive together on one thread: the second would point the first at another text.
  TBoundaries(UBreakIteratorType Type, std::u16string_view Text) : FIterator(Iterator(Type)) {
    if (FIterator == nullptr) return;
    UErrorCode Status = U_ZERO_ERROR;
    // ICU reads the caller's characters in place, so the storage behind Text must outlive this
    // object and stay unchanged meanwhile.
    ubrk_setText(FIterator, reinterpret_cast<const UChar*>(Text.data()), static_cast<std::int32_t>(Text.size()),
                 &Status);
    if (U_FAILURE(Status)) FIterator = nullptr;
  }
  // The iterator lives on after the caller's string may be gone, so it is pointed at an empty
  // text. That text is static because ICU goes on referring to it.
  ~TBoundaries() {
    if (FIterator == nullptr) return;
    static const UChar kNoText[1] = {0};
    UErrorCode Status = U_ZERO_ERROR;
    ubrk_setText(FIterator, kNoText, 0, &Status);
  }
  // A copy's destructor would take the text away from the iterator while the other object still
  // uses it.
  TBoundaries(const TBoundaries&) = delete;
  TBoundaries& operator=(const TBoundaries&) = delete;

  UBreakIterator* Get() const { return FIterator; }

 private:
  UBreakIterator* FIterator;
};

// Text in which every code unit is a character of its own: no surrogates,
// combining marks, joiners or scripts whose clusters span several units.
bool SimpleUnits(std::u16string_view Text) {
  return std::all_of(Text.begin(), Text.end(), [](char16_t C) { return C < 0x0300; });
}

// The figure space counts because DSP items copy as one. A line break does not, so word moves stop
// at it instead of running on into the next paragraph. An empty segment is not white.
bool IsWhiteSegment(std::u16string_view Text) {
  return !Text.empty() &&
         std::all_of(Text.begin(), Text.end(), [](char16_t C) { return C == u' ' || C == u'\t' || C == kFigureSpace; });
}

}  // namespace

// Finds the first line that starts after P and steps back one. With line starts 0, 3 and 6, P = 4
// finds the third line and gives index 1. P = 3 gives 1 too: a position where one line ends and
// the next starts goes to the later line, and among equal starts the last wins.
std::size_t TTextMap::LineOf(std::int32_t P) const {
  const auto It = std::upper_bound(Lines.begin(), Lines.end(), P,
                                   [](std::int32_t Value, const TLine& L) { return Value < L.From; });
  return It == Lines.begin() ? 0 : static_cast<std::size_t>(It - Lines.begin() - 1);
}

void AppendItemText(const TWordInfo& Item, bool Collapsed, bool CompressSpaces, std::u16string& Out) {
  switch (Item.Kind()) {
    case TWordKind::Word: Out += Item.Text(); break;
    case TWordKind::Space:
      if (Collapsed) break;
      if (CompressSpaces) {
        Out.push_back(u' ');
        break;
      }
      // Spaces and tab characters show; a line end in white space shows
      // nothing (only the very end of a caption has one).
      for (const char16_t C : Item.Text())
        if (C == u' ' || C == u'\t') Out.push_back(C);
      break;
    case TWordKind::DSP:
      if (!Collapsed) Out.push_back(kFigureSpace);
      break;
    case TWordKind::Break: Out.push_back(u'\n'); break;
    case TWordKind::Tab: Out.push_back(u'\t'); break;
    case TWordKind::DefaultFormat: break;
  }
}

TTextMap BuildTextMap(const std::vector<TWordInfo>& Words, const TLayout& Layout, bool CompressSpaces) {
  TTextMap Map;
  const std::size_t N = Words.size();
  const std::vector<TLineInfo>& Lines = Layout.Lines();
  // A layout of other items (none yet) hides nothing.
  const bool Laid = Layout.ItemCount() == N;
  Map.Start.reserve(N + 1);
  std::vector<std::size_t> Breaks;  // item indices of the <br> items
  for (std::size_t I = 0; I < N; ++I) {
    Map.Start.push_back(static_cast<std::int32_t>(Map.Text.size()));
    const TWordInfo& W = Words[I];
    AppendItemText(W, Laid && Layout.Collapsed(I), CompressSpaces, Map.Text);
    if (W.Kind() == TWordKind::Break) Breaks.push_back(I);
  }
  auto IndexOf = [&](const TPlacedItem& W) -> std::int32_t {
    return W.Index() < N ? static_cast<std::int32_t>(W.Index()) : -1;
  };
  Map.Start.push_back(Map.Length());

  // Paragraph P runs from after the P-th <br> to before the next one.
  auto ParagraphFrom = [&](std::size_t P) { return P == 0 ? 0 : Map.Start[Breaks[P - 1] + 1]; };
  auto ParagraphTo = [&](std::size_t P) { return P < Breaks.size() ? Map.Start[Breaks[P]] : Map.Length(); };
  auto ParagraphOf = [&](std::int32_t Item) {
    return static_cast<std::size_t>(std::upper_bound(Breaks.begin(), Breaks.end(), static_cast<std::size_t>(Item)) -
                                    Breaks.begin());
  };

  // Every paragraph has at least one line, and a line without items is a
  // whole paragraph (empty, or white space that shows nothing).
  std::vector<std::size_t> Paragraph(Lines.size());
  std::vector<std::int32_t> Lowest(Lines.size(), -1);
  std::vector<std::int32_t> Highest(Lines.size(), -1);
  Map.Lines.resize(Lines.size());
  for (std::size_t K = 0; K < Lines.size(); ++K) {
    TTextMap::TLine& L = Map.Lines[K];
    L.First = Map.Order.size();
    for (const TPlacedItem W : Lines[K].Items) {
      const std::int32_t Index = IndexOf(W);
      if (Index < 0) continue;
      Map.Order.push_back(Index);
      Lowest[K] = Lowest[K] < 0 ? Index : std::min(Lowest[K], Index);
      Highest[K] = std::max(Highest[K], Index);
    }
    L.Last = Map.Order.size();
    L.RightToLeft = Lines[K].RightToLeft;
    if (Lowest[K] >= 0)
      Paragraph[K] = ParagraphOf(Lowest[K]);
    else
      Paragraph[K] = K == 0 ? 0 : std::min(Paragraph[K - 1] + 1, Breaks.size());
  }

  std::int32_t Y = 0;
  std::int32_t LastFrom = 0;
  for (std::size_t K = 0; K < Lines.size(); ++K) {
    TTextMap::TLine& L = Map.Lines[K];
    L.Top = Y;
    Y = SatAdd(Y, Lines[K].Height);
    L.Bottom = Y;
    const std::size_t P = Paragraph[K];
    const bool Opens = K == 0 || Paragraph[K - 1] != P || Lowest[K] < 0;
    const bool Closes = K + 1 == Lines.size() || Paragraph[K + 1] != P || Lowest[K] < 0;
    L.From = Opens ? ParagraphFrom(P) : Map.Start[static_cast<std::size_t>(Lowest[K])];
    L.To = Closes ? ParagraphTo(P) : Map.Start[static_cast<std::size_t>(Highest[K]) + 1];
    // Guards the order the lookups rely on, whatever the lines hold.
    L.From = std::max(L.From, LastFrom);
    L.To = std::max(L.To, L.From);
    LastFrom = L.From;
  }
  return Map;
}

std::size_t ShownPrefix(const TLayout& Layout, std::size_t I) {
  const std::size_t Size = Layout.ItemText(I).size();
  // The hyphen stands where the soft hyphen is.
  if (Layout.Hyphenated(I)) return Size - 1;
  if (!Layout.Shortened(I) || Size < kEllipsisLength) return Size;
  return Size - kEllipsisLength;
}

void CaretStops(std::u16string_view Text, std::vector<std::int32_t>& Stops) {
  Stops.clear();
  const auto Size = static_cast<std::int32_t>(Text.size());
  // The quick path needs no iterator: each unit is a stop, so "abc" gives 0, 1, 2, 3. An empty
  // text gives the single stop 0, so Stops is never empty for the caller.
  if (SimpleUnits(Text)) {
    for (std::int32_t I = 0; I <= Size; ++I) Stops.push_back(I);
    return;
  }
  // For "e", a combining acute accent and "x", the stops are 0, 2 and 3: the caret cannot stand
  // between a letter and its mark. Without an iterator only the two ends remain.
  Stops.push_back(0);
  const TBoundaries B(UBRK_CHARACTER, Text);
  if (B.Get() != nullptr)
    for (std::int32_t At = ubrk_following(B.Get(), 0); At != UBRK_DONE && At < Size; At = ubrk_next(B.Get()))
      Stops.push_back(At);
  if (Size > 0) Stops.push_back(Size);
}

std::int32_t NextCharacter(std::u16string_view Text, std::int32_t P) {
  const auto Size = static_cast<std::int32_t>(Text.size());
  if (P >= Size) return Size;
  if (P < 0) return 0;
  const TBoundaries B(UBRK_CHARACTER, Text);
  // Without ICU the caret still moves, by one code unit.
  if (B.Get() == nullptr) return P + 1;
  const std::int32_t At = ubrk_following(B.Get(), P);
  return At == UBRK_DONE ? Size : At;
}

std::int32_t PreviousCharacter(std::u16string_view Text, std::int32_t P) {
  const auto Size = static_cast<std::int32_t>(Text.size());
  if (P <= 0) return 0;
  if (P > Size) return Size;
  const TBoundaries B(UBRK_CHARACTER, Text);
  if (B.Get() == nullptr) return P - 1;
  // ubrk_preceding gives the last boundary strictly before P, so a P inside a cluster goes to that
  // cluster's start.
  const std::int32_t At = ubrk_preceding(B.Get(), P);
  return At == UBRK_DONE ? 0 : At;
}

TTextRange WordSegmentAt(std::u16string_view Text, std::int32_t P) {
  const auto Size = static_cast<std::int32_t>(Text.size());
  // Outside the text the result is an empty range at the nearer end.
  if (P < 0 || P >= Size) return TTextRange{std::clamp(P, 0, Size), std::clamp(P, 0, Size)};
  const TBoundaries B(UBRK_WORD, Text);
  if (B.Get() == nullptr) return TTextRange{P, P + 1};
  // ubrk_preceding alone would step into the previous segment when P already starts one. In "one
  // two", P = 4 is a boundary and gives 4 to 7; P = 5 steps back to 4 and gives the same range.
  const std::int32_t From = ubrk_isBoundary(B.Get(), P) != 0 ? P : ubrk_preceding(B.Get(), P);
  const std::int32_t To = ubrk_following(B.Get(), P);
  return TTextRange{From == UBRK_DONE ? 0 : From, To == UBRK_DONE ? Size : To};
}

std::int32_t NextWordStart(std::u16string_view Text, std::int32_t P) {
  const auto Size = static_cast<std::int32_t>(Text.size());
  if (P >= Size) return Size;
  const TBoundaries B(UBRK_WORD, Text);
  if (B.Get() == nullptr) return Size;
  std::int32_t At = ubrk_following(B.Get(), std::max(P, 0));
  // Goes on over white segments until one that is not white. In "one two" from P = 1, the first
  // boundary is 3, the segment 3 to 4 is white, and the result is 4.
  while (At != UBRK_DONE && At < Size) {
    const std::int32_t Next = ubrk_following(B.Get(), At);
    const std::int32_t End = Next == UBRK_DONE ? Size : Next;
    if (!IsWhiteSegment(Text.substr(static_cast<std::size_t>(At), static_cast<std::size_t>(End - At)))) break;
    At = End;
  }
  return At == UBRK_DONE ? Size : At;
}

std::int32_t PreviousWordStart(std::u16string_view Text, std::int32_t P) {
  const auto Size = static_cast<std::int32_t>(Text.size());
  if (P <= 0) return 0;
  P = std::min(P, Size);
  const TBoundaries B(UBRK_WORD, Text);
  if (B.Get() == nullptr) return 0;
  std::int32_t At = P;
  // Steps back a segment at a time and stops after the first that is not white. In "one two" from
  // P = 4, it passes the space to 3, then "one" to 0.
  while (At > 0) {
    const std::int32_t Before = ubrk_preceding(B.Get(), At);
    const std::int32_t From = Before == UBRK_DONE ? 0 : Before;
    const bool White = IsWhiteSegment(Text.substr(static_cast<std::size_t>(From), static_cast<std::size_t>(At - From)));
    At = From;
    if (!White) break;
  }
  return At;
}

}  // namespace kx::detail

namespace kx {

namespace {

bool RunsRightToLeft(const TWordInfo& W) { return (W.BidiLevel & 1) != 0; }
std::int32_t StartEdge(const TLayout& L, std::size_t I) {
  const TRect R = L.ItemRect(I);
  return RunsRightToLeft(L.Word(I)) ? R.Right : R.Left;
}
std::int32_t EndEdge(const TLayout& L, std::size_t I) {
  const TRect R = L.ItemRect(I);
  return RunsRightToLeft(L.Word(I)) ? R.Left : R.Right;
}

// Display units of the code units of a white-space run's text: a tab
// character stands for TabUnits spaces.
std::int64_t WhiteUnits(std::u16string_view Text, std::int64_t TabUnits) {
  std::int64_t Units = 0;
  for (const char16_t C : Text) Units += C == u'\t' ? TabUnits : 1;
  return Units;
}

}  // namespace

const detail::TTextMap& TKxLabel::TextMap() const {
  if (!d->FTextMap)
    d->FTextMap =
        std::make_unique<detail::TTextMap>(detail::BuildTextMap(detail::LaidWords(*d), d->FLayout, d->FCompressSpaces));
  return *d->FTextMap;
}

void TKxLabel::ForgetTextMap() { d->FTextMap.reset(); }

std::int32_t TKxLabel::TextLength() const { return TextMap().Length(); }

std::int32_t TKxLabel::ClampPosition(std::int32_t P) const { return std::clamp(P, 0, TextLength()); }

std::int32_t TKxLabel::OffsetX(std::size_t I, std::int32_t O) const {
  const detail::TTextMap& Map = TextMap();
  const TWordInfo& W = detail::LaidWords(*d)[I];
  const std::int32_t Length = Map.ItemLength(I);
  if (O <= 0) return StartEdge(d->FLayout, I);
  if (O >= Length) return EndEdge(d->FLayout, I);
  std::int64_t Advance = 0;
  if (W.Kind() == TWordKind::Word) {
    const auto Shown = static_cast<std::int32_t>(detail::ShownPrefix(d->FLayout, I));
    if (O > Shown) return EndEdge(d->FLayout, I);  // inside the part that "..." stands for
    Advance = d->FHost.Measurer().MeasureWidth(W.Text().substr(0, static_cast<std::size_t>(O)),
                                               *detail::FontsOf(d->FLayout).FontOf(W));
  } else {
    // White space: spaces of one width, so the share of the run's width.
    const std::u16string_view Text(Map.Text.data() + Map.Start[I], static_cast<std::size_t>(Length));
    const std::int64_t TabUnits = std::max<std::int32_t>(d->FTabWidth, 0);
    const std::int64_t Total = WhiteUnits(Text, TabUnits);
    const std::int64_t Part = WhiteUnits(Text.substr(0, static_cast<std::size_t>(O)), TabUnits);
    const std::int64_t Width = std::max<std::int32_t>(d->FLayout.ItemBox(I).Width, 0);
    // Huge tab widths give shares too large to multiply exactly; a pixel
    // of rounding means nothing there.
    if (Total > 0)
      Advance = Part <= std::numeric_limits<std::int64_t>::max() / std::max<std::int64_t>(Width, 1)
                    ? Width * Part / Total
                    : static_cast<std::int64_t>(static_cast<long double>(Width) * Part / Total);
  }
  const TRect Box = d->FLayout.ItemRect(I);
  return RunsRightToLeft(W) ? ClampToInt32(static_cast<std::int64_t>(Box.Right) - Advance)
                            : ClampToInt32(static_cast<std::int64_t>(Box.Left) + Advance);
}

std::int32_t TKxLabel::OffsetAtX(std::size_t I, std::int32_t X) const {
  const detail::TTextMap& Map = TextMap();
  const TWordInfo& W = detail::LaidWords(*d)[I];
  const std::int32_t Length = Map.ItemLength(I);
  if (Length == 0) return 0;
  // Distance from the item's start edge, along its direction.
  const TRect Box = d->FLayout.ItemRect(I);
  const std::int64_t Target =
      RunsRightToLeft(W) ? static_cast<std::int64_t>(Box.Right) - X : static_cast<std::int64_t>(X) - Box.Left;
  const std::int64_t Width = static_cast<std::int64_t>(Box.Right) - Box.Left;
  if (Target <= 0) return 0;
  if (Target >= Width) return Length;

  // The nearest of the offsets Stops, whose advances grow with them; the
  // last stop stands at the item's end edge.
  std::vector<std::int32_t> Stops;
  std::function<std::int64_t(std::int32_t)> AdvanceOf;
  const TPlatformFont& Font = *detail::FontsOf(d->FLayout).FontOf(W);
  const std::size_t Shown = detail::ShownPrefix(d->FLayout, I);
  if (W.Kind() == TWordKind::Word) {
    detail::CaretStops(W.Text().substr(0, Shown), Stops);
    // A shortened word: past its shown characters comes the end, where
    // "..." ends.
    if (Stops.back() != Length) Stops.push_back(Length);
    AdvanceOf = [&](std::int32_t O) -> std::int64_t {
      if (O == 0) return 0;
      if (O > static_cast<std::int32_t>(Shown)) return Width;
      return d->FHost.Measurer().MeasureWidth(W.Text().substr(0, static_cast<std::size_t>(O)), Font);
    };
  } else {
    for (std::int32_t O = 0; O <= Length; ++O) Stops.push_back(O);
    AdvanceOf = [&](std::int32_t O) -> std::int64_t {
      const std::int64_t Advance = OffsetX(I, O);
      return RunsRightToLeft(W) ? static_cast<std::int64_t>(Box.Right) - Advance : Advance - Box.Left;
    };
  }
  // The last stop whose advance is at most Target, by bisection.
  std::size_t Lo = 0;
  std::size_t Hi = Stops.size() - 1;
  std::int64_t LoAdvance = 0;
  while (Hi - Lo > 1) {
    const std::size_t Mid = Lo + (Hi - Lo) / 2;
    const std::int64_t A = AdvanceOf(Stops[Mid]);
    if (A <= Target) {
      Lo = Mid;
      LoAdvance = A;
    } else {
      Hi = Mid;
    }
  }
  if (Lo == Hi) return Stops[Lo];
  const std::int64_t HiAdvance = AdvanceOf(Stops[Hi]);
  return Target - LoAdvance <= HiAdvance - Target ? Stops[Lo] : Stops[Hi];
}

std::int32_t TKxLabel::PositionAtPoint(std::int32_t X, std::int32_t Y) const {
  const detail::TTextMap& Map = TextMap();
  if (Map.Lines.empty()) return 0;
  // The first line whose bottom is below Y; below all: the last.
  auto It = std::upper_bound(Map.Lines.begin(), Map.Lines.end(), Y,
                             [](std::int32_t Value, const detail::TTextMap::TLine& L) { return Value < L.Bottom; });
  if (It == Map.Lines.end()) --It;
  const detail::TTextMap::TLine& L = *It;
  if (L.First == L.Last) return L.From;
  // The item under X; left of the line: its leftmost item, right of it:
  // its rightmost.
  std::size_t V = L.First;
  while (V + 1 < L.Last && X >= d->FLayout.ItemRect(static_cast<std::size_t>(Map.Order[V])).Right) ++V;
  const auto I = static_cast<std::size_t>(Map.Order[V]);
  return Map.Start[I] + OffsetAtX(I, X);
}

TCaretPlace TKxLabel::PointAtPosition(std::int32_t P) const {
  const detail::TTextMap& Map = TextMap();
  TCaretPlace Place;
  if (Map.Lines.empty()) return Place;
  P = std::clamp(P, 0, Map.Length());
  const std::size_t K = Map.LineOf(P);
  const detail::TTextMap::TLine& L = Map.Lines[K];
  Place.Line = static_cast<std::int32_t>(K);
  Place.Top = L.Top;
  Place.Bottom = L.Bottom;

  // The item whose text holds P decides; else the one that ends at P; else
  // (P in white space that shows nothing) the nearest end before P or
  // start after it.
  std::int64_t Inside = -1, EndsAt = -1, Before = -1, After = -1;
  std::int32_t BeforeEnd = -1, AfterStart = Map.Length() + 1;
  for (std::size_t V = L.First; V < L.Last; ++V) {
    const auto I = static_cast<std::size_t>(Map.Order[V]);
    const std::int32_t S = Map.Start[I];
    const std::int32_t E = Map.Start[I + 1];
    if (S <= P && P < E) Inside = static_cast<std::int64_t>(I);
    if (E == P) EndsAt = static_cast<std::int64_t>(I);
    if (E <= P && E > BeforeEnd) {
      BeforeEnd = E;
      Before = static_cast<std::int64_t>(I);
    }
    if (S >= P && S < AfterStart) {
      AfterStart = S;
      After = static_cast<std::int64_t>(I);
    }
  }
  if (Inside >= 0) {
    const auto I = static_cast<std::size_t>(Inside);
    Place.X = OffsetX(I, P - Map.Start[I]);
  } else if (EndsAt >= 0) {
    Place.X = EndEdge(d->FLayout, static_cast<std::size_t>(EndsAt));
  } else if (Before >= 0) {
    Place.X = EndEdge(d->FLayout, static_cast<std::size_t>(Before));
  } else if (After >= 0) {
    Place.X = StartEdge(d->FLayout, static_cast<std::size_t>(After));
  } else {
    // An empty line: where the alignment puts its start.
    const std::int32_t W = Width();
    const bool AtRight = (d->FTextAlignment == taRightJustify) != L.RightToLeft;
    Place.X = d->FTextAlignment == taCenter ? W / 2 : AtRight ? W : 0;
  }
  return Place;
}

TTextRange TKxLabel::WordAt(std::int32_t P) const {
  const std::u16string& Text = TextMap().Text;
  const auto Size = static_cast<std::int32_t>(Text.size());
  P = std::clamp(P, 0, Size);
  // At the end of a line the word is the one before the caret.
  if (P == Size || Text[static_cast<std::size_t>(P)] == u'\n') {
    // An empty paragraph or an empty text has no word before the caret, so the range is empty.
    if (P == 0 || Text[static_cast<std::size_t>(P) - 1] == u'\n') return TTextRange{P, P};
    // In "one\ntwo", P = 3 is on the break. Stepping back to 2 finds "one", 0 to 3, instead of the
    // break itself.
    P = detail::PreviousCharacter(Text, P);
  }
  return detail::WordSegmentAt(Text, P);
}

TTextRange TKxLabel::ParagraphAt(std::int32_t P) const {
  const std::u16string& Text = TextMap().Text;
  const auto Size = static_cast<std::int32_t>(Text.size());
  P = std::clamp(P, 0, Size);
  // The search starts at P - 1 so that a break at P ends the paragraph rather than starting it. In
  // "ab\ncd", P = 2 gives 0 to 2 and P = 3 gives 3 to 5. P = 0 is kept apart because the unsigned
  // subtraction would wrap round.
  const std::size_t Before = P == 0 ? std::u16string::npos : Text.rfind(u'\n', static_cast<std::size_t>(P) - 1);
  const std::size_t After = Text.find(u'\n', static_cast<std::size_t>(P));
  return TTextRange{Before == std::u16string::npos ? 0 : static_cast<std::int32_t>(Before) + 1,
                    After == std::u16string::npos ? Size : static_cast<std::int32_t>(After)};
}

std::int32_t TKxLabel::MovePosition(std::int32_t P, TCaretMove Move) const {
  const detail::TTextMap& Map = TextMap();
  const std::u16string& Text = Map.Text;
  P = std::clamp(P, 0, Map.Length());
  // Left and right are directions on screen, so on a right-to-left line they swap next and
  // previous. The direction of the line decides, not that of the word at P.
  const bool Mirrored = !Map.Lines.empty() && Map.Lines[Map.LineOf(P)].RightToLeft;
  switch (Move) {
    case TCaretMove::Left: return Mirrored ? detail::NextCharacter(Text, P) : detail::PreviousCharacter(Text, P);
    case TCaretMove::Right: return Mirrored ? detail::PreviousCharacter(Text, P) : detail::NextCharacter(Text, P);
    case TCaretMove::WordLeft: return Mirrored ? detail::NextWordStart(Text, P) : detail::PreviousWordStart(Text, P);
    case TCaretMove::WordRight: return Mirrored ? detail::PreviousWordStart(Text, P) : detail::NextWordStart(Text, P);
    case TCaretMove::LineStart: return Map.Lines.empty() ? 0 : Map.Lines[Map.LineOf(P)].From;
    case TCaretMove::LineEnd: return Map.Lines.empty() ? Map.Length() : Map.Lines[Map.LineOf(P)].To;
    case TCaretMove::Up:
    case TCaretMove::Down: {
      if (Map.Lines.empty()) return Move == TCaretMove::Up ? 0 : Map.Length();
      // Vertical moves go through the screen: the caret's X is looked up in the neighbouring line.
      // From the first line Up goes to the start of the text, and from the last line Down goes to
      // its end.
      const TCaretPlace Here = PointAtPosition(P);
      const auto K = static_cast<std::size_t>(Here.Line);
      if (Move == TCaretMove::Up && K == 0) return 0;
      if (Move == TCaretMove::Down && K + 1 >= Map.Lines.size()) return Map.Length();
      const detail::TTextMap::TLine& Target = Map.Lines[Move == TCaretMove::Up ? K - 1 : K + 1];
      // Aims at the middle of the line, clear of the shared edges: Top 20 and Bottom 36 give 28.
      // Adding half the height to Top also avoids a sum of two large coordinates.
      return PositionAtPoint(Here.X, Target.Top + (Target.Bottom - Target.Top) / 2);
    }
    case TCaretMove::TextStart: return 0;
    case TCaretMove::TextEnd: return Map.Length();
  }
  return P;
}

}  // namespace kx
