// SPDX-License-Identifier: MIT
// Paint: background, then the layout's items in their fonts and colours;
// the link rectangles get the boxes the layout holds for the drawn link
// items, in order.
#include "event_call.h"
#include "kxlabel/label.h"
#include "kxlabel/saturating.h"
#include "label_state.h"
#include "layout_pass.h"
#include "paint_layout.h"

namespace kx {

namespace {

// Layouts a paint runs at most before it draws.
constexpr int kPaintLayoutPasses = 4;

}  // namespace

bool TKxLabel::RunPendingLayout() {
  const auto Alive = d->FAlive;
  if (d->FRebuildRequested) {
    // Left by a rebuild whose event handlers kept asking for more.
    Rebuild();
    if (!*Alive) return false;
  }
  if (d->FLayoutPending) {
    d->FLayoutPending = false;
    LayoutLines();
    if (!*Alive) return false;
  }
  return true;
}

void TKxLabel::SettleLayout() {
  if (Blocked() || d->FRebuilding || d->FInLayout) return;
  RunPendingLayout();
}

// The rectangles stand for the drawn link items in order, so one may come
// to stand for another link (a link item before it is not drawn, or a
// right-to-left line). A paint moves no hover mark from one link to
// another: the hovered link keeps a hovered rectangle (the first of its
// own, when the one marked was given to another link), and no other link
// has one. A hovered link none of whose items is drawn (the hover font made
// its only word too wide for the line) may have no rectangle left that
// stands for it: one that this paint does not fill takes its mark, so its
// hover, and the layout made with it, last until the mouse moves or leaves.
void TKxLabel::FillLinkRects() {
  const std::vector<TLayout::TLinkBox>& Boxes = d->FLayout.LinkBoxes();
  // A layout that cut a link's word between grapheme clusters draws more
  // link items than the label has: each gets a rectangle.
  while (d->FLinkRects.size() < Boxes.size())
    d->FLinkRects.push_back(std::make_unique<TLinkRect>(Boxes[d->FLinkRects.size()].LinkIndex));
  bool Relinked = false;
  for (std::size_t K = 0; K < d->FLinkRects.size(); ++K) {
    TLinkRect& R = *d->FLinkRects[K];
    if (K >= Boxes.size()) {
      R.Painted = false;
      continue;
    }
    if (R.LinkIndex != Boxes[K].LinkIndex) {
      R.Hovered = false;  // the other link's mark, set again below
      Relinked = true;
    }
    R.UpdateRect(Boxes[K].Rect, Boxes[K].LinkIndex);
    R.Painted = true;
  }
  const std::int32_t Hovered = d->FLayout.HoveredLink();
  if (!Relinked || Hovered <= 0) return;
  for (const auto& R : d->FLinkRects)
    if (R->Hovered && R->LinkIndex == Hovered) return;
  for (const auto& R : d->FLinkRects) {
    if (R->LinkIndex != Hovered) continue;
    R->Hovered = true;
    return;
  }
  for (const auto& R : d->FLinkRects) {
    if (R->Painted || R->Hovered) continue;
    R->LinkIndex = Hovered;
    R->Hovered = true;
    return;
  }
  // (Not reached: a link none of whose items is drawn leaves as many
  // rectangles unfilled.) The layout follows the marks again.
  d->FLayoutPending = true;
}

void TKxLabel::Paint(ICanvas& Canvas) {
  if (!d->FHost.IsDesigning() && !d->FHost.IsVisible()) return;
  if (d->FRebuilding || d->FInLayout) return;
  // Event handlers of the work below may delete the label.
  const auto Alive = d->FAlive;
  // A handler of the layout that changes the label (a heightChanged that
  // writes a property) leaves another layout pending: run those too, a
  // few at most, so the paint shows the label as it settled.
  for (int Pass = 0; Pass < kPaintLayoutPasses && (d->FLayoutPending || d->FRebuildRequested); ++Pass)
    if (!RunPendingLayout()) return;

  const std::int32_t W = Width();
  const std::int32_t H = Height();
  if (OnPaintBackground) {
    // What the handler changes is drawn below: the layout is read afresh.
    detail::CallHandler(OnPaintBackground, *this, Canvas, W, H);
    if (!*Alive) return;
  } else {
    Canvas.SetPenWidth(0);
    Canvas.SetBrushStyle(bsSolid);
    Canvas.SetBrushColor(d->FColor);
    Canvas.SetPenColor(Canvas.BrushColor());
    Canvas.Rectangle(0, 0, W, H);
    Canvas.SetBrushStyle(bsClear);
  }

  // Only the rectangles this paint fills are live for the mouse.
  FillLinkRects();
  detail::PaintLayout(d->FLayout, Canvas);
  PaintSelection(Canvas);  // over the text; nothing unless text is selected
  PaintLinkFocus(Canvas);  // over the text; nothing unless a link has the keyboard focus
}

}  // namespace kx
