// SPDX-License-Identifier: MIT
// Paint: background, then every placed item in its font and colours; the
// drawn link items give the link rectangles their boxes, in order.
#include "event_call.h"
#include "kxlabel/label.h"

namespace kx {

bool TKxLabel::RunPendingLayout() {
  const auto Alive = FAlive;
  if (FRebuildRequested) {
    // Left by a rebuild whose event handlers kept asking for more.
    Rebuild();
    if (!*Alive) return false;
  }
  if (FLayoutPending) {
    FLayoutPending = false;
    LayoutLines();
    if (!*Alive) return false;
  }
  return true;
}

void TKxLabel::SettleLayout() {
  if (Blocked() || FRebuilding || FInLayout) return;
  RunPendingLayout();
}

void TKxLabel::Paint(ICanvas& Canvas) {
  if (!FHost.IsDesigning() && !FHost.IsVisible()) return;
  if (FRebuilding || FInLayout) return;
  // Event handlers of the work below may delete the label.
  const auto Alive = FAlive;
  if (!RunPendingLayout()) return;

  const std::int32_t W = Width();
  const std::int32_t H = Height();
  if (OnPaintBackground) {
    // What the handler changes is drawn below: the lists are read afresh.
    detail::CallHandler(OnPaintBackground, *this, Canvas, W, H);
    if (!*Alive) return;
  } else {
    Canvas.SetPenWidth(0);
    Canvas.SetBrushStyle(bsSolid);
    Canvas.SetBrushColor(FColor);
    Canvas.SetPenColor(Canvas.BrushColor());
    Canvas.Rectangle(0, 0, W, H);
    Canvas.SetBrushStyle(bsClear);
  }

  // Only the rectangles this paint fills are live for the mouse.
  for (const auto& R : FLinkRects) R->Painted = false;
  const std::vector<char> Hovered = HoveredLinks();
  // Items wholly outside the canvas's clip draw nothing: they only give
  // their link rectangles the boxes, which every drawn item does.
  const TRect Clip = Canvas.ClipRect();
  const bool Clipped = Clip != kUnclippedRect;
  TFont PlainFont = FFont;  // plain items set colour, style and size
  // Each item is drawn in its own direction; the canvas is told only of
  // changes, so left-to-right text costs nothing.
  TTextDirection Direction = Canvas.TextDirection();
  std::size_t K = 0;
  for (const auto& Line : FLines) {
    for (const TWordInfo* Item : Line->Items) {
      if (Item->Text().empty()) continue;
      if (Item->LinkIndex > 0 && K < FLinkRects.size()) {
        TLinkRect& R = *FLinkRects[K];
        R.UpdateRect(Item->Rect(), Item->LinkIndex);
        R.Painted = true;
        ++K;
      }
      const TRect Box = Item->Rect();
      if (Clipped &&
          (Box.Right <= Clip.Left || Box.Left >= Clip.Right || Box.Bottom <= Clip.Top || Box.Top >= Clip.Bottom))
        continue;
      if (Item->BackColor == clNone) {
        Canvas.SetBrushStyle(bsClear);
      } else {
        Canvas.SetBrushColor(Item->BackColor);
        Canvas.SetBrushStyle(bsSolid);
      }
      if (Item->LinkIndex == 0) {
        PlainFont.Color = Item->FontColor;
        PlainFont.Style = Item->Style;
        PlainFont.Size = Item->FontSize;
        Canvas.SetTextRole(trPlain);
        Canvas.SetFont(PlainFont);
      } else {
        const auto N = static_cast<std::size_t>(Item->LinkIndex);
        const bool IsHovered = Item->LinkIndex > 0 && N < Hovered.size() && Hovered[N] != 0;
        Canvas.SetTextRole(IsHovered ? trHoveredLink : trLink);
        Canvas.SetFont(IsHovered ? FLinkFontHover : FLinkFontNormal);
      }
      const TTextDirection ItemDirection = (Item->BidiLevel & 1) != 0 ? tdRightToLeft : tdLeftToRight;
      if (ItemDirection != Direction) {
        Canvas.SetTextDirection(ItemDirection);
        Direction = ItemDirection;
      }
      Canvas.DrawText(Item->Text(), Box);
    }
  }
  PaintSelection(Canvas);  // over the text; nothing unless text is selected
  PaintLinkFocus(Canvas);  // over the text; nothing unless a link has the keyboard focus
}

}  // namespace kx
