// SPDX-License-Identifier: MIT
// Link interaction: hover marks and cursor on mouse moves, hover removal
// when the mouse leaves, and link clicks from a left press and release in
// the same link rectangle.
#include "event_call.h"
#include "kxlabel/label.h"
#include "label_state.h"
#include "scope_exit.h"

namespace kx {

// Edges left and right included, top and bottom excluded.
bool TKxLabel::HoverTest(const TLinkRect& R, std::int32_t X, std::int32_t Y) const {
  return R.Painted && R.Rect.Left <= X && X <= R.Rect.Right && R.Rect.Top < Y && Y < R.Rect.Bottom;
}

// All four edges included.
bool TKxLabel::PressTest(const TLinkRect& R, std::int32_t X, std::int32_t Y) const {
  return R.Painted && R.Rect.Left <= X && X <= R.Rect.Right && R.Rect.Top <= Y && Y <= R.Rect.Bottom;
}

// Every change of a hover mark costs one layout (the hover font may have
// another size) and one repaint request. The layout's event handlers may
// rebuild the rectangles, so nothing is kept across it.
void TKxLabel::SetHoveredAt(std::size_t Index, bool Hovered) {
  d->FLinkRects[Index]->Hovered = Hovered;
  RelayoutLink(d->FLinkRects[Index]->LinkIndex);
}

void TKxLabel::MouseMove(TShiftState Shift, std::int32_t X, std::int32_t Y) {
  if (d->FSelectUnit != 0) {
    if ((Shift & ssLeft) != 0) {
      const auto Alive = d->FAlive;
      SelectionDrag(X, Y);
      if (!*Alive) return;
    } else {
      d->FSelectUnit = 0;  // the release went elsewhere
    }
  }
  // Outside the label: only while the label holds the capture.
  if (Y > Height() || Y < 0 || X > Width() || X < 0) {
    MouseLeave();
    return;
  }
  const auto Alive = d->FAlive;
  bool OverLink = false;
  // One link at a time: where the boxes of two links meet, the first one
  // hit takes the hover.
  std::int32_t Over = 0;
  for (std::size_t I = 0; I < d->FLinkRects.size(); ++I) {
    const TLinkRect& R = *d->FLinkRects[I];
    if (HoverTest(R, X, Y) && (Over == 0 || Over == R.LinkIndex)) {
      OverLink = true;
      Over = R.LinkIndex;
      if (!R.Hovered) SetHoveredAt(I, true);
    } else if (R.Hovered) {
      SetHoveredAt(I, false);
    }
    if (!*Alive) return;  // an event handler of the layout deleted the label
  }
  const TCursor Wanted = OverLink ? crHandPoint : d->FSelectable ? crIBeam : crArrow;
  if (d->FCursor != Wanted) SetCursor(Wanted);
}

void TKxLabel::MouseLeave() {
  const auto Alive = d->FAlive;
  for (std::size_t I = 0; I < d->FLinkRects.size(); ++I) {
    if (!d->FLinkRects[I]->Hovered) continue;
    d->FLinkRects[I]->Hovered = false;
    SetCursor(crArrow);
    RelayoutLink(d->FLinkRects[I]->LinkIndex);
    if (!*Alive) return;
  }
}

void TKxLabel::MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  d->FPressedRectIndex = -1;
  d->FSelectUnit = 0;
  if (Y < 0 || Y > Height()) return;
  if (Button != mbLeft) return;
  // No early exit: where boxes share an edge the last match wins.
  for (std::size_t I = 0; I < d->FLinkRects.size(); ++I)
    if (PressTest(*d->FLinkRects[I], X, Y)) d->FPressedRectIndex = static_cast<std::int32_t>(I);
  if (d->FSelectable) SelectionPress(Shift, X, Y);
}

void TKxLabel::MouseUp(TMouseButton Button, TShiftState, std::int32_t X, std::int32_t Y) {
  d->FSelectUnit = 0;
  // Any release ends the press, also when the click handler throws, but
  // not in a label that the handler deleted.
  const auto Alive = d->FAlive;
  detail::TScopeExit Reset([this, &Alive] {
    if (*Alive) d->FPressedRectIndex = -1;
  });
  if (Button != mbLeft) return;
  if (Y < 0 || Y > Height()) return;
  for (std::size_t I = 0; I < d->FLinkRects.size(); ++I) {
    const TLinkRect& R = *d->FLinkRects[I];
    if (static_cast<std::int32_t>(I) != d->FPressedRectIndex || !PressTest(R, X, Y)) continue;
    const std::int32_t LinkIndex = R.LinkIndex;
    std::u16string Text = GetLinkText(LinkIndex);
    detail::CallHandler(OnLinkClicked, *this, LinkIndex, std::move(Text));
    return;
  }
}

}  // namespace kx
