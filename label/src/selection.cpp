// SPDX-License-Identifier: MIT
// The text selection: its state, the keys that move and extend it, and its
// highlight in paint.
#include <algorithm>
#include <utility>

#include "event_call.h"
#include "kxlabel/label.h"
#include "kxlabel/saturating.h"
#include "label_state.h"
#include "layout_pass.h"
#include "text_map.h"

namespace kx {

void TKxLabel::SetSelectable(bool Value) {
  if (Value == d->FSelectable) return;
  const bool Had = HasSelection();
  d->FSelectable = Value;
  if (!Value) {
    d->FSelectionAnchor = 0;
    d->FSelectionPosition = 0;
  }
  if (Had) {
    d->FHost.Invalidate();
    detail::CallHandler(OnSelectionChanged, *this);
  }
}

std::int32_t TKxLabel::SelectionAnchor() const { return ClampPosition(d->FSelectionAnchor); }
std::int32_t TKxLabel::SelectionPosition() const { return ClampPosition(d->FSelectionPosition); }

TTextRange TKxLabel::Selection() const {
  const std::int32_t A = SelectionAnchor();
  const std::int32_t P = SelectionPosition();
  return TTextRange{std::min(A, P), std::max(A, P)};
}

bool TKxLabel::HasSelection() const {
  // Cheap first: no text map is built for a label that selects nothing.
  if (!d->FSelectable || d->FSelectionAnchor == d->FSelectionPosition) return false;
  return SelectionAnchor() != SelectionPosition();
}

void TKxLabel::SetSelection(std::int32_t Anchor, std::int32_t Position) {
  if (!d->FSelectable) return;
  const TTextRange Old = Selection();
  d->FSelectionAnchor = ClampPosition(Anchor);
  d->FSelectionPosition = ClampPosition(Position);
  const TTextRange New = Selection();
  // Every empty selection looks the same: moving the caret alone changes
  // nothing that shows.
  if (Old == New || (Old.From == Old.To && New.From == New.To)) return;
  d->FHost.Invalidate();
  detail::CallHandler(OnSelectionChanged, *this);
}

void TKxLabel::SelectAll() { SetSelection(0, TextLength()); }

void TKxLabel::ClearSelection() { SetSelection(SelectionPosition(), SelectionPosition()); }

void TKxLabel::CaptionReplaced(bool HadSelection) {
  if (HadSelection) detail::CallHandler(OnSelectionChanged, *this);
}

bool TKxLabel::SelectionKeyDown(TKey Key, TShiftState Shift) {
  if (!d->FSelectable) return false;
  const bool Ctrl = (Shift & ssCtrl) != 0;
  const bool Extend = (Shift & ssShift) != 0;
  if (Key == vkA && Ctrl && !Extend) {
    SelectAll();
    return true;
  }
  TCaretMove Move = TCaretMove::Left;
  switch (Key) {
    case vkLeft: Move = Ctrl ? TCaretMove::WordLeft : TCaretMove::Left; break;
    case vkRight: Move = Ctrl ? TCaretMove::WordRight : TCaretMove::Right; break;
    case vkUp: Move = TCaretMove::Up; break;
    case vkDown: Move = TCaretMove::Down; break;
    case vkHome: Move = Ctrl ? TCaretMove::TextStart : TCaretMove::LineStart; break;
    case vkEnd: Move = Ctrl ? TCaretMove::TextEnd : TCaretMove::LineEnd; break;
    default: return false;
  }
  const TTextRange Range = Selection();
  std::int32_t To;
  if (!Extend && !Ctrl && Range.From != Range.To && (Key == vkLeft || Key == vkRight)) {
    // An arrow without Shift leaves a selection at its end on that side.
    const detail::TTextMap& Map = TextMap();
    const bool Mirrored = !Map.Lines.empty() && Map.Lines[Map.LineOf(SelectionPosition())].RightToLeft;
    To = (Key == vkLeft) != Mirrored ? Range.From : Range.To;
  } else {
    To = MovePosition(SelectionPosition(), Move);
  }
  SetSelection(Extend ? SelectionAnchor() : To, To);
  return true;
}

TTextRange TKxLabel::UnitAt(std::int32_t X, std::int32_t Y) const {
  const std::int32_t P = PositionAtPoint(X, Y);
  if (d->FSelectUnit == 3) return ParagraphAt(P);
  if (d->FSelectUnit == 2) {
    // The word under the point: the character there, not the nearest
    // boundary (which may be the end of the word before).
    const TCaretPlace Place = PointAtPosition(P);
    const bool Before = P > 0 && Place.X > X &&
                        (TextMap().Lines.empty() || !TextMap().Lines[static_cast<std::size_t>(Place.Line)].RightToLeft);
    return WordAt(Before ? detail::PreviousCharacter(TextMap().Text, P) : P);
  }
  return TTextRange{P, P};
}

void TKxLabel::SelectionPress(TShiftState Shift, std::int32_t X, std::int32_t Y) {
  d->FSelectUnit = (Shift & ssTriple) != 0 ? 3 : (Shift & ssDouble) != 0 ? 2 : 1;
  const TTextRange Unit = UnitAt(X, Y);
  if (d->FSelectUnit == 1 && (Shift & ssShift) != 0) {
    d->FSelectOrigin = TTextRange{SelectionAnchor(), SelectionAnchor()};
    SetSelection(SelectionAnchor(), Unit.From);
    return;
  }
  d->FSelectOrigin = Unit;
  SetSelection(Unit.From, Unit.To);
}

void TKxLabel::SelectionDrag(std::int32_t X, std::int32_t Y) {
  const TTextRange Unit = UnitAt(X, Y);
  // The selection grows from what the press selected towards the point,
  // by whole units.
  if (Unit.From < d->FSelectOrigin.From)
    SetSelection(d->FSelectOrigin.To, Unit.From);
  else
    SetSelection(d->FSelectOrigin.From, std::max(Unit.To, d->FSelectOrigin.To));
  // A drag that selected something is no click on a link.
  if (HasSelection() && d->FSelectUnit == 1) d->FPressedRectIndex = -1;
}

std::vector<detail::TSelectedPart> TKxLabel::SelectedParts() const {
  std::vector<detail::TSelectedPart> Parts;
  if (!HasSelection()) return Parts;
  const TTextRange Range = Selection();
  const detail::TTextMap& Map = TextMap();
  for (std::size_t K = Map.LineOf(Range.From); K < Map.Lines.size(); ++K) {
    const detail::TTextMap::TLine& L = Map.Lines[K];
    if (L.From >= Range.To) break;
    for (std::size_t V = L.First; V < L.Last; ++V) {
      const auto I = static_cast<std::size_t>(Map.Order[V]);
      const std::int32_t From = std::max(Range.From, Map.Start[I]) - Map.Start[I];
      const std::int32_t To = std::min(Range.To, Map.Start[I + 1]) - Map.Start[I];
      if (From >= To) continue;
      const std::int32_t X1 = OffsetX(I, From);
      const std::int32_t X2 = OffsetX(I, To);
      if (X1 == X2) continue;
      Parts.push_back(detail::TSelectedPart{K, I, From, To, std::min(X1, X2), std::max(X1, X2)});
    }
  }
  return Parts;
}

std::vector<detail::TSelectedLineEnd> TKxLabel::SelectedLineEnds() const {
  std::vector<detail::TSelectedLineEnd> Ends;
  if (!HasSelection()) return Ends;
  const TTextRange Range = Selection();
  const detail::TTextMap& Map = TextMap();
  for (std::size_t K = Map.LineOf(Range.From); K + 1 < Map.Lines.size(); ++K) {
    const detail::TTextMap::TLine& L = Map.Lines[K];
    if (L.To >= Range.To) break;
    // What lies between this line and the next (a line feed, white space
    // hidden at a wrap) is the line end; a word broken across the lines
    // leaves nothing there to select.
    const std::int32_t NextFrom = Map.Lines[K + 1].From;
    if (NextFrom <= L.To || Range.From >= NextFrom) continue;
    // The far end of the line's text in its direction, and the font of the
    // text before the break.
    bool Any = false;
    std::int32_t Edge = 0;
    const TWordInfo* Last = nullptr;
    std::size_t LastIndex = 0;
    for (std::size_t V = L.First; V < L.Last; ++V) {
      const auto I = static_cast<std::size_t>(Map.Order[V]);
      const TWordInfo& W = detail::LaidWords(*d)[I];
      const TRect R = d->FLayout.ItemRect(I);
      if (R.Right <= R.Left) continue;
      Edge = !Any ? (L.RightToLeft ? R.Left : R.Right)
                  : (L.RightToLeft ? std::min(Edge, R.Left) : std::max(Edge, R.Right));
      Any = true;
      if (Last == nullptr || I > LastIndex) {
        Last = &W;
        LastIndex = I;
      }
    }
    if (!Any) Edge = PointAtPosition(L.From).X;  // an empty line: where its caret stands
    detail::TFontTable& Fonts = detail::FontsOf(d->FLayout);
    const TPlatformFont& Font = Last != nullptr ? *Fonts.FontOf(*Last) : *Fonts.TextFont();
    const std::int32_t Space = std::max<std::int32_t>(1, d->FHost.Measurer().MeasureWidth(u" ", Font));
    Ends.push_back(L.RightToLeft ? detail::TSelectedLineEnd{K, SatSub(Edge, Space), Edge}
                                 : detail::TSelectedLineEnd{K, Edge, SatAdd(Edge, Space)});
  }
  return Ends;
}

std::vector<TRect> TKxLabel::SelectionBoxes() const {
  const detail::TTextMap& Map = TextMap();
  // Spans of each line, left to right: the selected parts, and the line
  // end at the side where the line's text ends.
  std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> Spans(Map.Lines.size());
  for (const detail::TSelectedPart& Part : SelectedParts()) Spans[Part.Line].emplace_back(Part.Left, Part.Right);
  for (const detail::TSelectedLineEnd& End : SelectedLineEnds()) {
    auto& Line = Spans[End.Line];
    if (Map.Lines[End.Line].RightToLeft)
      Line.insert(Line.begin(), {End.Left, End.Right});
    else
      Line.emplace_back(End.Left, End.Right);
  }
  std::vector<TRect> Boxes;
  for (std::size_t K = 0; K < Spans.size(); ++K) {
    const detail::TTextMap::TLine& L = Map.Lines[K];
    const std::size_t FirstOfLine = Boxes.size();
    for (const auto& [Left, Right] : Spans[K]) {
      if (Boxes.size() > FirstOfLine && Boxes.back().Right == Left) {
        Boxes.back().Right = Right;
        continue;
      }
      Boxes.push_back(TRect{Left, L.Top, Right, L.Bottom});
    }
  }
  return Boxes;
}

// Over the drawn text: the selected parts get the highlight from the top to
// the bottom of their line, and the selected characters of words are drawn
// again in the highlighted text colour, each word shaped as a whole.
void TKxLabel::PaintSelection(ICanvas& Canvas) const {
  const std::vector<detail::TSelectedPart> Parts = SelectedParts();
  const std::vector<detail::TSelectedLineEnd> Ends = SelectedLineEnds();
  if (Parts.empty() && Ends.empty()) return;
  const detail::TTextMap& Map = TextMap();
  detail::TFontTable& Fonts = detail::FontsOf(d->FLayout);
  const TRect Clip = Canvas.ClipRect();
  // Fills the highlight from Left to Right over the whole line; false when
  // that lies outside the area being painted.
  auto Highlight = [&](const detail::TTextMap::TLine& L, std::int32_t Left, std::int32_t Right) {
    if (Right <= Clip.Left || Left >= Clip.Right || L.Bottom <= Clip.Top || L.Top >= Clip.Bottom) return false;
    Canvas.SetPenWidth(0);
    Canvas.SetBrushStyle(bsSolid);
    Canvas.SetBrushColor(clHighlight);
    Canvas.SetPenColor(clHighlight);
    Canvas.Rectangle(Left, L.Top, Right, L.Bottom);
    return true;
  };
  for (const detail::TSelectedLineEnd& End : Ends) Highlight(Map.Lines[End.Line], End.Left, End.Right);
  TTextDirection Direction = Canvas.TextDirection();
  for (const detail::TSelectedPart& Part : Parts) {
    const detail::TTextMap::TLine& L = Map.Lines[Part.Line];
    if (!Highlight(L, Part.Left, Part.Right)) continue;
    const TWordInfo& W = detail::LaidWords(*d)[Part.Item];
    const std::u16string_view Text = d->FLayout.ItemText(Part.Item);
    if (W.Kind() != TWordKind::Word || Text.empty()) continue;
    // A shortened word's "..." stands for the rest of it.
    const std::size_t Shown = detail::ShownPrefix(d->FLayout, Part.Item);
    const auto From = std::min(static_cast<std::size_t>(Part.From), Shown);
    const std::size_t To = static_cast<std::size_t>(Part.To) > Shown ? Text.size() : static_cast<std::size_t>(Part.To);
    if (From >= To) continue;
    // Selected link text too is drawn in the highlighted text colour.
    Canvas.SetTextRole(trPlain);
    Canvas.SetFont(Fonts.FontOf(W), clHighlightText);
    Canvas.SetBrushStyle(bsClear);
    const TTextDirection ItemDirection = (W.BidiLevel & 1) != 0 ? tdRightToLeft : tdLeftToRight;
    if (ItemDirection != Direction) {
      Canvas.SetTextDirection(ItemDirection);
      Direction = ItemDirection;
    }
    Canvas.DrawTextPart(Text, d->FLayout.ItemRect(Part.Item), TTextPart{From, To, Part.Left, Part.Right});
  }
}

}  // namespace kx
